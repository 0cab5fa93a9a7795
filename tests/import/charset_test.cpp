// Files in any of the usual character sets and line ends arrive in the store
// as the same Windows-1252 texts.
#include <gtest/gtest.h>
#include <unicode/ustring.h>

#include <cstring>

#include "gedcom/charset.h"
#include "gedcom/import_reader.h"
#include "tests/import/import_helpers.h"

using namespace brantovel;

namespace {

using import_test::ImportTest;
using import_test::Lines;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The tree in UTF-8; the CHAR line is filled in per variant.
const char* const kTree[] = {
    "0 HEAD",
    "1 CHAR %s",
    "0 @I1@ INDI",
    "1 NAME José /Müller/",
    "0 @I2@ INDI",
    "1 NAME Zoë /Çelik/",
    "1 BIRT",
    "2 PLAC Curaçao",
    "0 @I3@ INDI",
    "1 NAME Anaïs /Strauß/",
    "1 NOTE Eén regel",
    "2 CONT met ö en ü",
    "0 TRLR",
};

// Builds the tree with the given line end after every line, the last one included, and puts
// charValue where %s stands. An empty charValue leaves a bare '1 CHAR ' line, which is how the
// variant without a CHAR value is made.
std::string TreeText(const std::string& charValue, const std::string& end) {
    std::string text;
    for (const char* line : kTree) {
        std::string l = line;
        if (const auto at = l.find("%s"); at != std::string::npos) l.replace(at, 2, charValue);
        text += l + end;
    }
    return text;
}

// Each accented letter of the tree, in the other character sets.
struct Letter {
    const char* utf8;
    const char* decomposed;  // base letter + combining mark (NFD)
    const char* ansel;       // mark before the letter
    const char* cp437;
    const char* cp1252;
};
// Every non-ASCII letter of kTree has a row here. Recode picks one column through a pointer to
// member.
const Letter kLetters[] = {
    {"é", "e\xCC\x81", "\xE2" "e", "\x82", "\xE9"}, {"É", "E\xCC\x81", "\xE2" "E", "\x90", "\xC9"},
    {"ë", "e\xCC\x88", "\xE8" "e", "\x89", "\xEB"}, {"ï", "i\xCC\x88", "\xE8" "i", "\x8B", "\xEF"},
    {"ö", "o\xCC\x88", "\xE8" "o", "\x94", "\xF6"}, {"ü", "u\xCC\x88", "\xE8" "u", "\x81", "\xFC"},
    {"Ü", "U\xCC\x88", "\xE8" "U", "\x9A", "\xDC"}, {"ç", "c\xCC\xA7", "\xF0" "c", "\x87", "\xE7"},
    {"Ç", "C\xCC\xA7", "\xF0" "C", "\x80", "\xC7"}, {"ß", "ß", "\xCF", "\xE1", "\xDF"},
};

// Replaces every occurrence of each letter's UTF-8 bytes with the column chosen by to, one letter
// at a time over the whole text; ASCII is left as it is.
std::string Recode(std::string text, const char* Letter::*to) {
    for (const Letter& l : kLetters)
        for (std::size_t at = 0; (at = text.find(l.utf8, at)) != std::string::npos;) {
            text.replace(at, std::strlen(l.utf8), l.*to);
            // Resumes the search after the inserted bytes. For ß, whose decomposed column is ß
            // itself, searching again from the old spot would match the same bytes forever.
            at += std::strlen(l.*to);
        }
    return text;
}

// Writes the byte-order mark first, then splits each 16-bit unit into two bytes in that order. 'A'
// (0x0041) becomes 41 00 little-endian and 00 41 big-endian.
std::string Utf16(const std::string& utf8, bool bigEndian) {
    // One unit per UTF-8 byte is always enough room, since even a 4-byte UTF-8 character needs
    // only two units.
    std::u16string wide(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(wide.data(), int32_t(wide.size()), &length, utf8.data(), int32_t(utf8.size()), &status);
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (int32_t i = 0; i < length; ++i) {
        const char high = char(wide[std::size_t(i)] >> 8), low = char(wide[std::size_t(i)] & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Each of the 12 variants is imported with each of the three line ends, 36 imports in all, and all
// must give the same Windows-1252 fields with nothing reported. 'UTF-8 als ANSI' carries UTF-8
// bytes under CHAR ANSI, 'UNICODE' without a mark is UTF-8, and 'ASCII' carries Windows-1252
// bytes.
TEST_F(ImportTest, EveryCharacterSetAndLineEndGivesTheSameStore) {
    struct Variant {
        std::string name;
        // A lambda without captures converts to this plain function pointer, so all variants fit
        // in one array.
        std::string (*make)(const std::string& end);
    };
    const Variant variants[] = {
        {"UTF-8 met BOM", [](const std::string& e) { return "\xEF\xBB\xBF" + TreeText("UTF-8", e); }},
        {"UTF-8", [](const std::string& e) { return TreeText("UTF-8", e); }},
        {"UTF-8 als ANSI", [](const std::string& e) { return TreeText("ANSI", e); }},
        {"UTF-8 zonder CHAR", [](const std::string& e) { return TreeText("", e); }},
        {"UTF-8 ontleed", [](const std::string& e) { return Recode(TreeText("UTF-8", e), &Letter::decomposed); }},
        {"UNICODE", [](const std::string& e) { return TreeText("UNICODE", e); }},
        {"UTF-16 LE", [](const std::string& e) { return Utf16(TreeText("UNICODE", e), false); }},
        {"UTF-16 BE", [](const std::string& e) { return Utf16(TreeText("UNICODE", e), true); }},
        {"ANSEL", [](const std::string& e) { return Recode(TreeText("ANSEL", e), &Letter::ansel); }},
        {"IBMPC", [](const std::string& e) { return Recode(TreeText("IBMPC", e), &Letter::cp437); }},
        {"ANSI", [](const std::string& e) { return Recode(TreeText("ANSI", e), &Letter::cp1252); }},
        {"ASCII", [](const std::string& e) { return Recode(TreeText("ASCII", e), &Letter::cp1252); }},
    };
    for (const Variant& v : variants) {
        for (const std::string end : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(v.name + (end == "\r\n" ? " CR LF" : end == "\n" ? " LF" : " CR"));
            // Import returns the lines of the differences file, so an empty result means no line
            // was reported.
            EXPECT_TRUE(Import(v.make(end)).empty());
            EXPECT_EQ(TheStore().Person(1).Voornamen, "Jos\xE9");
            EXPECT_EQ(TheStore().Person(1).Achternaam, "M\xFCller");
            EXPECT_EQ(TheStore().Person(2).Voornamen, "Zo\xEB");
            EXPECT_EQ(TheStore().Person(2).Achternaam, "\xC7" "elik");
            EXPECT_EQ(TheStore().Person(2).Geboorte.Plaats, "Cura\xE7" "ao");
            EXPECT_EQ(TheStore().Person(3).Voornamen, "Ana\xEFs");
            EXPECT_EQ(TheStore().Person(3).Achternaam, "Strau\xDF");
            EXPECT_EQ(TheStore().Person(3).Aantekening, "E\xE9n regel met \xF6 en \xFC");
            EXPECT_EQ(TheStore().HoogstePersoonNr, 3);
        }
    }
}

TEST_F(ImportTest, CharacterThatWindows1252CannotHoldBecomesAQuestionMarkAndIsReported) {
    const auto differences = Import(
        "\xEF\xBB\xBF" "0 @I1@ INDI\r\n1 NAME \xC5\x81ukasz /Wa\xC5\x82\xC4\x99sa/\r\n1 NOTE 5 \xE2\x82\xAC\r\n"
        "0 @I2@ INDI\r\n1 NAME \xE6\x9D\x8E /\xF0\x9F\x98\x80/\r\n1 TITL \xFF\xFE kapot\r\n");
    EXPECT_EQ(TheStore().Person(1).Voornamen, "?ukasz");
    EXPECT_EQ(TheStore().Person(1).Achternaam, "Wa??sa");
    EXPECT_EQ(TheStore().Person(1).Aantekening, "5 \x80");  // the euro sign has a place
    EXPECT_EQ(TheStore().Person(2).Voornamen, "?");
    EXPECT_EQ(TheStore().Person(2).Achternaam, "?");
    EXPECT_EQ(TheStore().Person(2).Titel, "?? kapot");        // bytes that are no UTF-8
    EXPECT_EQ(differences, Lines({
                               "INDI @I00001@ 1 NAME ?ukasz /Wa??sa/ (teken niet weer te geven, vervangen door ?)",
                               "INDI @I00002@ 1 NAME ? /?/ (teken niet weer te geven, vervangen door ?)",
                               "INDI @I00002@ 1 TITL ?? kapot (teken niet weer te geven, vervangen door ?)",
                           }));
}

// The TITL ends in \xE2, which kLetters uses as the mark in front of e; with no letter after it,
// it becomes '?' and is the only line reported. In the NOTE, eight input bytes shrink to six
// stored ones.
TEST_F(ImportTest, AnselLettersAndMarksWithoutALetter) {
    const auto differences = Import(
        "0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME \xA5sa /\xA2stergaard/\r\n1 TITL Graf \xE2\r\n"
        "1 NOTE \xE3" "a\xE1" "e \xC3 \xB9\r\n");
    EXPECT_EQ(TheStore().Person(1).Voornamen, "\xC6sa");
    EXPECT_EQ(TheStore().Person(1).Achternaam, "\xD8stergaard");
    EXPECT_EQ(TheStore().Person(1).Aantekening, "\xE2\xE8 \xA9 \xA3");
    EXPECT_EQ(TheStore().Person(1).Titel, "Graf ?");
    EXPECT_EQ(differences, Lines({"INDI @I00001@ 1 TITL Graf ? (teken niet weer te geven, vervangen door ?)"}));
}

// A byte-order mark wins over any CHAR line, and bom gives its length. Without a mark, a NUL in
// every other byte means UTF-16, with a leading NUL meaning big-endian. Otherwise the header's
// CHAR value decides, whatever its case or blanks. checkContent is set exactly where the answer is
// Windows-1252.
TEST(GuessCharset, ByteOrderMarkElseHeaderCharValue) {
    struct Case {
        std::string start;
        Charset charset;
        std::size_t bom;
        bool checkContent;
    };
    // A plain literal ends at its first NUL when it becomes a std::string, so the two marked
    // UTF-16 starts hold little beyond the mark. The unmarked ones pass an explicit length of 6 to
    // keep their NULs.
    const Case cases[] = {
        {"\xEF\xBB\xBF" "0 HEAD\r\n1 CHAR ANSEL\r\n", Charset::Utf8, 3, false},
        {"\xFF\xFE" "0\0", Charset::Utf16LE, 2, false},
        {"\xFE\xFF\0" "0", Charset::Utf16BE, 2, false},
        {std::string("0\0 \0H\0", 6), Charset::Utf16LE, 0, false},
        {std::string("\0" "0\0 \0H", 6), Charset::Utf16BE, 0, false},
        {"0 HEAD\r\n1 SOUR X\r\n2 VERS 1\r\n1 CHAR UTF-8\r\n", Charset::Utf8, 0, false},
        {"0 HEAD\n1 CHAR utf-8\n", Charset::Utf8, 0, false},
        {"0 HEAD\r1 CHAR UNICODE\r", Charset::Utf8, 0, false},
        {"0 HEAD\r\n1 CHAR ANSEL\r\n", Charset::Ansel, 0, false},
        {"0 HEAD\r\n  1 CHAR  IBMPC \r\n", Charset::Ibm437, 0, false},
        {"0 HEAD\r\n1 CHAR ANSI\r\n", Charset::Windows1252, 0, true},
        {"0 HEAD\r\n1 CHAR ASCII\r\n", Charset::Windows1252, 0, true},
        {"0 HEAD\r\n1 CHARACTER UTF-8\r\n", Charset::Windows1252, 0, true},
        {"0 HEAD\r\n0 @I1@ INDI\r\n1 CHAR UTF-8\r\n", Charset::Windows1252, 0, true},  // not the header's
        {"", Charset::Windows1252, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const CharsetGuess guess = GuessCharset(c.start);
        EXPECT_EQ(guess.charset, c.charset);
        EXPECT_EQ(guess.bom, c.bom);
        EXPECT_EQ(guess.checkContent, c.checkContent);
    }
}

// IsUtf8 is true only for valid UTF-8 with at least one multi-byte sequence. Plain ASCII, a lone
// Windows-1252 byte and a sequence cut off at the end all give false.
TEST(Utf8Check, ValidUtf8WithMultiByteSequencesOnly) {
    const std::pair<std::string, bool> cases[] = {
        {"plain ASCII", false},        {"Jos\xC3\xA9", true},          {"Jos\xE9", false},
        {"\xC0\xAF", false},           {"\xED\xA0\x80", false},        {"\xF4\x90\x80\x80", false},
        {"\xF0\x9F\x98\x80", true},    {"Jos\xC3", false},             {"\xE2\x82\xAC en \xC3\xA9", true},
    };
    for (const auto& [bytes, utf8] : cases) {
        // Fed whole and fed byte by byte, the answer is the same.
        Utf8Check whole, pieces;
        whole.Feed(bytes);
        // Single bytes split every sequence across Feed calls, so a half-read sequence must carry
        // over from one call to the next.
        for (const char c : bytes) pieces.Feed(std::string_view(&c, 1));
        EXPECT_EQ(whole.IsUtf8(), utf8) << bytes;
        EXPECT_EQ(pieces.IsUtf8(), utf8) << bytes;
    }
}

// Line ends, whatever the pieces the file is read in.
TEST(GedComReader, LineEndsAcrossPieces) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end after the last line adds no empty line, so 'A\n\nB\n' gives three lines. A file
    // of just '\r\n' gives one empty line.
    const Case cases[] = {
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB", {"A", "B"}},
        {"A\rB\r", {"A", "B"}},
        {"A\r\r\nB", {"A", "B"}},          // CRs before an LF: one line end
        {"A\r\r\r\n\r\nB", {"A", "", "B"}},
        {"A\r\rB", {"A", "", "B"}},        // CRs without an LF: one each
        {"A\n\nB\n", {"A", "", "B"}},
        {"A\r\r", {"A", ""}},
        {"A\x1A" "B\r\nC", {"A"}},         // Ctrl-Z ends the file
        {"A\r\n\x1A\r\nB", {"A"}},
        {"A\r\r\x1A", {"A", ""}},
        {"", {}},
        {"\r\n", {""}},
        {"lange regel zonder einde", {"lange regel zonder einde"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Utf16 adds a little-endian mark, and the reader must give the same lines as from the
        // single-byte form. Odd piece sizes split units and CR LF pairs across reads.
        for (const bool utf16 : {false, true}) {
            WriteBytes(dir / "regels.ged", utf16 ? Utf16(c.bytes, false) : c.bytes);
            for (const std::size_t piece : {1, 2, 3, 5, 7, 64}) {
                SCOPED_TRACE(c.bytes + (utf16 ? " UTF-16" : "") + " in pieces of " + std::to_string(piece));
                GedComReader reader(dir / "regels.ged", piece);
                std::vector<std::string> lines;
                std::string_view line;
                while (reader.Next(line)) lines.emplace_back(line);
                EXPECT_EQ(lines, c.lines);
                EXPECT_FALSE(reader.Next(line));  // and stays at the end
            }
        }
    }
}

// The second line holds 2-, 4- and 2-byte UTF-8 characters, which pieces of 1 to 5 bytes cut at
// every point. The two that fit arrive as one byte each, and the 4-byte one as '?', which sets
// LostCharacters.
TEST(GedComReader, CharacterSplitOverTwoPiecesArrivesWhole) {
    TempDir dir;
    const std::string utf8 = "0 @I1@ INDI\n1 NAME J\xC3\xB6rg \xF0\x9F\x98\x80 Ren\xC3\xA9\n";
    for (const bool utf16 : {false, true}) {
        WriteBytes(dir / "a.ged", utf16 ? Utf16(utf8, true) : "\xEF\xBB\xBF" + utf8);
        for (const std::size_t piece : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(std::to_string(piece) + (utf16 ? " UTF-16" : " UTF-8"));
            GedComReader reader(dir / "a.ged", piece);
            std::string_view line;
            ASSERT_TRUE(reader.Next(line));
            ASSERT_TRUE(reader.Next(line));
            EXPECT_EQ(line, "1 NAME J\xF6rg ? Ren\xE9");
            EXPECT_TRUE(reader.LostCharacters());
        }
    }
}

// A file that changes while it is read (cut short, or written on) stops the
// reading with a clear message instead of giving half a tree.
TEST(GedComReader, AFileThatChangesWhileItIsReadStops) {
    TempDir dir;
    std::string bytes;
    // Lines are 16 bytes for i below 10 and 17 after, so 10×16 + 90×17 = 1690 bytes. The message
    // must then say 845 after the cut and 3380 after the rewrite.
    for (int i = 0; i < 100; ++i) bytes += "1 NOTE regel " + std::to_string(i) + "\r\n";
    for (const bool shorter : {true, false}) {
        SCOPED_TRACE(shorter ? "korter" : "langer");
        const auto file = dir / "boom.ged";
        WriteBytes(file, bytes);
        // With 64-byte pieces, most of the file is still unread after the first Next, so later
        // reads meet the change.
        GedComReader reader(file, 64);
        std::string_view line;
        ASSERT_TRUE(reader.Next(line));
        if (shorter)
            std::filesystem::resize_file(file, bytes.size() / 2);
        else
            WriteBytes(file, bytes + bytes);
        const std::string now = std::to_string(shorter ? bytes.size() / 2 : 2 * bytes.size());
        try {
            while (reader.Next(line)) {}
            ADD_FAILURE() << "read to the end without a word";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Het bestand " + file.string() +
                                                 " is veranderd terwijl het ingelezen werd (eerst " +
                                                 std::to_string(bytes.size()) + " bytes, toen " + now +
                                                 ").\nLees het opnieuw in wanneer het niet meer verandert.");
        }
    }
}

}  // namespace
