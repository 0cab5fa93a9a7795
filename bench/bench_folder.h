#pragma once
// A temporary folder of the benchmark's own for trees and outputs, removed at
// exit, and the import and output run the benchmarks share. The program folder
// is the benchmark's, where the build puts Tool and no word lists: the
// built-in prefixes and output texts apply.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "gedcom/import.h"
#include "store/output_run.h"
#include "store/store.h"
#include "text/names.h"
#include "text/output_texts.h"

using namespace brantovel;

inline std::string BenchProgramFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path().string(); }

inline const std::filesystem::path& BenchFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("brantovel-bench-" + std::to_string(::getpid()));
        Folder() {
            std::filesystem::create_directories(path);
            LoadPrefixes({BenchProgramFolder()});
            LoadOutputTexts({BenchProgramFolder()});
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// A tree of the bench folder into the store, its differences file beside it.
inline Result ImportBenchTree(const std::string& name, const Settings& options) {
    const ImportFiles files = ImportFilesFor(BenchFolder() / name);
    std::filesystem::remove(files.differences);
    return ImportGedCom(files, options, TheStore());
}

// An output of the tree in the store into the bench folder, named base.
inline OutputRun BenchRun(const Settings& options, const std::string& base) {
    return OutputRun{TheStore(), options, BenchFolder(), base, BenchProgramFolder(),
                     std::chrono::system_clock::now()};
}
