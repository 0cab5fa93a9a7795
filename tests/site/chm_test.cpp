/*
 * Checks WriteChmProject, which writes three HTML Help project files (.hhp project, .hhk index,
 * .hhc contents) into a CHMBestanden folder beside the site. The fixture makes that folder and
 * writes small picture pages and pictures under Afbeeldingen, so the file list can include them
 * when pictures are on. The tests compare the files with golden files, check the [FILES] list
 * without pictures, an empty entry list, and a file already in place. The failure test shows the
 * order of writing: the .hhp comes first, then the .hhk, and a failure there leaves no .hhc.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "site/chm.h"
#include "site/site.h"
#include "tests/site/site_assembly_support.h"

using namespace brantovel;

namespace fs = std::filesystem;
using site_testing::ExpectGolden;
using testing_support::ReadBytes;
using testing_support::ReadLines;
using testing_support::WriteBytes;

namespace {

// Sorted as the site sorts them: a husband with two sheets, a couple whose
// sheet gives two entries, surnames that differ only in case, escaped names,
// and a person known by no more than a surname (an index item needs a name).
std::vector<ContentsEntry> FixtureEntries() {
    // Six entries point to only four distinct sheets, because the unknown wife and Jansen share
    // pages with the Berg entries; the [FILES] list below names each sheet once.
    return {
        {"Berg, H. van der 1820", "Paginas/B/Berg/BergHVanDer18201.htm", "m"},
        {"Berg, H. van der 1820", "Paginas/B/Berg/BergHVanDer18202.htm", "m"},
        {"berg, M.", "Paginas/B/Berg/BergJ3.htm", "v"},
        {"Bos &amp; Zn, P.", "Paginas/B/Bos&Zn/Bos&ZnP5.htm", "m"},
        {"Jansen, J.", "Paginas/B/Berg/BergJ3.htm", "m"},
        {"onbekend, ", "Paginas/B/Berg/BergHVanDer18202.htm", "v"},
    };
}

// The project goes into its folder beside the site, as the CHM command makes it.
class Chm : public site_testing::SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        // The project path is kept as a string; the tests wrap it in fs::path wherever they join
        // file names to it.
        project = run.Folder("CHMBestanden");
        fs::create_directories(project);
        // Two picture pages with their pictures, and the redirect pages that are no pictures.
        const fs::path pictures = fs::path(site.root) / "Afbeeldingen";
        // Each file holds just "x": the project refers to files by name, so their content never
        // matters here.
        for (const char* file : {"index.htm", "H/index.htm", "H/Hendrik.htm", "H/Hendrik.jpg", "J/index.htm",
                                 "J/Jan&Piet.htm", "J/Jan&Piet.jpg"})
            WriteBytes(pictures / file, "x");
    }
    // The third argument true builds the site as the CHM output does, the same form the contents
    // tests use for their CHM root.
    const SiteRun site{run, run.Folder("GezinsBladen"), true};
    std::string project;
};

TEST_F(Chm, ProjectFilesMatchGoldenFiles) {
    Opties().AfbeeldingWeergeven = true;
    ASSERT_NO_THROW(WriteChmProject(site, project, FixtureEntries()));
    ExpectGolden(fs::path(project) / "GezinsBladen.hhp", "GezinsBladen.hhp");
    ExpectGolden(fs::path(project) / "GezinsBladen.hhk", "GezinsBladen.hhk");
    ExpectGolden(fs::path(project) / "GezinsBladen.hhc", "GezinsBladen.hhc");
    // No other file, temporary or not, is left in the project folder beside the three.
    EXPECT_EQ(std::distance(fs::directory_iterator(project), fs::directory_iterator()), 3);
    EXPECT_EQ(progress, std::vector<std::string>{"CHM bestanden schrijven..."});
}

TEST_F(Chm, WithoutPicturesOnlyTheSheetsAreListed) {
    ASSERT_NO_THROW(WriteChmProject(site, project, FixtureEntries()));
    const auto lines = ReadLines(fs::path(project) / "GezinsBladen.hhp");
    const auto files = std::find(lines.begin(), lines.end(), "[FILES]");
    ASSERT_NE(files, lines.end());
    // The list runs from the line after the header up to the first empty line, which ends the
    // section.
    const std::vector<std::string> listed(files + 1, std::find(files, lines.end(), ""));
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "GezinsBladen\\Paginas\\B\\Berg\\BergHVanDer18201.htm",
                          "GezinsBladen\\Paginas\\B\\Berg\\BergHVanDer18202.htm",
                          "GezinsBladen\\Paginas\\B\\Berg\\BergJ3.htm",
                          "GezinsBladen\\Paginas\\B\\Bos&Zn\\Bos&ZnP5.htm",
                      }));
}

TEST_F(Chm, EmptyEntryListStillGivesACompleteProject) {
    ASSERT_NO_THROW(WriteChmProject(site, project, {}));
    const std::string hhp = ReadBytes(fs::path(project) / "GezinsBladen.hhp");
    // Lines end in CRLF, and an empty [FILES] section is still followed by its blank line and the
    // next section header.
    EXPECT_NE(hhp.find("[FILES]\r\n\r\n[INFOTYPES]\r\n"), std::string::npos);
    const std::string hhk = ReadBytes(fs::path(project) / "GezinsBladen.hhk");
    EXPECT_NE(hhk.find("</OBJECT>\r\n<UL>\r\n</UL>\r\n"), std::string::npos);
    // The same golden .hhc fits six entries and none, so the contents file does not depend on the
    // entries.
    ExpectGolden(fs::path(project) / "GezinsBladen.hhc", "GezinsBladen.hhc");
}

TEST_F(Chm, FileInTheWayStopsTheProjectAndStaysAsItWas) {
    WriteBytes(fs::path(project) / "GezinsBladen.hhk", "earlier");
    EXPECT_EQ(site_testing::FailureOf([&] { WriteChmProject(site, project, FixtureEntries()); }),
              "Verwerking afgebroken omdat het bestand \n" + project +
                  "/GezinsBladen.hhk\nniet aangemaakt kon worden (bestaat al).");
    // The file in the way is not overwritten, the .hhp written before it stays, and the .hhc is
    // never started.
    EXPECT_EQ(ReadBytes(fs::path(project) / "GezinsBladen.hhk"), "earlier");
    EXPECT_TRUE(fs::is_regular_file(fs::path(project) / "GezinsBladen.hhp"));
    EXPECT_FALSE(fs::exists(fs::path(project) / "GezinsBladen.hhc"));
}

}  // namespace
