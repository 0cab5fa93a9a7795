/*
 * Shared helpers for the tests: a unique temporary folder deleted with its contents, raw byte
 * reads and writes, picture bytes that start with a real format signature, and CR LF line
 * splitting. Other helpers find the project's fixtures and the optional shared GEDCOM folder, and
 * a scoped file size limit makes writes fail as on a full disk. The rest drive the process-wide
 * store and options: ResetProgramState puts them back to a fresh start, ImportTree fills the store
 * from a file, and RunInto hands the same store and options to an output writer.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>


#include <algorithm>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>

#include "app/settings.h"
#include "gedcom/import.h"
#include "store/store.h"
#include "text/files.h"
#include "text/names.h"
#include "text/output_texts.h"

namespace fs = std::filesystem;

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    // Tries new random names until create_directory reports that it made the folder; the process
    // id keeps parallel test programs apart.
    for (;;) {
        path_ = fs::temp_directory_path() / ("brantovel-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        if (fs::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Gives the owner full rights back first, so remove_all can enter folders a test left
    // read-only; the error code keeps the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

std::string PictureBytes(const std::string& extension, const std::string& rest) {
    const std::string kind = LowerAscii(extension);
    if (kind == ".jpg" || kind == ".jpeg") return "\xFF\xD8\xFF\xE0" + rest;
    if (kind == ".png") return "\x89PNG\r\n\x1A\n" + rest;
    if (kind == ".gif") return "GIF89a" + rest;
    if (kind == ".bmp") return "BM" + rest;
    // The test is marked failed but keeps running, with the bytes left without a signature.
    ADD_FAILURE() << "no picture format " << extension;
    return rest;
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    const std::string bytes = ReadBytes(file);
    std::size_t start = 0;
    // A final line without CR LF is kept, a trailing CR LF adds no empty line, and a lone LF stays
    // inside its line: "a\r\nb\r\n" gives {"a", "b"}.
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) { lines.push_back(bytes.substr(start)); break; }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

fs::path SourceDir() { return BRANTOVEL_SOURCE_DIR; }
fs::path FixtureDir() { return SourceDir() / "tests" / "fixtures"; }
fs::path ExampleTree() { return SourceDir() / "data" / "voorbeeld" / "voorbeeld.ged"; }

std::vector<fs::path> SharedTrees() {
    std::vector<fs::path> trees;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop and so an empty list.
    for (const auto& entry : fs::directory_iterator(BRANTOVEL_SHARED_GEDCOM, ec))
        if (entry.path().extension() == ".ged") trees.push_back(entry.path());
    // Sorted, so the tests meet the trees in a fixed order.
    std::sort(trees.begin(), trees.end());
    return trees;
}

fs::path SharedTree(const std::string& name) {
    fs::path p = fs::path(BRANTOVEL_SHARED_GEDCOM) / name;
    return fs::exists(p) ? p : fs::path();
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is saved and later restored; the hard limit is left as it is.
    before_ = limit.rlim_cur;
    handler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the test
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = before_;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler_);
}

std::string ProgramFolder() { return fs::canonical("/proc/self/exe").parent_path().string(); }

void ResetProgramState() {
    ClearStore(TheStore());
    Opties() = Settings{};
    LoadPrefixes({ProgramFolder()});
    LoadOutputTexts({ProgramFolder()});
}

Result ImportTree(const fs::path& file) {
    const ImportFiles files = ImportFilesFor(file);
    std::error_code ec;
    fs::remove(files.differences, ec);
    return ImportGedCom(files, Opties(), TheStore());
}

OutputRun RunInto(const fs::path& folder, const std::string& base, std::chrono::system_clock::time_point moment) {
    return OutputRun{TheStore(), Opties(), folder, base, ProgramFolder(), moment};
}

}  // namespace testing_support
