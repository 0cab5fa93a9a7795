// Every INDI and FAM record is read, whatever its cross-reference: a record
// that cannot keep the number of its cross-reference gets a free one, and
// every link to it follows it by its cross-reference text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/import_helpers.h"

using namespace brantovel;

namespace {

using import_test::ImportTest;

// Joins the nonzero values among count consecutive ints from first into " label=a,b"; all zeros
// give an empty string. For example, label "fams" over {1,0,2} gives " fams=1,2", and over {0,0}
// gives "".
std::string Numbers(const char* label, const std::int32_t* first, int count) {
    std::string text;
    for (int k = 0; k < count; ++k)
        if (first[k] != 0) text += (text.empty() ? std::string(" ") + label + "=" : ",") + std::to_string(first[k]);
    return text;
}

// The store as the tests read it: each person by number with given names
// and links, each family with a link, and slot 0 when anything was written
// there. Families without any link are only counted.
std::vector<std::string> Described(const Store& s) {
    // The header gives both highest numbers, so families that have no line are still counted. Both
    // loops run from 0 through the highest number, so slot 0 is always looked at.
    std::vector<std::string> lines;
    lines.push_back("personen " + std::to_string(s.HoogstePersoonNr) + ", gezinnen " + std::to_string(s.HoogsteGezinNr));
    for (int n = 0; n <= s.HoogstePersoonNr; ++n) {
        const recPersoon& p = s.Person(n);
        // Partner slots are read from index 1 onward, MaxPartnerGezinnen of them, so a link left
        // in slot 0 of the array never appears.
        std::string line = std::to_string(n) + " " + p.Voornamen.str() + Numbers("famc", &p.OudersGezinNr, 1) +
                           Numbers("fams", &p.PartnerGezinNr[1], MaxPartnerGezinnen);
        // Slot 0 is listed whenever its line is more than the bare "0 ", meaning it has a name or
        // a link even if it is not in use. An untouched slot 0 gives "0 " and is left out.
        if (IsInUse(p) || (n == 0 && line != "0 ")) lines.push_back(line);
    }
    for (int n = 0; n <= s.HoogsteGezinNr; ++n) {
        const recFamilie& f = s.Family(n);
        const std::string links = Numbers("man", &f.ManNr, 1) + Numbers("vrouw", &f.VrouwNr, 1) +
                                  Numbers("kinderen", &f.KindNr[1], MaxKinderen);
        // A family is listed only when it has a link. The one exception is slot 0, which is also
        // listed when it is in use without links, so a record stored at number 0 can't go unseen.
        if (!links.empty() || (n == 0 && IsInUse(f))) lines.push_back("F" + std::to_string(n) + links);
    }
    return lines;
}

// Writes bare FAM records numbered first through last, skipping without, each ending in CRLF. The
// full-table case uses (1, MaxGezinnen, 7), so only number 7 is left free. @FA@ then takes 7, and
// @FB@ finds no place.
std::string Families(int first, int last, int without) {
    std::string text;
    for (int n = first; n <= last; ++n)
        if (n != without) text += "0 @F" + std::to_string(n) + "@ FAM\r\n";
    return text;
}

// Each case gives the GEDCOM text, the store as Described shows it, and the difference lines that
// Import returns, in the order they are reported.
TEST_F(ImportTest, RecordsThatCannotKeepTheirNumberGetAFreeOne) {
    struct Case {
        const char* name;
        std::string gedcom;
        std::vector<std::string> store;
        std::vector<std::string> differences;
    };
    // In the no-digits case the highest number kept is 4 (@I4@). So @JAN@, @PIET@ and both INDI
    // records without a cross-reference get 5, 6, 7 and 8 in file order, even though @JAN@ comes
    // before @I4@. In the same way @GEZIN@ gets 3 after the kept @F2@. In the clash case @P5@ and
    // @I05@ find 5 taken by @I5@ and get 6 and 7. The second @P5@ record merges into person 6,
    // which gives Els fams=1,2.
    const Case cases[] = {
        {"number 0, linked from both sides before and after its record",
         import_test::Gedcom({"0 @I0@ INDI", "1 NAME Kind /Kok/", "1 FAMC @F0@",
                              "0 @I1@ INDI", "1 NAME Jan /Kok/", "1 FAMS @F0@",
                              "0 @I2@ INDI", "1 NAME Els /Vos/", "1 FAMS @F0@",
                              "0 @F0@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I0@", "1 _X y"}),
         {"personen 3, gezinnen 1", "1 Jan fams=1", "2 Els fams=1", "3 Kind famc=1", "F1 man=1 vrouw=2 kinderen=3"},
         {"INDI @I00003@ 0 @I0@ INDI (opgeslagen als persoon 3)", "FAM @F00001@ 0 @F0@ FAM (opgeslagen als gezin 1)",
          "FAM @F00001@ 1 _X y"}},
        {"no digits: after the highest number kept, in file order",
         import_test::Gedcom({"0 @JAN@ INDI", "1 NAME Jan /Kok/", "1 FAMS @GEZIN@",
                              "0 @I4@ INDI", "1 NAME Vier /Kok/", "1 FAMC @GEZIN@",
                              "0 @PIET@ INDI", "1 NAME Piet /Kok/", "1 FAMC @GEZIN@",
                              "0 INDI", "1 NAME Zonder /Kok/",
                              "0 @GEZIN@ FAM", "1 HUSB @JAN@", "1 CHIL @I4@", "1 CHIL @PIET@",
                              "0 @F2@ FAM", "1 HUSB @I4@", "0 INDI", "1 NAME Ook /Zonder/"}),
         {"personen 8, gezinnen 3", "4 Vier famc=3", "5 Jan fams=3", "6 Piet famc=3", "7 Zonder", "8 Ook", "F2 man=4",
          "F3 man=5 kinderen=4,6"},
         {"INDI @I00005@ 0 @JAN@ INDI (opgeslagen als persoon 5)", "INDI @I00006@ 0 @PIET@ INDI (opgeslagen als persoon 6)",
          "INDI @I00007@ 0 INDI (opgeslagen als persoon 7)", "FAM @F00003@ 0 @GEZIN@ FAM (opgeslagen als gezin 3)",
          "INDI @I00008@ 0 INDI (opgeslagen als persoon 8)"}},
        {"19 digits and a number beyond the table",
         import_test::Gedcom({"0 @I1@ INDI", "1 NAME Een /Lang/", "1 FAMS @F99999@",
                              "0 @I1234567890123456789@ INDI", "1 NAME Twee /Lang/", "1 FAMC @F99999@",
                              "0 @F99999@ FAM", "1 HUSB @I1@", "1 CHIL @I1234567890123456789@"}),
         {"personen 2, gezinnen 1", "1 Een fams=1", "2 Twee famc=1", "F1 man=1 kinderen=2"},
         {"INDI @I00002@ 0 @I1234567890123456789@ INDI (opgeslagen als persoon 2)",
          "FAM @F00001@ 0 @F99999@ FAM (opgeslagen als gezin 1)"}},
        {"a number held by an earlier record with another text; the same text again merges",
         import_test::Gedcom({"0 @F1@ FAM", "1 HUSB @I5@", "1 WIFE @P5@", "1 CHIL @I05@",
                              "0 @I5@ INDI", "1 NAME Jan /Mol/", "1 FAMS @F1@",
                              "0 @P5@ INDI", "1 NAME Els /Mol/", "1 FAMS @F1@",
                              "0 @I05@ INDI", "1 NAME Kees /Mol/", "1 FAMC @F1@",
                              "0 @P5@ INDI", "1 FAMS @F01@",
                              "0 @F01@ FAM", "1 WIFE @P5@", "1 CHIL @I5@"}),
         {"personen 7, gezinnen 2", "5 Jan fams=1", "6 Els fams=1,2", "7 Kees famc=1", "F1 man=5 vrouw=6 kinderen=7",
          "F2 vrouw=6 kinderen=5"},
         {"INDI @I00006@ 0 @P5@ INDI (opgeslagen als persoon 6)", "INDI @I00007@ 0 @I05@ INDI (opgeslagen als persoon 7)",
          "FAM @F00002@ 0 @F01@ FAM (opgeslagen als gezin 2)"}},
        {"a full table: the lowest free number, then no place at all",
         import_test::Gedcom({"0 @I1@ INDI", "1 NAME Anna /Vol/", "1 FAMS @FA@", "1 FAMC @FB@", "0 @FA@ FAM",
                              "1 WIFE @I1@", "0 @FB@ FAM", "1 CHIL @I1@"}) +
             Families(1, MaxGezinnen, 7),
         {"personen 1, gezinnen 25000", "1 Anna fams=7", "F7 vrouw=1"},
         {"INDI @I00001@ 1 FAMC @FB@ (nummer buiten bereik, niet ingelezen)",
          "FAM @F00007@ 0 @FA@ FAM (opgeslagen als gezin 7)",
          "FAM @FB@ 0 @FB@ FAM (nummer buiten bereik, niet ingelezen)",
          "FAM @FB@ 1 CHIL @I1@ (nummer buiten bereik, niet ingelezen)"}},
        {"numbers that fit stay as they are",
         import_test::Gedcom({"0 @I2@ INDI", "1 NAME Jan /Kok/", "1 FAMS @F3@", "0 @F3@ FAM", "1 HUSB @I2@"}),
         {"personen 2, gezinnen 3", "2 Jan fams=3", "F3 man=2"},
         {}},
    };
    // SCOPED_TRACE labels every failure below with the case name, because all cases share one
    // test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Import must report exactly the expected differences while still finishing successfully.
        // Renumbering and skipped lines are only reported, never a failure.
        EXPECT_EQ(Import(c.gedcom), c.differences);
        EXPECT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(Described(TheStore()), c.store);
    }
}

// A file that fails part-way keeps what was read, also when it needed free numbers.
TEST_F(ImportTest, ABadLevelAfterARenumberedRecordStillStopsTheImport) {
    // The EMAIL line of @I1@ is reported under its stored cross-reference. @X@ gets number 2 and
    // is stored before the bad level "x FOUT" stops the import, so @Y@ is never read.
    const auto differences = Import(import_test::Gedcom(
        {"0 @I1@ INDI", "1 EMAIL a", "0 @X@ INDI", "1 NAME Jan /Kok/", "x FOUT", "0 @Y@ INDI", "1 NAME Piet /Kok/"}));
    EXPECT_EQ(result.outcome, Result::Outcome::Failed);
    EXPECT_EQ(differences,
              import_test::Lines({"INDI @I00001@ 1 EMAIL a", "INDI @I00002@ 0 @X@ INDI (opgeslagen als persoon 2)"}));
    // The highest person number stays 2, which shows that nothing after the failing line was
    // stored.
    EXPECT_EQ(TheStore().HoogstePersoonNr, 2);
    EXPECT_EQ(TheStore().Person(2).Voornamen, "Jan");
}

}  // namespace
