/*
 * Tests the writing of family sheets into a site folder and the name, heading and escaping
 * functions those sheets are built from. Each test fills the store with AddPerson and AddFamily,
 * sets options through Opties(), then calls WriteFamilyPage or WriteFamilyPages on the fixture's
 * site and reads the files back from below Paginas and Afbeeldingen. The store and the options are
 * state shared by every call, so the table-driven tests reset them between cases. Whether a link
 * is written depends on whether the linked family gets a page, so PageOwner and the link checks
 * come after the writes. Other tests call PersonSortName, PersonPageName, PersonHeading,
 * ChildEntry and the Html escaping functions directly.
 */
#include "site/family_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "site/html.h"
#include "store/store.h"
#include "tests/site/family_page_store.h"
#include "tests/site/site_assembly_support.h"
#include "tests/support/test_support.h"
#include "text/files.h"

namespace fs = std::filesystem;
using family_page_testing::AddFamily;
using family_page_testing::AddPerson;
using family_page_testing::PagesFixture;
using testing_support::PictureBytes;
using testing_support::ReadBytes;
using testing_support::ReadLines;
using testing_support::WriteBytes;

namespace {

// Adds path helpers to the fixture; every family sheet lies below Site()/Paginas, in a folder for
// the first letter and then one for the surname.
class FamilyPageTest : public family_page_testing::PagesTest {
protected:
    // The relative part is written with '/' separators, as in "B/Berg/index.htm", and is joined
    // below the Paginas folder.
    fs::path Page(const std::string& relative) const { return Site() / "Paginas" / relative; }
    // Reads the whole page as raw bytes, so "\r\n" line ends stay in the text that the tests
    // search.
    std::string PageText(const std::string& relative) const { return ReadBytes(Page(relative)); }
};

// The golden file of the sheet, compared line by line so that a difference names its line.
void ExpectGolden(const fs::path& written, const std::string& golden) {
    // Lines are compared first so that a mismatch reports the first line that differs; the closing
    // byte comparison catches what the lines cannot show, which its message names as line ends.
    const auto actual = ReadLines(written);
    const auto expected = ReadLines(PagesFixture(golden));
    // Stops the test on an empty or absent page, so it is not reported as a mismatch on every
    // line.
    ASSERT_FALSE(actual.empty()) << written << " is missing or empty";
    ASSERT_FALSE(expected.empty()) << golden << " is missing";
    // Runs to the longer of the two files and puts "<no line>" in place of a missing line, so a
    // shorter file fails at its first absent line instead of reading past the end.
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string got = i < actual.size() ? actual[i] : "<no line>";
        const std::string want = i < expected.size() ? expected[i] : "<no line>";
        // ASSERT_EQ leaves the function at the first difference, so only one line is reported.
        ASSERT_EQ(got, want) << golden << " line " << i + 1;
    }
    EXPECT_EQ(ReadBytes(written), ReadBytes(PagesFixture(golden))) << golden << ": line ends differ";
}

// Three generations of van der Berg. Family 1 is the sheet under test:
// Jan Pieter's second marriage (his first is family 3), his parents'
// family 5 above, children with their own families 2 and 4 below, a
// NOINDI and a LIVING child (married in family 6), a not-public birth, and
// a picture.
void FillTree() {
    // AddPerson returns the stored record, so the fields set through the reference are the ones
    // the writer reads. The husband's picture file name is looked for in the "J" subfolder by the
    // picture test.
    recPersoon& jan = AddPerson(1, "Jan Pieter", "van der", "Berg", "M");
    jan.Geboorte.Datum = "12 MAR 1850";
    jan.Geboorte.Plaats = "Utrecht";
    jan.Geboorte.Bron = "Doopboek Utrecht 1850, folio 12";
    jan.Beroep.Waarde = "timmerman";
    jan.Overlijden.Datum = "3 FEB 1920";
    jan.Overlijden.Plaats = "Utrecht";
    jan.AfbeeldingBestand = "JanPieter.bmp";
    recPersoon& maria = AddPerson(2, "Maria", "de", "Vries", "F");
    // The wife's birth is marked not public; with the default options the golden sheet leaves it
    // out.
    maria.Geboorte.NoPubl = "TRUE";
    maria.Geboorte.Datum = "1 JAN 1852";
    maria.Geboorte.Plaats = "Amersfoort";
    maria.Overlijden.Datum = "8 SEP 1900";
    recPersoon& willem = AddPerson(3, "Willem Hendrik", "van der", "Berg", "M");
    willem.Geboorte.Datum = "1876";
    // The angle brackets in this place must come out escaped on the sheet.
    willem.Geboorte.Plaats = "Utrecht <Wijk C>";
    recPersoon& johanna = AddPerson(4, "Johanna", "van der", "Berg", "F");
    // A NOINDI child, shown only with hdNoIndi.
    johanna.NoIndi = "TRUE";
    johanna.Geboorte.Datum = "1878";
    recPersoon& kees = AddPerson(5, "Kees", "van der", "Berg", "M");
    // A living child, shown only with hdLiving; his own marriage is family 6.
    kees.Levend = "TRUE";
    kees.Geboorte.Datum = "1881";
    AddPerson(6, "Anna", "", "Smit", "F").Geboorte.Datum = "1877";
    AddPerson(7, "Grietje", "van der", "Berg", "F");
    AddPerson(8, "Pieter", "", "Bakker", "M");
    AddPerson(9, "Aaltje", "", "Jansen", "F");
    // The title of the husband's father shows in the parents' part above the sheet.
    AddPerson(10, "Hendrik", "van der", "Berg", "M").Titel = "Mr.";
    AddPerson(11, "Johanna", "'t", "Hooft", "F");
    AddPerson(12, "Ria", "", "Groen", "F").Geboorte.Datum = "1883";

    // AddFamily takes the family number, husband, wife and the list of children; a 0 means no such
    // partner.
    AddFamily(5, 10, 11, {1});
    // Huwelijken is indexed from 1 in every test here. This earlier family 3 makes family 1 the
    // husband's second marriage.
    AddFamily(3, 1, 9).Huwelijken[1].Datum = "1872";
    recFamilie& sheet = AddFamily(1, 1, 2, {3, 4, 5, 7});
    sheet.Huwelijken[1].Datum = "1 MAY 1875";
    sheet.Huwelijken[1].Plaats = "Utrecht";
    // The reference goes into the footer's bron line, as the Footer test shows.
    sheet.Referentie = "R&17";
    // The change date fills the footer's "laatst bijgewerkt" line instead of the date of the run.
    sheet.WijzigingDatum = "3 JAN 2001";
    recFamilie& willems = AddFamily(2, 3, 6);
    willems.Huwelijken[1].Datum = "1900";
    willems.Huwelijken[1].Plaats = "Amsterdam";
    // A divorce on the eldest son's family, shown with his entry on the sheet.
    willems.Scheiding.Datum = "1910";
    AddFamily(4, 8, 7);
    AddFamily(6, 5, 12).Huwelijken[1].Datum = "1905";
}

// Page name of family 1: surname, initials, prefix in capitals, the birth date's digits in
// day-month-year order, then the family number 1.
constexpr char kSheet[] = "B/Berg/BergJPVanDer120318501.htm";

// With the default options the sheet hides the NOINDI child, the living child and the birth that
// is not public, and shows no picture.
TEST_F(FamilyPageTest, SheetWithHiddenPersonsAndNoPictures) {
    FillTree();
    ASSERT_NO_THROW(WriteFamilyPage(site, 1));
    ExpectGolden(Page(kSheet), "family_options_off.htm");
    // Writing one sheet also writes the index page of its surname folder.
    EXPECT_TRUE(fs::exists(Page("B/Berg/index.htm")));
    // With pictures off, not even the picture folder is made.
    EXPECT_FALSE(fs::exists(Site() / "Afbeeldingen"));
}

TEST_F(FamilyPageTest, SheetWithEverythingShownAndAPicture) {
    FillTree();
    // The source picture is kept below a folder named by its first letter, here "J".
    const testing_support::TempDir pictures;
    WriteBytes(pictures / "J" / "JanPieter.bmp", "BM picture bytes");
    Opties().AfbeeldingBestanden = pictures.str();
    Opties().AfbeeldingWeergeven = true;
    // All three kinds of withheld data are shown.
    Opties().hdNoIndi = Opties().hdLiving = Opties().hdNoPubl = true;
    Opties().DatumAanpassen = 1;

    ASSERT_NO_THROW(WriteFamilyPage(site, 1));
    ExpectGolden(Page(kSheet), "family_options_on.htm");
    // The copy goes into the site's picture folder, into the subfolder of the file name's first
    // letter, together with a page that shows it.
    const fs::path pictureFolder = Site() / "Afbeeldingen" / "J";
    ExpectGolden(pictureFolder / "JanPieter.htm", "picture_page.htm");
    // The copy is renamed to .jpg but keeps the bytes of the .bmp source.
    EXPECT_EQ(ReadBytes(pictureFolder / "JanPieter.jpg"), "BM picture bytes");
    EXPECT_TRUE(fs::exists(pictureFolder / "index.htm"));
}

// Family 3 is the husband's earlier marriage, so it gets number (1), and with no children its list
// says "onbekend".
TEST_F(FamilyPageTest, FirstMarriageOfSeveralIsNumberedOne) {
    FillTree();
    ASSERT_NO_THROW(WriteFamilyPage(site, 3));
    // The husband has a birth date, so its digits come before the family number 3.
    const std::string page = PageText("B/Berg/BergJPVanDer120318503.htm");
    EXPECT_NE(page.find("   gehuwd (1) op 1872\r\n"), std::string::npos);
    EXPECT_NE(page.find("   <OL CLASS=\"kinderen\">\r\n   onbekend\r\n   </OL>\r\n"), std::string::npos);
}

TEST_F(FamilyPageTest, NoPageWithoutAHusbandsSurname) {
    // A surname of spaces only counts as no surname.
    AddPerson(1, "Jan", "", "  ", "M");
    AddPerson(2, "Marie", "", "Smit", "F");
    AddFamily(1, 1, 2);
    // Family 2 has no husband at all.
    AddFamily(2, 0, 2);
    // Nothing to write is no failure: no exception, and no file or folder made.
    EXPECT_NO_THROW(WriteFamilyPage(site, 1));
    EXPECT_NO_THROW(WriteFamilyPage(site, 2));
    // Not even the site folder is created.
    EXPECT_FALSE(fs::exists(Site()));
    // PageOwner gives 0 for a family that gets no sheet; for a written one it gives the husband's
    // number, as the links test shows.
    EXPECT_EQ(PageOwner(TheStore(), 1), 0);
    EXPECT_EQ(PageOwner(TheStore(), 2), 0);
}

// Two sheets whose names meet: family 40's Jan Kok with the date "1" (only
// its digits go into a file name) and family 140's Jan Kok without a date
// both make KokJ140. The later family takes KokJ140_140, and every link to
// either sheet names the file it was written under.
TEST_F(FamilyPageTest, ASheetUnderTheUnderscoreNameIsLinkedByThatName) {
    AddPerson(1, "Jan", "", "Kok", "M").Geboorte.Datum = "1";
    AddPerson(2, "Jan", "", "Kok", "M");
    AddPerson(3, "Piet", "", "Kok", "M");
    AddPerson(4, "Els", "", "Vos", "F");
    AddPerson(5, "Kees", "", "Kok", "M");
    // Family 40 has no wife and one son, person 5, whose own family 142 links back to it.
    AddFamily(40, 1, 0, {5});
    AddFamily(140, 2, 0, {3});
    AddFamily(141, 3, 4);
    AddFamily(142, 5, 0);
    // Four families give four sheets, and the count returned is that number.
    ASSERT_EQ(WriteFamilyPages(site), 4);
    // The footer's family number shows that family 40, written first, kept the plain name.
    EXPECT_NE(PageText("K/Kok/KokJ140.htm").find("   gezinsblad : 40<BR>"), std::string::npos);
    const std::string second = PageText("K/Kok/KokJ140_140.htm");
    // The page title carries the underscore name as well.
    EXPECT_NE(second.find("<TITLE>KokJ140_140</TITLE>"), std::string::npos);
    EXPECT_NE(second.find("   gezinsblad : 140<BR>"), std::string::npos);
    // Each son leads up to his own parents' sheet.
    EXPECT_NE(PageText("K/Kok/KokP141.htm").find("   Piet <A HREF=\"../../../Paginas/K/Kok/KokJ140_140.htm\"> Kok</A>"),
              std::string::npos);
    // Family 40's son links to the plain name, not the underscore one.
    EXPECT_NE(PageText("K/Kok/KokK142.htm").find("   Kees <A HREF=\"../../../Paginas/K/Kok/KokJ140.htm\"> Kok</A>"),
              std::string::npos);
}

// A regular file where the surname folder belongs makes creating the folder's index page fail.
TEST_F(FamilyPageTest, FileThatCannotBeMadeEndsThePageWithItsMessage) {
    AddPerson(1, "Jan", "", "Berg", "M");
    AddFamily(1, 1, 0);
    // Page("B/Berg") is the path where the surname folder would go.
    WriteBytes(Page("B/Berg"), "a file where the surname folder should be");
    // FailureOf catches the SiteFailure and returns its text; the message holds the full path
    // below site.root, and "\n" breaks the lines.
    EXPECT_EQ(site_testing::FailureOf([&] { WriteFamilyPage(site, 1); }),
              "Verwerking afgebroken omdat het bestand \n" + site.root.string() +
                  "/Paginas/B/Berg/index.htm\nniet aangemaakt kon worden (map niet aanwezig).");
    // The blocking file is left as it was.
    EXPECT_EQ(PageText("B/Berg"), "a file where the surname folder should be");
}

TEST_F(FamilyPageTest, SheetWithoutWifeOrMarriageOrChildren) {
    AddPerson(1, "Jan", "", "Berg", "M");
    // OudersGezinNr 0 means person 2 is nobody's child.
    AddPerson(2, "Piet", "", "Berg", "M").OudersGezinNr = 0;
    recFamilie& f = AddFamily(1, 1, 0);
    f.Huwelijken[1].Datum = "1900";
    // Open gives the writable record; the sheet is still written from the husband number the
    // family itself holds.
    TheStore().PersoonTabel.Open(1).PartnerGezinNr[1] = 0;  // the husband does not list this family
    ASSERT_NO_THROW(WriteFamilyPage(site, 1));
    // The husband has no birth date, so the page name is just surname, initial and family number
    // 1.
    const auto lines = ReadLines(Page("B/Berg/BergJ1.htm"));
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // The keywords list the husband's surname and then the wife's, which is empty for a missing
    // wife.
    EXPECT_TRUE(has("<META NAME=\"keywords\" CONTENT=\"Berg, \">"));
    // A missing wife's sort name is "onbekend, ", as the sort name table shows.
    EXPECT_TRUE(has("<META NAME=\"minhoud\" CONTENT=\"onbekend, \">"));
    EXPECT_TRUE(has("   gehuwd met"));
    EXPECT_TRUE(has("    onbekend"));  // the wife's heading
    EXPECT_TRUE(has("   <OL CLASS=\"mtekst\">"));
    EXPECT_TRUE(has("   onbekend"));  // the children
}

TEST_F(FamilyPageTest, Footer) {
    struct Case {
        const char* name;
        const char* changeDate;
        bool withoutSources;
        std::vector<std::string> lines;
    };
    // The third case shows the change date kept as text: ABT turns into "ca" and the angle
    // brackets are escaped.
    const Case cases[] = {
        {"no change date: the date of the run", "", false,
         {"   gezinsblad : 1<BR>", "   bron : 12a<BR>", "   laatst bijgewerkt : 05-03-2024<BR>", "   </H6>"}},
        {"a change date read as a date", "7 OCT 1999", true,
         {"   gezinsblad : 1<BR>", "   laatst bijgewerkt : 07-10-1999<BR>", "   </H6>"}},
        {"a change date that is no date is shown as it is", "ABT <1999>", false,
         {"   gezinsblad : 1<BR>", "   bron : 12a<BR>", "   laatst bijgewerkt : ca &lt;1999&gt;<BR>", "   </H6>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and the site are emptied so that nothing from the case before remains.
        ClearStore(TheStore());
        fs::remove_all(Site());
        // BronNietVermelden drops the bron line from the footer.
        Opties().BronNietVermelden = c.withoutSources;
        AddPerson(1, "Jan", "", "Berg", "M");
        recFamilie& f = AddFamily(1, 1, 0);
        f.Referentie = "12a";
        f.WijzigingDatum = c.changeDate;
        ASSERT_NO_THROW(WriteFamilyPage(site, 1));
        const auto lines = ReadLines(Page("B/Berg/BergJ1.htm"));
        // The footer lines follow this heading line and are compared from the line after it.
        const auto at = std::find(lines.begin(), lines.end(), "   <H6 CLASS=\"copyright\" ALIGN=\"right\">");
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(std::vector<std::string>(at + 1, at + 1 + static_cast<long>(c.lines.size())), c.lines);
    }
}

// The sort name has two forms, chosen by the last argument: the display form (false) and the file
// form (true). The page name is built from the file form.
TEST_F(FamilyPageTest, SortNamesAndPageNames) {
    struct Case {
        const char* given;
        const char* prefix;
        const char* surname;
        const char* birth;
        const char* christening;
        const char* sortName;
        const char* fileSortName;
        const char* pageName;
    };
    // With no birth date the christening is used. The display form turns ABT into "ca" and BEF
    // into "voor", while the file form keeps only the number without leading zeros ("0012" becomes
    // "12"), and a date with no number gives 0. Nicknames in quotes or parentheses give no
    // initial. An empty surname gives "onbekend7", while "..." keeps its dots in the sort name but
    // gives "Onbekend7". Letters outside plain ASCII and the hyphen do not go into the page name.
    const Case cases[] = {
        {"jan", "de", "vries (Fries)", "12 MAR 1890", "", "Vries, J. de 12-03-1890", "Vries, J. De 12-03-1890",
         "VriesJDe120318907"},
        {"", "", "", "", "", "onbekend, ", "onbekend, ", "onbekend7"},
        {"", "", "...", "", "", "..., ", "..., ", "Onbekend7"},
        {"Johannes \"Jan\" Petrus", "", "Berg", "", "", "Berg, J.P.", "Berg, J.P.", "BergJP7"},
        {"Johannes (Jan) Petrus", "", "Berg", "", "", "Berg, J.P.", "Berg, J.P.", "BergJP7"},
        {"\"Jan\"", "van", "Berg", "", "", "Berg, ", "Berg, ", "Berg7"},
        {"", "Van 'T", "Hooft", "", "", "Hooft, van 't", "Hooft, Van 't", "HooftVant7"},
        {"", "", "Berg", "1.5.1890", "", "Berg, 01-05-1890", "Berg, 01-05-1890", "Berg010518907"},
        {"Jan", "", "Berg", "", "ABT 1850", "Berg, J. ca 1850", "Berg, J. 1850", "BergJ18507"},
        {"Jan", "", "Berg", "BEF 0012", "1850", "Berg, J. voor 0012", "Berg, J. 12", "BergJ127"},
        {"Jan", "", "Berg", "onbekend", "", "Berg, J. onbekend", "Berg, J. 0", "BergJ07"},
        {"Jan", "", "M\xFCller-L\xFC" "denscheidt", "", "", "M\xFCller-L\xFC" "denscheidt, J.",
         "M\xFCller-L\xFC" "denscheidt, J.", "MullerLudenscheidtJ7"},
    };
    // Each case adds person 1 again with its own name and dates.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given) + "|" + c.prefix + "|" + c.surname + "|" + c.birth);
        recPersoon& p = AddPerson(1, c.given, c.prefix, c.surname, "M");
        p.Geboorte.Datum = c.birth;
        p.Doop.Datum = c.christening;
        EXPECT_EQ(PersonSortName(p, Opties(), false), c.sortName);
        EXPECT_EQ(PersonSortName(p, Opties(), true), c.fileSortName);
        // The third argument is the family number that ends the page name: 7 gives "...7".
        EXPECT_EQ(PersonPageName(p, Opties(), 7), c.pageName);
    }
    // With neither birth nor christening, the Bapl date is used.
    AddPerson(2, "Jan", "", "Berg", "M").Bapl.Datum = "2 FEB 1901";
    EXPECT_EQ(PersonSortName(TheStore().Person(2), Opties(), false), "Berg, J. 02-02-1901");
}

// Names that stand for a withheld person keep only surname and prefix, and
// a date that is not public names nobody; with the options on, all is shown.
TEST_F(FamilyPageTest, WithheldPersonsAndHiddenDatesStayOutOfNames) {
    struct Case {
        const char* name;
        const char* noIndi;
        const char* levend;
        const char* birthNoPubl;
        void (*options)(Settings&);
        const char* sortName;
        const char* pageName;
    };
    // A lambda with no captures converts to the plain function pointer that Case holds.
    const auto off = [](Settings&) {};
    const Case cases[] = {
        {"living", "", "TRUE", "", off, "Berg, -- Deze persoon is nog in leven -- van der", "BergVanDer14"},
        {"living, shown", "", "TRUE", "", [](Settings& o) { o.hdLiving = true; }, "Berg, L. van der 06-06-1950",
         "BergLVanDer0606195014"},
        {"not to be published", "TRUE", "", "", off, "Berg, -- Deze persoon wenst niet opgenomen te worden -- van der",
         "BergVanDer14"},
        {"both: NOINDI says it", "TRUE", "TRUE", "", [](Settings& o) { o.hdLiving = true; },
         "Berg, -- Deze persoon wenst niet opgenomen te worden -- van der", "BergVanDer14"},
        {"birth not public: the christening", "", "", "TRUE", off, "Berg, L. van der 08-06-1950",
         "BergLVanDer0806195014"},
        {"birth not public, shown", "", "", "TRUE", [](Settings& o) { o.hdNoPubl = true; },
         "Berg, L. van der 06-06-1950", "BergLVanDer0606195014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Options are reset so that no case inherits the one before it.
        Opties() = Settings{};
        c.options(Opties());
        recPersoon& p = AddPerson(1, "Lisa", "van der", "Berg", "F");
        p.NoIndi = c.noIndi;
        p.Levend = c.levend;
        p.Geboorte.NoPubl = c.birthNoPubl;
        p.Geboorte.Datum = "6 JUN 1950";
        p.Doop.Datum = "8 JUN 1950";
        EXPECT_EQ(PersonSortName(p, Opties(), false), c.sortName);
        EXPECT_EQ(PersonPageName(p, Opties(), 14), c.pageName);
    }
    // Without prefix and without any public date.
    recPersoon& p = AddPerson(2, "Lisa", "", "Berg", "F");
    p.Levend = "TRUE";
    EXPECT_EQ(PersonSortName(p, Opties(), false), "Berg, -- Deze persoon is nog in leven --");
    // Without prefix or date, only the surname and the number 14 remain.
    EXPECT_EQ(PersonPageName(p, Opties(), 14), "Berg14");
}

TEST_F(FamilyPageTest, HeadingsFollowTheNameOptions) {
    // The outer spaces of the given name are dropped, while the double space inside it is kept in
    // every heading.
    recPersoon& p = AddPerson(1, " jan  pieter ", "van der", "BERG", "M");
    p.Alias = "jp";
    p.Titel = "Dr.";
    struct Case {
        const char* name;
        void (*options)(Settings&);
        const char* heading;
    };
    // Title case capitalizes the given names, the alias and the prefix. The capital options make
    // every part upper case. AfblijvenGroot keeps the stored case, so only the surname, under
    // AchternaamGroot, is changed.
    const Case cases[] = {
        {"title case", [](Settings&) {}, "Dr. Jan  Pieter (Jp) Van Der Berg"},
        {"capitals", [](Settings& o) { o.VoornamenGroot = o.VoorzetselsGroot = o.AchternaamGroot = true; },
         "Dr. JAN  PIETER (JP) VAN DER BERG"},
        {"as stored", [](Settings& o) { o.AfblijvenGroot = o.AchternaamGroot = true; },
         "Dr. jan  pieter (jp) van der BERG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opties() = Settings{};
        c.options(Opties());
        EXPECT_EQ(PersonHeading(site, 1, 0, 0, false), c.heading);
    }
    Opties() = Settings{};
    // Person 0 gives " onbekend", with its leading space.
    EXPECT_EQ(PersonHeading(site, 0, 0, 0, false), " onbekend");
}

TEST_F(FamilyPageTest, LinksGoOnlyToPagesThatAreWritten) {
    AddPerson(1, "Jan", "", "Berg", "M");
    AddPerson(2, "Kind", "", "Berg", "U");     // a wife whose sex is unknown
    AddPerson(3, "Piet", "", "", "M");         // a husband without surname: no page
    AddPerson(4, "Grietje", "", "Berg", "F");
    // Children 2 and 4 each have their own family, and only one of those gets a page.
    AddFamily(1, 1, 0, {2, 4});
    AddFamily(2, 1, 2);
    AddFamily(3, 3, 4);
    ASSERT_NO_THROW(WriteFamilyPage(site, 1));
    ASSERT_NO_THROW(WriteFamilyPage(site, 2));
    ASSERT_NO_THROW(WriteFamilyPage(site, 3));
    // Family 2 got its page under its husband, person 1.
    EXPECT_EQ(PageOwner(TheStore(), 2), 1);
    EXPECT_EQ(PageOwner(TheStore(), 3), 0);
    // Piet's family 3 gets no page: the Berg folder holds only the two sheets and its index page.
    std::vector<std::string> written;
    // Collects every regular file below the site, relative to it and with '/' separators, so that
    // any extra file would fail the comparison.
    for (const auto& entry : fs::recursive_directory_iterator(Site()))
        if (entry.is_regular_file()) written.push_back(fs::relative(entry.path(), Site()).generic_string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"Paginas/B/Berg/BergJ1.htm", "Paginas/B/Berg/BergJ2.htm",
                                                 "Paginas/B/Berg/index.htm"}));

    // ChildEntry gives the entry for person 2 as it stands on her parents' sheet.
    const std::string unknownSex = ChildEntry(site, 2);
    // Her family's page carries her husband's name; the spouse shown is that husband, not herself.
    EXPECT_NE(unknownSex.find("Kind <B><A HREF=\"../../../Paginas/B/Berg/BergJ2.htm\"> Berg</A></B>"),
              std::string::npos) << unknownSex;
    EXPECT_NE(unknownSex.find("   Jan <B><A HREF=\"../../../Paginas/B/Berg/BergJ2.htm\"> Berg</A></B>"),
              std::string::npos) << unknownSex;
    const std::string noPage = ChildEntry(site, 4);
    // Family 3 got no page, so the entry of child 4 holds no link at all, and her husband without
    // a surname shows as "onbekend".
    EXPECT_EQ(noPage.find("HREF"), std::string::npos) << noPage;
    EXPECT_NE(noPage.find("   Piet onbekend"), std::string::npos) << noPage;
    EXPECT_TRUE(fs::exists(Page("B/Berg/BergJ2.htm")));
}

TEST_F(FamilyPageTest, ChildWithTwoMarriagesNumbersThem) {
    AddPerson(1, "Jan", "", "Berg", "M");
    AddPerson(2, "An", "", "Smit", "F").Geboorte.Plaats = "Ede";
    AddPerson(3, "Bep", "", "Vos", "F");
    AddFamily(1, 1, 2).Huwelijken[1].Datum = "1900";
    AddFamily(2, 1, 3).Huwelijken[1].Datum = "1910";
    // Each spouse links to the sheet of that marriage, numbered in the order of the families. The
    // first wife's line adds her birth place, and the lines are joined with "<BR>" and "\r\n"
    // except for the last.
    EXPECT_EQ(ChildEntry(site, 1),
              "   Jan <B><A HREF=\"../../../Paginas/B/Berg/BergJ1.htm\"> Berg</A></B><BR>\r\n"
              "   gehuwd (1) op 1900<BR>\r\n"
              "   An <B><A HREF=\"../../../Paginas/B/Berg/BergJ1.htm\"> Smit</A></B>, \r\n"
              "   geboren te Ede<BR>\r\n"
              "   gehuwd (2) op 1910<BR>\r\n"
              "   Bep <B><A HREF=\"../../../Paginas/B/Berg/BergJ2.htm\"> Vos</A></B>");
}

TEST_F(FamilyPageTest, TreeValuesAreEscaped) {
    // Given name, surname and note all hold markup that must reach the page escaped.
    recPersoon& h = AddPerson(1, "Jan <b>", "", "Berg & \"Zn\"", "M");
    h.Aantekening = "<script>alert(1)</script>";
    AddPerson(2, "Ann", "", "O'Neil <i>", "F");
    AddFamily(1, 1, 2);
    // With the stored case kept, the escaped text can be searched exactly as it was entered.
    Opties().AfblijvenGroot = true;  // names as stored
    ASSERT_NO_THROW(WriteFamilyPage(site, 1));
    const recPersoon& husband = TheStore().Person(1);
    // The path is built with the same functions the writer uses, so the test does not have to
    // spell out a name the escaping changes.
    const fs::path page =
        Site() / ToPath(PersonFolder(husband.Achternaam)) / ToPath(PersonPageName(husband, Opties(), 1) + ".htm");
    const std::string text = ReadBytes(page);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("<script>"), std::string::npos);
    EXPECT_EQ(text.find("<b>"), std::string::npos);
    EXPECT_NE(text.find("aantekening: &lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    // Inside an attribute the double quotes become &quot;, while in body text (next check) they
    // stay as they are.
    EXPECT_NE(text.find("<META NAME=\"keywords\" CONTENT=\"Berg &amp; &quot;Zn&quot;, O'Neil &lt;i&gt;\">"),
              std::string::npos);
    EXPECT_NE(text.find("   Jan &lt;b&gt; Berg &amp; \"Zn\"\r\n"), std::string::npos);
    // The contents read the sort names back from the meta lines, escaped once.
    std::vector<std::string> contents;
    // MetaContent is empty for lines that are no meta line, so only meta contents are collected.
    for (const std::string& line : ReadLines(page))
        if (const std::string c = MetaContent(line); !c.empty()) contents.push_back(c);
    // The wife's entry follows the sort name's own casing, "O'neil", even though the names are
    // kept as stored.
    EXPECT_EQ(contents, (std::vector<std::string>{HtmlAttribute(PersonSortName(husband, Opties(), false)),
                                                  "O'neil &lt;i&gt;, A."}));
}

TEST_F(FamilyPageTest, PictureReferencesStayInsideTheSite) {
    const testing_support::TempDir pictures;
    Opties().AfbeeldingBestanden = pictures.str();
    Opties().AfbeeldingWeergeven = true;
    // A Windows path with an apostrophe, a reference that climbs out of its
    // folder, and a picture that is not there.
    WriteBytes(pictures / "C" / "C:" / "Foto's" / "Jan's.jpg", PictureBytes(".jpg", "jan"));
    // With x/x present, the two ".." steps of the second reference end at the picture folder
    // itself, where Boos.gif lies.
    fs::create_directories(pictures / "x" / "x");
    WriteBytes(pictures / "Boos.gif", PictureBytes(".gif", "boos"));
    AddPerson(1, "Jan", "", "Berg", "M").AfbeeldingBestand = "C:\\Foto's\\Jan's.jpg";
    AddPerson(2, "Els", "", "Berg", "F").AfbeeldingBestand = "x\\..\\..\\Boos.gif";
    AddPerson(3, "Piet", "", "Berg", "M").AfbeeldingBestand = "weg.jpg";
    AddFamily(1, 1, 2, {3});
    ASSERT_NO_THROW(WriteFamilyPage(site, 1));

    const fs::path pictureFolder = Site() / "Afbeeldingen";
    EXPECT_EQ(ReadBytes(pictureFolder / "J" / "Jan's.jpg"), PictureBytes(".jpg", "jan"));
    // The gif is copied under a .jpg name with its bytes unchanged, into the folder of its file
    // name's first letter.
    EXPECT_EQ(ReadBytes(pictureFolder / "B" / "Boos.jpg"), PictureBytes(".gif", "boos"));
    std::vector<fs::path> written;
    // Every file is taken relative to the site; a file written outside it would start with "..".
    for (const auto& entry : fs::recursive_directory_iterator(out.path()))
        if (entry.is_regular_file()) written.push_back(fs::relative(entry.path(), Site()));
    for (const fs::path& file : written) EXPECT_NE(file.begin()->string(), "..") << file;

    const std::string page = PageText("B/Berg/BergJ1.htm");
    // In the URL the apostrophe becomes %27, and in the script string it becomes \x27; the window
    // name is the file's stem.
    EXPECT_NE(page.find("<A HREF=\"#Jan's\" ONCLICK='window.open(\"../../../Afbeeldingen/J/Jan%27s.htm\", "
                        "\"Jan\\x27s\",\"TOOLBAR=no,"),
              std::string::npos) << page;
    EXPECT_NE(page.find("window.open(\"../../../Afbeeldingen/B/Boos.htm\""), std::string::npos);
    // A picture that is not there gives no button, and its name appears nowhere on the page.
    EXPECT_EQ(page.find("weg"), std::string::npos);  // no button without the picture
    const std::string picturePage = ReadBytes(pictureFolder / "J" / "Jan's.htm");
    // The picture page refers to the copy in its own folder and uses the person's name as ALT
    // text.
    EXPECT_NE(picturePage.find("SRC=\"Jan%27s.jpg\" ALT=\"Jan Berg\">"), std::string::npos) << picturePage;
}

// A tree from someone else may point at any file of this machine: only a
// picture is copied into the site, whether it is named absolutely or
// relative to the current folder; everything else counts as not there.
TEST_F(FamilyPageTest, OnlyPicturesAreCopied) {
    const testing_support::TempDir here;
    WriteBytes(here / "fotos" / "abs.jpg", PictureBytes(".jpg"));
    WriteBytes(here / "fotos" / "rel.png", PictureBytes(".png"));
    WriteBytes(here / "fotos" / "bmp.BMP", PictureBytes(".bmp"));
    // A .jpg name whose content is text, which must not be copied.
    WriteBytes(here / "fotos" / "tekst.jpg", "wachtwoord=geheim\n");
    // A named pipe with a picture's name is no regular file, and it must not be copied.
    ASSERT_EQ(::mkfifo((here / "fotos" / "pijp.jpg").c_str(), 0600), 0);
    // Changes the current folder for the rest of the test and restores it in the destructor, so
    // relative references resolve against the temporary folder and later tests are not affected.
    struct InFolder {
        fs::path before = fs::current_path();
        explicit InFolder(const fs::path& folder) { fs::current_path(folder); }
        ~InFolder() { fs::current_path(before); }
    } inFolder(here.path());
    // No picture folder is set, so references are taken as they stand.
    Opties().AfbeeldingWeergeven = true;

    const std::pair<std::string, bool> references[] = {
        {(here / "fotos" / "abs.jpg").string(), true},
        {"fotos/rel.png", true},
        {".\\fotos\\bmp.BMP", true},
        {"/proc/self/environ", false},
        {"../../../../../../../../etc/passwd", false},
        {(here / "fotos" / "tekst.jpg").string(), false},
        {"fotos/pijp.jpg", false},
        {"fotos", false},
    };
    AddPerson(1, "Jan", "", "Berg", "M");
    AddPerson(2, "Els", "", "Vos", "F");
    AddFamily(1, 1, 2);
    // The writable family record, so that the children added below can be entered in it.
    recFamilie& family = TheStore().GezinTabel.Open(1);
    int n = 2, shown = 0;
    for (const auto& [reference, picture] : references) {
        ++n;
        AddPerson(n, "Kind" + std::to_string(n), "", "Berg", "M").AfbeeldingBestand = reference;
        // n starts at 3, so the first child goes to KindNr[1], the next to KindNr[2], and so on.
        family.KindNr[std::size_t(n - 2)] = n;
        // The bool adds 1 for each reference expected to give a picture.
        shown += picture;
    }
    ASSERT_NO_THROW(WriteFamilyPage(site, 1));

    std::vector<std::string> copied;
    for (const auto& entry : fs::recursive_directory_iterator(Site() / "Afbeeldingen"))
        if (entry.path().extension() == ".jpg") copied.push_back(entry.path().filename().string());
    std::sort(copied.begin(), copied.end());
    // Each copy is named .jpg whatever its source extension, so rel.png and bmp.BMP become rel.jpg
    // and bmp.jpg.
    EXPECT_EQ(copied, (std::vector<std::string>{"abs.jpg", "bmp.jpg", "rel.jpg"}));
    EXPECT_EQ(ReadBytes(Site() / "Afbeeldingen" / "R" / "rel.jpg"), PictureBytes(".png"));
    const std::string page = PageText("B/Berg/BergJ1.htm");
    long buttons = 0;
    // Each picture button holds one window.open, so the count equals the number of pictures shown.
    for (std::size_t at = page.find("window.open("); at != std::string::npos; at = page.find("window.open(", at + 1))
        ++buttons;
    EXPECT_EQ(buttons, shown) << page;

    // With a picture folder the reference is looked for below it: a climb out is no way around the check.
    Opties().AfbeeldingBestanden = (here / "fotos").string();
    // Person 3, the first child, now gets a reference that climbs out of the picture folder.
    TheStore().PersoonTabel.Open(3).AfbeeldingBestand = "./../../../../etc/hostname";
    const testing_support::TempDir other;
    const OutputRun otherRun = testing_support::RunInto(other.path(), "stamboom");
    // A second run into its own temporary folder, so a copy it might make is searched for in
    // isolation.
    ASSERT_NO_THROW(WriteFamilyPage(SiteRun{otherRun, FromPath(other / "site"), false}, 1));
    std::error_code ec;
    // Built with an error code, so a folder that cannot be opened does not throw.
    for (const auto& entry : fs::recursive_directory_iterator(other.path(), ec))
        EXPECT_NE(entry.path().filename(), "hostname.jpg") << entry.path();
}

TEST_F(FamilyPageTest, PictureSharedByTwoPersonsIsCopiedOnce) {
    const testing_support::TempDir pictures;
    Opties().AfbeeldingBestanden = pictures.str();
    Opties().AfbeeldingWeergeven = true;
    WriteBytes(pictures / "G" / "Gezin.jpg", PictureBytes(".jpg", "gezin"));
    AddPerson(1, "Jan", "", "Berg", "M").AfbeeldingBestand = "Gezin.jpg";
    AddPerson(2, "Els", "", "Vos", "F");
    AddPerson(3, "Piet", "", "Berg", "M").AfbeeldingBestand = "Gezin.jpg";
    AddPerson(4, "An", "", "Smit", "F");
    AddFamily(1, 1, 2, {3});
    AddFamily(2, 3, 4);
    // Piet's picture is already in the site when his own sheet is written.
    ASSERT_NO_THROW(WriteFamilyPage(site, 1));
    ASSERT_NO_THROW(WriteFamilyPage(site, 2));

    const fs::path folder = Site() / "Afbeeldingen" / "G";
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // Exactly one copy, one picture page and the folder's index page.
    EXPECT_EQ(files, (std::vector<std::string>{"Gezin.htm", "Gezin.jpg", "index.htm"}));
    EXPECT_EQ(ReadBytes(folder / "Gezin.jpg"), PictureBytes(".jpg", "gezin"));
    const std::string picturePage = ReadBytes(folder / "Gezin.htm");
    EXPECT_NE(picturePage.find("SRC=\"Gezin.jpg\" ALT=\"Jan Berg\">"), std::string::npos) << picturePage;
    // The picture page names the person it was first written for only.
    EXPECT_EQ(picturePage.find("Piet"), std::string::npos) << picturePage;

    // Both sheets show the button of the one picture for each of the two.
    const std::string button = "window.open(\"../../../Afbeeldingen/G/Gezin.htm\"";
    const auto count = [](const std::string& text, const std::string& part) {
        long n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    // The first sheet shows the button for the husband and for his son Piet.
    EXPECT_EQ(count(PageText("B/Berg/BergJ1.htm"), button), 2);
    // Piet's own sheet shows it once, for him; his wife has no picture.
    EXPECT_EQ(count(PageText("B/Berg/BergP2.htm"), button), 1);
}

TEST(HtmlEscaping, Values) {
    struct Case {
        const char* value;
        const char* text;
        const char* attribute;
        const char* url;
        const char* script;
    };
    // HtmlText escapes &, < and > but leaves quotes. HtmlAttribute also turns the double quote
    // into &quot;, though not the apostrophe. HtmlScriptString escapes like the attribute, turns
    // both quotes into \x22 and \x27 and doubles a backslash. Bytes above 0x7F pass unchanged in
    // all of them.
    const Case cases[] = {
        {"Jan", "Jan", "Jan", "Jan", "Jan"},
        {"a&b<c>d", "a&amp;b&lt;c&gt;d", "a&amp;b&lt;c&gt;d", "a&b<c>d", "a&amp;b&lt;c&gt;d"},
        {"\"'", "\"'", "&quot;'", "%22%27", "\\x22\\x27"},
        {"50%#1?x", "50%#1?x", "50%#1?x", "50%251%3F" "x" , "50%#1?x"},
        {"a\\b\xDF", "a\\b\xDF", "a\\b\xDF", "a%5Cb\xDF", "a\\\\b\xDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HtmlText(c.value), c.text);
        EXPECT_EQ(HtmlAttribute(c.value), c.attribute);
        EXPECT_EQ(HtmlScriptString(c.value), c.script);
    }
    // UrlPath percent-encodes quotes, %, #, ? and the backslash, while &, <, > and bytes above
    // 0x7F pass unchanged.
    EXPECT_EQ(UrlPath("a&b<c>d"), "a&b<c>d");
    EXPECT_EQ(UrlPath("\"'"), "%22%27");
    EXPECT_EQ(UrlPath("50%#1?x"), "50%25%231%3Fx");
    EXPECT_EQ(UrlPath("a\\b\xDF"), "a%5Cb\xDF");
}

}  // namespace
