// The six search reports on the hand-written tree of
// tests/fixtures/reports/zoeken.ged. The golden files beside it were written
// by hand from the rules of the reports, not from the program's output: each
// person of the tree stands for one edge case (see the comments below).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reports/search_reports.h"
#include "tests/reports/reports_fixture.h"

using namespace brantovel;

namespace fs = std::filesystem;
using reports_test::ReportsTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

SearchParameters Naar(int welkeUitvoer, int beginJaar = 0, int eindJaar = 0) {
    SearchParameters p;
    p.WelkeUitvoer = welkeUitvoer;
    p.BeginJaar = beginJaar;
    p.EindJaar = eindJaar;
    return p;
}

SearchParameters Controle(bool alleenAfwijkingen) {
    SearchParameters p;
    p.AlleenAfwijkingen = alleenAfwijkingen;
    return p;
}

// The golden file with {AFB} standing for the picture folder of the run.
std::string Golden(const std::string& name, const std::string& pictures) {
    std::string text = ReadBytes(testing_support::FixtureDir() / "reports" / name);
    for (std::size_t at; (at = text.find("{AFB}")) != std::string::npos;) text.replace(at, 5, pictures);
    return text;
}

struct ReportCase {
    const char* what;
    SearchOutput report;
    SearchParameters parameters;
    const char* golden;
    int found;
};

// The tree's persons and the cases they stand for:
//  1 Jan Pieter van Dam, born 12-03-1890: PictureCode DamJPVan18900312, its picture present
//  2 born "ca 1850": in the range 1800-1850;  3 born "1850 ?": not in it
//  4 place without date, 5 date without place (and a death place without date), 6, 15, 17 neither,
//    6 without surname ("Grietje onbekend"), 15 with a prefix but no surname ("Hendrik van onbekend")
//  7 born 1-1-1800, buried 1-6-1901 (no death date): 101 years, a deviation
//  8 born 1-1-1800, died 15-3-1900: 100 years and some days, no deviation
//  9 died three years before his birth: -3;  10 born "1890", read as 1-1-1890
// 11 cremated 1900, buried 1960: the burial wins (110, not 50)
// 12 buried 1950, then an unreadable death date: no end date, so no line at all
// 13 a husband with two families; the first's marriage date wins over its notice (25, not 20);
//    his second family has no marriage at all, so mode 3 lists its two slots and the first
//    family's empty second slot
// 14 married before her birth: -2;  16 picture Afb\Jansen.jpg, checked as J/Jansen.jpg
// family 3 has no husband and is never listed.
const ReportCase kCases[] = {
    {"births, everyone 1800-1850", SearchOutput::Geboren, Naar(0, 1800, 1850), "geboren_iedereen_1800_1850.txt", 7},
    {"births without date", SearchOutput::Geboren, Naar(1), "geboren_zonder_datum.txt", 1},
    {"births without place 1800-1850", SearchOutput::Geboren, Naar(2, 1800, 1850),
     "geboren_zonder_plaats_1800_1850.txt", 2},
    {"births without date and place", SearchOutput::Geboren, Naar(3), "geboren_zonder_datum_plaats.txt", 3},
    {"deaths without date", SearchOutput::Overleden, Naar(1), "overleden_zonder_datum.txt", 1},
    {"deaths without place 1900-1999", SearchOutput::Overleden, Naar(2, 1900, 1999),
     "overleden_zonder_plaats_1900_1999.txt", 1},
    {"marriages, everyone 1800-1900", SearchOutput::Huwelijken, Naar(0, 1800, 1900),
     "huwelijken_iedereen_1800_1900.txt", 1},
    {"marriages without date and place", SearchOutput::Huwelijken, Naar(3), "huwelijken_zonder_datum_plaats.txt", 3},
    {"age at death", SearchOutput::ControleOverlijden, Controle(false), "leeftijd_overlijden.txt", 6},
    {"age at death, deviations", SearchOutput::ControleOverlijden, Controle(true),
     "leeftijd_overlijden_afwijkingen.txt", 3},
    {"age at marriage", SearchOutput::ControleHuwelijk, Controle(false), "leeftijd_huwelijk.txt", 2},
    {"age at marriage, deviations", SearchOutput::ControleHuwelijk, Controle(true),
     "leeftijd_huwelijk_afwijkingen.txt", 1},
};

class SearchReports : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ASSERT_TRUE(ImportFixture("zoeken.ged"));
        ASSERT_FALSE(fs::exists(dir / "invoer" / "boomVerschillen.txt")) << "every line of the tree is read";
    }
    std::string Written(SearchOutput report) const { return ReadBytes(Folder() / std::string(ReportFileName(report))); }
};

}  // namespace

TEST_F(SearchReports, EachReportWritesItsGoldenFileAndCountsItsEntries) {
    for (const ReportCase& c : kCases) {
        progress.clear();
        ASSERT_TRUE(WriteSearchReport(c.report, Output(), c.parameters).ok()) << c.what;
        EXPECT_EQ(Written(c.report), Golden(c.golden, "")) << c.what;
        EXPECT_EQ(progress, std::vector<std::string>{"Gevonden items: " + std::to_string(c.found)}) << c.what;
    }
}

TEST_F(SearchReports, PictureChecksLookInTheFolderOfTheFirstLetter) {
    const fs::path pictures = dir / "Afb";
    for (const char* file : {"D/DamJPVan18900312.jpg", "D/DamJPVan18900312a.jpg", "J/Jansen.jpg", "g/grietje.bmp"})
        WriteBytes(pictures / file, "beeld");
    SearchParameters p;
    p.AfbeeldingPad = pictures.string();
    p.ControleSamenstelling = p.ControleJpg = p.ControleBmp = p.ControleCode = true;
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Afbeeldingen, Output(), p).ok());
    EXPECT_EQ(Written(SearchOutput::Afbeeldingen), Golden("afbeeldingen_alle_controles.txt", pictures.string()));
    EXPECT_EQ(progress.back(), "Gevonden items: 9");

    // The code check alone, with the text after the code (trimmed by the dialog's checks).
    p.ControleSamenstelling = p.ControleJpg = p.ControleBmp = false;
    p.CodeToevoeging = "a";
    p.AfbeeldingPad = pictures.string() + "/";  // a closing separator is not doubled
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Afbeeldingen, Output(), p).ok());
    EXPECT_EQ(Written(SearchOutput::Afbeeldingen),
              "0 @I00001@ aanwezig: " + (pictures / "D" / "DamJPVan18900312a.jpg").string() + "\r\n");

    // No check at all: an empty report.
    p.ControleCode = false;
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Afbeeldingen, Output(), p).ok());
    EXPECT_EQ(Written(SearchOutput::Afbeeldingen), "");
    EXPECT_EQ(progress.back(), "Gevonden items: 0");
}

TEST_F(SearchReports, ARunTwiceReplacesTheReportAndNeverWritesThroughALink) {
    const SearchParameters p = Naar(0, 1800, 1850);
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Geboren, Output(), p).ok());
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Geboren, Output(), p).ok());
    EXPECT_EQ(Written(SearchOutput::Geboren), Golden("geboren_iedereen_1800_1850.txt", ""));

    // A link planted where the report goes is replaced; what it pointed to stays.
    WriteBytes(dir / "elders.txt", "van de gebruiker");
    fs::remove(Folder() / "UitvoerGeboren.txt");
    fs::create_symlink(dir / "elders.txt", Folder() / "UitvoerGeboren.txt");
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Geboren, Output(), p).ok());
    EXPECT_EQ(ReadBytes(dir / "elders.txt"), "van de gebruiker");
    EXPECT_FALSE(fs::is_symlink(Folder() / "UitvoerGeboren.txt"));
    EXPECT_EQ(Written(SearchOutput::Geboren), Golden("geboren_iedereen_1800_1850.txt", ""));
}

TEST_F(SearchReports, AFolderOrFileThatCannotBeMadeIsOneMessageAndNoFoundItems) {
    // Where the folder Zoeken should be stands a file.
    WriteBytes(Folder(), "geen map");
    Result r = WriteSearchReport(SearchOutput::Geboren, Output(), Naar(3));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message, "De directorie " + Folder().string() + " kon niet aangemaakt worden.");
    EXPECT_TRUE(progress.empty());

    // Where the report should be stands a folder.
    fs::remove(Folder());
    fs::create_directories(Folder() / "UitvoerBirtDeat.txt");
    r = WriteSearchReport(SearchOutput::ControleOverlijden, Output(), Controle(true));
    EXPECT_EQ(r.message, "Het bestand " + (Folder() / "UitvoerBirtDeat.txt").string() + " kon niet aangemaakt worden.");
    EXPECT_TRUE(progress.empty());

    // A base folder that is a link leads outside the output folder: nothing is written there.
    fs::remove_all(dir / "uit" / "zoeken");
    fs::create_directories(dir / "elders");
    fs::create_symlink(dir / "elders", dir / "uit" / "zoeken");
    r = WriteSearchReport(SearchOutput::Geboren, Output(), Naar(3));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(fs::is_empty(dir / "elders"));
}

TEST(SearchReportRules, YearInRangeReadsTheLastFourCharacters) {
    SearchParameters p;
    p.BeginJaar = 1800;
    p.EindJaar = 1850;
    const std::pair<const char*, bool> cases[] = {
        {"ca 1850", true}, {"1850 ?", false}, {"", false},          {"1799", false},       {"1800", true},
        {"1851", false},   {" 1820 ", true},  {"voor 1820", true},  {"12-03-1820", true},  {"onbekend", false},
    };
    for (const auto& [date, in] : cases) EXPECT_EQ(YearInRange(date, p), in) << '"' << date << '"';
}

TEST(SearchReportRules, FullDateTakesWholeDatesInEveryFormAndElseTheFirstOfJanuary) {
    struct Case {
        const char* date;
        int day, month, year;  // 0: no date
    };
    const Case cases[] = {
        {"12-03-1890", 12, 3, 1890},
        {"12 DEC 1677", 12, 12, 1677},  // GEDCOM's own form, left as in the file
        {"3 MAR 1900", 3, 3, 1900},     // nine characters
        {"1-5-1890", 1, 5, 1890},       // d-m-yyyy
        {"12 maart 1890", 12, 3, 1890},
        {"12 MAR 40", 12, 3, 40},       // years as written
        {"1890", 1, 1, 1890},
        {"ca 1850", 1, 1, 1850},
        {"MAR 1890", 1, 1, 1890},
        {"ABT 12 MAR 1890", 1, 1, 1890},  // not a whole day
        {"125", 1, 1, 125},
        {"1850 ?", 0, 0, 0},
        {"onbekend", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<CalendarDate> date = FullDate(c.date);
        ASSERT_EQ(date.has_value(), c.year != 0) << c.date;
        if (!date) continue;
        EXPECT_EQ(date->day, c.day) << c.date;
        EXPECT_EQ(date->month, c.month) << c.date;
        EXPECT_EQ(date->year, c.year) << c.date;
    }
}

TEST(SearchReportRules, PictureCodeIsSurnameInitialsPrefixAndBirthDate) {
    recPersoon jan;
    jan.Voornamen = "Jan Pieter";
    jan.Voorvoegsel = "van";
    jan.Achternaam = "Dam";
    const std::pair<const char*, const char*> cases[] = {
        {"12-03-1890", "DamJPVan18900312"}, {"12 MAR 1890", "DamJPVan18900312"}, {"1-5-1890", "DamJPVan18900501"},
        {"1890", "DamJPVan18900000"},       {"ca 1890", "DamJPVan18900000"},     {"", "DamJPVan00000000"},
        {"onbekend", "DamJPVan00000000"},
    };
    for (const auto& [born, code] : cases) {
        jan.Geboorte.Datum = born;
        EXPECT_EQ(PictureCode(jan), code) << '"' << born << '"';
    }
    recPersoon other;
    other.Voornamen = "Zo\xEB Ren\xE9";  // Windows-1252; the blank, apostrophe and hyphen go
    other.Achternaam = "'t Hart-Smit";
    other.Geboorte.Datum = "7 NOV 1677";
    EXPECT_EQ(PictureCode(other), "tHartSmitZR16771107");
}

TEST_F(SearchReports, AChildThatDiedInItsFirstMonthIsNotListedAsDyingBeforeBirth) {
    ASSERT_TRUE(Import("0 HEAD\n0 @I1@ INDI\n1 NAME Karel /Stuart/\n1 BIRT\n2 DATE 7 NOV 1677\n"
                       "1 DEAT\n2 DATE 12 DEC 1677\n0 TRLR\n"));
    ASSERT_TRUE(WriteSearchReport(SearchOutput::ControleOverlijden, Output(), Controle(true)).ok());
    EXPECT_EQ(Written(SearchOutput::ControleOverlijden), "");
    ASSERT_TRUE(WriteSearchReport(SearchOutput::ControleOverlijden, Output(), Controle(false)).ok());
    EXPECT_EQ(Written(SearchOutput::ControleOverlijden), "@I00001@ Karel Stuart bij overlijden 0 jaar\r\n");
}

TEST_F(SearchReports, AReferenceToAFolderOnlyIsMissingOnceByItsOwnText) {
    ASSERT_TRUE(Import("0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Kok/\n1 OBJE\n2 FILE c:\\mijn foto's\\Photos\\\n0 TRLR\n"));
    SearchParameters p;
    p.AfbeeldingPad = (dir / "Afb").string();
    p.ControleJpg = p.ControleBmp = true;
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Afbeeldingen, Output(), p).ok());
    EXPECT_EQ(Written(SearchOutput::Afbeeldingen), "0 @I00001@ niet aanwezig: c:\\mijn foto's\\Photos\\\r\n");
}

TEST_F(SearchReports, AnEndBeforeTheBirthMustBeSoForEveryDayTheDatesMayStandFor) {
    // Katherine Tudor (royal92.ged): born 2 FEB 1503, died "1503"; Henry Brand: born 1941, died 1906;
    // a death in the months before a birth of the same year, both whole dates.
    ASSERT_TRUE(Import("0 HEAD\n"
                       "0 @I1@ INDI\n1 NAME Katherine /Tudor/\n1 BIRT\n2 DATE 2 FEB 1503\n1 DEAT\n2 DATE 1503\n"
                       "0 @I2@ INDI\n1 NAME Henry /Brand/\n1 BIRT\n2 DATE 1941\n1 DEAT\n2 DATE 1906\n"
                       "0 @I3@ INDI\n1 NAME Ann /Tyler/\n1 BIRT\n2 DATE 5 APR 1825\n1 DEAT\n2 DATE JUL 1825\n"
                       "0 @I4@ INDI\n1 NAME Jan /Fout/\n1 BIRT\n2 DATE 5 APR 1825\n1 DEAT\n2 DATE 1 MAR 1825\n"
                       "0 TRLR\n"));
    ASSERT_TRUE(WriteSearchReport(SearchOutput::ControleOverlijden, Output(), Controle(false)).ok());
    EXPECT_EQ(Written(SearchOutput::ControleOverlijden),
              "@I00001@ Katherine Tudor bij overlijden 0 jaar\r\n"
              "@I00002@ Henry Brand bij overlijden -35 jaar\r\n"
              "@I00003@ Ann Tyler bij overlijden 0 jaar\r\n"
              "@I00004@ Jan Fout bij overlijden -0 jaar\r\n");
    ASSERT_TRUE(WriteSearchReport(SearchOutput::ControleOverlijden, Output(), Controle(true)).ok());
    EXPECT_EQ(Written(SearchOutput::ControleOverlijden),
              "@I00002@ Henry Brand bij overlijden -35 jaar\r\n"
              "@I00004@ Jan Fout bij overlijden -0 jaar\r\n");
}

TEST_F(SearchReports, APictureIsARegularFileAlsoBehindALinkButNeverAFolder) {
    ASSERT_TRUE(Import("0 HEAD\n"
                       "0 @I1@ INDI\n1 NAME Kees /Kok/\n1 OBJE\n2 FILE Kees.jpg\n"
                       "0 @I2@ INDI\n1 NAME Lies /Kok/\n1 OBJE\n2 FILE Lies.jpg\n"
                       "0 TRLR\n"));
    const fs::path pictures = dir / "Afb";
    fs::create_directories(pictures / "K" / "Kees.jpg");
    WriteBytes(dir / "elders" / "echt.jpg", "beeld");
    fs::create_directories(pictures / "L");
    fs::create_symlink(dir / "elders" / "echt.jpg", pictures / "L" / "Lies.jpg");
    SearchParameters p;
    p.AfbeeldingPad = pictures.string();
    p.ControleJpg = true;
    ASSERT_TRUE(WriteSearchReport(SearchOutput::Afbeeldingen, Output(), p).ok());
    EXPECT_EQ(Written(SearchOutput::Afbeeldingen),
              "0 @I00001@ niet aanwezig: " + (pictures / "K" / "Kees.jpg").string() + "\r\n");
}
