/*
 * Checks the site's contents pages. The frame set, banner, menu and intro pages are compared with
 * golden files; WriteContentsPages writes one inhoud<letter>.htm for each letter A to Z, listing
 * surname blocks in four table columns. The tests count blocks per column from the written lines,
 * check that entries starting with an apostrophe, a digit, a non-ASCII letter, a quote or the
 * surname onbekend are listed nowhere, that the CHM form differs only by dropping TARGET
 * attributes, that a very long letter page is written whole, and that a page that cannot be made
 * stops the letters after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "site/contents.h"
#include "site/site.h"
#include "store/store.h"
#include "tests/site/site_assembly_support.h"

using namespace brantovel;

namespace fs = std::filesystem;
using site_testing::ExpectGolden;
using testing_support::ReadBytes;
using testing_support::ReadLines;

namespace {

// The exact line that opens one column cell; BlocksPerColumn starts a new count at each such line.
constexpr char kTdOpen[] = "      <TD CLASS=\"inhoud\" WIDTH=\"222\" VALIGN=\"top\">";

// The third field defaults to "m"; a few fixture entries pass "v" instead.
ContentsEntry Entry(const std::string& content, const std::string& page, const std::string& key = "m") {
    return {content, page, key};
}

// Five surname blocks under B (one with two sheets of one husband, one with
// a person known by surname only, one whose names and file name need
// escaping), ten under V, and entries that no
// contents page lists. Sorted as the site sorts them.
std::vector<ContentsEntry> FixtureEntries() {
    // Listed nowhere are the 't Hooft, 1789, non-ASCII and onbekend entries. For the block counts:
    // B holds Bakker, Berg (three entries), Bos, Brouwer and Bruin; V holds ten surnames, Vries
    // with two entries.
    return {
        Entry("'t Hooft, J., 21-01-1830", "Paginas/T/tHooft/tHooftJ2.htm", "v"),
        Entry("1789, X.", "Paginas/O/Onbekend/X3.htm"),
        Entry("Bakker, A.", "Paginas/B/Bakker/BakkerA4.htm"),
        Entry("Berg, H. van der 1820", "Paginas/B/Berg/BergHVanDer18201.htm"),
        Entry("Berg, H. van der 1820", "Paginas/B/Berg/BergHVanDer18202.htm"),
        Entry("Berg, J.P. van der 12-03-1850", "Paginas/B/Berg/BergJPVanDer120318503.htm"),
        Entry("Bos &amp; Zn, P.", "Paginas/B/Bos&Zn/Bos&ZnP5.htm"),
        Entry("Brouwer, ", "Paginas/B/Brouwer/Brouwer9.htm"),  // a surname only: "onbekend" to click
        Entry("Brouwer, G.", "Paginas/B/Brouwer/BrouwerG6.htm", "v"),
        Entry("Bruin, K. &lt;de&gt;", "Paginas/B/Bruin/Bruin#1%7.htm"),
        Entry("\xC9mile, L.", "Paginas/E/\xC9mile/EmileL21.htm"),
        Entry("onbekend, ", "Paginas/O/Onbekend/Onbekend8.htm", "v"),
        Entry("Vaal, A.", "Paginas/V/Vaal/VaalA10.htm"),
        Entry("Veen, B.", "Paginas/V/Veen/VeenB11.htm"),
        Entry("Vermeer, C.", "Paginas/V/Vermeer/VermeerC12.htm"),
        Entry("Visser, D.", "Paginas/V/Visser/VisserD13.htm"),
        Entry("Vliet, E.", "Paginas/V/Vliet/VlietE14.htm"),
        Entry("Vonk, F.", "Paginas/V/Vonk/VonkF15.htm"),
        Entry("Vos, G.", "Paginas/V/Vos/VosG16.htm"),
        Entry("Vries, H. de", "Paginas/V/Vries/VriesHDe17.htm"),
        Entry("Vries, I. de", "Paginas/V/Vries/VriesIDe18.htm", "v"),
        Entry("Vugt, J.", "Paginas/V/Vugt/VugtJ19.htm"),
        Entry("Vuyk, K.", "Paginas/V/Vuyk/VuykK20.htm"),
    };
}

class Contents : public site_testing::SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        fs::create_directories(root);
    }
    // The folder again as it was before any page was written.
    void EmptyRoot() const {
        // A page already in place stops the writing, as the failure test shows, so a test that
        // writes the pages again first clears the folder.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    fs::path Page(char letter) const { return fs::path(root) / (std::string("inhoud") + letter + ".htm"); }

    // Surname blocks per column of a written contents page.
    std::vector<int> BlocksPerColumn(char letter) const {
        std::vector<int> columns;
        // A header line of nine spaces and <B> counts one block in the current cell; headers
        // before the first cell are not counted.
        for (const std::string& line : ReadLines(Page(letter))) {
            if (line == kTdOpen) columns.push_back(0);
            else if (line.rfind("         <B>", 0) == 0 && !columns.empty()) ++columns.back();
        }
        return columns;
    }

    // The contents pages go straight into the run's GezinsBladen folder, which SetUp creates.
    const std::string root = run.Folder("GezinsBladen");
    // false gives the framed site, whose links carry TARGET attributes.
    const SiteRun site{run, root, false};
};

TEST_F(Contents, FramePagesMatchGoldenFiles) {
    ASSERT_NO_THROW(WriteFrameSet(site, root, "index.htm"));
    ASSERT_NO_THROW(WriteBannerPage(root, "KopIndex.htm"));
    ASSERT_NO_THROW(WriteMenuPage(site, root, "MenuIndex.htm", "GezinsBladen"));
    ASSERT_NO_THROW(WriteIntroPage(root, "InhoudIndex.htm"));
    ExpectGolden(fs::path(root) / "index.htm", "index.htm");
    ExpectGolden(fs::path(root) / "KopIndex.htm", "KopIndex.htm");
    ExpectGolden(fs::path(root) / "MenuIndex.htm", "MenuIndex.htm");
    ExpectGolden(fs::path(root) / "InhoudIndex.htm", "InhoudIndex.htm");
}

TEST_F(Contents, FramePagesTakeTheLayoutNumbersAsTheyStand) {
    // Layout settings are copied into the HTML as text without any check, so even "abc" reaches
    // the HEIGHT attribute.
    Opties().inCols = "30%";
    Opties().miWidth = "55";
    Opties().miHeight = "abc";
    ASSERT_NO_THROW(WriteFrameSet(site, root, "index.htm"));
    ASSERT_NO_THROW(WriteMenuPage(site, root, "MenuIndex.htm", "GezinsBladen"));
    const std::string frames = ReadBytes(fs::path(root) / "index.htm");
    EXPECT_NE(frames.find("      <FRAMESET COLS=\"30%,*\">\r\n"), std::string::npos);
    const std::string menu = ReadBytes(fs::path(root) / "MenuIndex.htm");
    EXPECT_NE(menu.find("      <TD WIDTH=\"55\" HEIGHT=\"abc\" ALIGN=\"center\">\r\n"), std::string::npos);
}

TEST_F(Contents, PagesWithSurnameBlocksMatchGoldenFiles) {
    ASSERT_NO_THROW(WriteContentsPages(site, FixtureEntries()));
    ExpectGolden(Page('B'), "inhoudB.htm");  // five blocks: 2, 1, 1, 1
    ExpectGolden(Page('V'), "inhoudV.htm");  // ten blocks: 3, 3, 2, 2
    ExpectGolden(Page('A'), "inhoudA.htm");  // a letter without entries
    // Blocks fill the columns in order: the five B blocks give 2, 1, 1, 1 and the ten V blocks
    // give 3, 3, 2, 2.
    EXPECT_EQ(BlocksPerColumn('B'), (std::vector<int>{2, 1, 1, 1}));
    EXPECT_EQ(BlocksPerColumn('V'), (std::vector<int>{3, 3, 2, 2}));
}

TEST_F(Contents, AllTwentySixLettersAreWrittenAndUnlistedEntriesStayOff) {
    ASSERT_NO_THROW(WriteContentsPages(site, FixtureEntries()));
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string page = ReadBytes(Page(letter));
        ASSERT_FALSE(page.empty()) << letter;
        // Only B and V have listed entries; every other letter carries the placeholder sentence
        // instead.
        const bool filled = letter == 'B' || letter == 'V';
        EXPECT_EQ(page.find("Voor deze pagina zijn geen gegevens aanwezig.") == std::string::npos, filled) << letter;
        // These fragments of the unlisted names and their paths appear on no page, so neither
        // their text nor their links are written.
        for (const char* hidden : {"Hooft", "Onbekend", "1789", "mile"}) EXPECT_EQ(page.find(hidden), std::string::npos);
    }
}

TEST_F(Contents, EntriesWithoutAnyUsableOneStillGiveEveryLetterPage) {
    // Neither entry is listed: one has the surname onbekend, the other starts with a quote.
    const std::vector<ContentsEntry> unusable = {Entry("onbekend, J.", "Paginas/O/Onbekend/Onbekend1.htm"),
                                                 Entry("\"Jan\", P.", "Paginas/O/Onbekend/P2.htm")};
    for (const auto& entries : {unusable, std::vector<ContentsEntry>{}}) {
        EmptyRoot();
        ASSERT_NO_THROW(WriteContentsPages(site, entries));
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            ASSERT_TRUE(fs::exists(Page(letter))) << letter;
            // Even with nothing to list, each letter page has four empty cells.
            EXPECT_EQ(BlocksPerColumn(letter), (std::vector<int>{0, 0, 0, 0}));
        }
    }
}

TEST_F(Contents, ColumnsFillAsTheBlockCountDivides) {
    // A column limit of 0 never closes its column, so few blocks give fewer cells.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {1, {1, 0}}, {2, {1, 1, 0}}, {3, {1, 1, 1, 0}}, {4, {1, 1, 1, 1}},
        {7, {2, 2, 2, 1}}, {13, {4, 3, 3, 3}},
    };
    // The expected counts fit each column taking the rounded-up share of the blocks still left: 13
    // gives 4, then 9 over three gives 3, 3, 3; 7 gives 2, then 2, 2 and 1.
    for (const auto& [n, expected] : cases) {
        std::vector<ContentsEntry> entries;
        for (int i = 0; i < n; ++i) {
            // Ka, Kb and so on: a distinct surname per entry, so n entries make n blocks, all
            // under K.
            const std::string surname = "K" + std::string(1, static_cast<char>('a' + i));
            entries.push_back(Entry(surname + ", A.", "Paginas/K/" + surname + "/" + surname + "A1.htm"));
        }
        EmptyRoot();
        ASSERT_NO_THROW(WriteContentsPages(site, entries));
        EXPECT_EQ(BlocksPerColumn('K'), expected) << n << " blocks";
        const auto lines = ReadLines(Page('K'));
        // One closing tag per cell, so every opened cell is closed.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "      </TD>"), static_cast<long>(expected.size())) << n;
    }
}

TEST_F(Contents, ChmPagesLinkWithoutTarget) {
    const auto entries = FixtureEntries();
    ASSERT_NO_THROW(WriteContentsPages(site, entries));
    const std::string framed = ReadBytes(Page('B'));
    // The same entries written as the CHM output writes them, into a root of their own.
    const std::string chmRoot = root + "Chm";
    fs::create_directories(chmRoot);
    const SiteRun chmSite{run, chmRoot, true};
    ASSERT_NO_THROW(WriteContentsPages(chmSite, entries));
    const std::string chm = ReadBytes(fs::path(chmRoot) / "inhoudB.htm");
    EXPECT_NE(framed.find(" TARGET=\"inhoudindex\""), std::string::npos);
    std::string expected = framed;
    // Strips every TARGET attribute; the CHM page must equal what remains, byte for byte.
    for (std::size_t at; (at = expected.find(" TARGET=\"inhoudindex\"")) != std::string::npos;)
        expected.erase(at, std::string(" TARGET=\"inhoudindex\"").size());
    EXPECT_EQ(chm, expected);
}

TEST_F(Contents, LetterWithMoreLinesThanEverBeforeGetsOneCompletePage) {
    std::vector<ContentsEntry> entries;
    // Fourteen thousand surnames, each its own block with one link line.
    for (int i = 0; i < 14000; ++i) {
        const std::string surname = "M" + std::to_string(100000 + i);
        entries.push_back(Entry(surname + ", A.", "Paginas/M/" + surname + "/" + surname + "A.htm"));
    }
    // Sorted by content, the order in which the site passes its entries.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.content < b.content; });
    ASSERT_NO_THROW(WriteContentsPages(site, entries));
    const auto lines = ReadLines(Page('M'));
    EXPECT_GT(lines.size(), 25000u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("         <A ", 0) == 0; }),
              14000);
    // The last surname and the closing HTML line show that the page ends complete.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "         <B>M113999</B><BR>"), lines.end());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "</HTML>");
}

TEST_F(Contents, PageThatCannotBeMadeIsReportedAndStopsTheLetters) {
    fs::create_directories(Page('B'));  // a folder where the page should go
    EXPECT_EQ(site_testing::FailureOf([&] { WriteContentsPages(site, FixtureEntries()); }),
              "Fout in bestand :\n\nPaginas/B/Bruin/Bruin#1%7.htm\n(bestaat al)");
    EXPECT_TRUE(fs::is_directory(Page('B')));
    // A, written before B, stays; C is never written, so the first failure ends the loop over the
    // letters.
    EXPECT_TRUE(fs::exists(Page('A')));
    EXPECT_FALSE(fs::exists(Page('C')));
}

}  // namespace
