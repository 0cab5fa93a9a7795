#include "reports/picture_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <set>

#include "reports/search_reports.h"
#include "text/files.h"
#include "text/names.h"
#include "text/text_file.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

Result FolderFailed(const std::string& folder) {
    return Result::Failed("De directorie " + folder + " kon niet aangemaakt worden.");
}

Result FileFailed(const std::string& file) {
    return Result::Failed("Het bestand " + file + " kon niet aangemaakt worden.");
}

// The letter folders of the tree, each held open once made: a placeholder
// is made inside the folder itself, which no link planted meanwhile can
// redirect, and without walking the whole path again for every picture.
class LetterFolders {
public:
    LetterFolders() { handles_.fill(-1); }
    LetterFolders(const LetterFolders&) = delete;
    LetterFolders& operator=(const LetterFolders&) = delete;
    ~LetterFolders() {
        for (const int handle : handles_)
            if (handle >= 0) ::close(handle);
    }

    // The folder of a letter opened before, or -1.
    int Handle(unsigned char letter) const { return handles_[letter]; }

    // Makes the folder of a letter, or finds it there as a folder (never a
    // link), and opens it; -1 when it cannot be had.
    int Open(unsigned char letter, const std::string& folder) {
        int& handle = handles_[letter];
        const fs::path path = ToPath(folder);
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return -1;
        handle = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        return handle;
    }

private:
    std::array<int, 256> handles_;
};

// Replaces an earlier desktop.ini.
Result WriteDesktopIni(const std::string& folder) {
    const std::string file = folder + NativeSeparator() + "desktop.ini";
    TextFile out;
    if (!CreateReplacing(file, out)) return FileFailed(file);
    out.Line("[ViewState]");
    out.Line("FolderType=Documents");
    return out.Close() ? Result::Done() : FileFailed(file);
}

enum class Placeholder { Made, Kept, Failed };

// An empty file in a folder, made only where nothing of its name is: an
// empty file of that name is a placeholder already; anything else is kept
// as it is.
Placeholder MakeEmptyFile(int folder, const std::string& name) {
    const fs::path path = ToPath(name);
    const int file = ::openat(folder, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file >= 0) return ::close(file) == 0 ? Placeholder::Made : Placeholder::Failed;
    if (errno != EEXIST) return Placeholder::Failed;
    struct stat found {};
    if (::fstatat(folder, path.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(found.st_mode) &&
        found.st_size == 0)
        return Placeholder::Made;
    return Placeholder::Kept;
}

}  // namespace

std::string PlaceholderCountText(const PlaceholderCount& count) {
    std::string text = std::to_string(count.made);
    if (count.leftAlone == 1)
        text += "\n1 bestaand bestand met dezelfde naam is niet overschreven.";
    else if (count.leftAlone > 1)
        text.append("\n").append(std::to_string(count.leftAlone)).append(
            " bestaande bestanden met dezelfde naam zijn niet overschreven.");
    return text;
}

Result WritePictureFolders(const OutputRun& run, PlaceholderCount& count) {
    count = {};
    std::string tree;
    if (Result made = MakeSearchFolder(run, "Uitvoer", tree); !made) return made;
    const std::string separator = NativeSeparator();
    LetterFolders letters;
    std::set<std::string> kept;
    const Store& store = run.store;
    for (int n = 1; n <= store.HoogstePersoonNr; ++n) {
        const recPersoon& p = store.PersoonTabel[n];
        if (!IsInUse(p)) continue;
        const std::string name = FileNamePart(TrimView(p.AfbeeldingBestand));
        if (name.empty() || name == "." || name == "..") continue;  // no file name to give a placeholder
        const unsigned char letter = static_cast<unsigned char>(name[0]);
        const std::string folder = tree + separator + name.substr(0, 1);
        int handle = letters.Handle(letter);
        if (handle < 0) {
            handle = letters.Open(letter, folder);
            if (handle < 0) return FolderFailed(folder);
            if (Result written = WriteDesktopIni(folder); !written) return written;
        }
        const std::string file = folder + separator + name;
        switch (MakeEmptyFile(handle, name)) {
            case Placeholder::Made:
                ++count.made;
                break;
            case Placeholder::Kept:
                if (kept.insert(file).second) ++count.leftAlone;
                break;
            case Placeholder::Failed:
                return FileFailed(file);
        }
    }
    return Result::Done();
}

}  // namespace brantovel
