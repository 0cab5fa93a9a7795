#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "site/site.h"
#include "store/store.h"
#include "tests/site/site_assembly_support.h"
#include "text/result.h"

using namespace brantovel;

namespace fs = std::filesystem;
using site_testing::AssemblyFixture;
using site_testing::BrokenLinks;
using site_testing::Done;
using site_testing::ImportTree;
using testing_support::ReadBytes;
using testing_support::ReadLines;

namespace {

class Site : public site_testing::SiteTest {
protected:
    // Imports a tree and writes its site as the "GezinsBladen" command does
    // (with chm, as the "CHM" command does).
    Result Build(const fs::path& ged, bool chm = false) {
        if (Result imported = ImportTree(ged, out.path() / "invoer"); !imported) return imported;
        return WriteSite(run, chm);
    }
    fs::path Root() const { return out.path() / run.baseName / "GezinsBladen"; }
    bool Contains(const std::vector<std::string>& texts, const std::string& text) const {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The names in a folder, sorted; none when the folder is not there.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Site, WritesFramePagesToolFilesAndARedirectPageInEveryFolder) {
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
    const fs::path root = Root();
    EXPECT_EQ(fs::path(run.Folder("GezinsBladen")), out.path() / "stamboom" / "GezinsBladen");
    // The site lies under its own name, and nothing of the writing is left beside it.
    EXPECT_EQ(Names(out.path() / "stamboom"), std::vector<std::string>{"GezinsBladen"});
    for (const char* file : {"index.htm", "KopIndex.htm", "MenuIndex.htm", "InhoudIndex.htm", "inhoudA.htm",
                             "inhoudZ.htm", "Tool/Script/genealogie.css", "Tool/Script/genealogie.js"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    for (const char* image : {"Achtergrond/Achtergrond.jpg", "Achtergrond/fotoAchtergrond.jpg",
                              "Image/Afbeelding.jpg", "Image/btnAfbeelding.gif"}) {
        const fs::path source = fs::path(run.programFolder) / "Tool" / fs::path(image).filename();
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
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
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
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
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
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
    int checked = 0;
    EXPECT_EQ(BrokenLinks(Root(), &checked), std::vector<std::string>{});
    EXPECT_GT(checked, 100);
    // The surname with a letter outside ASCII lies on disk under its UTF-8 name.
    EXPECT_TRUE(fs::is_directory(Root() / "Paginas" / "\xC3\x98" / "\xC3\x98rsted"));
}

TEST_F(Site, ReportsProgressAndTheHighestFamilyNumber) {
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
    EXPECT_TRUE(Contains(progress, "GezinsBladen : 5"));  // five families in use
    EXPECT_TRUE(Contains(progress, "Inhoudpagina schrijven..."));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "GezinsBladen : 7");
}

TEST_F(Site, ChmCommandAddsTheProjectAndLinksWithoutTarget) {
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"), true)));
    for (const char* file : {"GezinsBladen.hhp", "GezinsBladen.hhk", "GezinsBladen.hhc"})
        EXPECT_TRUE(fs::is_regular_file(out.path() / "stamboom" / "CHMBestanden" / file)) << file;
    EXPECT_EQ(Names(out.path() / "stamboom"), (std::vector<std::string>{"CHMBestanden", "GezinsBladen"}));
    EXPECT_EQ(ReadBytes(Root() / "inhoudB.htm").find("TARGET"), std::string::npos);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "CHM bestanden : 7");
    EXPECT_TRUE(Contains(progress, "CHM bestanden schrijven..."));
}

TEST_F(Site, PicturesOptionMakesThePictureFolder) {
    Opties().AfbeeldingWeergeven = true;
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
    const auto lines = ReadLines(Root() / "Afbeeldingen" / "index.htm");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], "<BODY BACKGROUND=\"../Tool/Achtergrond/Achtergrond.jpg\" ONLOAD=\"indexeendir()\">");
}

TEST_F(Site, SecondRunRefusesAndChangesNothing) {
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
    const auto before = site_testing::Snapshot(out.path() / "stamboom");
    progress.clear();
    const Result again = WriteSite(run, false);
    EXPECT_EQ(again.outcome, Result::Outcome::Refused);
    EXPECT_EQ(again.message, "De directorie " + run.Folder("GezinsBladen").string() +
                                 " bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                                 "voordat er weer een uitvoer kan plaatsvinden.");
    EXPECT_EQ(progress, std::vector<std::string>{});  // refused before anything was begun
    EXPECT_EQ(site_testing::Snapshot(out.path() / "stamboom"), before);
    // The CHM command needs the same site folder: refused too, and no project made.
    const Result chm = WriteSite(run, true);
    EXPECT_EQ(chm.outcome, Result::Outcome::Refused);
    EXPECT_EQ(chm.message, again.message);
    EXPECT_EQ(site_testing::Snapshot(out.path() / "stamboom"), before);
}

TEST_F(Site, ChmRunRefusesWhenTheProjectFolderExists) {
    const fs::path project = out.path() / "stamboom" / "CHMBestanden";
    fs::create_directories(project);
    testing_support::WriteBytes(project / "GezinsBladen.hhp", "earlier");
    const Result result = Build(AssemblyFixture("tree.ged"), true);
    EXPECT_EQ(result.outcome, Result::Outcome::Refused);
    EXPECT_EQ(result.message, "De directorie " + run.Folder("CHMBestanden").string() +
                                  " bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                                  "voordat er weer een uitvoer kan plaatsvinden.");
    EXPECT_EQ(Names(out.path() / "stamboom"), std::vector<std::string>{"CHMBestanden"});
    EXPECT_EQ(Names(project), std::vector<std::string>{"GezinsBladen.hhp"});
    EXPECT_EQ(ReadBytes(project / "GezinsBladen.hhp"), "earlier");
}

TEST_F(Site, TreeWithoutFamiliesWritesNoFramePages) {
    ASSERT_TRUE(Done(ImportTree(AssemblyFixture("zonder_gezinnen.ged"), out.path() / "invoer")));
    const Result result = WriteSite(run, false);
    // Not done, with a message that says why; nothing of the site is left.
    EXPECT_EQ(result.outcome, Result::Outcome::Failed);
    EXPECT_EQ(result.message, "Er is geen gezinsblad geschreven: geen gezin heeft een man met een achternaam.");
    EXPECT_TRUE(Contains(progress, "GezinsBladen : 0"));
    EXPECT_FALSE(Contains(progress, "Inhoudpagina schrijven..."));
    EXPECT_FALSE(fs::exists(Root()));
    EXPECT_FALSE(fs::exists(Root() / "index.htm"));
    EXPECT_FALSE(fs::exists(Root() / "Tool"));
    EXPECT_EQ(Names(out.path() / "stamboom"), std::vector<std::string>{});
}

TEST_F(Site, FailureStopsAtTheFirstFileAndLeavesNoSite) {
    // A fixed image that is a folder cannot be copied: the first file that fails.
    testing_support::TempDir program;
    fs::create_directories(program / "Tool" / "Achtergrond.jpg");
    testing_support::WriteBytes(program / "Tool" / "Afbeelding.jpg", "banner");
    run.programFolder = program.str();
    const Result result = Build(AssemblyFixture("tree.ged"));
    EXPECT_EQ(result.outcome, Result::Outcome::Failed);
    EXPECT_EQ(result.message, "Het bestand " + program.str() + "/Tool/Achtergrond.jpg is niet aanwezig.");
    // The family pages were written, the frame was not begun past the failure.
    EXPECT_EQ(progress, std::vector<std::string>{"GezinsBladen : 5"});
    EXPECT_FALSE(fs::exists(Root()));
    EXPECT_EQ(Names(out.path() / "stamboom"), std::vector<std::string>{});
    // Nothing stands in the way of the next run.
    fs::remove_all(program / "Tool" / "Achtergrond.jpg");
    progress.clear();
    ASSERT_TRUE(Done(WriteSite(run, false)));
    EXPECT_EQ(ReadBytes(Root() / "Tool" / "Image" / "Afbeelding.jpg"), "banner");
}

TEST_F(Site, WithoutToolFolderTheSiteHasNoImagesAndNoMessage) {
    testing_support::TempDir program;
    run.programFolder = program.str();
    ASSERT_TRUE(Done(Build(AssemblyFixture("tree.ged"))));
    EXPECT_TRUE(fs::exists(Root() / "Tool" / "Image" / "index.htm"));
    EXPECT_FALSE(fs::exists(Root() / "Tool" / "Image" / "Afbeelding.jpg"));
    EXPECT_FALSE(fs::exists(Root() / "Tool" / "Achtergrond" / "Achtergrond.jpg"));
}

// Every text of the written outputs that contains one of the texts, as
// "file: text"; file names count as text too.
std::vector<std::string> Mentions(const fs::path& folder, const std::vector<std::string>& texts) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        const std::string text = name + "\n" + (entry.is_regular_file() ? ReadBytes(entry.path()) : std::string());
        for (const std::string& t : texts)
            if (text.find(t) != std::string::npos) found.push_back(name + ": " + t);
    }
    return found;
}

// A tree with living persons (one a wife, one a husband and a married
// child), a NOINDI husband and a husband whose birth is not public: with the
// options off no file of the site or the CHM project, and no file name,
// holds their given names, initials or hidden dates; with the options on
// every one of them is there.
TEST_F(Site, WithheldPersonsAreNamedOnlyByTheirSurname) {
    const std::vector<std::string> hidden = {"Lotte", "Lodewijk", "Sander", "Berg, L.", "Mol, S.", "BergL",
                                             "MolS",  "1950",     "1948",   "1923",     "1912"};
    ASSERT_TRUE(Done(Build(AssemblyFixture("prive.ged"), true)));
    const fs::path outputs = out.path() / "stamboom";  // the site and the CHM project
    EXPECT_EQ(Mentions(outputs, hidden), std::vector<std::string>{});
    // Surname and prefix stay, with the text that stands in for the rest.
    const std::string contents = ReadBytes(Root() / "inhoudB.htm");
    EXPECT_NE(contents.find("Paginas/B/Berg/BergVanDer2.htm\">-- Deze persoon is nog in leven -- van der</A>"),
              std::string::npos) << contents;
    const std::string index = ReadBytes(out.path() / "stamboom" / "CHMBestanden" / "GezinsBladen.hhk");
    EXPECT_NE(index.find("VALUE=\"-- Deze persoon wenst niet opgenomen te worden --\""), std::string::npos) << index;
    EXPECT_NE(ReadBytes(Root() / "Paginas" / "B" / "Berg" / "BergVanDer2.htm").find("<TITLE>BergVanDer2</TITLE>"),
              std::string::npos);
    // The parents' sheet names the living son, but not his marriage or his wife.
    const std::string parents = ReadBytes(Root() / "Paginas" / "B" / "Berg" / "BergWVanDer090919205.htm");
    EXPECT_NE(parents.find("-- Deze persoon is nog in leven --"), std::string::npos) << parents;
    for (const char* text : {"Ria", "1972", "gehuwd"}) EXPECT_EQ(parents.find(text), std::string::npos) << text;

    // With the options on the same search finds every one of them.
    fs::remove_all(out.path() / "stamboom");
    Opties().hdLiving = Opties().hdNoIndi = Opties().hdNoPubl = true;
    ASSERT_TRUE(Done(WriteSite(run, true)));
    const auto shown = Mentions(outputs, hidden);
    for (const std::string& text : hidden)
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& m) {
            return m.size() >= text.size() && m.compare(m.size() - text.size(), text.size(), text) == 0;
        })) << text;
}

// The example tree's LIVING and NOINDI children and its not-public birth.
TEST_F(Site, TheExampleTreeShowsNothingOfItsWithheldPersons) {
    ASSERT_TRUE(Done(Build(testing_support::ExampleTree(), true)));
    EXPECT_EQ(Mentions(out.path() / "stamboom", {"Sophie", "14 JUL 1921", "14-07-1921", "2 MAR 1923", "02-03-1923",
                                                 "7 AUG 1925", "07-08-1925", "4 NOV 1912", "04-11-1912", "Jansen, J."}),
              std::vector<std::string>{});
}

// The public sample trees, each as a whole site: every link must resolve,
// and every link of the contents pages has a text to click.
TEST_F(Site, SharedTreesGiveSitesWhoseLinksAllResolve) {
    const auto trees = testing_support::SharedTrees();
    if (trees.empty()) GTEST_SKIP() << "the shared GEDCOM trees (../shared/gedcom) are not here";
    for (const fs::path& ged : trees) {
        const std::string name = ged.filename().string();
        SetUp();
        run.baseName = ged.stem().string();
        ASSERT_TRUE(Done(Build(ged))) << name;
        EXPECT_EQ(BrokenLinks(Root()), std::vector<std::string>{}) << name;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            for (const std::string& line : ReadLines(Root() / (std::string("inhoud") + letter + ".htm")))
                EXPECT_EQ(line.find("\"></A>"), std::string::npos) << name << " " << letter << ": " << line;
    }
}

}  // namespace
