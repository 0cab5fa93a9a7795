#pragma once
// Helpers every test area shares.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "store/output_run.h"
#include "text/result.h"

using namespace brantovel;  // the tests speak of the core by its own names

namespace testing_support {

// A fresh folder under the system's temporary folder, removed again at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// A picture file's bytes: the signature of the format its extension names
// (".jpg", ".jpeg", ".png", ".gif", ".bmp"), then `rest`.
std::string PictureBytes(const std::string& extension, const std::string& rest = "beeld");
// Lines of a CR LF file, without their line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& file);

std::filesystem::path SourceDir();        // the project's own folder
std::filesystem::path FixtureDir();       // tests/fixtures
std::filesystem::path ExampleTree();      // data/voorbeeld/voorbeeld.ged
// The real trees of ../shared/gedcom, or empty when that folder is absent.
std::vector<std::filesystem::path> SharedTrees();
std::filesystem::path SharedTree(const std::string& name);  // empty when absent

// While it lives, a write past `bytes` in any file fails (the process's file
// size limit, with SIGXFSZ ignored): a disk that fills up, for one test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long before_ = 0;
    void (*handler_)(int) = nullptr;
};

// Everything process-wide back to the state of a fresh start: the store,
// the options with their defaults, the built-in prefix and output texts.
void ResetProgramState();

// The folder of the running test program (where a program looks for its word files).
std::string ProgramFolder();

// Imports a GEDCOM file as the import command does: the differences file
// beside it, a stale one removed first; with the process-wide options.
Result ImportTree(const std::filesystem::path& file);

// What the commands hand a writer: the process-wide tree and options,
// outputs into folder/base.
OutputRun RunInto(const std::filesystem::path& folder, const std::string& base = "stamboom",
                  std::chrono::system_clock::time_point moment = {});

}  // namespace testing_support
