#pragma once
// What every output writer is given: the tree, the options, where its files
// go and the moment of the run. Outputs only read the store.
#include <chrono>
#include <string>

#include "store/settings.h"
#include "store/store.h"
#include "text/result.h"

namespace brantovel {

struct OutputRun {
    const Store& store;
    const Settings& settings;
    std::string outputFolder;   // UitvoerMap
    std::string baseName;       // BasisNaam: outputs go into outputFolder/baseName/...
    std::string programFolder;  // ProgrammaMap: the fixed images lie in its Tool folder
    std::chrono::system_clock::time_point moment{};  // UitvoerTijdstip
    Progress progress = [](const std::string&) {};

    // outputFolder/baseName/sub, native separators.
    std::string Folder(const std::string& sub) const { return outputFolder + "/" + baseName + "/" + sub; }
};

}  // namespace brantovel
