#pragma once
// What every output writer is given: the tree, the options, where its files
// go and the moment of the run. Outputs only read the store.
#include <chrono>
#include <filesystem>
#include <string>

#include "store/settings.h"
#include "store/store.h"
#include "text/result.h"

namespace brantovel {

// The folders and the base name are native paths, as the user gave them: a
// writer joins the names it makes to them with ToPath, and shows a path with
// FromPath.
struct OutputRun {
    const Store& store;
    const Settings& settings;
    std::filesystem::path outputFolder;   // UitvoerMap
    std::filesystem::path baseName;       // BasisNaam: outputs go into outputFolder/baseName/...
    std::filesystem::path programFolder;  // ProgrammaMap: the fixed images lie in its Tool folder
    std::chrono::system_clock::time_point moment{};  // UitvoerTijdstip
    Progress progress = [](const std::string&) {};

    // outputFolder/baseName/sub.
    std::filesystem::path Folder(const std::string& sub) const { return outputFolder / baseName / sub; }
    // baseName + extension, the name of a one-file output.
    std::filesystem::path FileName(const std::string& extension) const {
        std::filesystem::path name = baseName;
        name += extension;
        return name;
    }
};

}  // namespace brantovel
