#pragma once
// The process-wide options and their settings file. Loaded at start-up,
// written only by the options dialog.
#include <filesystem>
#include <string>

#include "reports/search_parameters.h"
#include "store/settings.h"

brantovel::Settings& Opties();

// $XDG_CONFIG_HOME/Quenvar/Brantovel/6.00.reg, or under ~/.config.
std::filesystem::path SettingsFile();
// The folder of the settings file: the user's own copies of the word files live there too.
std::filesystem::path UserFolder();
// $XDG_CACHE_HOME/Quenvar/Brantovel, or under ~/.cache: where a differences
// file goes that cannot be written anywhere else.
std::filesystem::path CacheFolder();

// The folder of the last import, kept in the settings file beside the
// options (and written at once, not by the options dialog); empty when none.
std::filesystem::path LastImportFolder();
void RememberImportFolder(const std::filesystem::path& folder);

void ReadSettings();
void WriteSettings();
void ReadExtraSettings();

// Sets one option by its value name from text ("1"/"0", "true"/"false" or a
// number for booleans); false for an unknown name or an unreadable value.
bool SetOptionFromText(const std::string& name, const std::string& value);

// Sets one parameter of the search reports by its name ("BeginJaar",
// "WelkeUitvoer"), as the command line's --zoek gives it; false for an
// unknown name or a value that does not read (WelkeUitvoer is 0 to 3).
bool SetSearchInputFromText(brantovel::SearchInput& input, const std::string& name, const std::string& value);

// The output folder of the run is the BestandenPathUitvoer option itself.
inline std::string& UitvoerMap() { return Opties().BestandenPathUitvoer; }
