#pragma once
// The state of this run that the commands share: which file is loaded, the
// names of its outputs and the program's folder. The commands hand the core
// what it needs of it as parameters.
#include <chrono>
#include <string>

// The output folder (UitvoerMap) is the BestandenPathUitvoer option of the settings.
struct RunState {
    std::string InvoerMap;
    std::string InvoerBestand;
    std::string VerschillenBestand;
    std::string BasisNaam;
    bool Ingelezen = false;
    std::string ProgrammaMap;
    std::chrono::system_clock::time_point UitvoerTijdstip{};
};

RunState& Run();
