// The import of well-formed GEDCOM text: the tag stack, the fill rules, names,
// record lines, the limits of the store and the differences file.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <stdexcept>

#include "app/settings.h"
#include "tests/import/import_helpers.h"

using namespace brantovel;

namespace {

using import_test::Gedcom;
using import_test::ImportTest;
using import_test::Lines;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

// Each line's level sets the tag at that depth, and the path down from level 0 picks a fill rule.
// A line deeper than the stack reaches is matched against the row above it: it repeats that row
// (the level-5 CONC, NAME and CONT cases), or, under a record line or a FAMS, adds nothing and is
// listed.
TEST_F(ImportTest, TagStackFollowsLevelsDeepLinesAndEmptyLines) {
    const auto differences = Import(Gedcom({
        "0 HEAD",
        "1 SOUR X",
        "2 CORP Firma",
        "3 ADDR Straat 1",
        "4 CONC  2",        // leading blanks of the value are lost
        "5 CONC b",         // deeper than 4: appended like the CONC above it
        "0 @I1@ INDI",
        "5 NOTE @I7@",      // deeper line under the record line: no second record
        "1 name Jan /Smit/",  // tags are compared exactly
        "1  NAME Piet /Bakker/",  // two blanks: no tag, no match
        "1 NAME Jan /Smit/",
        "5 NAME Kees /Dam/",  // runs the NAME row again: the surname is already there
        "1 SEX M",
        "",
        "1 TITL Dr.",       // after an empty line nothing matches until level 0
        "0 @N1@ NOTE",
        "1 CONC tekst",
        "0 @I2@ INDI",
        "1 FAMS @F1@",
        "5 FAMS @F2@",      // deeper line under FAMS: not a second family
        "1 NOTE a",
        "5 CONT b",
        "0 TRLR",
    }));
    // "Straat 1" comes from ADDR, then "2" from the first CONC with its leading blank dropped,
    // then "b" from the level-5 CONC, giving "Straat 12b".
    EXPECT_EQ(TheStore().Kop.BedrijfAdres, "Straat 12b");
    const recPersoon& jan = TheStore().Person(1);
    EXPECT_EQ(jan.Voornamen, "Jan");
    EXPECT_EQ(jan.Achternaam, "Smit");
    EXPECT_EQ(jan.Geslacht, "M");
    // The TITL line came after an empty line, so it matched nothing and the title stays empty.
    EXPECT_TRUE(jan.Titel.empty());
    EXPECT_FALSE(IsInUse(TheStore().Person(7)));
    // Only @F1@ counts as a partner family; the level-5 FAMS leaves slot 2 at zero.
    EXPECT_EQ(TheStore().Person(2).AantalPartnerGezinnen, 1);
    EXPECT_EQ(TheStore().Person(2).PartnerGezinNr[1], 1);
    EXPECT_EQ(TheStore().Person(2).PartnerGezinNr[2], 0);
    // "a" and "b" join without a blank. The level-5 CONT repeats the NOTE row, which appends
    // directly, unlike a CONT at its own level, which adds a blank first.
    EXPECT_EQ(TheStore().Person(2).Aantekening, "ab");
    // Each entry is the record's tag, its xref padded to five digits, then the line as read. The
    // empty line has an empty record part, so it shows as one blank, and the TITL line after it
    // carries that empty part. The NOTE record shows no xref and is listed whole, its record line
    // included.
    EXPECT_EQ(differences, Lines({
                               "INDI @I00001@ 5 NOTE @I7@",
                               "INDI @I00001@ 1 name Jan /Smit/",
                               "INDI @I00001@ 1  NAME Piet /Bakker/",
                               " ",
                               " 1 TITL Dr.",
                               "NOTE 0 @N1@ NOTE",
                               "NOTE 1 CONC tekst",
                               "INDI @I00002@ 5 FAMS @F2@",
                           }));
}

// Single values such as DATE, PLAC and NATI keep the first one read. Notes and occupations grow
// instead: NOTE and CONC append directly, CONC losing its leading blanks, and CONT adds a blank
// before its text.
TEST_F(ImportTest, FirstValueWinsAndNotesGrow) {
    const auto differences = Import(Gedcom({
        "0 @I1@ INDI",
        "1 BIRT",
        "2 DATE 1 JAN 1900",
        "2 DATE 2 FEB 1902",
        "2 PLAC Delft",
        "2 PLAC Leiden",
        "2 NOTE Eerste",
        "3 CONC  deel",
        "3 CONT tweede regel",
        "1 NOTE Een",
        "1 NOTE Twee",
        "2 CONT",
        "1 OCCU bakker",
        "2 CONC sknecht",
        "1 NATI Nederlands",
        "1 NATI Belgisch",
    }));
    const recPersoon& p = TheStore().Person(1);
    EXPECT_EQ(p.Geboorte.Datum, "1 JAN 1900");
    EXPECT_EQ(p.Geboorte.Plaats, "Delft");
    // "Eerste", then "deel" from the CONC with its leading blank gone, then a blank and "tweede
    // regel" from the CONT.
    EXPECT_EQ(p.Geboorte.Aantekening, "Eerstedeel tweede regel");
    // "Een" and "Twee" join without a blank; the CONT with no value still adds its blank, hence
    // the trailing one.
    EXPECT_EQ(p.Aantekening, "EenTwee ");
    EXPECT_EQ(p.Beroep.Waarde, "bakkersknecht");
    EXPECT_EQ(p.Nationaliteit.Waarde, "Nederlands");
    EXPECT_TRUE(differences.empty());
    EXPECT_FALSE(std::filesystem::exists(DifferencesFile()));  // no entry, no file
}

// Each rule turns whatever value it gets into something it stores rather than refusing it. SEX
// keeps f or m in upper case and makes anything else, or nothing, U. NOINDI and LIVING give TRUE
// only for true in either case and FALSE otherwise. NOPUBL stores its value in upper case.
TEST_F(ImportTest, RulesNeverRejectAValue) {
    struct Case {
        std::string line;
        // Names either a person member or a person event plus a member of that event; Of reads the
        // text at that place from a stored person.
        TextField<recPersoon> field;
        std::string stored;
    };
    // A case may hold several GEDCOM lines joined by CRLF. The RESI cases join ADDR and its CONT
    // with a blank into Adres while CITY goes to Woonplaats, and NICK under NAME fills Roepnaam.
    const Case cases[] = {
        {"1 SEX", &recPersoon::Geslacht, "U"},
        {"1 SEX f", &recPersoon::Geslacht, "F"},
        {"1 SEX m", &recPersoon::Geslacht, "M"},
        {"1 SEX X", &recPersoon::Geslacht, "U"},
        {"1 NOINDI true", &recPersoon::NoIndi, "TRUE"},
        {"1 NOINDI Y", &recPersoon::NoIndi, "FALSE"},
        {"1 LIVING", &recPersoon::Levend, "FALSE"},
        {"1 LIVING TRUE", &recPersoon::Levend, "TRUE"},
        {"1 BIRT\r\n2 NOPUBL y", {&recPersoon::Geboorte, &recGebeurtenis::NoPubl}, "Y"},
        {"1 DEAT\r\n2 NOPUBL ja", {&recPersoon::Overlijden, &recGebeurtenis::NoPubl}, "JA"},
        {"1 EVEN\r\n2 TYPE Doop in Delft", {&recPersoon::Gebeurtenis, &recGebeurtenis::Type}, "Doop in Delft"},
        {"1 RESI\r\n2 ADDR Kerkstraat 1\r\n3 CONT 2611 AB\r\n3 CITY Delft", &recPersoon::Adres, "Kerkstraat 1 2611 AB"},
        {"1 RESI\r\n2 ADDR Kerkstraat 1\r\n3 CITY Delft", &recPersoon::Woonplaats, "Delft"},
        {"1 OBJE\r\n2 FORM jpg", &recPersoon::AfbeeldingFormaat, "jpg"},
        {"1 NAME Jan /Smit/\r\n2 NICK Jantje", &recPersoon::Roepnaam, "Jantje"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case is a whole new import, so each starts from an empty store with its lines
        // under person 1.
        Import("0 @I1@ INDI\r\n" + c.line + "\r\n");
        EXPECT_EQ(c.field.Of(TheStore().Person(1)), c.stored);
    }
}

// A number is read from the digits in its value: "two" has none and gives 0, @I0001@ gives 1, and
// @P2@ gives 2 whatever the letter. Of the two FAMC lines, the first, 12, is kept.
TEST_F(ImportTest, NumbersTakeTheDigitsOfTheValue) {
    Import(Gedcom({
        "0 @I1@ INDI",
        "1 NMR two",
        "1 FAMC @F12@",
        "1 FAMC @F13@",
        "0 @I2@ INDI",
        "1 NMR 3",
        "0 @F1@ FAM",
        "1 HUSB @I0001@",
        "1 WIFE @P2@",
        "1 NCHI 4",
    }));
    EXPECT_EQ(TheStore().Person(1).AantalHuwelijken, 0);
    EXPECT_EQ(TheStore().Person(1).OudersGezinNr, 12);
    EXPECT_EQ(TheStore().Person(2).AantalHuwelijken, 3);
    EXPECT_EQ(TheStore().Family(1).ManNr, 1);
    EXPECT_EQ(TheStore().Family(1).VrouwNr, 2);
    EXPECT_EQ(TheStore().Family(1).AantalKinderen, 4);
}

// The surname is the text between the slashes. In these cases a prefix at its front goes to
// Voorvoegsel, and a capitalised "De" is moved there in lower case. A blank right after the first
// slash keeps the whole text as surname, and text after the closing slash, such as "jr.", is
// dropped.
TEST_F(ImportTest, NamesSplitIntoGivenNamesPrefixAndSurname) {
    struct Case {
        std::string lines;
        std::string voornamen, voorvoegsel, achternaam;
    };
    const Case cases[] = {
        {"1 NAME Jan /van der Berg/", "Jan", "van der", "Berg"},
        {"1 NAME Jan / de Vries/", "Jan", "", "de Vries"},
        {"1 NAME Anna /d'Ancona/", "Anna", "d'", "Ancona"},
        {"1 NAME Jan Pieter /De Vries/ jr.", "Jan Pieter", "de", "Vries"},
        {"1 NAME /Jansen/", "", "", "Jansen"},
        {"1 NAME Jan /Smit/\r\n1 NAME Piet /Bakker/", "Jan", "", "Smit"},
        {"1 NAME Jan //\r\n2 GIVN Johannes\r\n2 SURN Smit", "Jan", "", "Smit"},
        {"1 NAME Jan\r\n2 SURN Jansen", "Jan", "", "Jansen"},  // no slashes: given names only
        {"1 NAME Jan\r\n1 NAME Piet /Bakker/", "Piet", "", "Bakker"},
        {"1 NAME\r\n2 GIVN Kees\r\n2 SPFX van\r\n2 SURN Dam", "Kees", "van", "Dam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A later NAME is read only while no surname is stored. After "Jan /Smit/", Piet is
        // ignored; after "Jan" without slashes, the second NAME replaces the given names too.
        // GIVN, SPFX and SURN fill only parts still empty, so GIVN Johannes loses to Jan.
        Import("0 @I1@ INDI\r\n" + c.lines + "\r\n");
        const recPersoon& p = TheStore().Person(1);
        EXPECT_EQ(p.Voornamen, c.voornamen);
        EXPECT_EQ(p.Voorvoegsel, c.voorvoegsel);
        EXPECT_EQ(p.Achternaam, c.achternaam);
    }
}

// Each unmatched line gets the tag of the record it falls under and that record's padded xref;
// HEAD and NOTE records show no xref.
TEST_F(ImportTest, DifferencesFileHoldsEachUnmatchedLineWithItsRecord) {
    Import(Gedcom({
        "0 HEAD",
        "1 LANG Dutch",
        "0 @I7@ INDI",
        "1 EMAIL x",
        "0 @I8@ indi",  // not a person record, but shown as one
        "",
        "0 @N3@ NOTE",
        "0 @F2@ FAM",
        "1 _STAT y",
        "0 TRLR",
    }));
    // Lines end in CRLF. "0 @I8@ indi" opens no person, so it is listed under @I7@ with its own
    // tag. The empty line gives a single blank, and the TRLR line is not listed.
    EXPECT_EQ(ReadBytes(DifferencesFile()),
              "HEAD 1 LANG Dutch\r\n"
              "INDI @I00007@ 1 EMAIL x\r\n"
              "indi @I00007@ 0 @I8@ indi\r\n"
              " \r\n"
              "NOTE 0 @N3@ NOTE\r\n"
              "FAM @F00002@ 1 _STAT y\r\n");
}

// Texts that grow in turn (a note and an occupation line by line, a record
// that comes back later in the file) keep every line in its place, and the
// store holds no more text than the file: nothing is copied again per line.
TEST_F(ImportTest, TextsThatGrowInTurnKeepEveryLineAndCostTheirLength) {
    // Person 1's note collects "a", "d", " e" from the CONT, "i", and "j" from the second @I1@
    // record, giving "ad eij". The empty ADDR is filled to "f" by its CONC before the second ADDR
    // comes.
    Import(Gedcom({
        "0 @I1@ INDI", "1 NOTE a", "1 OCCU b", "2 CONC c", "1 NOTE d", "2 CONT e",
        "1 RESI",      "2 ADDR",   "3 CONC f", "2 ADDR g",  // the address is not blank any more: g is ignored
        "3 POST 1234", "4 CONT h", "1 NOTE i",  // a deeper line below POST runs POST again: ignored
        "0 @I2@ INDI", "1 NOTE x", "0 @I1@ INDI", "1 NOTE j", "0 @I2@ INDI", "2 CONC y",
    }));
    EXPECT_TRUE(result.ok()) << result.message;
    const recPersoon& p = TheStore().Person(1);
    EXPECT_EQ(p.Aantekening, "ad eij");
    EXPECT_EQ(p.Beroep.Waarde, "bc");
    EXPECT_EQ(p.Adres, "f");
    EXPECT_EQ(p.Postcode, "1234");
    // The level-2 CONC right under the second @I2@ record line adds nothing, so person 2 keeps
    // "x".
    EXPECT_EQ(TheStore().Person(2).Aantekening, "x");

    // Two texts of one person growing in turn, line by line.
    std::string bytes = "0 @I1@ INDI\r\n", note, occupation;
    // Each of 4000 rounds adds a 40-character piece to both texts, so each ends at 160000
    // characters, 320000 together. The input is 13 + 4000 × 98 = 392013 bytes, so a store holding
    // a second copy of the texts would pass it.
    for (int i = 0; i < 4000; ++i) {
        const std::string piece(40, char('a' + i % 26));
        bytes += "1 NOTE " + piece + "\r\n1 OCCU " + piece + "\r\n";
        note += piece;
        occupation += piece;
    }
    Import(bytes);
    EXPECT_TRUE(result.ok()) << result.message;
    EXPECT_TRUE(TheStore().Person(1).Aantekening == note);
    EXPECT_TRUE(TheStore().Person(1).Beroep.Waarde == occupation);
    EXPECT_LT(TheStore().Teksten.size(), bytes.size());
}

// A second record with the same xref adds to the first under the same rules. Its NAME and BIRT
// DATE lose to the values already there, SEX and PLAC fill empty fields, the note grows to "AB",
// and a family read again appends children after its last one.
TEST_F(ImportTest, RecordsWithTheSameCrossReferenceMerge) {
    Import(Gedcom({
        "0 @I5@ INDI",
        "1 NAME Jan /Smit/",
        "1 BIRT",
        "2 DATE 1900",
        "1 NOTE A",
        "0 @I5@ INDI",
        "1 NAME Piet /Bakker/",
        "1 SEX M",
        "1 BIRT",
        "2 DATE 1901",
        "2 PLAC Delft",
        "1 NOTE B",
        "0 @F1@ FAM",
        "1 CHIL @I1@",
        "1 CHIL @I2@",
        "0 @F2@ FAM",
        "1 CHIL @I3@",
        "0 @F1@ FAM",
        "1 CHIL @I4@",
    }));
    const recPersoon& p = TheStore().Person(5);
    EXPECT_EQ(p.Voornamen, "Jan");
    EXPECT_EQ(p.Achternaam, "Smit");
    EXPECT_EQ(p.Geslacht, "M");
    EXPECT_EQ(p.Geboorte.Datum, "1900");
    EXPECT_EQ(p.Geboorte.Plaats, "Delft");
    EXPECT_EQ(p.Aantekening, "AB");
    EXPECT_EQ(TheStore().Family(1).KindNr[1], 1);
    EXPECT_EQ(TheStore().Family(1).KindNr[2], 2);
    EXPECT_EQ(TheStore().Family(1).KindNr[3], 4);  // after the family's own last child
    EXPECT_EQ(TheStore().Family(2).KindNr[1], 3);
    EXPECT_EQ(TheStore().Family(2).KindNr[2], 0);
}

// Each record goes to the slot of its number; @IX@ gets 901, one above the highest number 900. The
// counters track the highest and lowest numbers in use for persons and for families.
TEST_F(ImportTest, RecordNumbersSetSlotsAndCounters) {
    Import(Gedcom({
        "0 @I900@ INDI",
        "0 @I2@ INDI",
        "0 @I1@ INDI",
        "0 @IX@ INDI",  // no digits: the number after the highest one
        "1 NAME Niemand /Nergens/",
        "0 @F3@ FAM",
        "0 @F2@ FAM",
    }));
    const Store& s = TheStore();
    EXPECT_EQ(s.HoogstePersoonNr, 901);
    EXPECT_EQ(s.LaagstePersoonNr, 1);
    EXPECT_EQ(s.HoogsteGezinNr, 3);
    EXPECT_EQ(s.LaagsteGezinNr, 2);
    int inUse = 0;
    // Slots 1, 2, 900 and 901 are in use; slot 0 never is.
    for (int n = 0; n <= s.HoogstePersoonNr; ++n) inUse += IsInUse(TheStore().Person(n));
    EXPECT_EQ(inUse, 4);
    EXPECT_FALSE(IsInUse(TheStore().Person(0)));
    EXPECT_EQ(TheStore().Person(900).PersoonNr, 900);
    EXPECT_EQ(TheStore().Person(901).Achternaam, "Nergens");
}

// Repeated values keep the order of their lines: FAMS gives 3, 1, 2 and CHIL gives 9, 4, 6. Each
// MARR opens the next marriage slot, and within one the first PLAC, Leiden, beats Gouda, while
// MARB and DIV fill their own events.
TEST_F(ImportTest, SpouseFamiliesChildrenAndMarriagesKeepFileOrder) {
    Import(Gedcom({
        "0 @I1@ INDI",
        "1 FAMS @F3@",
        "1 FAMS @F1@",
        "1 FAMS @F2@",
        "0 @F1@ FAM",
        "1 CHIL @I9@",
        "1 CHIL @I4@",
        "1 CHIL @I6@",
        "1 MARR",
        "2 DATE 1900",
        "2 PLAC Delft",
        "2 NOTE eerste",
        "1 MARR",
        "2 TYPE kerk",
        "2 PLAC Leiden",
        "2 PLAC Gouda",
        "1 MARB",
        "2 TYPE RK",
        "1 DIV",
        "2 DATE 1920",
    }));
    const recPersoon& p = TheStore().Person(1);
    EXPECT_EQ(p.AantalPartnerGezinnen, 3);
    EXPECT_EQ(p.PartnerGezinNr[1], 3);
    EXPECT_EQ(p.PartnerGezinNr[2], 1);
    EXPECT_EQ(p.PartnerGezinNr[3], 2);
    const recFamilie& f = TheStore().Family(1);
    EXPECT_EQ(f.KindNr[1], 9);
    EXPECT_EQ(f.KindNr[2], 4);
    EXPECT_EQ(f.KindNr[3], 6);
    EXPECT_EQ(f.HuwelijkTeller, 2);
    EXPECT_EQ(f.Huwelijken[1].Datum, "1900");
    EXPECT_EQ(f.Huwelijken[1].Plaats, "Delft");
    EXPECT_EQ(f.Huwelijken[1].Aantekening, "eerste");
    EXPECT_EQ(f.Huwelijken[2].Type, "kerk");
    EXPECT_EQ(f.Huwelijken[2].Plaats, "Leiden");
    EXPECT_EQ(f.KerkHuwelijk.Type, "RK");
    EXPECT_EQ(f.Scheiding.Datum, "1920");
}

// The same tag fills different fields by path: VERS under SOUR gives SysteemVersie, and under GEDC
// GedcomVersie. A SUBM reference under HEAD creates no submitter, @U3@ goes to slot 3, and the
// second @U3@ record keeps the first NAME.
TEST_F(ImportTest, HeaderAndSubmitters) {
    Import(Gedcom({
        "0 HEAD",
        "1 SOUR PAF",
        "2 VERS 5.1",
        "1 CHAR ANSI",
        "1 GEDC",
        "2 VERS 5.5",
        "2 FORM LINEAGE-LINKED",
        "1 NOTE Kop",
        "2 CONT regel",
        "1 SUBM @U1@",
        "0 @U3@ SUBM",
        "1 NAME Geertje",
        "1 ADDR Kerkstraat 12",
        "2 CONT Utrecht",
        "2 CTRY Nederland",
        "1 PHON 030",
        "0 @U3@ SUBM",
        "1 NAME Ander",
    }));
    const recHeader& h = TheStore().Kop;
    EXPECT_EQ(h.Systeem, "PAF");
    EXPECT_EQ(h.SysteemVersie, "5.1");
    EXPECT_EQ(h.Tekenset, "ANSI");
    EXPECT_EQ(h.GedcomVersie, "5.5");
    EXPECT_EQ(h.GedcomVorm, "LINEAGE-LINKED");
    EXPECT_EQ(h.Aantekening, "Kop regel");
    const recSubmitter& s = h.Inzenders[3];
    EXPECT_EQ(s.InzenderNr, 3);
    EXPECT_EQ(s.Naam, "Geertje");
    EXPECT_EQ(s.Adres, "Kerkstraat 12 Utrecht");
    EXPECT_EQ(s.Land, "Nederland");
    EXPECT_EQ(s.Telefoon, "030");
    EXPECT_FALSE(IsInUse(h.Inzenders[1]));
}

// What the store cannot hold goes to the differences file and touches no other record.
TEST_F(ImportTest, LimitsOfTheStoreAreReportedLineByLine) {
    // Both lines of @U6@ are refused while @U2@ is stored, and @I75001@ and @I99999999999@ take
    // free numbers 2 and 3. Also refused: the seventh FAMS, the seventh MARR with its PLAC, the
    // 26th CHIL, @I80000@ as husband, and level 281. The level-280 line is not listed.
    std::string text = Gedcom({
        "0 HEAD",
        "0 @U6@ SUBM",
        "1 NAME Te ver",
        "0 @U2@ SUBM",
        "1 NAME Inzender",
        "0 @I75001@ INDI",  // beyond the table: a free number
        "1 NAME Jan /Buiten/",
        "1 FAMS @F1@",
        "0 @I99999999999@ INDI",
        "1 NAME X /Y/",
        "0 @I1@ INDI",
        "1 NAME Piet /Binnen/",
    });
    for (int f = 1; f <= 7; ++f) text += "1 FAMS @F" + std::to_string(f) + "@\r\n";
    // The FAMC is read before the @F25001@ record itself, yet person 1 ends up with that family's
    // free number.
    text += Gedcom({"1 FAMC @F25001@", "0 @F25001@ FAM", "1 HUSB @I1@", "0 @F1@ FAM", "1 HUSB @I80000@",
                    "1 WIFE @I1@"});
    for (int m = 1; m <= 7; ++m) text += "1 MARR\r\n2 PLAC Plaats" + std::to_string(m) + "\r\n";
    for (int c = 1; c <= 26; ++c) text += "1 CHIL @I" + std::to_string(c) + "@\r\n";
    text += Gedcom({"0 TRLR", "281 X", "280 Y"});

    EXPECT_EQ(Import(text), Lines({
                                "SUBM @U6@ 0 @U6@ SUBM (nummer buiten bereik, niet ingelezen)",
                                "SUBM @U6@ 1 NAME Te ver (nummer buiten bereik, niet ingelezen)",
                                "INDI @I00002@ 0 @I75001@ INDI (opgeslagen als persoon 2)",
                                "INDI @I00003@ 0 @I99999999999@ INDI (opgeslagen als persoon 3)",
                                "INDI @I00001@ 1 FAMS @F7@ (meer dan 6 gezinnen als partner, niet ingelezen)",
                                "FAM @F00002@ 0 @F25001@ FAM (opgeslagen als gezin 2)",
                                "FAM @F00001@ 1 HUSB @I80000@ (nummer buiten bereik, niet ingelezen)",
                                "FAM @F00001@ 1 MARR (meer dan 6 huwelijken, niet ingelezen)",
                                "FAM @F00001@ 2 PLAC Plaats7 (meer dan 6 huwelijken, niet ingelezen)",
                                "FAM @F00001@ 1 CHIL @I26@ (meer dan 25 kinderen, niet ingelezen)",
                                "TRLR 281 X (niveau dieper dan 280, niet ingelezen)",
                            }));
    const Store& s = TheStore();
    EXPECT_EQ(s.Kop.Inzenders[2].Naam, "Inzender");
    for (int n : {1, 3, 4, 5}) EXPECT_FALSE(IsInUse(s.Kop.Inzenders[std::size_t(n)])) << n;
    EXPECT_EQ(s.HoogstePersoonNr, 3);
    EXPECT_EQ(s.HoogsteGezinNr, 2);
    EXPECT_EQ(s.Person(2).Achternaam, "Buiten");
    EXPECT_EQ(s.Person(2).PartnerGezinNr[1], 1);
    EXPECT_EQ(s.Family(2).ManNr, 1);
    const recPersoon& p = TheStore().Person(1);
    EXPECT_EQ(p.Achternaam, "Binnen");
    // Both the partner-family counter and the marriage counter reach 7, although only six of each
    // are stored.
    EXPECT_EQ(p.AantalPartnerGezinnen, 7);
    EXPECT_EQ(p.PartnerGezinNr[6], 6);
    EXPECT_EQ(p.OudersGezinNr, 2);  // the family @F25001@, under its free number
    const recFamilie& f = TheStore().Family(1);
    // The husband reference @I80000@ was refused, so ManNr stays 0 while the wife is set.
    EXPECT_EQ(f.ManNr, 0);
    EXPECT_EQ(f.VrouwNr, 1);
    EXPECT_EQ(f.HuwelijkTeller, 7);
    EXPECT_EQ(f.Huwelijken[6].Plaats, "Plaats6");
    EXPECT_EQ(f.KindNr[25], 25);
    // Memory follows the numbers in use, not the numbers that were refused.
    EXPECT_EQ(s.PersoonTabel.BlocksHeld(), 1u);
    // Persons up to 3 and families up to 2 fit in one block each.
    EXPECT_EQ(s.GezinTabel.BlocksHeld(), 1u);
}

TEST_F(ImportTest, StoreMemoryFollowsTheHighestNumberAndClearLeavesNothing) {
    // 75000 is still a valid person number and needs a second block, while family 25000 fits in
    // one. ClearStore then releases every block and all text and leaves slot 1 unused.
    Import(Gedcom({"0 @I1@ INDI", "1 NAME Jan /Smit/", "0 @I75000@ INDI", "0 @F25000@ FAM"}));
    EXPECT_EQ(TheStore().PersoonTabel.BlocksHeld(), 2u);
    EXPECT_EQ(TheStore().GezinTabel.BlocksHeld(), 1u);
    EXPECT_EQ(TheStore().HoogstePersoonNr, 75000);
    ClearStore(TheStore());
    EXPECT_EQ(TheStore().PersoonTabel.BlocksHeld(), 0u);
    EXPECT_EQ(TheStore().GezinTabel.BlocksHeld(), 0u);
    EXPECT_EQ(TheStore().Teksten.size(), 0u);
    EXPECT_FALSE(IsInUse(TheStore().Person(1)));
}

// Settings 0 and -1 keep dates as written. Setting 1 writes day-month-year with two-digit months
// and turns ABT into "ca". Setting 2 drops the month's leading zero and turns BET into "tussen"
// but keeps AND. Header, event and marriage dates all follow the setting.
TEST_F(ImportTest, DatesAreStoredAsTheDateSettingSays) {
    struct Case {
        int setting;
        std::string value, stored;
    };
    const Case cases[] = {
        {0, "12 MAR 1890", "12 MAR 1890"}, {0, "ABT 1850", "ABT 1850"},
        {1, "12 MAR 1890", "12-03-1890"},  {1, "ABT 1850", "ca 1850"},    {1, "1890", "1890"},
        {2, "12 MAR 1890", "12-3-1890"},   {2, "BET 1850 AND 1860", "tussen 1850 AND 1860"},
        {-1, "12 MAR 1890", "12 MAR 1890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + c.value);
        Opties().DatumAanpassen = c.setting;
        Import(Gedcom({"0 HEAD", "1 DATE " + c.value, "0 @I1@ INDI", "1 DEAT", "2 DATE " + c.value, "0 @F1@ FAM",
                       "1 MARR", "2 DATE " + c.value}));
        EXPECT_EQ(TheStore().Kop.Datum, c.stored);
        EXPECT_EQ(TheStore().Person(1).Overlijden.Datum, c.stored);
        EXPECT_EQ(TheStore().Family(1).Huwelijken[1].Datum, c.stored);
    }
}

// With both checks on, each first FILE reference is looked for as a .jpg and as a .bmp in a folder
// named after its first letter. Each form not found as a real picture gives one line; Piet has
// both and gives none.
TEST_F(ImportTest, PicturesAreLookedForInTheirLetterFolder) {
    Settings& o = Opties();
    o.ControleOpJPGbestanden = o.ControleOpBMPbestanden = true;
    o.AfbeeldingBestanden = (dir / "fotos").string();
    WriteBytes(dir / "fotos" / "P" / "Piet.jpg", testing_support::PictureBytes(".jpg"));
    WriteBytes(dir / "fotos" / "P" / "Piet.bmp", testing_support::PictureBytes(".bmp"));
    // Files that are there but are no pictures count as missing.
    WriteBytes(dir / "fotos" / "T" / "Tekst.jpg", "geen afbeelding");
    // This .bmp holds the bytes of a .jpg picture, so it does not count as a BMP picture either.
    WriteBytes(dir / "fotos" / "T" / "Tekst.bmp", testing_support::PictureBytes(".jpg"));
    const auto differences = Import(Gedcom({
        "0 @I3@ INDI",
        "1 OBJE",
        "2 FILE Jan.jpg",
        "2 FILE Ander.jpg",  // the first reference wins and is the only one checked
        "0 @I4@ INDI",
        "1 OBJE",
        "2 FILE Piet.jpg",
        "0 @I5@ INDI",
        "1 OBJE",
        "2 FILE Tekst.jpg",
    }));
    const std::string folder = (dir / "fotos").string();
    EXPECT_EQ(differences, Lines({
                               "INDI @I00003@ afbeelding niet aanwezig: " + folder + "/J/Jan.jpg",
                               "INDI @I00003@ afbeelding niet aanwezig: " + folder + "/J/Jan.bmp",
                               "INDI @I00005@ afbeelding niet aanwezig: " + folder + "/T/Tekst.jpg",
                               "INDI @I00005@ afbeelding niet aanwezig: " + folder + "/T/Tekst.bmp",
                           }));
    // The stored reference is the first FILE value as written.
    EXPECT_EQ(TheStore().Person(3).AfbeeldingBestand, "Jan.jpg");
}

TEST_F(ImportTest, PictureReferencesKeepOnlyTheirFileNameWhenAsked) {
    // With this option, everything up to the last backslash, slash or drive colon is dropped from
    // the FILE value.
    Opties().AlleenBestandsnaamAfbeeldingInlezen = true;
    const auto differences = Import(Gedcom({
        "0 @I1@ INDI", "1 OBJE", "2 FILE C:\\Foto's\\Anna.jpg",
        "0 @I2@ INDI", "1 OBJE", "2 FILE fotos/Bert.jpg",
        "0 @I3@ INDI", "1 OBJE", "2 FILE C:Cor.jpg",
    }));
    EXPECT_EQ(TheStore().Person(1).AfbeeldingBestand, "Anna.jpg");
    EXPECT_EQ(TheStore().Person(2).AfbeeldingBestand, "Bert.jpg");
    EXPECT_EQ(TheStore().Person(3).AfbeeldingBestand, "Cor.jpg");
    EXPECT_TRUE(differences.empty());  // no check asked for, no file looked for
}

TEST_F(ImportTest, ALevelThatIsNoNumberStopsTheImportAndKeepsWhatWasRead) {
    Import(Gedcom({"0 @I1@ INDI", "1 NAME Jan /Smit/", "1 EMAIL x", "x FOUT", "1 SEX M"}));
    EXPECT_EQ(result.outcome, Result::Outcome::Failed);
    EXPECT_EQ(result.message, "'x' is not a valid integer value\n(regel 4 van boom.ged)");
    EXPECT_EQ(TheStore().Person(1).Achternaam, "Smit");
    EXPECT_TRUE(TheStore().Person(1).Geslacht.empty());
    EXPECT_EQ(Differences(), Lines({"INDI @I00001@ 1 EMAIL x"}));  // written and closed
}

TEST_F(ImportTest, ASecondImportReplacesTheFirstTree) {
    // The second import, of another file, starts from an empty store: person 1, family 1, the
    // header and the family counter of the first import are gone.
    Import(Gedcom({"0 HEAD", "1 SOUR EERSTE", "0 @I1@ INDI", "1 NAME Jan /Smit/", "0 @F1@ FAM"}));
    EXPECT_TRUE(result.ok());
    Import(Gedcom({"0 @I2@ INDI", "1 NAME Piet /Bakker/"}), "tweede.ged");
    EXPECT_FALSE(IsInUse(TheStore().Person(1)));
    EXPECT_TRUE(TheStore().Person(1).Achternaam.empty());
    EXPECT_FALSE(IsInUse(TheStore().Family(1)));
    EXPECT_TRUE(TheStore().Kop.Systeem.empty());
    EXPECT_EQ(TheStore().HoogsteGezinNr, 0);
    EXPECT_EQ(TheStore().Person(2).Achternaam, "Bakker");
}

// A differences file that cannot be made beside the input (here a folder
// stands in its place) goes to the first of the other folders that takes it,
// and the import goes on; where none does, the import fails.
TEST_F(ImportTest, DifferencesFileGoesElsewhereWhenItCannotBeMadeBesideTheInput) {
    // The wanted differences path dir/bezet is taken by a folder, so every case must go elsewhere.
    // The file keeps the name bezet in the folder that takes it, and an older file of that name
    // there is replaced.
    WriteBytes(dir / "boom.ged", Gedcom({"0 HEAD", "1 LANG Dutch", "0 @I1@ INDI", "1 EMAIL x"}));
    std::filesystem::create_directory(dir / "bezet");
    WriteBytes(dir / "geen-map", "een bestand");
    WriteBytes(dir / "cache" / "bezet", "van een eerdere import");
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> elsewhere;
        std::filesystem::path written;  // empty: the import fails
    };
    // dir/uit does not exist yet and is made. geen-map is a file, so geen-map/uit cannot be made
    // and cache is tried next.
    const Case cases[] = {
        {"nergens anders", {}, {}},
        {"de uitvoermap", {dir / "uit"}, dir / "uit" / "bezet"},
        {"na een map die er niet kan komen", {dir / "geen-map" / "uit", dir / "cache"}, dir / "cache" / "bezet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportReport report;
        const Result imported =
            ImportGedCom({dir / "boom.ged", dir / "bezet", c.elsewhere}, Opties(), TheStore(), {}, &report);
        // With no other folder the import fails, naming the path and the reason.
        if (c.written.empty()) {
            EXPECT_EQ(imported.outcome, Result::Outcome::Failed);
            EXPECT_EQ(imported.message, "Het verschillenbestand " + dir.str() + "/bezet kan niet aangemaakt worden "
                                        "(bestaat al).");
            continue;
        }
        EXPECT_TRUE(imported.ok()) << imported.message;
        EXPECT_EQ(report.differences, c.written);
        EXPECT_EQ(report.whyElsewhere, "bestaat al");
        EXPECT_EQ(testing_support::ReadLines(c.written), Lines({"HEAD 1 LANG Dutch", "INDI @I00001@ 1 EMAIL x"}));
        EXPECT_TRUE(std::filesystem::is_directory(dir / "bezet"));
    }
}

// A disk that runs full part-way: the file moves with everything written so far.
TEST_F(ImportTest, DifferencesFileMovesWholeWhenItsDiskRunsFull) {
    const std::filesystem::path disk = dir / "schijf";
    std::filesystem::create_directories(disk);
    // Mounting a 16k tmpfs needs root, so the test skips otherwise. The Unmount guard detaches it
    // when the test ends, also after a failed expectation.
    if (::geteuid() != 0 || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "geen eigen bestandssysteem (tmpfs) te koppelen: de test draait niet als root";
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    std::vector<std::string> lines = {"0 @I1@ INDI"}, expected;
    // 20000 unmatched EMAIL lines give far more than 16k of differences, so the disk fills
    // part-way. The file must then move to dir/elders with every line.
    for (int i = 0; i < 20000; ++i) {
        lines.push_back("1 EMAIL regel" + std::to_string(i));
        expected.push_back("INDI @I00001@ " + lines.back());
    }
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    WriteBytes(dir / "boom.ged", bytes);
    ImportReport report;
    const Result imported =
        ImportGedCom({dir / "boom.ged", disk / "boomVerschillen.txt", {dir / "elders"}}, Opties(), TheStore(), {},
                     &report);
    EXPECT_TRUE(imported.ok()) << imported.message;
    EXPECT_EQ(report.differences, dir / "elders" / "boomVerschillen.txt");
    EXPECT_EQ(report.whyElsewhere, "schijf vol");
    EXPECT_EQ(testing_support::ReadLines(report.differences), expected);
    EXPECT_FALSE(std::filesystem::exists(disk / "boomVerschillen.txt"));  // no half file left behind
}

// Persons and families that find no place in the store are counted for the
// user, and listed in the differences file.
// Records get a free number while one is left; only when the table is full
// is a record left out, and then it is counted for the message.
TEST_F(ImportTest, RecordsWithoutAPlaceAreCounted) {
    // @I75001@ gets free number 2. The FAM lines then fill every family slot from 1 to
    // MaxGezinnen, so @F99999999999@ and @F0@ find no free number and are counted.
    std::string bytes = Gedcom({"0 @I1@ INDI", "0 @I75001@ INDI", "1 NAME Te /Veel/", "0 @S9@ SUBM"});
    for (int n = 1; n <= MaxGezinnen; ++n) bytes += "0 @F" + std::to_string(n) + "@ FAM\r\n";
    bytes += Gedcom({"0 @F99999999999@ FAM", "1 HUSB @I1@", "0 @F0@ FAM"});
    WriteBytes(dir / "boom.ged", bytes);
    ImportReport report;
    // ImportFilesFor puts the differences file beside the input as boomVerschillen.txt, as checked
    // below.
    const Result imported = ImportGedCom(ImportFilesFor(dir / "boom.ged"), Opties(), TheStore(), {}, &report);
    EXPECT_TRUE(imported.ok()) << imported.message;
    EXPECT_EQ(report.personsNotRead, 0);  // @I75001@ got a free number
    EXPECT_EQ(report.familiesNotRead, 2);
    EXPECT_EQ(report.differences, dir / "boomVerschillen.txt");
    EXPECT_EQ(TheStore().HoogstePersoonNr, 2);
    EXPECT_EQ(TheStore().HoogsteGezinNr, MaxGezinnen);
}

}  // namespace
