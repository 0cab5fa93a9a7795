#pragma once
// Helpers every test area shares.
#include <filesystem>
#include <string>
#include <vector>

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
// Lines of a CR LF file, without their line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& file);

std::filesystem::path SourceDir();        // the project's own folder
std::filesystem::path FixtureDir();       // tests/fixtures
std::filesystem::path ExampleTree();      // data/voorbeeld/voorbeeld.ged
// The real trees of ../shared/gedcom, or empty when that folder is absent.
std::vector<std::filesystem::path> SharedTrees();
std::filesystem::path SharedTree(const std::string& name);  // empty when absent

// Everything process-wide back to the state of a fresh start: store, run
// state (ProgrammaMap is the folder of the test program), settings with
// their defaults, the built-in prefix and output texts.
void ResetProgramState();

}  // namespace testing_support
