// The checks of the search dialog, which the command line makes too.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reports/search_parameters.h"

using namespace brantovel;

namespace {

// The years expected in the parameters are checked even when the input is rejected, because the
// parsed values are written back in either case.
struct YearCase {
    int welkeUitvoer;
    const char* begin;
    const char* end;
    bool accepted;
    int beginJaar, eindJaar;  // as taken
};

// Modes 0 and 2 require four digits after the blanks are trimmed; modes 1 and 3 accept anything.
// The parsed numbers still land in the parameters: "0850" becomes 850 and "1850a" becomes 0.
TEST(SearchParameters, YearsMustHaveFourDigitsWhereTheModeSelectsByYear) {
    const YearCase cases[] = {
        {0, "1800", "1850", true, 1800, 1850},
        {0, " 1800 ", "1850", true, 1800, 1850},
        {0, "850", "1850", false, 850, 1850},     // three digits
        {0, "0850", "1850", false, 850, 1850},    // written back as 850
        {0, "1800", "18500", false, 1800, 18500},
        {0, "", "1850", false, 0, 1850},
        {0, "1800", "1850a", false, 1800, 0},
        {0, "-850", "1850", false, -850, 1850},   // four characters, but not four digits
        {2, "850", "1850", false, 850, 1850},
        {2, "1900", "1999", true, 1900, 1999},
        {1, "", "", true, 0, 0},                  // modes 1 and 3 neither check nor use the years
        {3, "850", "abc", true, 850, 0},
    };
    for (const YearCase& c : cases) {
        SearchInput input;
        input.WelkeUitvoer = c.welkeUitvoer;
        input.BeginJaar = c.begin;
        input.EindJaar = c.end;
        SearchParameters p;
        // Every case uses the births output, so only WelkeUitvoer varies how the years are
        // checked.
        const Result r = TakeSearchInput(SearchOutput::Geboren, input, Settings{}, p);
        EXPECT_EQ(r.ok(), c.accepted) << c.welkeUitvoer << " '" << c.begin << "' '" << c.end << "'";
        // An accepted input carries an empty message. A rejected one carries the single four-digit
        // message, whichever of the two years is wrong.
        EXPECT_EQ(r.message, c.accepted ? "" : "Een jaar bestaat uit vier cijfers.");
        EXPECT_EQ(p.WelkeUitvoer, c.welkeUitvoer);
        EXPECT_EQ(p.BeginJaar, c.beginJaar) << c.begin;
        EXPECT_EQ(p.EindJaar, c.eindJaar) << c.end;
    }
}

// With no path given and none in the settings, the picture check stops with a message.
TEST(SearchParameters, APicturePathFallsBackToTheSettingAndOtherwiseStops) {
    SearchInput input;
    input.ControleJpg = true;
    input.CodeToevoeging = "  a ";
    Settings settings;
    SearchParameters p;
    Result r = TakeSearchInput(SearchOutput::Afbeeldingen, input, settings, p);
    EXPECT_EQ(r.message, "Path naar de afbeeldingen ontbreekt.");

    // A path of blanks counts as missing and falls back to settings.AfbeeldingBestanden.
    // CodeToevoeging is trimmed from "  a " to "a". Only ControleJpg was set in the input, so the
    // other three checks stay false.
    settings.AfbeeldingBestanden = "/foto's";
    input.AfbeeldingPad = "   ";
    r = TakeSearchInput(SearchOutput::Afbeeldingen, input, settings, p);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(p.AfbeeldingPad, "/foto's");
    EXPECT_TRUE(p.ControleJpg);
    EXPECT_FALSE(p.ControleBmp || p.ControleCode || p.ControleSamenstelling);
    EXPECT_EQ(p.CodeToevoeging, "a");

    // A path given in the input takes precedence over the setting.
    input.AfbeeldingPad = "/elders";
    ASSERT_TRUE(TakeSearchInput(SearchOutput::Afbeeldingen, input, settings, p).ok());
    EXPECT_EQ(p.AfbeeldingPad, "/elders");
}

// The parameters start with values that the input would change. Each page may set only the fields
// it owns, so the marriage check takes AlleenAfwijkingen but leaves BeginJaar at 1700.
TEST(SearchParameters, EachPageSetsOnlyItsOwnParameters) {
    SearchParameters p;
    p.BeginJaar = 1700;
    p.AfbeeldingPad = "/foto";
    SearchInput input;
    input.AlleenAfwijkingen = true;
    input.BeginJaar = "1900";
    input.AfbeeldingPad = "/elders";
    ASSERT_TRUE(TakeSearchInput(SearchOutput::ControleHuwelijk, input, Settings{}, p).ok());
    EXPECT_TRUE(p.AlleenAfwijkingen);
    EXPECT_EQ(p.BeginJaar, 1700);
    EXPECT_EQ(p.AfbeeldingPad, "/foto");
    // The picture-folders output does not take AfbeeldingPad either, so the "/foto" set earlier
    // survives.
    ASSERT_TRUE(TakeSearchInput(SearchOutput::Afbeeldingsmappen, input, Settings{}, p).ok());
    EXPECT_EQ(p.AfbeeldingPad, "/foto");
}

// The page and the selected item choose the output. On the check page, item -1 gives a message and
// no output. On the output page, item 0 gives neither a message nor an output.
TEST(SearchParameters, EveryPageChoosesItsOperation) {
    struct Case {
        SearchPage page;
        int item;
        std::optional<SearchOutput> output;
        const char* message;
    };
    const Case cases[] = {
        {SearchPage::Naar, 0, SearchOutput::Geboren, ""},
        {SearchPage::Naar, 1, SearchOutput::Huwelijken, ""},
        {SearchPage::Naar, 2, SearchOutput::Overleden, ""},
        {SearchPage::Afbeelding, 0, SearchOutput::Afbeeldingen, ""},
        {SearchPage::Controle, 0, SearchOutput::ControleOverlijden, ""},
        {SearchPage::Controle, 1, SearchOutput::ControleHuwelijk, ""},
        {SearchPage::Controle, -1, std::nullopt, "Er is geen controle-item geselecteerd."},
        {SearchPage::Uitvoer, 1, SearchOutput::Afbeeldingsmappen, ""},
        {SearchPage::Uitvoer, 0, std::nullopt, ""},  // nothing to do
    };
    for (const Case& c : cases) {
        std::optional<SearchOutput> output;
        const Result r = ChooseSearchOutput(c.page, c.item, output);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(output, c.output);
        if (c.output) {
            // Each chosen output must map back to the page it was chosen from.
            EXPECT_EQ(PageOf(*c.output), c.page);
        }
    }
}

}  // namespace
