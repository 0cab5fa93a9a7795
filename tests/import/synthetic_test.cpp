// The synthetic tree of the benchmarks, small: both of its character sets
// import to the same store, with every link in place.
#include <gtest/gtest.h>

#include "tests/import/import_helpers.h"
#include "tests/support/synthetic_tree.h"

using namespace brantovel;

namespace {

using import_test::ImportTest;

// Puts the listed text fields of each person into one string, separated by '|', followed by the
// parents' family and first partner family. After the persons come each family's husband, wife,
// first marriage place and note. Two imports give equal fingerprints only when these fields match
// byte for byte.
std::string Fingerprint() {
    std::string all;
    const Store& s = TheStore();
    for (int n = 1; n <= s.HoogstePersoonNr; ++n) {
        const recPersoon& p = TheStore().Person(n);
        for (const Text* t : {&p.Voornamen, &p.Voorvoegsel, &p.Achternaam, &p.Geslacht, &p.Geboorte.Datum,
                              &p.Geboorte.Plaats, &p.Geboorte.Bron, &p.Overlijden.Plaats, &p.Aantekening, &p.Beroep.Waarde,
                              &p.AfbeeldingBestand})
            all.append(t->view()).append("|");
        all += std::to_string(p.OudersGezinNr) + "|" + std::to_string(p.PartnerGezinNr[1]) + "\n";
    }
    for (int n = 1; n <= s.HoogsteGezinNr; ++n) {
        const recFamilie& f = TheStore().Family(n);
        all += std::to_string(f.ManNr) + "|" + std::to_string(f.VrouwNr) + "|" + f.Huwelijken[1].Plaats.str() + "|" +
               f.Aantekening.str() + "\n";
    }
    return all;
}

// The same tree with 100 families is imported once as UTF-8 and once as Windows-1252. Each import
// must report no differences, and the second must leave the same fingerprint as the first.
TEST_F(ImportTest, SyntheticTreeImportsTheSameInBothCharacterSets) {
    constexpr int families = 100;
    EXPECT_TRUE(Import(SyntheticTree(families, SyntheticCharset::Utf8), "utf8.ged").empty());
    const std::string utf8 = Fingerprint();
    EXPECT_TRUE(Import(SyntheticTree(families, SyntheticCharset::Windows1252), "ansi.ged").empty());
    EXPECT_EQ(Fingerprint(), utf8);
    EXPECT_NE(utf8.find("Ana\xEFs"), std::string::npos);  // accents arrive as Windows-1252
    EXPECT_NE(utf8.find("|van der|Berg|"), std::string::npos);

    const Store& s = TheStore();
    // The tree holds three persons per family. For each person in use, a partner link must point
    // at a family naming that person husband or wife.
    ASSERT_EQ(s.HoogstePersoonNr, 3 * families);
    ASSERT_EQ(s.HoogsteGezinNr, families);
    for (int n = 1; n <= s.HoogstePersoonNr; ++n) {
        const recPersoon& p = TheStore().Person(n);
        ASSERT_TRUE(IsInUse(p)) << n;
        if (p.PartnerGezinNr[1]) {
            const recFamilie& f = TheStore().Family(p.PartnerGezinNr[1]);
            EXPECT_TRUE(f.ManNr == n || f.VrouwNr == n) << n;
        }
        if (p.OudersGezinNr) {
            const auto& kids = TheStore().Family(p.OudersGezinNr).KindNr;
            // The children are searched from index 1 onward, so slot 0 of KindNr is never matched.
            EXPECT_NE(std::find(kids.begin() + 1, kids.end(), n), kids.end()) << n;
        }
    }
}

}  // namespace
