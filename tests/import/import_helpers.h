#pragma once
// Imports GEDCOM text written into a temporary folder, as the import command does.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import.h"
#include "store/store.h"
#include "text/result.h"
#include "tests/support/test_support.h"

namespace import_test {

// Lines joined by CR LF, the last one ended too.
inline std::string Gedcom(std::initializer_list<std::string_view> lines, std::string_view end = "\r\n") {
    std::string text;
    for (const auto line : lines) text.append(line).append(end);
    return text;
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProgramState(); }

    // Writes the bytes as dir/name, imports them and returns the lines of the
    // differences file (none when the import wrote no file).
    std::vector<std::string> Import(const std::string& bytes, const std::string& name = "boom.ged") {
        testing_support::WriteBytes(dir / name, bytes);
        return ImportFile(name);
    }

    std::vector<std::string> ImportFile(const std::string& name) {
        differences_ = ImportFilesFor((dir / name).string()).differences;
        result = testing_support::ImportTree(dir / name);
        return Differences();
    }

    std::filesystem::path DifferencesFile() const { return differences_; }

    std::vector<std::string> Differences() const {
        return std::filesystem::exists(DifferencesFile()) ? testing_support::ReadLines(DifferencesFile())
                                                          : std::vector<std::string>{};
    }

    testing_support::TempDir dir;
    Result result;  // of the last import

private:
    std::filesystem::path differences_;
};

inline std::vector<std::string> Lines(std::initializer_list<std::string> lines) { return lines; }

}  // namespace import_test
