/*
 * Tests the name routines: the prefix table that LoadPrefixes fills from a Voorzetsels.txt in the
 * first folder that has one, or else from a built-in list, and that Voorzetsels and SplitPrefix
 * read; AddPrefix, which extends the user's copy of that file; and the string helpers used on
 * names. The table is shared program state, so the fixture resets it before and after each test.
 * Load always passes the user folder before the program folder, and that order decides which file
 * wins.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include "store/store.h"
#include "tests/support/test_support.h"
#include "text/names.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The word files are looked for in the user's folder first, then beside
// the program.
class PrefixTest : public ::testing::Test {
protected:
    // Only the program folder is made here. The user folder is left absent, and a test that writes
    // a file into it gets the folder through WriteBytes.
    void SetUp() override {
        testing_support::ResetProgramState();
        std::filesystem::create_directories(program);
    }
    // The table outlives the fixture, so resetting again keeps a table loaded from a temporary
    // file out of the next test.
    void TearDown() override { testing_support::ResetProgramState(); }
    void WritePrefixFile(const std::string& bytes) { WriteBytes(program / "Voorzetsels.txt", bytes); }
    // The result is the path of the file that was used, or an empty path when no file was found
    // and the built-in list applies.
    std::filesystem::path Load() { return LoadPrefixes({user, program}); }

    TempDir dir;
    // These are initialised from dir, which works because members are built in declaration order
    // and dir is declared first; moving dir below them would use it before it exists.
    const std::filesystem::path user = dir / "gebruiker", program = dir / "programma";
};

TEST_F(PrefixTest, BuiltInListWithoutFile) {
    EXPECT_EQ(Load(), std::filesystem::path());
    const auto& table = Voorzetsels();
    // The built-in list has 77 entries. The pair loop below uses rfind at position 0, which is 0
    // only when table[j] starts with table[i]; an order such as "van " before "van der " would
    // fail it.
    ASSERT_EQ(table.size(), 77u);
    EXPECT_EQ(table.front(), "d'");
    EXPECT_EQ(table[40], "op 't ter ");
    EXPECT_EQ(table[50], "st. ");
    EXPECT_EQ(table[59], "van d'");
    EXPECT_EQ(table.back(), "zum ");
    // A longer entry stands before every shorter entry that begins it.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            EXPECT_NE(table[j].rfind(table[i], 0), 0u) << table[i] << " hides " << table[j];
}

TEST_F(PrefixTest, FileReplacesTheList) {
    // Lines starting with ';', empty lines and space-only lines are skipped. Entries keep file
    // order and are trimmed and lowered: "  Van 'T  " becomes "van 't " and "van" becomes "van ",
    // while "d'" and "ST." get no trailing space.
    WritePrefixFile("; voorzetsels\r\nVan Der\r\n\r\n  Van 'T  \r\nd'\r\nST.\r\n;nog een\r\nvan\r\n   \r\n; slot");
    EXPECT_EQ(Load(), program / "Voorzetsels.txt");
    EXPECT_EQ(Voorzetsels(), (std::vector<std::string>{"van der ", "van 't ", "d'", "st.", "van "}));
    // The prefix comes back lowered and without its trailing space, and the surname keeps its
    // case.
    EXPECT_EQ(SplitPrefix("Van der Berg"), std::make_pair(std::string("van der"), std::string("Berg")));
    EXPECT_EQ(SplitPrefix("de Vries").first, "");  // the built-in list no longer applies
}

// The user's own copy wins; what is no regular file (a pipe would stop the
// start) counts as not there.
TEST_F(PrefixTest, TheUsersCopyComesFirst) {
    WritePrefixFile("van \r\n");
    WriteBytes(user / "Voorzetsels.txt", "ter \r\n");
    EXPECT_EQ(Load(), user / "Voorzetsels.txt");
    EXPECT_EQ(Voorzetsels(), (std::vector<std::string>{"ter "}));

    std::filesystem::remove(user / "Voorzetsels.txt");
    // A FIFO at the user's path is not a regular file, so Load passes it over and falls back to
    // the program folder's file.
    ASSERT_EQ(::mkfifo((user / "Voorzetsels.txt").c_str(), 0600), 0);
    EXPECT_EQ(Load(), program / "Voorzetsels.txt");
    EXPECT_EQ(Voorzetsels(), (std::vector<std::string>{"van "}));
}

TEST_F(PrefixTest, EmptyFileMeansNoPrefixes) {
    // An empty file still counts as found: the table becomes empty rather than built-in, so no
    // name gets a prefix.
    WritePrefixFile("");
    Load();
    EXPECT_TRUE(Voorzetsels().empty());
    EXPECT_EQ(SplitPrefix("van der Berg"), std::make_pair(std::string(), std::string("van der Berg")));
}

TEST_F(PrefixTest, FileBeyondTheMaximumKeepsTheFirstEntries) {
    std::string bytes;
    // 260 entries are written and the first 250 are kept, so the table holds "p1 " to "p250 " in
    // file order.
    for (int i = 1; i <= 260; ++i) bytes += "p" + std::to_string(i) + "\r\n";
    WritePrefixFile(bytes);
    Load();
    ASSERT_EQ(Voorzetsels().size(), 250u);
    EXPECT_EQ(Voorzetsels().back(), "p250 ");
}

TEST_F(PrefixTest, AddPrefixAppendsToTheUsersCopy) {
    WriteBytes(user / "Voorzetsels.txt", "van \r\nde");  // last line without its line end
    Load();
    // The last line had no line end, so AddPrefix adds "\r\n" before appending "Von Und Zu\r\n".
    EXPECT_TRUE(AddPrefix(user, "Von Und Zu"));
    EXPECT_EQ(Voorzetsels().back(), "Von Und Zu");  // as typed until the next start
    EXPECT_EQ(ReadBytes(user / "Voorzetsels.txt"), "van \r\nde\r\nVon Und Zu\r\n");
    Load();
    // Lowering and the trailing space are applied only when the file is read again.
    EXPECT_EQ(Voorzetsels().back(), "von und zu ");
}

// An installed program's folder cannot be written: the user's copy starts
// from the list in use, the program's file or the built-in list.
TEST_F(PrefixTest, AddPrefixStartsTheUsersCopyFromTheListInUse) {
    WritePrefixFile("; van het programma\r\nvan der\r\nvan");  // last line without its line end
    // Owner read and execute only, so nothing can be created in the program folder; AddPrefix must
    // write the user's folder.
    std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Load();
    EXPECT_TRUE(AddPrefix(user, "ten"));
    // The copy holds the program file's bytes as they were, comment line included, with the
    // missing line end added before "ten".
    EXPECT_EQ(ReadBytes(user / "Voorzetsels.txt"), "; van het programma\r\nvan der\r\nvan\r\nten\r\n");
    EXPECT_EQ(ReadBytes(program / "Voorzetsels.txt"), "; van het programma\r\nvan der\r\nvan");
    EXPECT_TRUE(AddPrefix(user, "bij"));  // the copy is in use now
    EXPECT_EQ(Load(), user / "Voorzetsels.txt");
    // On reload the comment line is skipped: two entries from the program file plus the two added
    // ones.
    EXPECT_EQ(Voorzetsels(), (std::vector<std::string>{"van der ", "van ", "ten ", "bij "}));

    const TempDir other;
    LoadPrefixes({other / "leeg"});
    // No file was found for the table in use, so the new copy starts from the 77 built-in entries:
    // 77 + 1 = 78, with "vander " last after reload.
    EXPECT_TRUE(AddPrefix(other / "nieuw", "vander"));
    EXPECT_EQ(LoadPrefixes({other / "nieuw"}), other / "nieuw" / "Voorzetsels.txt");
    ASSERT_EQ(Voorzetsels().size(), 78u);
    EXPECT_EQ(Voorzetsels().front(), "d'");
    EXPECT_EQ(Voorzetsels()[40], "op 't ter ");
    EXPECT_EQ(Voorzetsels().back(), "vander ");
}

TEST_F(PrefixTest, AddPrefixRefusals) {
    std::string full;
    // 250 lines of "x" put the table exactly at the maximum, so one more entry is refused.
    for (int i = 0; i < 250; ++i) full += "x\r\n";
    WriteBytes(user / "Voorzetsels.txt", full);
    Load();
    Result added = AddPrefix(user, "van");
    EXPECT_FALSE(added);
    EXPECT_EQ(added.message, "Het maximum van 250 voorzetsels is bereikt,\nwaarschuw de maker van het programma.");
    EXPECT_EQ(Voorzetsels().size(), 250u);
    EXPECT_EQ(ReadBytes(user / "Voorzetsels.txt"), full);

    // A settings folder that cannot be made: the message names the file.
    Load();
    // A plain file where the user folder should be makes creating that folder fail.
    std::filesystem::remove(user / "Voorzetsels.txt");
    std::filesystem::remove(user);
    WriteBytes(user, "een bestand waar de map hoort");
    // The program folder has no file in this test, so this brings back the built-in 77 entries.
    LoadPrefixes({program});
    added = AddPrefix(user, "van");
    EXPECT_FALSE(added);
    // Only the start of the message is compared, up to the opening parenthesis; the reason inside
    // it is not.
    EXPECT_EQ(added.message.rfind("Toevoegen niet gelukt.\n" + (user / "Voorzetsels.txt").string() + " (", 0), 0u)
        << added.message;
    EXPECT_EQ(Voorzetsels().size(), 77u);
}

// A write that fails (here a file size limit) and a device in the file's
// place are told with the file; the table stays as it was.
TEST_F(PrefixTest, AddPrefixReportsAFailedWrite) {
    WriteBytes(user / "Voorzetsels.txt", "van \r\n");
    Load();
    {
        // The user file already holds 6 bytes ("van \r\n"), so a limit of 6 makes any append fail;
        // the limit ends with this block.
        testing_support::FileSizeLimit limit(6);
        const Result added = AddPrefix(user, "ter");
        EXPECT_FALSE(added);
        EXPECT_EQ(added.message,
                  "Toevoegen niet gelukt.\n" + (user / "Voorzetsels.txt").string() + " (bestand te groot)");
    }
    EXPECT_EQ(Voorzetsels().size(), 1u);

    std::filesystem::remove(user / "Voorzetsels.txt");
    // A link to a device at the file's path gives the "geen gewoon bestand" reason, and nothing is
    // added.
    std::filesystem::create_symlink("/dev/null", user / "Voorzetsels.txt");
    const Result added = AddPrefix(user, "ter");
    EXPECT_FALSE(added);
    EXPECT_EQ(added.message,
              "Toevoegen niet gelukt.\n" + (user / "Voorzetsels.txt").string() + " (geen gewoon bestand)");
    EXPECT_EQ(Voorzetsels().size(), 1u);
}

// Matching ignores case, the prefix comes back lowered and the surname keeps its case.
// "Vanderbilt" gets no prefix because no entry fits without a word break, and an input of spaces
// gives two empty parts.
TEST(SplitPrefix, BuiltInList) {
    testing_support::ResetProgramState();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"de Vries", "de", "Vries"},
        {"Van der Berg", "van der", "Berg"},
        {"VAN DEN BERG", "van den", "BERG"},
        {"van  Dam", "van", "Dam"},
        {"Vanderbilt", "", "Vanderbilt"},
        {"d'Ancona", "d'", "Ancona"},
        {"Terpstra", "", "Terpstra"},
        {"'t Hooft", "'t", "Hooft"},
        {"op 't ter Veld", "op 't ter", "Veld"},
        {"van d'Arc", "van d'", "Arc"},
        {"  Jansen  ", "", "Jansen"},
        {"van ", "van", ""},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const auto& [text, prefix, surname] : cases)
        EXPECT_EQ(SplitPrefix(text), std::make_pair(std::string(prefix), std::string(surname))) << text;
}

TEST(TextBetween, Segments) {
    // The cases show that the last closed, non-empty part wins: "(a)(b)()" gives "b", and the
    // unclosed "(Pietje" is passed over. With the same sign on both sides, a closing slash also
    // opens the next part, so "/a/b/" gives "b" and "/Jansen/ jr /" gives " jr ".
    const std::tuple<const char*, char, char, const char*> cases[] = {
        {"Jan /Jansen/", '/', '/', "Jansen"},
        {"Jan //", '/', '/', ""},
        {"Jan /Jansen", '/', '/', ""},
        {"/a/b/", '/', '/', "b"},
        {"/Jansen/ jr /", '/', '/', " jr "},
        {"/Jansen//", '/', '/', "Jansen"},
        {"Jan (Joop) Piet (Pietje", '(', ')', "Joop"},
        {"(a)(b)()", '(', ')', "b"},
        {"geen", '(', ')', ""},
    };
    for (const auto& [text, open, close, expected] : cases) EXPECT_EQ(TextBetween(text, open, close), expected) << text;
}

TEST(RemoveEnclosed, Parts) {
    // Each closed part is removed with its signs, and an unclosed tail stays. Trailing spaces are
    // trimmed ("Vries (Fries)" gives "Vries") but inner double spaces remain. In "((x)) y" the
    // first '(' pairs with the first ')', leaving ") y".
    const std::tuple<const char*, char, char, const char*> cases[] = {
        {"Johannes (Jan) Petrus", '(', ')', "Johannes  Petrus"},
        {"Anna (Ans", '(', ')', "Anna (Ans"},
        {"(a)b(c)d(e", '(', ')', "bd(e"},
        {"Vries (Fries)", '(', ')', "Vries"},
        {"Johannes \"Hans\" Petrus", '"', '"', "Johannes  Petrus"},
        {"a \"b\" c \"d", '"', '"', "a  c \"d"},
        {"((x)) y", '(', ')', ") y"},
    };
    for (const auto& [text, open, close, expected] : cases)
        EXPECT_EQ(RemoveEnclosed(text, open, close), expected) << text;
}

TEST(Initials, Cases) {
    // Each word and each part after a hyphen gives one initial with a dot: "anne-marie" gives
    // "A.-M.". Text that is already initials stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"Jan Pieter-Hendrik", "J.P.-H."}, {"J.P.", "J.P."},   {"maria", "M."},      {"Jan ", "J."},
        {"", ""},                          {"  jan   piet", "J.P."}, {"anne-marie", "A.-M."}, {"-", "-."},
        {"\xE9mile", "\xE9."},  // only a to z are raised
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Initials(text), expected) << '"' << text << '"';
}

TEST(Capitalise, TitleCaseAndCapitals) {
    // The first letter of each word and of each part after a hyphen is raised and the rest
    // lowered. A letter after an apostrophe is not raised ("o'neill" gives "O'neill"), leading
    // spaces are kept, and text of only spaces becomes "". With capitals set to true, all of it is
    // raised.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"van der berg", false, "Van Der Berg"},
        {"'s-gravenhage", false, "'s-Gravenhage"},
        {"JAN-PIETER", false, "Jan-Pieter"},
        {"  jan", false, "  Jan"},
        {"\xE9milie \xE0 \xFEor \xF7x \xFFvonne", false, "\xC9milie \xC0 \xDEor \xF7x \xFFvonne"},
        {"\xC9MILE", false, "\xC9mile"},  // only A to Z are lowered
        {"o'neill", false, "O'neill"},
        {"   ", false, ""},
        {"van der berg", true, "VAN DER BERG"},
        {"\xE9mile", true, "\xE9MILE"},
        {"  ", true, ""},
    };
    for (const auto& [text, capitals, expected] : cases)
        EXPECT_EQ(Capitalise(text, capitals), expected) << '"' << text << '"' << capitals;
}

TEST(SmallTexts, CaseTrimAndReplace) {
    EXPECT_EQ(UpperAscii("abz\xE9{"), "ABZ\xE9{");
    EXPECT_EQ(LowerAscii("ABZ\xC9@["), "abz\xC9@[");
    EXPECT_EQ(Trim(std::string("\t \x01 a b \r\n\x1F ")), "a b");
    EXPECT_EQ(Trim(std::string("\xA0x\xA0")), "\xA0x\xA0");  // the non-breaking space is a character
    // The length 3 is needed because a plain literal would stop at the zero byte. The zero counts
    // as trimmable like the other control bytes.
    EXPECT_EQ(Trim(std::string(" \0 ", 3)), "");
    EXPECT_EQ(ReplaceIgnoringCase("Tool\\Achtergrond\\X", "\\", "/"), "Tool/Achtergrond/X");
    // Matches are replaced left to right without overlap: "aAaA" holds two "aa" matches, and "..."
    // holds one ".." plus a leftover ".".
    EXPECT_EQ(ReplaceIgnoringCase("aAaA", "aa", "b"), "bb");
    EXPECT_EQ(ReplaceIgnoringCase("...", "..", "."), "..");
    // An empty pattern leaves the text unchanged.
    EXPECT_EQ(ReplaceIgnoringCase("abc", "", "x"), "abc");
}

}  // namespace
