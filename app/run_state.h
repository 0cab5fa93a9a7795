#pragma once
// The state of this run that the commands share: which file is loaded, the
// names of its outputs and the program's folder. The commands hand the core
// what it needs of it as parameters. Folders and the base name are native
// paths, as the dialog or the command line gave them; the file names are
// Windows-1252 texts for the user to see.
#include <chrono>
#include <filesystem>
#include <string>

// The output folder (UitvoerMap) is the BestandenPathUitvoer option of the settings.
struct RunState {
    std::filesystem::path InvoerMap;
    std::string InvoerBestand;
    std::string VerschillenBestand;
    std::filesystem::path BasisNaam;
    bool Ingelezen = false;
    std::filesystem::path ProgrammaMap;
    std::chrono::system_clock::time_point UitvoerTijdstip{};
    // The native folder behind the text of UitvoerMap, while that text is
    // the one the program put there (from the command line or the input
    // folder): a folder whose name Windows-1252 cannot hold keeps its name.
    std::filesystem::path UitvoerPad;
    std::string UitvoerPadTekst;
};

RunState& Run();
