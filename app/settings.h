#pragma once
// The process-wide options and their settings file. Loaded at start-up,
// written only by the options dialog.
#include <filesystem>
#include <string>

#include "store/settings.h"

brantovel::Settings& Opties();

// $XDG_CONFIG_HOME/Quenvar/Brantovel/6.00.reg, or under ~/.config.
std::filesystem::path SettingsFile();

void ReadSettings();
void WriteSettings();
void ReadExtraSettings();

// Sets one option by its value name from text ("1"/"0", "true"/"false" or a
// number for booleans); false for an unknown name or an unreadable value.
bool SetOptionFromText(const std::string& name, const std::string& value);

// The output folder of the run is the BestandenPathUitvoer option itself.
inline std::string& UitvoerMap() { return Opties().BestandenPathUitvoer; }
