#pragma once
// The parameters of the search reports, and the checks that the search
// dialog makes before it starts one. The command line makes the same checks
// with the same messages.
#include <optional>
#include <string>
#include <string_view>

#include "store/settings.h"
#include "text/result.h"

namespace brantovel {

// The seven operations of the search dialog: six reports and the
// placeholder tree.
enum class SearchOutput {
    Geboren,             // births
    Huwelijken,          // marriages
    Overleden,           // deaths
    Afbeeldingen,        // pictures
    ControleOverlijden,  // age at death
    ControleHuwelijk,    // age at marriage
    Afbeeldingsmappen,   // the placeholder tree
};

// The dialog's pages, in their order; each operation starts from one.
enum class SearchPage { Naar, Afbeelding, Controle, Uitvoer };
SearchPage PageOf(SearchOutput output);

// What a report reads besides the tree. Each is set from the page that the
// report starts from; the others keep their last values.
struct SearchParameters {
    int WelkeUitvoer = 0;  // 0 iedereen, 1 zonder datum, 2 zonder plaats, 3 zonder datum/plaats
    int BeginJaar = 0;     // inclusive year range for modes 0 and 2
    int EindJaar = 0;
    bool AlleenAfwijkingen = false;  // age reports: deviations only
    std::string AfbeeldingPad;       // the folder that holds the picture files
    bool ControleSamenstelling = false;
    bool ControleJpg = false;
    bool ControleBmp = false;
    bool ControleCode = false;
    std::string CodeToevoeging;  // put after the picture code by the code check
};

// What the user gave, as the dialog's controls show it or as the command
// line's --zoek values say it: the years and texts as typed.
struct SearchInput {
    int WelkeUitvoer = 0;
    std::string BeginJaar, EindJaar;
    bool AlleenAfwijkingen = false;
    std::string AfbeeldingPad;  // blank: the AfbeeldingBestanden setting
    bool ControleSamenstelling = false;
    bool ControleJpg = false;
    bool ControleBmp = false;
    bool ControleCode = false;
    std::string CodeToevoeging;
};

inline constexpr std::string_view kYearOfFourDigits = "Een jaar bestaat uit vier cijfers.";
inline constexpr std::string_view kPicturePathMissing = "Path naar de afbeeldingen ontbreekt.";
inline constexpr std::string_view kNoCheckChosen = "Er is geen controle-item geselecteerd.";

// The operation that "Uitvoeren" starts on a page, by what is chosen there:
// the " Zoeken naar " item (0 to 2) on "Naar...", the " Controle op " item
// (0 or 1; -1 for none) on "Controle", the box (1 checked, 0 not) on
// "Uitvoer". Done without an operation when there is nothing to do; Failed
// with the message when no check is chosen.
Result ChooseSearchOutput(SearchPage page, int item, std::optional<SearchOutput>& output);

// Sets the parameters of the page that `output` starts from, as "Uitvoeren"
// takes them from the controls: Failed with the dialog's message when the
// years of modes 0 and 2 are not four digits each, or when there is no
// picture folder (neither given nor in the settings).
Result TakeSearchInput(SearchOutput output, const SearchInput& input, const Settings& settings,
                       SearchParameters& parameters);

}  // namespace brantovel
