/*
 * Runs the two CSV exports, full and short, on trees built straight into the store and reads the
 * written file back. The fixture resets program state around each test and collects the progress
 * texts an export reports. Values are separated by ';' and dates take the form chosen in the
 * options. The partner columns come from the first partner family only, quoting applies only to
 * values that need it, and rows are ordered by CompareDutch. The folder tests show that an
 * existing output folder refuses only its own variant, and that a folder that cannot be made fails
 * with its path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/settings.h"
#include "reports/csv.h"
#include "store/store.h"
#include "tests/export/export_fixture.h"
#include "tests/support/test_support.h"
#include "text/encoding.h"

using namespace export_fixture;
using testing_support::ReadLines;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

namespace {

class CsvExportTest : public ::testing::Test {
protected:
    // Resetting in both SetUp and TearDown keeps the store and options filled by one test from
    // reaching the next.
    void SetUp() override {
        testing_support::ResetProgramState();
    }
    void TearDown() override { testing_support::ResetProgramState(); }

    // Into dir/Stamboom, keeping the status texts.
    OutputRun Out(const std::filesystem::path& folder = {}) {
        // An empty folder means the test's own temporary directory. "Stamboom" is the run folder,
        // and each variant writes into its own subfolder below it, CSV or CSVVerkort.
        OutputRun run = testing_support::RunInto(folder.empty() ? dir.path() : folder, "Stamboom");
        // The lambda captures this, so a run must not outlive the fixture. Each status text is
        // appended to progress in the order reported.
        run.progress = [this](const std::string& text) { progress.push_back(text); };
        return run;
    }
    Lines Full() {
        // EXPECT rather than ASSERT, since gtest's ASSERT needs a void function. A failed write is
        // still recorded, and the file is read anyway.
        EXPECT_TRUE(WriteCsvFull(Out()));
        return ReadLines(dir.path() / "Stamboom" / "CSV" / "Stamboom.csv");
    }
    Lines Short() {
        EXPECT_TRUE(WriteCsvShort(Out()));
        return ReadLines(dir.path() / "Stamboom" / "CSVVerkort" / "Stamboom.csv");
    }

    TempDir dir;
    Lines progress;
};

// Splits on every ';' with no regard to quotes. Starting from one empty column means n separators
// give n+1 columns: an empty line gives one column, and 27 separators give the 28 of a full row.
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns(1);
    for (const char c : line) {
        if (c == ';')
            columns.emplace_back();
        else
            columns.back() += c;
    }
    return columns;
}

}  // namespace

TEST_F(CsvExportTest, FullRowsHoldTwentyEightColumnsWithTheFirstPartner) {
    FillTree();
    // Open(1) returns the person FillTree made, so this note replaces the long multi-line one and
    // the row stays on one line.
    TheStore().PersoonTabel.Open(1).Aantekening = "korte notitie";
    const Lines lines = Full();
    // Sorted on the call name first: ";Kees" and ";Marie" before "Piet".
    EXPECT_EQ(lines, (Lines{
                         ";Kees;;;M;;;;;;;;;;;;;;;;;;;;;;;",
                         ";Marie;;Jansen;F;;1-1-1892;Delft;;;;;;;;Delft;;;;;;;;Piet;Jan Pieter;van der;Berg;M",
                         "Piet;Jan Pieter;van der;Berg;M;korte notitie;12-03-1890;Utrecht;thuis geboren;"
                         "Geboorteakte 112;3-10-1960;Brooklyn;na een kort ziekbed;Overlijdensakte;;Green-Wood;;;;;;;"
                         "JanPieter.JPG;;Marie;;Jansen;F",
                     }));
    // One progress text is reported, with the number of persons.
    EXPECT_EQ(progress, Lines{"personen: 3"});
}

TEST_F(CsvExportTest, ShortRowsHoldNineColumns) {
    FillTree();
    // The short columns are call name, given names, prefix, surname, sex, birth date and place,
    // and death date and place, as the last row shows.
    EXPECT_EQ(Short(), (Lines{";Kees;;;M;;;;", ";Marie;;Jansen;F;1-1-1892;Delft;;",
                              "Piet;Jan Pieter;van der;Berg;M;12-03-1890;Utrecht;3-10-1960;Brooklyn"}));
}

TEST_F(CsvExportTest, DatesAreShownInTheChosenForm) {
    recPersoon& p = NewPerson(1);
    p.Geboorte.Datum = "12 MAR 1890";
    p.Overlijden.Datum = "ABT 1950";
    // With option 1, "12 MAR 1890" comes out as "12-03-1890" and the "ABT" qualifier as "ca".
    Opties().DatumAanpassen = 1;
    // All name columns are empty, so the birth date stands in column 6 and the death date in
    // column 8.
    EXPECT_EQ(Short(), (Lines{";;;;;12-03-1890;;ca 1950;"}));
}

TEST_F(CsvExportTest, PartnerComesFromTheFirstFamilyBySex) {
    struct Case {
        const char* sex;
        int husband, wife;
        const char* partner;  // columns 24 to 28
    };
    // Lowercase "m" counts as male. "U" and an empty sex give empty partner columns even when a
    // wife is present, and a family without a wife gives only the four separators.
    const Case cases[] = {
        {"M", 1, 2, "Tante;Truus;de;Wit;F"},
        {"m", 1, 2, "Tante;Truus;de;Wit;F"},
        {"F", 2, 1, "Tante;Truus;de;Wit;F"},
        {"M", 1, 0, ";;;;"},  // no wife
        {"U", 1, 2, ";;;;"},
        {"", 1, 2, ";;;;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + " " + c.partner);
        ClearStore(TheStore());
        recPersoon& self = NewPerson(1);
        self.Geslacht = c.sex;
        // PartnerGezinNr is indexed from 1. Family 6 holds person 2 as both husband and wife, so
        // reading it would fill the partner columns in exactly the cases that expect them empty.
        self.PartnerGezinNr[1] = 5;
        self.PartnerGezinNr[2] = 6;  // later families never count
        recPersoon& partner = NewPerson(2);
        partner.Roepnaam = "Tante";
        partner.Voornamen = "Truus";
        partner.Voorvoegsel = "de";
        partner.Achternaam = "Wit";
        partner.Geslacht = "F";
        recFamilie& first = NewFamily(5);
        first.ManNr = c.husband;
        first.VrouwNr = c.wife;
        recFamilie& second = NewFamily(6);
        second.ManNr = second.VrouwNr = 2;
        // The folder is removed each round because the export refuses an existing output folder.
        std::filesystem::remove_all(dir.path() / "Stamboom");
        const Lines lines = Full();
        // The row of person 1 has four empty name columns, then the sex, then 19 separators that
        // reach column 24, then the partner columns. Counting exact matches avoids depending on
        // where the row sorts.
        const std::string own = ";;;;" + std::string(c.sex) + std::string(19, ';') + c.partner;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), own), 1) << testing::PrintToString(lines);
    }
}

TEST_F(CsvExportTest, AMissingFirstFamilyLeavesThePartnerEmpty) {
    recPersoon& p = NewPerson(1);
    p.Geslacht = "M";
    p.PartnerGezinNr[2] = 1;  // only the second slot is filled
    NewFamily(1).VrouwNr = 1;
    const Lines lines = Full();
    ASSERT_EQ(lines.size(), 1u);
    // Only column 5 holds a value, the sex. The other 27 columns, the partner's included, are
    // empty.
    EXPECT_EQ(Columns(lines[0]), Lines({"", "", "", "", "M", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                        "", "", "", "", "", "", "", "", ""}));
}

// A value that holds the separator would shift every later column of its row:
// such a value, or one with a quote or line break, is quoted; others are not.
TEST_F(CsvExportTest, ValuesStayInTheirOwnColumns) {
    recPersoon& p = NewPerson(1);
    // Leading and trailing spaces are kept and do not by themselves cause quoting, as the expected
    // start of the row shows.
    p.Voornamen = " Jan ";
    p.Aantekening = "eerst; dan \"zo\"";
    p.Geboorte.Plaats = "Utrecht\nNL";
    const Lines lines = Full();
    // One line comes back although the birth place holds a bare LF, while rows themselves end in
    // CR LF.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("; Jan ;;;;\"eerst; dan \"\"zo\"\"\";;\"Utrecht\nNL\";")) << lines[0];
    std::vector<std::string> columns(1);
    bool quoted = false;
    // A small CSV reader. A doubled quote inside a quoted value yields one quote, a lone quote
    // switches the quoted state, and ';' starts a new column only outside quotes.
    for (std::size_t i = 0; i < lines[0].size(); ++i) {
        const char c = lines[0][i];
        if (c == '"' && quoted && i + 1 < lines[0].size() && lines[0][i + 1] == '"') columns.back() += lines[0][++i];
        else if (c == '"') quoted = !quoted;
        else if (c == ';' && !quoted) columns.emplace_back();
        else columns.back() += c;
    }
    // 28 columns prove that the quoted ';' in the note did not open a column of its own.
    ASSERT_EQ(columns.size(), 28u);
    EXPECT_EQ(columns[1], " Jan ");
    EXPECT_EQ(columns[5], "eerst; dan \"zo\"");
    EXPECT_EQ(columns[7], "Utrecht\nNL");
}

// Each character that forces quotes, alone, in the first, a middle and the
// last column, at every place within eight bytes of the row: the row comes
// out whole, only that value quoted.
TEST_F(CsvExportTest, EachQuoteTriggerAloneQuotesItsValue) {
    struct Case {
        std::string value, written;
    };
    const Case cases[] = {{"a;b", "\"a;b\""},    {"a\"b", "\"a\"\"b\""}, {"a\rb", "\"a\rb\""},
                          {"a\nb", "\"a\nb\""}, {";", "\";\""},        {"a,b:c'", "a,b:c'"}};
    // Each TextField names a member, or a member of an event member, and Of(p) gives that field of
    // p to assign. The three are the first, a middle and the last column of the short row.
    const TextField<recPersoon> fields[] = {&recPersoon::Roepnaam, &recPersoon::Achternaam, {&recPersoon::Overlijden, &recGebeurtenis::Plaats}};
    for (const Case& c : cases) {
        for (std::size_t f = 0; f < std::size(fields); ++f) {
            for (std::size_t shift = 0; shift < 8; ++shift) {
                // Reset and folder removal each round, because the export refuses an existing
                // folder and person 1 must start with only the fields set below.
                testing_support::ResetProgramState();
                std::filesystem::remove_all(dir.path() / "Stamboom");
                recPersoon& p = NewPerson(1);
                // Given names of shift letters move every later byte of the row by one per round.
                p.Voornamen = std::string(shift, 'v');
                p.Geslacht = "F";
                p.Geboorte.Plaats = "Delft";
                fields[f].Of(p) = c.value;
                std::vector<std::string> columns = {"", std::string(shift, 'v'), "", "", "F", "", "Delft", "", ""};
                // Field 0 is the call name (index 0), field 1 the surname (index 3) and field 2
                // the death place (index 8).
                columns[f == 0 ? 0 : f == 1 ? 3 : 8] = c.written;
                std::string expected;
                for (const std::string& column : columns) expected += column + ";";
                // The loop leaves a ';' after the last column; it becomes the CR of the row
                // ending.
                expected.back() = '\r';
                expected += '\n';
                ASSERT_TRUE(WriteCsvShort(Out()));
                EXPECT_EQ(testing_support::ReadBytes(dir.path() / "Stamboom" / "CSVVerkort" / "Stamboom.csv"), expected)
                    << "waarde " << c.value << ", kolom " << f << ", verschoven " << shift;
            }
        }
    }
}

TEST_F(CsvExportTest, LinesAreSortedInTheDutchOrderWithoutRegardToCase) {
    // Person 3 "anna" is stored before person 5 "Anna", yet the expected order puts "Anna" first.
    // The empty call name sorts before all others.
    const char* callNames[] = {"bob", "\xC9mile", "anna", "Zeger", "Anna", "frits", "", "Ede"};
    for (int n = 1; n <= int(std::size(callNames)); ++n) NewPerson(n).Roepnaam = callNames[n - 1];
    Lines first;
    // Only the text before the first ';', the call name, is compared.
    for (const std::string& line : Short()) first.push_back(line.substr(0, line.find(';')));
    EXPECT_EQ(first, (Lines{"", "Anna", "anna", "bob", "Ede", "\xC9mile", "frits", "Zeger"}));
}

// Many made-up names of letters that collate alike or apart: accents, case,
// ligatures, digits, punctuation and the "l·" the collator weighs as one.
TEST_F(CsvExportTest, EveryNeighbourPairIsInTheDutchOrder) {
    // A fixed seed gives the same 3000 names on every run, so a failure can be repeated.
    std::mt19937 random(1890);
    const std::string letters[] = {"a", "A", "\xE1", "e", "E", "\xE9", "\xC9", "\xE6", "\xC6", "o", "\x9C",
                                   "s", "S", "\xDF", "l", "L", "\xB7", "'", " ", "-", ",", "1", "\xBD", "ij", "IJ"};
    for (int n = 1; n <= 3000; ++n) {
        recPersoon& p = NewPerson(n);
        std::string name;
        // From 0 to 6 pieces, so some names are empty. Odd persons get the text as call name and
        // even ones as given names, so a row either begins with it or with an empty column.
        for (int k = int(random() % 7); k > 0; --k) name += letters[random() % std::size(letters)];
        ((n % 2) ? p.Roepnaam : p.Voornamen) = name;
    }
    const Lines lines = Short();
    ASSERT_EQ(lines.size(), 3000u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(CompareDutch(lines[i - 1], lines[i]), 1) << lines[i - 1] << " | " << lines[i];
}

// Long beginnings shared by many rows, differences at every depth of the
// line, rows that are prefixes of others and rows alike but for case or
// accents: the file must be exactly the lines in the order of CompareDutch.
TEST_F(CsvExportTest, RowsSharingLongBeginningsAreInTheDutchOrder) {
    std::mt19937 random(1750);
    const std::string base = "Johannes Cornelis Hendrikus Wilhelmus";
    const std::string alike[] = {"a", "A", "\xE1", "e", "\xE9", "\xC9", "s", "\xDF", "l\xB7", " ", "z"};
    for (int n = 1; n <= 2000; ++n) {
        recPersoon& p = NewPerson(n);
        // Cutting 0 to 11 trailing characters makes names that are prefixes of one another.
        std::string name = base.substr(0, base.size() - random() % 12);
        // One character at a random place is replaced by a piece, sometimes two bytes long, so the
        // differences fall at every depth of the line.
        name.replace(random() % name.size(), 1, alike[random() % std::size(alike)]);
        p.Voornamen = name;
        // Surnames and sex that differ only in case add rows alike but for case.
        p.Achternaam = n % 3 ? "van der Berg" : "Van der Berg";
        p.Geslacht = n % 2 ? "M" : "m";
    }
    const Lines lines = Full();
    ASSERT_EQ(lines.size(), 2000u);
    Lines expected = lines;
    // Comparing with the rows re-sorted by CompareDutch checks the whole file order at once, not
    // just neighbouring pairs.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return CompareDutch(a, b) < 0; });
    EXPECT_EQ(lines, expected);
}

TEST_F(CsvExportTest, AnEmptyStoreGivesAnEmptyFile) {
    // Even with no persons the file is created, empty, and the count 0 is still reported.
    EXPECT_TRUE(WriteCsvShort(Out()));
    EXPECT_EQ(testing_support::ReadBytes(dir.path() / "Stamboom" / "CSVVerkort" / "Stamboom.csv"), "");
    EXPECT_EQ(progress, Lines{"personen: 0"});
}

TEST_F(CsvExportTest, AnExistingFolderIsRefusedButTheOtherVariantStillRuns) {
    NewPerson(1).Voornamen = "Jan";
    const auto folder = dir.path() / "Stamboom" / "CSV";
    std::filesystem::create_directories(folder);
    const Result refused = WriteCsvFull(Out());
    // Refused, not Failed: the full export writes no file and reports no progress, while the short
    // export in its own folder still runs below.
    EXPECT_EQ(refused.outcome, Result::Outcome::Refused);
    EXPECT_FALSE(std::filesystem::exists(folder / "Stamboom.csv"));
    EXPECT_EQ(refused.message, "De directorie " + folder.string() +
                                   " bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                                   "voordat er weer een uitvoer kan plaatsvinden.");
    EXPECT_TRUE(progress.empty());

    EXPECT_TRUE(WriteCsvShort(Out()));
    EXPECT_EQ(ReadLines(dir.path() / "Stamboom" / "CSVVerkort" / "Stamboom.csv"), (Lines{";Jan;;;;;;;"}));
}

TEST_F(CsvExportTest, AFolderThatCannotBeMadeIsAnErrorWithItsPath) {
    testing_support::WriteBytes(dir / "bezet", "");  // a file where the output folder should be
    NewPerson(1);
    const Result failed = WriteCsvFull(Out(dir / "bezet"));
    EXPECT_EQ(failed.outcome, Result::Outcome::Failed);
    // The message names the run folder below the blocking file, followed by the cause in
    // parentheses.
    EXPECT_EQ(failed.message, "De directorie " + (dir / "bezet" / "Stamboom").string() +
                                  " kon niet aangemaakt worden (map niet aanwezig).");
}

