/*
 * Table tests of the event sentence for a person and the marriage line for a family. Each case
 * clears the store, fills one fresh record through the tree builder, sets its options and compares
 * the exact text; the optional shown flag is checked as well. The cases show how text is built:
 * phrases joined by "; ", each an event word followed, as present, by a religion for baptism, "op"
 * and a date, "te" and a place, an age in parentheses, a note and a bracketed source, with empty
 * fields left out.
 */
#include "site/event_lines.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "store/store.h"
#include "tests/site/family_page_store.h"

using namespace brantovel;

namespace {

using family_page_testing::AddFamily;
using family_page_testing::AddPerson;

class EventLinesTest : public family_page_testing::PagesTest {};

// Leaves the default settings untouched.
void NoOptions(Settings&) {}

// fill sets fields of the person; options then changes the freshly reset settings; sentence is the
// exact expected text.
struct PersonCase {
    const char* name;
    void (*fill)(recPersoon&);
    void (*options)(Settings&);
    const char* sentence;
};

// Phrases come out in a fixed order, not in the order the fields are set: the migration case fills
// cremation first yet reads emigration first.
const PersonCase kPersonCases[] = {
    {"birth with date, place and source",
     [](recPersoon& p) {
         p.Geboorte.Datum = "12 MAR 1850";
         p.Geboorte.Plaats = "Utrecht";
         p.Geboorte.Bron = "Doopboek 1850";
     },
     NoOptions, "geboren op 12 MAR 1850 te Utrecht [Doopboek 1850]"},
    {"dates follow DatumAanpassen",
     [](recPersoon& p) { p.Geboorte.Datum = "12 MAR 1850"; },
     [](Settings& o) { o.DatumAanpassen = 1; }, "geboren op 12-03-1850"},
    {"fields are trimmed and blank ones are absent",
     [](recPersoon& p) {
         p.Overlijden.Datum = "  ";
         p.Overlijden.Plaats = "  Delft ";
     },
     NoOptions, "overleden te Delft"},
    {"an event not public says nothing, not even its word",
     [](recPersoon& p) {
         // The marker is trimmed and compared without regard to case: " true " and "TRUE" hide the
         // event, "Y" does not.
         p.Geboorte.NoPubl = " true ";
         p.Geboorte.Datum = "1850";
     },
     NoOptions, ""},
    {"an event not public is shown with hdNoPubl",
     [](recPersoon& p) {
         p.Geboorte.NoPubl = "TRUE";
         p.Geboorte.Datum = "1850";
     },
     [](Settings& o) { o.hdNoPubl = true; }, "geboren op 1850"},
    {"a marker other than TRUE does not hide",
     [](recPersoon& p) {
         p.Geboorte.NoPubl = "Y";
         p.Geboorte.Datum = "1850";
     },
     NoOptions, "geboren op 1850"},
    {"only a religion", [](recPersoon& p) { p.Religie = "RK"; }, NoOptions, "gedoopt (RK)"},
    {"religion before the date, then age and note",
     [](recPersoon& p) {
         p.Religie = "NH";
         p.Doop.Datum = "1850";
         p.Doop.Leeftijd = "3 dagen";
         p.Doop.Aantekening = "thuis";
     },
     NoOptions, "gedoopt (NH) op 1850 (3 dagen), aantekening: thuis"},
    {"the three baptisms and communion",
     [](recPersoon& p) {
         p.Bapm.Plaats = "A";
         p.Bapl.Plaats = "B";
         p.Communie.Datum = "1860";
     },
     NoOptions, "gedoopt 8 te A; gedoopt LDS te B; communie op 1860"},
    {"naturalisation with date and place",
     [](recPersoon& p) {
         p.Naturalisatie.Datum = "1-5-1900";
         p.Naturalisatie.Plaats = "Amsterdam";
     },
     NoOptions, "genaturaliseerd op 1-5-1900 te Amsterdam"},
    {"naturalisation with only a place", [](recPersoon& p) { p.Naturalisatie.Plaats = "Amsterdam"; }, NoOptions,
     "genaturaliseerd te Amsterdam"},
    {"other event without type", [](recPersoon& p) { p.Gebeurtenis.Datum = "1900"; }, NoOptions,
     "gebeurtenis op 1900"},
    {"other event with type",
     [](recPersoon& p) {
         p.Gebeurtenis.Type = "dienstplicht";
         p.Gebeurtenis.Plaats = "Ede";
     },
     NoOptions, "gebeurtenis dienstplicht te Ede"},
    {"a note alone after the word", [](recPersoon& p) { p.Begrafenis.Aantekening = "in stilte"; }, NoOptions,
     "begraven aantekening: in stilte"},
    {"person note of two lines", [](recPersoon& p) { p.Aantekening = "A\r\nB"; }, NoOptions, "aantekening: A, B"},
    {"address parts and source",
     [](recPersoon& p) {
         p.Adres = "Kerkstraat 1";
         p.Woonplaats = "Utrecht";
         p.Telefoon = "030-1";
         p.AdresBron = "akte";
     },
     NoOptions, "adres: Kerkstraat 1, Utrecht, 030-1 [akte]"},
    {"occupation and nationality start with their value",
     [](recPersoon& p) {
         p.Beroep.Waarde = "timmerman";
         p.Beroep.Plaats = "Zeist";
         p.Nationaliteit.Waarde = "Nederlandse";
     },
     NoOptions, "beroep: timmerman te Zeist; nationaliteit: Nederlandse"},
    {"migration, adoption, retirement, death, burial, cremation in order",
     [](recPersoon& p) {
         p.Crematie.Plaats = "F";
         p.Begrafenis.Plaats = "E";
         p.Overlijden.Plaats = "D";
         p.Pensioen.Datum = "1950";
         p.Adoptie.Datum = "1901";
         p.Immigratie.Leeftijd = "30";
         p.Emigratie.Bron = "lijst";
     },
     NoOptions,
     "ge\xEBmigreerd [lijst]; ge\xEFmmigreerd (30); geadopteerd op 1901; gepensioneerd op 1950; overleden te D; "
     "begraven te E; gecremeerd te F"},
    {"BronNietVermelden leaves every source out",
     [](recPersoon& p) {
         p.Geboorte.Datum = "1850";
         p.Geboorte.Bron = "Doopboek 1850";
         p.Adres = "Kerkstraat 1";
         p.AdresBron = "akte";
         p.Emigratie.Bron = "lijst";
         p.Overlijden.Plaats = "Delft";
         p.Overlijden.Bron = "register";
     },
     [](Settings& o) { o.BronNietVermelden = true; }, "geboren op 1850; adres: Kerkstraat 1; overleden te Delft"},
    {"NOINDI hides every event", [](recPersoon& p) { p.NoIndi = "TRUE"; p.Geboorte.Plaats = "X"; }, NoOptions, ""},
    {"NOINDI with hdNoIndi", [](recPersoon& p) { p.NoIndi = "TRUE"; p.Geboorte.Plaats = "X"; },
     [](Settings& o) { o.hdNoIndi = true; }, "geboren te X"},
    {"LIVING hides every event", [](recPersoon& p) { p.Levend = "TRUE"; p.Geboorte.Plaats = "X"; }, NoOptions, ""},
    {"LIVING with hdLiving", [](recPersoon& p) { p.Levend = "TRUE"; p.Geboorte.Plaats = "X"; },
     [](Settings& o) { o.hdLiving = true; }, "geboren te X"},
};

TEST_F(EventLinesTest, PersonSentences) {
    for (const PersonCase& c : kPersonCases) {
        SCOPED_TRACE(c.name);
        // Store and settings are reset for each case, so no case sees another case's person or
        // options.
        ClearStore(TheStore());
        Opties() = Settings{};
        c.fill(AddPerson(1, "Jan", "", "Berg", "M"));
        c.options(Opties());
        bool shown = false;
        EXPECT_EQ(PersonEventText(TheStore().Person(1), Opties(), &shown), c.sentence);
        const recPersoon& p = TheStore().Person(1);
        // shown is false only when NOINDI or LIVING hides the person; an event hidden by its own
        // NoPubl still leaves shown true.
        EXPECT_EQ(shown, !((FlagSet(p.NoIndi) && !Opties().hdNoIndi) || (FlagSet(p.Levend) && !Opties().hdLiving)));
    }
}

TEST_F(EventLinesTest, ALivingPersonsSentenceIsWithheldUnlessShown) {
    // Withheld by LIVING, birth and death both vanish; with hdLiving both come back, joined in
    // their usual order.
    recPersoon& p = AddPerson(1, "Jan", "", "Berg", "M");
    p.Geboorte.Plaats = "Utrecht";
    p.Overlijden.Datum = "1900";
    p.Levend = "TRUE";
    EXPECT_EQ(PersonEventText(TheStore().Person(1), Opties()), "");
    Opties().hdLiving = true;
    EXPECT_EQ(PersonEventText(TheStore().Person(1), Opties()), "geboren te Utrecht; overleden op 1900");
}

// position is the number of this partner family and several says whether there are more; shown
// defaults to true.
struct FamilyCase {
    const char* name;
    void (*fill)(recFamilie&);
    int position;
    bool several;
    const char* line;
    bool shown = true;
};

// With nothing recorded the line is "relatie met"; a divorce or an annulment alone still implies
// "gehuwd".
const FamilyCase kFamilyCases[] = {
    {"nothing recorded", [](recFamilie&) {}, 1, false, "relatie met"},
    {"only a dated divorce", [](recFamilie& f) { f.Scheiding.Datum = "1910"; }, 1, false, "gehuwd; ontbonden op 1910"},
    {"only an annulment", [](recFamilie& f) { f.Nietigverklaring.Plaats = "Gouda"; }, 1, false,
     "gehuwd; nietigverklaring te Gouda"},
    {"only a family note, its lines run together", [](recFamilie& f) { f.Aantekening = "A\r\nB"; }, 1, false,
     "relatie; aantekening: AB"},
    {"marriage without type, one partner family", [](recFamilie& f) { f.Huwelijken[1].Datum = "1900"; }, 1, false,
     "gehuwd op 1900"},
    {"marriage without type, second of several", [](recFamilie& f) { f.Huwelijken[1].Datum = "1900"; }, 2, true,
     "gehuwd (2) op 1900"},
    {"type gehuwd in any case counts as no type",
     [](recFamilie& f) {
         // "GEHUWD" in capitals counts as no type, so the word stays "gehuwd", numbered because
         // several is true.
         f.Huwelijken[1].Type = "GEHUWD";
         f.Huwelijken[1].Plaats = "Ede";
     },
     1, true, "gehuwd (1) te Ede"},
    {"marriage records with their own type, joined",
     [](recFamilie& f) {
         // Each marriage record with content gives its own phrase, and a record's own type
         // replaces the word "gehuwd".
         f.Huwelijken[1].Datum = "1900";
         f.Huwelijken[1].Bron = "akte 3";
         f.Huwelijken[3].Type = "burgerlijk";
         f.Huwelijken[3].Datum = "1901";
         f.Huwelijken[3].Aantekening = "met dispensatie";
     },
     1, false, "gehuwd op 1900 [akte 3]; burgerlijk op 1901, aantekening: met dispensatie"},
    {"a marriage record not public", [](recFamilie& f) {
         // Record 1 is skipped as not public, so record 2 supplies the marriage phrase.
         f.Huwelijken[1].NoPubl = "TRUE";
         f.Huwelijken[1].Datum = "1900";
         f.Huwelijken[2].Datum = "1902";
     },
     1, false, "gehuwd op 1902"},
    {"church marriage, by its type or its word",
     [](recFamilie& f) {
         // A church marriage without a type reads "gehuwd kerkelijk"; engagement and banns come
         // before it.
         f.KerkHuwelijk.Plaats = "Domkerk";
         f.Verloving.Datum = "1899";
         f.Ondertrouw.Plaats = "Utrecht";
     },
     1, false, "verloofd op 1899; ondertrouwd te Utrecht; gehuwd kerkelijk te Domkerk"},
    {"church marriage with a type",
     [](recFamilie& f) {
         f.KerkHuwelijk.Type = "ingezegend";
         f.KerkHuwelijk.Datum = "1900";
     },
     1, false, "ingezegend op 1900"},
    {"marriage, divorce and note in order",
     [](recFamilie& f) {
         f.Aantekening = "kort";
         f.Scheiding.Datum = "1910";
         f.Huwelijken[1].Datum = "1900";
     },
     1, false, "gehuwd op 1900; ontbonden op 1910; aantekening: kort"},
    {"NOFAM hides the marriage", [](recFamilie& f) {
         // NOFAM keeps only "relatie met" and reports shown as false.
         f.NoFam = "TRUE";
         f.Huwelijken[1].Datum = "1900";
     },
     1, false, "relatie met", false},
};

TEST_F(EventLinesTest, MarriageLines) {
    for (const FamilyCase& c : kFamilyCases) {
        SCOPED_TRACE(c.name);
        ClearStore(TheStore());
        c.fill(AddFamily(1, 0, 0));
        // Starting from the opposite value proves that MarriageLine writes the flag rather than
        // leaving it.
        bool shown = !c.shown;
        EXPECT_EQ(MarriageLine(TheStore().Family(1), Opties(), c.position, c.several, &shown), c.line);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(EventLinesTest, BronNietVermeldenLeavesTheSourcesOfMarriagesOut) {
    recFamilie& f = AddFamily(1, 0, 0);
    f.Verloving.Bron = "krant";
    f.Huwelijken[1].Datum = "1900";
    f.Huwelijken[1].Bron = "akte 3";
    f.KerkHuwelijk.Plaats = "Domkerk";
    f.KerkHuwelijk.Bron = "kerkboek";
    f.Scheiding.Bron = "vonnis";
    EXPECT_EQ(MarriageLine(TheStore().Family(1), Opties(), 1, false),
              "verloofd [krant]; gehuwd op 1900 [akte 3]; gehuwd kerkelijk te Domkerk [kerkboek]; ontbonden [vonnis]");
    // Engagement and divorce had only their sources, so their phrases vanish entirely, word
    // included.
    Opties().BronNietVermelden = true;
    // A phrase that had only its source says nothing at all.
    EXPECT_EQ(MarriageLine(TheStore().Family(1), Opties(), 1, false), "gehuwd op 1900; gehuwd kerkelijk te Domkerk");
}

TEST_F(EventLinesTest, NoFamIsShownWithHdNoFam) {
    recFamilie& f = AddFamily(1, 0, 0);
    f.NoFam = "TRUE";
    f.Huwelijken[1].Datum = "1900";
    // hdNoFam brings the hidden marriage back and sets shown to true.
    Opties().hdNoFam = true;
    bool shown = false;
    EXPECT_EQ(MarriageLine(TheStore().Family(1), Opties(), 1, false, &shown), "gehuwd op 1900");
    EXPECT_TRUE(shown);
}

}  // namespace
