#pragma once
// The commands of the main window, shared by the desktop program and the
// command line: the start-up sequence, the import and the output frame.
#include <filesystem>
#include <string>
#include <vector>

#include "reports/search_parameters.h"

enum class Uitvoer { GezinsBladen, HLPBestanden, CHMBestanden, Zoeken, CSVVerkort, CSVBestanden, GedCom };

// In button order; "alles" on the command line runs these in this order.
inline constexpr Uitvoer AlleUitvoer[] = {Uitvoer::GezinsBladen, Uitvoer::HLPBestanden, Uitvoer::CHMBestanden,
                                          Uitvoer::Zoeken,       Uitvoer::CSVVerkort,   Uitvoer::CSVBestanden,
                                          Uitvoer::GedCom};

// Resets the store and run state, loads the word tables (the user's own
// copies first, then those in programFolder) and the options; the window then
// updates its buttons.
void StartUp(const std::filesystem::path& programFolder);

// Where the word files are looked for, in this order: the user's settings
// folder, then the program's folder.
std::vector<std::filesystem::path> WordFileFolders();

enum class ImportOutcome {
    Read,        // the tree is loaded
    Incomplete,  // loaded, but persons or families were left out (the user was told)
    Failed,      // not loaded: the tree before stays (the user was told)
};

// Imports a chosen file (a native path), as the "GedCom" input button does
// after its dialog.
ImportOutcome ImportCommand(const std::filesystem::path& file);

// The output folder for this run (the command line's --uitvoermap), a native path.
void SetOutputFolder(const std::filesystem::path& folder);

// The "GedCom" input button when its dialog was cancelled.
void ImportCancelled();

// The options dialog's "Toevoegen": adds the prefix to the user's own
// Voorzetsels.txt and empties the field, or shows why it could not.
void AddPrefixCommand(std::string& fieldText);

// Whether the core has a writer for this output, or (Zoeken) a dialog.
bool OutputAvailable(Uitvoer output);

// "Zoeken" opens the search dialog, which asks what to run: the command line
// names the search operations one by one, and "alles" runs none of them.
inline constexpr bool AsksWhatToRun(Uitvoer output) { return output == Uitvoer::Zoeken; }

// Runs an output button. False when it was not carried out completely: the
// user said No, the writer reported failure or refused, or an error was shown.
bool OutputCommand(Uitvoer output);

// The parameters of the search reports, kept for the whole run.
brantovel::SearchParameters& ZoekParameters();

// Runs one search operation with the checks of the page it starts from: a
// report, or the placeholder tree with its closing count. False when a check
// stopped it (its message shown) or when it failed (the one message shown).
bool SearchCommand(brantovel::SearchOutput output, const brantovel::SearchInput& input);

// "Uitvoeren" of the search dialog on a page, by what is chosen there (see
// ChooseSearchOutput). True also when there was nothing to do.
bool SearchPageCommand(brantovel::SearchPage page, int item, const brantovel::SearchInput& input);
