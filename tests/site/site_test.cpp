#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/user_interface.h"
#include "site/site.h"
#include "store/store.h"
#include "tests/site/site_assembly_support.h"

namespace fs = std::filesystem;
using site_testing::AssemblyFixture;
using site_testing::BrokenLinks;
using site_testing::ImportTree;
using testing_support::ReadBytes;
using testing_support::ReadLines;

namespace {

class Site : public site_testing::SiteTest {
protected:
    // Imports a tree and writes its site as the "GezinsBladen" command does.
    bool Build(const fs::path& ged) {
        if (!ImportTree(ged, out.path() / "invoer")) return false;
        return WriteFamilyPages() && WriteSiteFrame();
    }
    fs::path Root() const { return fs::path(SiteRoot()); }
    bool Contains(const std::vector<std::string>& texts, const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(Site, WritesFramePagesToolFilesAndARedirectPageInEveryFolder) {
    ScopedRecorder ui;
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    const fs::path root = Root();
    EXPECT_EQ(root, out.path() / "stamboom" / "GezinsBladen");
    for (const char* file : {"index.htm", "KopIndex.htm", "MenuIndex.htm", "InhoudIndex.htm", "inhoudA.htm",
                             "inhoudZ.htm", "Tool/Script/genealogie.css", "Tool/Script/genealogie.js"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    for (const char* image : {"Achtergrond/Achtergrond.jpg", "Achtergrond/fotoAchtergrond.jpg",
                              "Image/Afbeelding.jpg", "Image/btnAfbeelding.gif"}) {
        const fs::path source = fs::path(::Run().ProgrammaMap) / "Tool" / fs::path(image).filename();
        ASSERT_TRUE(fs::exists(source)) << "the build puts the Tool folder beside the test program";
        EXPECT_EQ(ReadBytes(root / "Tool" / image), ReadBytes(source)) << image;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) {
            EXPECT_TRUE(fs::exists(entry.path() / "index.htm")) << entry.path();
        }
    }
    EXPECT_FALSE(fs::exists(root / "Afbeeldingen"));
    EXPECT_FALSE(fs::exists(out.path() / "stamboom" / "CHMBestanden"));
}

TEST_F(Site, RedirectPagesPointAsManyFoldersUpAsTheyLie) {
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    const fs::path root = Root();
    struct Case { fs::path folder; std::string up, function; };
    const Case cases[] = {
        {root / "Tool", "../", "indexeendir()"},
        {root / "Paginas", "../", "indexeendir()"},
        {root / "Tool" / "Script", "../../", "indextweedir()"},
        {root / "Paginas" / "B", "../../", "indextweedir()"},
        {root / "Paginas" / "B" / "Berg", "../../../", "indexdriedir()"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadLines(c.folder / "index.htm"),
                  (std::vector<std::string>{
                      "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 4.0//EN\">", "<HTML>", "<HEAD>",
                      "<SCRIPT TYPE=\"text/javascript\" LANGUAGE=\"javascript\" SRC=\"" + c.up +
                          "Tool/Script/genealogie.js\"></SCRIPT>",
                      "</HEAD>",
                      "<BODY BACKGROUND=\"" + c.up + "Tool/Achtergrond/Achtergrond.jpg\" ONLOAD=\"" + c.function + "\">",
                      "</BODY>", "</HTML>"}))
            << c.folder;
    }
}

TEST_F(Site, ContentsListHusbandsAndWivesOfEverySheetOnce) {
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    const std::string b = ReadBytes(Root() / "inhoudB.htm");
    // Hendrik heads two sheets, his son Jan one; Anna's surname keeps its
    // characters exactly, escaped once.
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), std::count(b.begin(), b.end(), '\r'));
    const auto lines = ReadLines(Root() / "inhoudB.htm");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l == "         <B>Berg</B><BR>"; }), 1);
    // Three under Berg, and Anna under her own surname links to her husband Jan's sheet.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("HREF=\"Paginas/B/Berg/") != std::string::npos; }), 4);
    EXPECT_NE(b.find("         <B>Bos &amp; &lt;zn&gt;</B><BR>"), std::string::npos);
    EXPECT_EQ(b.find("&amp;lt;"), std::string::npos);
    EXPECT_EQ(b.find("<zn>"), std::string::npos);
    EXPECT_NE(ReadBytes(Root() / "inhoudV.htm").find("<B>Vries</B>"), std::string::npos);
    EXPECT_NE(ReadBytes(Root() / "inhoudA.htm").find("<B>Akker</B>"), std::string::npos);
    // 't is a prefix: Johanna is listed under H; Piet Ørsted begins with no letter A to Z.
    EXPECT_NE(ReadBytes(Root() / "inhoudH.htm").find("<B>Hooft</B>"), std::string::npos);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        EXPECT_EQ(ReadBytes(Root() / (std::string("inhoud") + letter + ".htm")).find("rsted</B>"), std::string::npos);
    EXPECT_NE(ReadBytes(Root() / "inhoudS.htm").find("Voor deze pagina zijn geen gegevens aanwezig."),
              std::string::npos);  // Grietje Smit's family has no husband and so no sheet
}

TEST_F(Site, EveryReferenceNamesAnExistingFileWithItsExactCase) {
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    int checked = 0;
    EXPECT_EQ(BrokenLinks(Root(), &checked), std::vector<std::string>{});
    EXPECT_GT(checked, 100);
    // The surname with a letter outside ASCII lies on disk under its UTF-8 name.
    EXPECT_TRUE(fs::is_directory(Root() / "Paginas" / "\xC3\x98" / "\xC3\x98rsted"));
}

TEST_F(Site, ReportsProgressAndTheHighestFamilyNumber) {
    ScopedRecorder ui;
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    EXPECT_TRUE(Contains(ui.statusMessages, "GezinsBladen : 5"));  // five families in use
    EXPECT_TRUE(Contains(ui.statusMessages, "Inhoudpagina schrijven..."));
    EXPECT_EQ(ui.panel(0), "GezinsBladen : 7");
}

TEST_F(Site, ChmCommandAddsTheProjectAndLinksWithoutTarget) {
    ScopedRecorder ui;
    ::Run().ChmModus = true;
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    for (const char* file : {"GezinsBladen.hhp", "GezinsBladen.hhk", "GezinsBladen.hhc"})
        EXPECT_TRUE(fs::is_regular_file(out.path() / "stamboom" / "CHMBestanden" / file)) << file;
    EXPECT_EQ(ReadBytes(Root() / "inhoudB.htm").find("TARGET"), std::string::npos);
    EXPECT_EQ(ui.panel(0), "CHM bestanden : 7");
    EXPECT_TRUE(Contains(ui.statusMessages, "CHM bestanden schrijven..."));
}

TEST_F(Site, PicturesOptionMakesThePictureFolder) {
    Opties().AfbeeldingWeergeven = true;
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    const auto lines = ReadLines(Root() / "Afbeeldingen" / "index.htm");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], "<BODY BACKGROUND=\"../Tool/Achtergrond/Achtergrond.jpg\" ONLOAD=\"indexeendir()\">");
}

TEST_F(Site, SecondRunRefusesAndChangesNothing) {
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    const auto before = site_testing::Snapshot(out.path() / "stamboom");
    ScopedRecorder ui;
    EXPECT_FALSE(WriteFamilyPages());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "De directorie " + SiteRoot() +
                                  " bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                                  "voordat er weer een uitvoer kan plaatsvinden.");
    EXPECT_EQ(ui.panel(0), "berichten");
    EXPECT_EQ(ui.panel(1), "dd:uu:mm");
    EXPECT_EQ(site_testing::Snapshot(out.path() / "stamboom"), before);
}

TEST_F(Site, TreeWithoutFamiliesWritesNoFramePages) {
    ScopedRecorder ui;
    ASSERT_TRUE(ImportTree(AssemblyFixture("zonder_gezinnen.ged"), out.path() / "invoer"));
    EXPECT_FALSE(WriteFamilyPages());
    EXPECT_EQ(ui.panel(0), "GezinsBladen : 0");
    EXPECT_FALSE(fs::exists(Root() / "index.htm"));
    EXPECT_FALSE(fs::exists(Root() / "Tool"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Site, WithoutToolFolderTheSiteHasNoImagesAndNoMessage) {
    testing_support::TempDir program;
    ::Run().ProgrammaMap = program.str();
    ScopedRecorder ui;
    ASSERT_TRUE(Build(AssemblyFixture("tree.ged")));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(fs::exists(Root() / "Tool" / "Image" / "index.htm"));
    EXPECT_FALSE(fs::exists(Root() / "Tool" / "Image" / "Afbeelding.jpg"));
    EXPECT_FALSE(fs::exists(Root() / "Tool" / "Achtergrond" / "Achtergrond.jpg"));
}

// The public sample trees, each as a whole site: every link must resolve.
TEST_F(Site, SharedTreesGiveSitesWhoseLinksAllResolve) {
    bool any = false;
    for (const char* name : {"bourbon.ged", "kennedy.ged", "royal92.ged"}) {
        const fs::path ged = testing_support::SharedTree(name);
        if (ged.empty()) continue;
        any = true;
        SetUp();
        ::Run().BasisNaam = fs::path(name).stem().string();
        ASSERT_TRUE(Build(ged)) << name;
        EXPECT_EQ(BrokenLinks(Root()), std::vector<std::string>{}) << name;
    }
    if (!any) GTEST_SKIP() << "the shared GEDCOM trees (../shared/gedcom) are not here";
}

}  // namespace
