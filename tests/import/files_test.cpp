// Real trees and damaged files: every import ends with success or one clear error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>

#include "tests/import/import_helpers.h"

using namespace brantovel;

namespace {

namespace fs = std::filesystem;
using import_test::Gedcom;
using import_test::ImportTest;
using import_test::Lines;
using testing_support::ReadBytes;
using testing_support::SharedTree;
using testing_support::SharedTrees;

// The cross-references of a file's INDI record lines.
std::set<std::string> PersonXrefs(const std::string& bytes) {
    std::set<std::string> xrefs;
    // Only a whole level-0 INDI line matches, with blanks allowed around it. The group captures
    // the xref including its @ signs.
    static const std::regex record(R"(^\s*0 (@[^@]*@) INDI\s*$)");
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Splitting at CR or LF leaves an empty line inside each CR LF, which never matches, so
        // all line ends work alike.
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        std::smatch m;
        const std::string line = bytes.substr(start, end - start);
        if (std::regex_match(line, m, record)) xrefs.insert(m[1].str());
        start = end + 1;
    }
    return xrefs;
}

// For each shared tree, the import must succeed, every INDI record must take a place, and most
// persons must have a name.
TEST_F(ImportTest, EveryRealTreeImports) {
    const auto trees = SharedTrees();
    if (trees.empty()) GTEST_SKIP() << "de map met echte stambomen (shared/gedcom) ontbreekt";
    for (const fs::path& tree : trees) {
        SCOPED_TRACE(tree.filename().string());
        fs::copy_file(tree, dir / tree.filename(), fs::copy_options::overwrite_existing);
        ImportFile(tree.filename().string());
        EXPECT_TRUE(result.ok()) << result.message;
        // Every record is read; those whose number is 0 (or taken) follow the highest one.
        const auto xrefs = PersonXrefs(ReadBytes(tree));
        ASSERT_FALSE(xrefs.empty());
        std::set<std::int64_t> kept;
        for (const std::string& xref : xrefs) kept.insert(XrefNumber(xref));
        // kept holds the distinct nonzero numbers, and xrefs without one or sharing one are placed
        // after the highest. With numbers 1, 5 and 0 from three xrefs, kept is {1, 5} and the
        // highest must be 5 + (3 - 2) = 6.
        kept.erase(0);
        int inUse = 0;
        // Counting starts at 0, so a person stored at number 0 would also be counted against the
        // xrefs.
        for (int n = 0; n <= TheStore().HoogstePersoonNr; ++n) inUse += IsInUse(TheStore().Person(n));
        EXPECT_EQ(inUse, int(xrefs.size()));
        EXPECT_EQ(TheStore().HoogstePersoonNr, *kept.rbegin() + std::int64_t(xrefs.size() - kept.size()));
        int named = 0;
        for (int n = 1; n <= TheStore().HoogstePersoonNr; ++n)
            named += !TheStore().Person(n).Voornamen.empty() || !TheStore().Person(n).Achternaam.empty();
        // Integer division rounds down: with 25 xrefs the bound is 22, so at least 23 persons need
        // a name.
        EXPECT_GT(named, int(xrefs.size()) * 9 / 10);
    }
}

TEST_F(ImportTest, RealTreesArriveInWindows1252) {
    const fs::path bourbon = SharedTree("bourbon.ged"), irish = SharedTree("IrishKings.ged");
    if (bourbon.empty() || irish.empty()) GTEST_SKIP() << "de map met echte stambomen (shared/gedcom) ontbreekt";
    fs::copy_file(bourbon, dir / "bourbon.ged");
    ImportFile("bourbon.ged");  // UTF-8 with a byte-order mark
    EXPECT_EQ(TheStore().Person(5).Voornamen, "Marie-Th\xE9r\xE8se");
    EXPECT_EQ(TheStore().Person(5).Achternaam, "HABSBOURG");
    // The header's CHAR value is stored as written, though the fields themselves are converted.
    EXPECT_EQ(TheStore().Kop.Tekenset, "UTF-8");
    fs::copy_file(irish, dir / "IrishKings.ged");
    bool found = false;  // "ANSI" with Windows-1252 bytes: kept as they are
    // The place name's Windows-1252 bytes must appear unchanged in one of the differences lines.
    for (const std::string& entry : ImportFile("IrishKings.ged"))
        found = found || entry.find("La Coru\xF1" "a, Lug") != std::string::npos;
    EXPECT_TRUE(found);
}

// Whatever the bytes: success, or a failure with the expected text. A file
// without any INDI or FAM record is no tree; a level that is no number is
// reported with its line.
TEST_F(ImportTest, DamagedFilesEndWithSuccessOrOneClearError) {
    // The fixed seed of 11 gives the same bytes on every run, so a failing case repeats.
    std::mt19937 random(11);
    std::string binary(100000, '\0');
    for (char& c : binary) c = char(random());
    std::string binaryAfterHeader = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NOTE ";
    for (int i = 0; i < 100000; ++i) {
        const char c = char(random());
        // CR and LF become blanks so the random bytes stay inside the one NOTE line after a valid
        // header.
        binaryAfterHeader += (c == '\r' || c == '\n') ? ' ' : c;
    }

    struct Case {
        std::string name;
        std::string bytes;
        std::string error;  // empty: the import succeeds
    };
    const std::string noTree = "Het bestand " + (dir / "boom.ged").string() +
                               " bevat geen personen of gezinnen (geen INDI of FAM): het is geen stamboom.";
    const Case cases[] = {
        {"leeg", "", noTree},
        {"alleen regeleinden", "\r\n\r\r\n\n", noTree},
        {"alleen Ctrl-Z", "\x1A" "0 @I1@ INDI\r\n", noTree},
        {"alleen een kop", "0 HEAD\r\n1 CHAR ANSI\r\n0 @N1@ NOTE x\r\n0 TRLR\r\n", noTree},
        {"alleen een gezin", "0 @F1@ FAM\r\n", ""},
        {"binair", binary, "?"},  // some level text that is no number
        {"binair na de kop", binaryAfterHeader, ""},
        {"NUL in een regel", std::string("0 @I1@ INDI\r\n1 NAME Jan\0Piet /Smit/\r\n", 37), ""},
        {"regel van 10 MB", "0 @I1@ INDI\r\n1 NOTE " + std::string(10 << 20, 'x') + "\r\n", ""},
        {"niveau 100000", "0 @I1@ INDI\r\n100000 NOTE x\r\n1 SEX M\r\n", ""},
        {"niveau 99999999999", "0 @I1@ INDI\r\n99999999999 NOTE x\r\n1 SEX M\r\n", ""},
        {"eindigt midden in een regel", "0 @I1@ INDI\r\n1 SEX M", ""},
        {"UTF-16 met een halve letter", std::string("\xFF\xFE" "0\0 \0H\0E\0A\0D\0\r\0\n\0" "1", 17),
         "'?' is not a valid integer value\n(regel 2 van boom.ged)"},
        {"niveau geen getal", "0 HEAD\r\nx NAME\r\n", "'x' is not a valid integer value\n(regel 2 van boom.ged)"},
        {"byte-order mark van UTF-32", std::string("\xFF\xFE\0\0" "0\0\0\0", 8), noTree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Import(c.bytes);
        EXPECT_EQ(result.ok(), c.error.empty()) << result.message;
        // '?' accepts any integer-parse message, since which random line fails depends on the
        // bytes. Otherwise the message must match exactly, and an empty error means an empty
        // message.
        if (c.error == "?")
            EXPECT_NE(result.message.find("is not a valid integer value"), std::string::npos) << result.message;
        else
            EXPECT_EQ(result.message, c.error);
    }
}

TEST_F(ImportTest, DamagedLinesKeepTheirBytesOrAreReported) {
    // The view compares all 8 bytes, NUL included, where a comparison with a plain literal would
    // stop at the NUL.
    auto differences = Import(std::string("0 @I1@ INDI\r\n1 NAME Jan\0Piet /Smit/\r\n", 37));
    EXPECT_EQ(TheStore().Person(1).Voornamen.view(), std::string_view("Jan\0Piet", 8));
    // 10 << 20 is 10485760 bytes, and all of them must be kept in the note.
    differences = Import("0 @I1@ INDI\r\n1 NOTE " + std::string(10 << 20, 'x') + "\r\n");
    EXPECT_EQ(TheStore().Person(1).Aantekening.size(), std::size_t(10) << 20);
    // 281 is the first level over 280, and 99999999999 lies beyond 32-bit range, yet neither gives
    // a parse error. Each such line is skipped and reported, and the SEX line after it is still
    // read.
    for (const std::string level : {"281", "100000", "99999999999"}) {
        differences = Import("0 @I1@ INDI\r\n" + level + " NOTE x\r\n1 SEX M");
        EXPECT_EQ(differences, Lines({"INDI @I00001@ " + level + " NOTE x (niveau dieper dan 280, niet ingelezen)"}));
        EXPECT_EQ(TheStore().Person(1).Geslacht, "M");  // the last line, without a line end, is read too
    }
}

TEST_F(ImportTest, FileThatCannotBeReadIsNamedInTheMessage) {
    fs::create_directory(dir / "map.ged");
    testing_support::WriteBytes(dir / "geheim.ged", "0 HEAD\r\n");
    fs::permissions(dir / "geheim.ged", fs::perms::none);
    ASSERT_EQ(::mkfifo((dir / "pijp.ged").c_str(), 0600), 0);  // would block a plain open
    const bool root = ::geteuid() == 0;  // root reads any file
    // A directory, a missing file, a file without permissions and a FIFO must all fail with the
    // same message naming the full path.
    for (const std::string name : {"map.ged", "ontbreekt.ged", "geheim.ged", "pijp.ged"}) {
        if (root && name == "geheim.ged") continue;
        SCOPED_TRACE(name);
        ImportFile(name);
        EXPECT_EQ(result.outcome, Result::Outcome::Failed);
        EXPECT_EQ(result.message, "Het bestand " + dir.str() + "/" + name + " kan niet gelezen worden.");
    }
}

// A file with a line for each of the 281 accepted paths: nothing reaches the
// differences file, and each event block fills its own fields.
TEST_F(ImportTest, EveryAcceptedPathStoresItsValue) {
    fs::copy_file(testing_support::FixtureDir() / "import" / "alle_regels.ged", dir / "alle_regels.ged");
    // Empty differences mean every line of the fixture was accepted.
    EXPECT_TRUE(ImportFile("alle_regels.ged").empty());
    const recPersoon& p = TheStore().Person(1);
    // Each entry names either a record member or a record member with a recGebeurtenis member, and
    // field.Of reads the text through them.
    const std::pair<TextField<recPersoon>, std::string> persons[] = {
        {&recPersoon::Voornamen, "Jan"}, {&recPersoon::Voorvoegsel, "van der"}, {&recPersoon::Roepnaam, "waarde 34"},
        {&recPersoon::NoIndi, "TRUE"}, {&recPersoon::IdIndi, "waarde 43"}, {{&recPersoon::Doop, &recGebeurtenis::NoPubl}, "JA"},
        {{&recPersoon::Doop, &recGebeurtenis::Leeftijd}, "waarde 57"}, {{&recPersoon::Doop, &recGebeurtenis::Aantekening}, "waarde 58waarde 59 waarde 60"},
        {{&recPersoon::Communie, &recGebeurtenis::Bron}, "waarde 88"}, {&recPersoon::AantekeningNoPubl, "JA"},
        {&recPersoon::Adres, "waarde 95waarde 96 waarde 97"}, {&recPersoon::AdresBron, "waarde 102"},
        {{&recPersoon::Beroep, &recGebeurtenis::Waarde}, "waarde 103waarde 104 waarde 105"}, {{&recPersoon::Beroep, &recGebeurtenis::Datum}, "1 JAN 1900"},
        {{&recPersoon::Nationaliteit, &recGebeurtenis::Bron}, "waarde 122"}, {{&recPersoon::Pensioen, &recGebeurtenis::Plaats}, "waarde 162"},
        {{&recPersoon::Gebeurtenis, &recGebeurtenis::Type}, "waarde 170"}, {{&recPersoon::Overlijden, &recGebeurtenis::Leeftijd}, "waarde 182"},
        {{&recPersoon::Crematie, &recGebeurtenis::Bron}, "waarde 204"}, {&recPersoon::AfbeeldingBestand, "foto.jpg"},
    };
    for (const auto& [field, value] : persons) EXPECT_EQ(field.Of(p), value);
    EXPECT_EQ(p.OudersGezinNr, 1);
    EXPECT_EQ(p.PartnerGezinNr[1], 1);
    EXPECT_EQ(p.AantalHuwelijken, 2);
    const recFamilie& f = TheStore().Family(1);
    const std::pair<TextField<recFamilie>, std::string> families[] = {
        {&recFamilie::NoFam, "TRUE"}, {{&recFamilie::Verloving, &recGebeurtenis::Bron}, "waarde 224"},
        {{&recFamilie::Ondertrouw, &recGebeurtenis::Plaats}, "waarde 228"}, {{&recFamilie::KerkHuwelijk, &recGebeurtenis::Type}, "waarde 244"},
        {{&recFamilie::Scheiding, &recGebeurtenis::Aantekening}, "waarde 255waarde 256 waarde 257"},
        {{&recFamilie::Nietigverklaring, &recGebeurtenis::Bron}, "waarde 266"}, {&recFamilie::Aantekening, "waarde 267waarde 268 waarde 269"},
        {&recFamilie::ReferentieNoPubl, "JA"}, {&recFamilie::WijzigingAantekening, "waarde 278waarde 279 waarde 280"},
    };
    for (const auto& [field, value] : families) EXPECT_EQ(field.Of(f), value);
    EXPECT_EQ(f.Huwelijken[1].Type, "waarde 235");
    EXPECT_EQ(f.Huwelijken[1].Bron, "waarde 241");
    EXPECT_EQ(f.ManNr, 1);
    EXPECT_EQ(f.KindNr[1], 1);
    EXPECT_EQ(f.AantalKinderen, 2);
    const recHeader& h = TheStore().Kop;
    EXPECT_EQ(h.BedrijfAdres, "waarde 6waarde 7 waarde 8");
    EXPECT_EQ(h.BedrijfLand, "waarde 11");
    EXPECT_EQ(h.Aantekening, "waarde 19waarde 20 waarde 21");
    EXPECT_EQ(h.Inzenders[1].Adres, "waarde 25waarde 26 waarde 27");
    EXPECT_EQ(h.Inzenders[1].Telefoon, "waarde 31");
}

TEST_F(ImportTest, FixturesInEachCharacterSetAgree) {
    // Four fixtures in different character sets and line ends must give the same fields with
    // nothing reported.
    for (const std::string name : {"ansel_cr.ged", "utf16le.ged", "windows1252.ged", "utf8_bom_lf.ged"}) {
        SCOPED_TRACE(name);
        fs::copy_file(testing_support::FixtureDir() / "import" / name, dir / name);
        EXPECT_TRUE(ImportFile(name).empty());
        EXPECT_EQ(TheStore().Person(1).Voornamen, "Jos\xE9");
        EXPECT_EQ(TheStore().Person(1).Voorvoegsel, "van den");
        EXPECT_EQ(TheStore().Person(1).Achternaam, "Br\xFCggen");
        EXPECT_EQ(TheStore().Person(1).Geboorte.Plaats, "Cura\xE7" "ao");
        EXPECT_EQ(TheStore().Person(1).Aantekening, "Zo\xEB schreef: \"\xE9\xE9nregel\" en nog \xE9\xE9n.");  // CONC loses its blank
        EXPECT_EQ(TheStore().Person(2).Achternaam, "Strau\xDF");
        EXPECT_EQ(TheStore().Person(3).Voornamen, "J\xF6rg");
        EXPECT_EQ(TheStore().Person(3).Achternaam, "\xC7" "elik");
        EXPECT_EQ(TheStore().Family(1).KindNr[1], 3);
    }
}

TEST_F(ImportTest, ProjectExampleTreeImports) {
    const fs::path example = testing_support::ExampleTree();
    // The test is skipped rather than failed when the example tree is absent.
    if (!fs::exists(example)) GTEST_SKIP() << "het voorbeeld ontbreekt";
    fs::copy_file(example, dir / "voorbeeld.ged");
    ImportFile("voorbeeld.ged");
    EXPECT_GT(TheStore().HoogstePersoonNr, 0);
    EXPECT_EQ(TheStore().Person(1).Voorvoegsel, "van der");
    EXPECT_EQ(TheStore().Person(1).Achternaam, "Berg");
}

}  // namespace
