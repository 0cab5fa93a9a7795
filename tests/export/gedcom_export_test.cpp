/*
 * Checks the GEDCOM writer in parts and as a whole. WriteIndividuals and WriteFamilies are
 * compared with a golden file, WriteHeader is run at a fixed moment, and each option is judged by
 * the lines it removes or adds. Further tests cover the NOINDI, NOFAM and NOPUBL rules and
 * WriteGedComFile, including its refusal of an existing file or link and its cleanup after a
 * failed write. Each level indents three more spaces. Options are read through Opties() when each
 * writer runs, and state is reset around every test.
 */
#include <gtest/gtest.h>


#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "gedcom/export.h"
#include "store/store.h"
#include "tests/export/export_fixture.h"
#include "tests/support/test_support.h"
#include "text/text_file.h"

using namespace export_fixture;
using testing_support::ReadLines;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

namespace {

class GedcomExportTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProgramState(); }
    void TearDown() override { testing_support::ResetProgramState(); }
};

// Persons first, then families, into one file; each writer's result is checked.
Lines PersonsAndFamilies() {
    return Written([](TextFile& out) {
        EXPECT_TRUE(WriteIndividuals(out, TheStore(), Opties()));
        EXPECT_TRUE(WriteFamilies(out, TheStore(), Opties()));
    });
}

// The lines of `after` that `before` lacks, and the other way round, each sorted.
std::pair<Lines, Lines> Difference(Lines before, Lines after) {
    // Sorting both sides ignores order, and set_difference keeps duplicates: a line that appears
    // twice before and once after shows once in removed.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Lines removed, added;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(removed));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    return {removed, added};
}

Lines Sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// mktime reads the fields as local time, and tm_isdst -1 lets it decide on daylight saving, so the
// result is local noon on that day.
std::chrono::system_clock::time_point LocalMoment(int year, int month, int day, int hour) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

TEST_F(GedcomExportTest, PersonsAndFamiliesMatchTheGoldenFile) {
    FillTree();
    // FillTree fills every block, so a change in layout, order or any field of either writer shows
    // against the stored file.
    EXPECT_EQ(PersonsAndFamilies(), ReadLines(testing_support::FixtureDir() / "export" / "elk_blok.ged"));
}

TEST_F(GedcomExportTest, HeaderNamesTheFileTheDateAndTheFirstSubmitter) {
    // Inzenders is indexed from 1. Only slot 1 is written, so the second submitter must not
    // appear.
    recSubmitter& inzender = TheStore().Kop.Inzenders[1];
    inzender.InzenderNr = 1;
    inzender.Naam = "Geertje Brouwer ";
    inzender.Adres = "Kerkstraat 12";
    inzender.Postcode = "3512 AB";
    inzender.Plaats = "Utrecht";
    TheStore().Kop.Inzenders[2].Naam = "Tweede inzender";
    const Lines header = Written([](TextFile& out) {
        // A fixed moment makes the DATE line repeatable. The file name is written exactly as
        // passed.
        EXPECT_TRUE(WriteHeader(out, TheStore(), "/uit/Stamboom/GedCom/Stamboom.ged", LocalMoment(2026, 3, 7, 12)));
    });
    // The address is followed by POST and CITY lines and a CONT line that joins postcode and city
    // with one space.
    const Lines expected = {
        "0 HEAD",
        "   1 SOUR BTV",
        "      2 VERS 6.02",
        "      2 NAME Brantovel",
        "      2 CORP Quenvar",
        "         3 ADDR brantovel@@quenvar.example",
        "   1 FILE /uit/Stamboom/GedCom/Stamboom.ged",
        "   1 DATE 07 MAR 2026",
        "   1 DEST Andere genealogische programmatuur",
        "   1 CHAR ANSI",
        "   1 GEDC",
        "      2 VERS 5.5",
        "      2 FORM LINEAGE-LINKED",
        "   1 SUBM @SUB1@",
        "0 @SUB1@ SUBM",
        "   1 NAME Geertje Brouwer ",  // the submitter is written as stored, untrimmed
        "   1 ADDR Kerkstraat 12",
        "      2 POST 3512 AB",
        "      2 CITY Utrecht",
        "      2 CONT 3512 AB Utrecht",
    };
    EXPECT_EQ(header, expected);
}

TEST_F(GedcomExportTest, HeaderOfAnEmptyStoreStillHasEverySubmitterLine) {
    // A default time point is passed; only the line count and the submitter lines are checked.
    const Lines header = Written([](TextFile& out) { EXPECT_TRUE(WriteHeader(out, TheStore(), "x.ged", {})); });
    // 20 lines, as in the filled header: every submitter line is written with empty values even
    // when no submitter is stored.
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[15], "   1 NAME ");
    // The separating space between an empty postcode and an empty city remains, hence two spaces
    // after CONT.
    EXPECT_EQ(header[19], "      2 CONT  ");
}

// Each option against the default export of the same tree: exactly these
// lines go and come.
TEST_F(GedcomExportTest, EachOptionChangesOnlyItsOwnLines) {
    FillTree();
    const Lines baseline = PersonsAndFamilies();
    Lines noPublLines;
    // The baseline holds 11 level-2 NOPUBL lines, and the expNoPubl case must remove all of them.
    std::copy_if(baseline.begin(), baseline.end(), std::back_inserter(noPublLines),
                 [](const std::string& l) { return l.starts_with("      2 NOPUBL "); });
    ASSERT_EQ(noPublLines.size(), 11u);

    struct Case {
        const char* name;
        // set changes one option on default Settings; removed and added are the exact lines that
        // must disappear and appear.
        std::function<void(Settings&)> set;
        Lines removed, added;
    };
    // The exp options here only remove lines, and the Toevoegen options only add. The picture path
    // option places the file under "Afbeeldingen" and a folder named by the first letter of the
    // file name; with lowercasing both parts are lowercased.
    const Case cases[] = {
        {"expGivnSpfxSurn", [](Settings& o) { o.expGivnSpfxSurn = true; },
         {"      2 GIVN Jan Pieter", "      2 GIVN Kees", "      2 GIVN Marie", "      2 SPFX van der",
          "      2 SURN Berg", "      2 SURN Jansen"},
         {}},
        {"expNmr", [](Settings& o) { o.expNmr = true; }, {"   1 NMR 1", "   1 NMR 1", "   1 NMR 2"}, {}},
        {"expNchi", [](Settings& o) { o.expNchi = true; }, {"   1 NCHI 3"}, {}},
        {"expNoIndi", [](Settings& o) { o.expNoIndi = true; }, {"   1 NOINDI FALSE"}, {}},
        {"expNoFam", [](Settings& o) { o.expNoFam = true; }, {"   1 NOFAM FALSE"}, {}},
        {"expLiving", [](Settings& o) { o.expLiving = true; }, {"   1 LIVING TRUE"}, {}},
        {"expNoPubl", [](Settings& o) { o.expNoPubl = true; }, noPublLines, {}},
        // Only the son has neither a stored NOINDI nor a death or burial.
        {"NoIndiToevoegenBijNietOverledene", [](Settings& o) { o.NoIndiToevoegenBijNietOverledene = true; }, {},
         {"   1 NOINDI True"}},
        // Family 1 keeps its stored FALSE; family 2 has a living husband.
        {"NoFamToevoegenBijNietOverledene", [](Settings& o) { o.NoFamToevoegenBijNietOverledene = true; }, {},
         {"   1 NOFAM True"}},
        {"expIdIndiToevoegen", [](Settings& o) { o.expIdIndiToevoegen = true; }, {},
         {"   1 IDINDI 24E9B458F9A9C568FEEA2AF060EF3CC3", "   1 IDINDI 7D75744197E76956D7DBAD8B9C24C75D",
          "   1 IDINDI 975F8D54421F77661D9161FEFC53C706"}},
        {"expIdFamToevoegen", [](Settings& o) { o.expIdFamToevoegen = true; }, {},
         {"   1 IDFAM 24E9B458F9A9C568FEEA2AF060EF3CC3", "   1 IDFAM DFB564F093EA540CF6925CE6C233F72D"}},
        {"AfbeeldingenPadToevoegen", [](Settings& o) { o.AfbeeldingenPadToevoegen = true; },
         {"      2 FILE JanPieter.JPG"}, {"      2 FILE Afbeeldingen/J/JanPieter.JPG"}},
        {"AfbeeldingennaamInKleineLetters", [](Settings& o) { o.AfbeeldingennaamInKleineLetters = true; },
         {"      2 FILE JanPieter.JPG"}, {"      2 FILE janpieter.jpg"}},
        {"both picture options",
         [](Settings& o) { o.AfbeeldingenPadToevoegen = o.AfbeeldingennaamInKleineLetters = true; },
         {"      2 FILE JanPieter.JPG"}, {"      2 FILE afbeeldingen/j/janpieter.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Default options before each case keep one case's setting from carrying into the next;
        // the baseline was taken under defaults.
        Opties() = Settings{};
        c.set(Opties());
        const auto [removed, added] = Difference(baseline, PersonsAndFamilies());
        EXPECT_EQ(removed, Sorted(c.removed));
        EXPECT_EQ(added, Sorted(c.added));
    }
}

TEST_F(GedcomExportTest, AddedLinesStandInTheirPlace) {
    FillTree();
    Opties().NoIndiToevoegenBijNietOverledene = true;
    Opties().NoFamToevoegenBijNietOverledene = true;
    Opties().expIdIndiToevoegen = true;
    Opties().expIdFamToevoegen = true;
    const Lines lines = PersonsAndFamilies();
    // The added NOINDI and IDINDI lines follow SEX and come before the FAMC and FAMS links. In the
    // family, NOFAM and IDFAM follow HUSB.
    EXPECT_EQ(Record(lines, "0 @I00003@ INDI"),
              (Lines{"0 @I00003@ INDI", "   1 NAME Kees/onbekend/", "      2 GIVN Kees", "   1 SEX M",
                     "   1 NOINDI True", "   1 IDINDI 24E9B458F9A9C568FEEA2AF060EF3CC3", "   1 FAMC @F00001@",
                     "   1 FAMS @F00002@", "   1 NMR 1"}));
    EXPECT_EQ(Record(lines, "0 @F00002@ FAM"),
              (Lines{"0 @F00002@ FAM", "   1 HUSB @I00003@", "   1 NOFAM True",
                     "   1 IDFAM 24E9B458F9A9C568FEEA2AF060EF3CC3"}));
}

TEST_F(GedcomExportTest, NameLineFormsWithAndWithoutSurname) {
    struct Case {
        const char *given, *prefix, *surname, *expected;
    };
    // An empty surname becomes "onbekend" inside the slashes, after any prefix. An empty given
    // name leaves nothing before the first slash, and every part is trimmed of spaces and tabs.
    const Case cases[] = {
        {"", "", "", "   1 NAME /onbekend/"},
        {"", "van", "Dam", "   1 NAME /van Dam/"},
        {"Jan", "van", "", "   1 NAME Jan/van onbekend/"},
        {"Jan", "", "Dam", "   1 NAME Jan/Dam/"},
        {"  Jan Pieter ", " van der ", " Berg\t", "   1 NAME Jan Pieter/van der Berg/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ClearStore(TheStore());
        recPersoon& p = NewPerson(1);
        p.Voornamen = c.given;
        p.Voorvoegsel = c.prefix;
        p.Achternaam = c.surname;
        const Lines lines = Written([](TextFile& out) { WriteIndividuals(out, TheStore(), Opties()); });
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.expected);
    }
}

TEST_F(GedcomExportTest, NoIndiTrueOnlyWithoutStoredValueAndWithoutAnyDeathField) {
    Opties().NoIndiToevoegenBijNietOverledene = true;
    using Field = TextField<recPersoon>;
    // Date or place of death, burial or cremation: each alone marks the person as deceased, so no
    // NOINDI True is added.
    const Field deathFields[] = {{&recPersoon::Overlijden, &recGebeurtenis::Datum}, {&recPersoon::Overlijden, &recGebeurtenis::Plaats},
                                 {&recPersoon::Begrafenis, &recGebeurtenis::Datum}, {&recPersoon::Begrafenis, &recGebeurtenis::Plaats},
                                 {&recPersoon::Crematie, &recGebeurtenis::Datum},   {&recPersoon::Crematie, &recGebeurtenis::Plaats}};
    for (const Field field : deathFields) {
        // The store is cleared each round, so only one field is set at a time.
        ClearStore(TheStore());
        field.Of(NewPerson(1)) = "x";
        const Lines lines = Written([](TextFile& out) { WriteIndividuals(out, TheStore(), Opties()); });
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "   1 NOINDI True"), 0);
    }
    // Ages, notes and sources of a death do not count; a stored FALSE wins.
    ClearStore(TheStore());
    NewPerson(1).Overlijden.Leeftijd = "80";
    NewPerson(2).NoIndi = "FALSE";
    const Lines lines = Written([](TextFile& out) { WriteIndividuals(out, TheStore(), Opties()); });
    // Index 2 is the line after NAME; this person has no SEX line before it.
    EXPECT_EQ(Record(lines, "0 @I00001@ INDI")[2], "   1 NOINDI True");
    // The stored FALSE is written as it is, and no True line is added beside it.
    EXPECT_EQ(Record(lines, "0 @I00002@ INDI"), (Lines{"0 @I00002@ INDI", "   1 NAME /onbekend/", "   1 NOINDI FALSE"}));
}

TEST_F(GedcomExportTest, NoFamTrueWhenEitherSpouseIsNotDeceased) {
    Opties().NoFamToevoegenBijNietOverledene = true;
    // Person 1 counts as deceased through a death date, and persons 2 and 3 through a burial
    // place.
    NewPerson(1).Overlijden.Datum = "1900";
    NewPerson(2).Begrafenis.Plaats = "Delft";
    NewPerson(3).Begrafenis.Plaats = "Delft";
    recFamilie& alleenMan = NewFamily(1);  // husband deceased, no wife: the missing wife counts as alive
    alleenMan.ManNr = 1;
    recFamilie& beideBegraven = NewFamily(2);
    beideBegraven.ManNr = 2;
    beideBegraven.VrouwNr = 3;
    const Lines lines = Written([](TextFile& out) { WriteFamilies(out, TheStore(), Opties()); });
    EXPECT_EQ(Record(lines, "0 @F00001@ FAM"), (Lines{"0 @F00001@ FAM", "   1 HUSB @I00001@", "   1 NOFAM True"}));
    // Both spouses are deceased, so no NOFAM line is added.
    EXPECT_EQ(Record(lines, "0 @F00002@ FAM"), (Lines{"0 @F00002@ FAM", "   1 HUSB @I00002@", "   1 WIFE @I00003@"}));
}

TEST_F(GedcomExportTest, BlocksWithOnlyNoPublBecomeBareLinesWhenNoPublIsLeftOut) {
    Opties().expNoPubl = true;
    NewPerson(1).Geboorte.NoPubl = "Y";
    recFamilie& f = NewFamily(1);
    f.Huwelijken[2].NoPubl = "Y";
    f.ReferentieNoPubl = "Y";  // neither REFN nor NOPUBL then
    const Lines lines = Written([](TextFile& out) {
        WriteIndividuals(out, TheStore(), Opties());
        WriteFamilies(out, TheStore(), Opties());
    });
    // Without NOPUBL the birth and the marriage in slot 2 keep bare level-1 lines, while the
    // reference, having no value, disappears.
    EXPECT_EQ(lines, (Lines{"0 @I00001@ INDI", "   1 NAME /onbekend/", "   1 BIRT", "0 @F00001@ FAM", "   1 MARR"}));
}

TEST_F(GedcomExportTest, NoPublOfAReferenceWithoutReferenceGetsABareRefnLine) {
    NewFamily(1).ReferentieNoPubl = "Y";
    const Lines lines = Written([](TextFile& out) { WriteFamilies(out, TheStore(), Opties()); });
    // Under default options a reference with only the flag gives a bare REFN with NOPUBL below it.
    EXPECT_EQ(lines, (Lines{"0 @F00001@ FAM", "   1 REFN", "      2 NOPUBL Y"}));
}

TEST_F(GedcomExportTest, MarriageSlotsChildSlotsAndEmptyPersonSlots) {
    recFamilie& f = NewFamily(3);
    f.Huwelijken[2].Datum = "1900";
    f.HuwelijkTeller = 2;
    f.KindNr[1] = 10;
    f.KindNr[2] = 11;
    // Child slots 3 and 4 stay empty. The CHIL lines follow slot order, skip the gaps and name
    // persons that do not exist, and NCHI counts three.
    f.KindNr[5] = 14;
    NewPerson(2);
    TheStore().PersoonTabel.Open(4);  // opened but never filled: not in use
    // HoogstePersoonNr 6 makes the writer look past person 2. Slot 4 was opened without a number
    // and 6 never opened, and neither is written. References are zero-padded to five digits.
    TheStore().HoogstePersoonNr = 6;
    const Lines lines = Written([](TextFile& out) {
        WriteIndividuals(out, TheStore(), Opties());
        WriteFamilies(out, TheStore(), Opties());
    });
    EXPECT_EQ(lines, (Lines{"0 @I00002@ INDI", "   1 NAME /onbekend/", "0 @F00003@ FAM", "   1 MARR",
                            "      2 DATE 1900", "   1 CHIL @I00010@", "   1 CHIL @I00011@", "   1 CHIL @I00014@",
                            "   1 NCHI 3"}));
}

TEST_F(GedcomExportTest, WholeFileEndsWithTrailerAndReportsTheCounts) {
    TempDir dir;
    NewPerson(1);
    NewPerson(3).Voornamen = "Kees";
    OutputRun run = testing_support::RunInto(dir.path(), "Stamboom");
    Lines progress;
    run.progress = [&](const std::string& text) { progress.push_back(text); };
    ASSERT_TRUE(WriteGedComFile(run));
    const auto file = dir.path() / "Stamboom" / "GedCom" / "Stamboom.ged";
    const Lines lines = ReadLines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[6], "   1 FILE " + file.string());
    // The last person record is number 3; number 2 was never made and is skipped.
    EXPECT_EQ(Lines(lines.end() - 4, lines.end()),
              (Lines{"0 @I00003@ INDI", "   1 NAME Kees/onbekend/", "      2 GIVN Kees", "0 TRLR"}));
    // The person count is 3 although only persons 1 and 3 exist, matching the highest person
    // number.
    EXPECT_EQ(progress, Lines{"personen: 3; gezinnen: 0"});
    // Nothing else is left beside it, no temporary either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(GedcomExportTest, AnExistingFileIsRefusedAndLeftAlone) {
    TempDir dir;
    NewPerson(1);
    const auto file = dir.path() / "Stamboom" / "GedCom" / "Stamboom.ged";
    testing_support::WriteBytes(file, "eerdere uitvoer");
    const Result refused = WriteGedComFile(testing_support::RunInto(dir.path(), "Stamboom"));
    // The refusal is for the file itself, and its message puts the path on a line of its own.
    EXPECT_EQ(refused.outcome, Result::Outcome::Refused);
    EXPECT_EQ(testing_support::ReadBytes(file), "eerdere uitvoer");
    EXPECT_EQ(refused.message, "Het bestand\n" + file.string() +
                                   "\nbestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                                   "voordat er weer een uitvoer kan plaatsvinden.");
}

// A link planted where the export goes is refused like a file: the file it
// points to keeps its bytes.
TEST_F(GedcomExportTest, ALinkAtTheExportsNameIsRefusedAndNotFollowed) {
    TempDir dir;
    NewPerson(1);
    const auto file = dir.path() / "Stamboom" / "GedCom" / "Stamboom.ged";
    testing_support::WriteBytes(dir / "eigen.txt", "van de gebruiker");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink(dir / "eigen.txt", file);
    EXPECT_EQ(WriteGedComFile(testing_support::RunInto(dir.path(), "Stamboom")).outcome, Result::Outcome::Refused);
    EXPECT_EQ(testing_support::ReadBytes(dir / "eigen.txt"), "van de gebruiker");
}

TEST_F(GedcomExportTest, AFileThatCannotBeCreatedIsAnErrorWithItsPath) {
    TempDir dir;
    testing_support::WriteBytes(dir / "bezet", "");  // a file where the folder should be
    Lines progress;
    OutputRun run = testing_support::RunInto(dir / "bezet", "Stamboom");
    run.progress = [&](const std::string& text) { progress.push_back(text); };
    const Result failed = WriteGedComFile(run);
    EXPECT_EQ(failed.outcome, Result::Outcome::Failed);
    // Only the path must appear in the message; its wording is not fixed here.
    EXPECT_NE(failed.message.find((dir / "bezet" / "Stamboom").string()), std::string::npos) << failed.message;
    // Nothing is reported to progress when the folder cannot be made.
    EXPECT_TRUE(progress.empty());
}

// A disk that fills up halfway: no half file is left to be taken for a good
// one (or to refuse the next run), and the user hears why.
TEST_F(GedcomExportTest, AnIncompleteFileIsAnErrorAndLeavesNothing) {
    TempDir dir;
    // 2000 notes of 300 characters give well over 600000 bytes, far past the 100000-byte limit.
    for (int n = 1; n <= 2000; ++n) NewPerson(n).Aantekening = std::string(300, 'x');
    const auto file = dir.path() / "Stamboom" / "GedCom" / "Stamboom.ged";
    Result written;
    {
        // The limit object lives only inside the block, so the checks below run after it is gone.
        testing_support::FileSizeLimit limit(100'000);
        written = WriteGedComFile(testing_support::RunInto(dir.path(), "Stamboom"));
    }
    EXPECT_EQ(written.outcome, Result::Outcome::Failed);
    EXPECT_EQ(written.message, "Het bestand\n" + file.string() + "\nkon niet volledig geschreven worden (bestand te groot).");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Stamboom"));  // nor the folders made for it
}

TEST_F(GedcomExportTest, AWriteErrorStopsTheSection) {
    for (int n = 1; n <= 3000; ++n) NewPerson(n).Aantekening = std::string(300, 'x');
    TextFile full;
    ASSERT_TRUE(full.Append(std::filesystem::path("/dev/full")));
    // WriteIndividuals must return false once a write fails, and WriteTrailer then fails on the
    // same file as well.
    EXPECT_FALSE(WriteIndividuals(full, TheStore(), Opties()));
    EXPECT_FALSE(WriteTrailer(full));
}
