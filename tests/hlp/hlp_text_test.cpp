// The texts of the topics built from the records.
#include "hlp/hlp_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "hlp/hlp_rules.h"
#include "tests/hlp/hlp_test_support.h"
#include "tests/support/test_support.h"

namespace {

// Each test changes global options through Opties() and the store, so resetting both before and
// after keeps one test's settings, such as hdNoPubl, from reaching the next test.
class HlpText : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProgramState(); }
    void TearDown() override { testing_support::ResetProgramState(); }
};

// Each given name gives one initial with a dot, and a part in parentheses gives none, so "Jan
// (Joop) Pieter" becomes J.P. A hyphen stays between initials (A.-M.). The prefix follows the
// initials, the birth date closes the line in parentheses, and blanks around every field are
// dropped.
TEST_F(HlpText, IndexLineHasSurnameCommaInitialsPrefixAndBirthDate) {
    const struct {
        const char *given, *prefix, *surname, *birth, *birthNoPubl;
        const char* line;
    } cases[] = {
        {"Jan Pieter", "van der", "Berg", "12-03-1850", "", "Berg, J.P. van der (12-03-1850)"},
        {"Jan (Joop) Pieter", "", "Berg", "", "", "Berg, J.P."},
        {"Anna-Maria", "", "Vos", "", "", "Vos, A.-M."},
        {"", "de", "Vries", "1900", "", "Vries, de (1900)"},
        {"", "", "Smit", "", "", "Smit,"},
        {"Piet", "", "", "", "", ", P."},  // no surname: begins with a comma
        {"", "", "", "", "", ","},
        {"  Kees ", " 't ", " Hooft ", " 1 JAN 1880 ", "", "Hooft, K. 't (1 JAN 1880)"},
        // A birth not meant for the public gives no date, unless hdNoPubl shows it.
        {"Kees", "", "Hooft", "1880", "TRUE", "Hooft, K."},
    };
    for (const auto& c : cases) {
        recPersoon p;
        p.Voornamen = c.given;
        p.Voorvoegsel = c.prefix;
        p.Achternaam = c.surname;
        p.Geboorte.Datum = c.birth;
        p.Geboorte.NoPubl = c.birthNoPubl;
        EXPECT_EQ(HlpIndexLine(Opties(), p), c.line) << c.line;
    }
    // With no given names and the birth date marked not for the public, setting hdNoPubl brings
    // the date back: "Hooft," then " (1880)".
    recPersoon p;
    p.Achternaam = "Hooft";
    p.Geboorte.Datum = "1880";
    p.Geboorte.NoPubl = "TRUE";
    Opties().hdNoPubl = true;
    EXPECT_EQ(HlpIndexLine(Opties(), p), "Hooft, (1880)");
}

// The expected codes fit a group of 1 + (family − 1) / 500 in integer division, in four digits,
// then the family number in seven digits. Traced: 500 stays in group 1, 501 opens group 2, 1200 is
// group 3, and 0 also falls in group 1.
TEST_F(HlpText, BrowseCodeCountsGroupsOfFiveHundredFamilies) {
    const struct {
        int family;
        const char* code;
    } cases[] = {{12, "0001:0000012"}, {500, "0001:0000500"}, {501, "0002:0000501"},
                 {1200, "0003:0001200"}, {25000, "0050:0025000"}, {0, "0001:0000000"}};
    for (const auto& c : cases) EXPECT_EQ(BrowseCode(c.family), c.code) << c.family;
    EXPECT_EQ(FamilyTopicId(12), "pag0000012");
    EXPECT_EQ(ChildrenTopicId(12), "1000012");
}

// The spouse line is the title, the given names and the alias in parentheses, without the prefix.
// FirstLine leaves out the alias. The label is the prefix and the surname, or the prefix alone
// while the surname is empty.
TEST_F(HlpText, NameLinesAndLabels) {
    recPersoon p;
    EXPECT_EQ(SpouseNameLine(p), "");
    EXPECT_EQ(SurnameLabel(p), "");
    p.Titel = "Dr.";
    EXPECT_EQ(SpouseNameLine(p), "Dr.");
    p.Voornamen = "Jan";
    p.Alias = "Hein";
    p.Voorvoegsel = "van";
    EXPECT_EQ(SpouseNameLine(p), "Dr. Jan (Hein)");
    EXPECT_EQ(FirstLine(p), "Dr. Jan");
    EXPECT_EQ(SurnameLabel(p), "van");
    p.Achternaam = "Dijk";
    EXPECT_EQ(SurnameLabel(p), "van Dijk");
}

// The number after "sorteren" is the byte value of the first character after raising a to z: 'b'
// and 'B' give 66, ',' gives 44, 0xC9 gives 201, and an empty line gives 0. The text itself is
// then lowered in the letters A to Z only.
TEST_F(HlpText, BrowseTextTakesTheCodeOfTheUpperCasedFirstCharacter) {
    const struct {
        const char *line, *text;
    } cases[] = {
        {"berg, j.", "sorteren66:berg, j."},
        {"Berg, J.", "sorteren66:berg, j."},
        {", P.", "sorteren44:, p."},
        {"\xE9mile,", "sorteren233:\xE9mile,"},  // é is not a letter A to Z: not raised, not lowered
        {"\xC9MILE,", "sorteren201:\xC9mile,"},
        {"", "sorteren0:"},
    };
    for (const auto& c : cases) EXPECT_EQ(BrowseText(c.line), c.text) << c.line;
    // The keyword text is both lines lowered in the same way, joined by a semicolon with no blank.
    EXPECT_EQ(KeywordText("Berg, J.", "\xC9mile, A."), "berg, j.;\xC9mile, a.");
}

TEST_F(HlpText, SpouseIsTheOtherPartnerOfTheFamilyEvenWithoutSex) {
    hlp_testing::AddPerson(1, "Jan", "", "Berg", "");
    hlp_testing::AddPerson(2, "Kees", "", "Vos", "");  // sex unknown on both
    const recFamilie& f = hlp_testing::AddFamily(7, 1, 2);
    EXPECT_EQ(SpouseIn(TheStore(), 1, f), 2);
    EXPECT_EQ(SpouseIn(TheStore(), 2, f), 1);
    EXPECT_EQ(SpouseIn(TheStore(), 3, f), 2);  // not a partner: by sex, not "F"
}

// Each step adds one condition. Pictures must be shown at all. A not-public mark hides a picture
// unless hdNoPubl is set, and a living person hides it unless hdLiving is set. A file name of only
// a blank is no picture, even with every option on.
TEST_F(HlpText, PicturesArePublishedOnlyForShownPersonsAndNotPublicMarks) {
    recPersoon p;
    p.AfbeeldingBestand = "Jan.jpg";
    EXPECT_FALSE(PicturePublished(Opties(), p));
    Opties().AfbeeldingWeergeven = true;
    EXPECT_TRUE(PicturePublished(Opties(), p));
    p.AfbeeldingNoPubl = "TRUE";
    EXPECT_FALSE(PicturePublished(Opties(), p));
    Opties().hdNoPubl = true;
    EXPECT_TRUE(PicturePublished(Opties(), p));
    p.Levend = "TRUE";
    EXPECT_FALSE(PicturePublished(Opties(), p));
    p.AfbeeldingBestand = " ";
    Opties().hdLiving = true;
    EXPECT_FALSE(PicturePublished(Opties(), p));
}

}  // namespace
