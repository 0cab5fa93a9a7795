/*
 * Stages an output under a hidden temporary name beside its final path and moves it there in one
 * rename. Begin refuses a taken name and makes the missing parent folders and the temporary. The
 * caller writes into WorkPath and then calls Commit to rename it into place. Discard, which the
 * destructor also runs, removes an uncommitted temporary and the folders Begin made, with
 * madeFrom_ telling it how far up to go.
 */
#include "text/staged_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "text/files.h"
#include "text/text_file.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

mode_t CurrentUmask() {
    // The umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling link counts as existing; an error
    // counts as not existing.
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

std::string ExistingOutputMessage(const std::string& named) {
    return named + "bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                   "voordat er weer een uitvoer kan plaatsvinden.";
}

Result StagedOutput::Begin(const fs::path& finalPath, Kind kind, const std::string& named) {
    Discard();
    final_ = finalPath;
    named_ = named;
    kind_ = kind;
    const fs::path& target = finalPath;
    if (Exists(target)) return Result::Refused(ExistingOutputMessage(named));
    std::error_code ec;
    // Climbs to the topmost missing ancestor: for /a/b/c/out with only /a present, it stops at
    // /a/b.
    fs::path missing = target.parent_path();
    while (!missing.empty() && !fs::exists(fs::symlink_status(missing.parent_path(), ec)) &&
           missing.parent_path() != missing)
        missing = missing.parent_path();
    if (!fs::exists(fs::symlink_status(target.parent_path(), ec))) madeFrom_ = missing;
    if (!fs::create_directories(target.parent_path(), ec) && ec)
        return Result::Failed("De directorie " + FromPath(target.parent_path()) + " kon niet aangemaakt worden (" +
                              FileErrorText(ec.value()) + ").");
    // mkdtemp and mkstemp create exclusively, never through a link.
    std::string pattern = (target.parent_path() / ("." + target.filename().native() + ".tmp-XXXXXX")).native();
    // A writable copy with its terminator, because mkdtemp and mkstemp replace the XXXXXX in
    // place.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Both calls create with owner-only rights, so the mode is widened afterwards to what an
    // ordinary creation under the current umask would give.
    const mode_t mode = (kind == Kind::Folder ? 0777 : 0666) & ~CurrentUmask();
    bool made = false;
    if (kind == Kind::Folder) {
        made = ::mkdtemp(name.data()) != nullptr && ::chmod(name.data(), mode) == 0;
    } else if (const int fd = ::mkstemp(name.data()); fd >= 0) {
        made = ::fchmod(fd, mode) == 0;
        ::close(fd);
    }
    if (!made) {
        const int error = errno;
        return Result::Failed((kind == Kind::Folder ? "De directorie " : "Het bestand ") + FromPath(finalPath) +
                              " kon niet aangemaakt worden (" + FileErrorText(error) + ").");
    }
    work_ = fs::path(name.data());
    return Result::Done();
}

std::string StagedOutput::AsFinal(std::string message) const {
    if (work_.empty()) return message;
    const std::string work = FromPath(work_), shown = FromPath(final_);
    // The search resumes after the inserted final path, so a final path that contains the
    // temporary's path is not replaced again.
    for (std::size_t at = message.find(work); at != std::string::npos; at = message.find(work, at + shown.size()))
        message.replace(at, work.size(), shown);
    return message;
}

Result StagedOutput::Commit() {
    if (work_.empty()) return Result::Failed("Het bestand " + FromPath(final_) + " is niet geschreven.");
    const fs::path &from = work_, &to = final_;
    // RENAME_NOREPLACE makes the rename fail with EEXIST instead of replacing a name that was
    // taken since Begin.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        Discard();
        if (error == EEXIST) return Result::Refused(ExistingOutputMessage(named_));
        return Result::Failed("Het bestand " + FromPath(final_) + " kon niet op zijn plaats gezet worden (" +
                              FileErrorText(error) + ").");
    }
    // Cleared, so the destructor's Discard leaves the committed output and its folders alone.
    work_.clear();
    madeFrom_.clear();
    return Result::Done();
}

void StagedOutput::Discard() {
    std::error_code ec;
    if (!work_.empty()) fs::remove_all(work_, ec);  // removes links themselves, never what they point to
    work_.clear();
    // The folders made for this output go too, as far as they are empty.
    if (!madeFrom_.empty())
        for (fs::path folder = final_.parent_path(); !folder.empty(); folder = folder.parent_path()) {
            // fs::remove deletes only an empty folder, so the climb stops at the first folder
            // still holding anything, or at madeFrom_.
            if (!fs::remove(folder, ec)) break;
            if (folder == madeFrom_) break;
        }
    madeFrom_.clear();
}

}  // namespace brantovel
