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

namespace fs = std::filesystem;

namespace {

Result FolderFailed(const std::string& folder) {
    return Result::Failed("De directorie " + folder + " kon niet aangemaakt worden.");
}

Result FileFailed(const std::string& file) {
    return Result::Failed("Het bestand " + file + " kon niet aangemaakt worden.");
}

// A letter folder of the tree: made, or there already as a folder (never a link).
Result MakeLetterFolder(const std::string& folder) {
    std::error_code ec;
    const fs::path path = ToPath(folder);
    if (fs::create_directory(path, ec) || fs::is_directory(fs::symlink_status(path, ec))) return Result::Done();
    return FolderFailed(folder);
}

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

// An empty file, made only where nothing of its name is: an empty file of
// that name is a placeholder already; anything else is kept as it is.
Placeholder MakeEmptyFile(const std::string& file) {
    const fs::path path = ToPath(file);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return ::close(fd) == 0 ? Placeholder::Made : Placeholder::Failed;
    if (errno != EEXIST) return Placeholder::Failed;
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0 && S_ISREG(found.st_mode) && found.st_size == 0) return Placeholder::Made;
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
    std::array<bool, 256> letterReady{};
    std::set<std::string> kept;
    const Store& store = run.store;
    for (int n = 1; n <= store.HoogstePersoonNr; ++n) {
        const recPersoon& p = store.PersoonTabel[n];
        if (!IsInUse(p)) continue;
        const std::string name = FileNamePart(TrimView(p.AfbeeldingBestand));
        if (name.empty() || name == "." || name == "..") continue;  // no file name to give a placeholder
        const std::string letter = name.substr(0, 1);
        const std::string folder = tree + separator + letter;
        if (bool& ready = letterReady[static_cast<unsigned char>(letter[0])]; !ready) {
            if (Result made = MakeLetterFolder(folder); !made) return made;
            if (Result written = WriteDesktopIni(folder); !written) return written;
            ready = true;
        }
        const std::string file = folder + separator + name;
        switch (MakeEmptyFile(file)) {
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
