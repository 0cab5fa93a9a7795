#pragma once
// A temporary folder of the benchmark's own for trees and outputs, removed at
// exit. The program folder is the benchmark's, where the build puts Tool and
// no word lists: the built-in prefixes and output texts apply.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/store.h"
#include "text/names.h"
#include "text/output_texts.h"

inline const std::filesystem::path& BenchFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("brantovel-bench-" + std::to_string(::getpid()));
        Folder() {
            std::filesystem::create_directories(path);
            Run().ProgrammaMap = std::filesystem::canonical("/proc/self/exe").parent_path().string();
            LoadPrefixes();
            LoadOutputTexts();
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}
