#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gedcom/export.h"
#include "gedcom/export_lines.h"
#include "text/names.h"
#include "tests/export/export_fixture.h"

using namespace brantovel;

using export_fixture::Written;
using Lines = std::vector<std::string>;

namespace {

Lines Note(const std::string& value) {
    return Written([&](TextFile& out) {
        gedcom_export::MultiLine(out, "   1 NOTE ", value, gedcom_export::kBelowLevel1);
    });
}

// The value the lines stand for: CONC joins, CONT starts a new line.
std::string Joined(const Lines& lines) {
    std::string value = lines.at(0).substr(std::string("   1 NOTE ").size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("      2 CONT "))
            value += "\r\n" + line.substr(13);
        else if (line.starts_with("      2 CONC "))
            value += line.substr(13);
        else
            ADD_FAILURE() << "unexpected line: " << line;
    }
    return value;
}

}  // namespace

TEST(GedcomLines, LongValuesAreCutIntoPiecesOfSixty) {
    const std::string x59(59, 'x'), x60(60, 'x');
    EXPECT_EQ(Note(x59), (Lines{"   1 NOTE " + x59}));
    EXPECT_EQ(Note(x60), (Lines{"   1 NOTE " + x60}));
    EXPECT_EQ(Note(std::string(200, 'y')),
              (Lines{"   1 NOTE " + std::string(60, 'y'), "      2 CONC " + std::string(60, 'y'),
                     "      2 CONC " + std::string(60, 'y'), "      2 CONC " + std::string(20, 'y')}));
}

TEST(GedcomLines, ABlankAtTheSixtiethCharacterMovesTheCutIntoTheWordBefore) {
    const std::string value = std::string(59, 'a') + " " + std::string(20, 'b');
    EXPECT_EQ(Note(value), (Lines{"   1 NOTE " + std::string(58, 'a'), "      2 CONC a " + std::string(20, 'b')}));

    // A two-letter word before the blank: the cut needs two letters before it and one after.
    const std::string words = std::string(57, 'c') + " de " + std::string(10, 'd');
    const Lines lines = Note(words);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   1 NOTE " + std::string(56, 'c'));
    EXPECT_EQ(lines[1], "      2 CONC c de " + std::string(10, 'd'));
}

TEST(GedcomLines, LineBreaksBecomeContLines) {
    EXPECT_EQ(Note("een\r\ntwee\r\n\r\ndrie"),
              (Lines{"   1 NOTE een", "      2 CONT twee", "      2 CONT ", "      2 CONT drie"}));
    // A break beyond the sixtieth character does not end the first line.
    const std::string late = std::string(61, 'e') + "\r\nf";
    EXPECT_EQ(Note(late), (Lines{"   1 NOTE " + std::string(60, 'e'), "      2 CONC e", "      2 CONT f"}));
    // A break at the sixtieth character still ends the line, one at the sixty-first does not.
    EXPECT_EQ(Note(std::string(59, 'g') + "\r\nh"), (Lines{"   1 NOTE " + std::string(59, 'g'), "      2 CONT h"}));
    EXPECT_EQ(Note(std::string(60, 'i') + "\r\nj"),
              (Lines{"   1 NOTE " + std::string(59, 'i'), "      2 CONC i", "      2 CONT j"}));
}

TEST(GedcomLines, FindBreakPointPositions) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"", 60},
        {"kort", 60},
        {std::string(100, 'z'), 60},
        {std::string(59, 'z') + " " + std::string(40, 'z'), 58},
        {std::string(58, 'z') + " " + std::string(40, 'z'), 57},
        {std::string(60, 'z') + " " + std::string(40, 'z'), 59},
        // A tab is trimmed by readers like a blank, so it is never cut off either.
        {std::string(59, 'z') + "\t" + std::string(40, 'z'), 58},
        // Single letters between blanks leave no position: cut at sixty.
        {"a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h", 60},
        {"   " + std::string(70, 'q'), 60},
    };
    for (const Case& c : cases) EXPECT_EQ(FindBreakPoint(c.text), c.expected) << c.text;
}

TEST(GedcomLines, NextPieceReportsANewLineAndConsumesTheRest) {
    std::string_view rest = "\r\neen\r\ntwee", piece;
    EXPECT_TRUE(NextPiece(rest, piece));
    EXPECT_EQ(piece, "een");
    EXPECT_EQ(rest, "\r\ntwee");
    EXPECT_TRUE(NextPiece(rest, piece));
    EXPECT_EQ(piece, "twee");
    EXPECT_TRUE(rest.empty());
    rest = "doorlopend";
    EXPECT_FALSE(NextPiece(rest, piece));
    EXPECT_EQ(piece, "doorlopend");
}

// Whatever the value, every character is written exactly once, the loop
// ends and no piece is longer than sixty.
TEST(GedcomLines, EveryValueComesBackWhole) {
    std::mt19937 random(20260307);
    const std::string alphabet[] = {"a", "b", " ", "  ", "\t", "\r\n", "woord", "x"};
    std::vector<std::string> values = {
        "a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p q r s t",
        "begin\r\n   a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m",
        "regel\r\n" + std::string(80, ' ') + "einde",
    };
    for (int i = 0; i < 2000; ++i) {
        std::string value;
        const int parts = std::uniform_int_distribution<int>(1, 120)(random);
        for (int k = 0; k < parts; ++k) value += alphabet[random() % std::size(alphabet)];
        values.push_back(std::string(TrimView(value)));
    }
    // One file for all values; each starts at its NOTE line.
    const Lines lines = Written([&](TextFile& out) {
        for (const std::string& value : values)
            gedcom_export::MultiLine(out, "   1 NOTE ", value, gedcom_export::kBelowLevel1);
    });
    std::size_t at = 0;
    for (const std::string& value : values) {
        ASSERT_LT(at, lines.size());
        std::size_t end = at + 1;
        while (end < lines.size() && !lines[end].starts_with("   1 NOTE ")) ++end;
        const Lines note(lines.begin() + at, lines.begin() + end);
        EXPECT_EQ(Joined(note), value);
        for (std::size_t i = 0; i < note.size(); ++i) EXPECT_LE(note[i].size() - (i == 0 ? 10 : 13), 60u) << value;
        at = end;
    }
    EXPECT_EQ(at, lines.size());
}

// A reader trims every line, so a cut may not leave a blank or tab at either
// side of a piece; with words of two letters or more there is always such a cut.
TEST(GedcomLines, ATrimmingReaderGetsEveryValueBack) {
    std::mt19937 random(7);
    const std::string words[] = {"de", "Oostzee", "kapitein", "naar", "Archangelsk,", "1890"};
    const std::string blanks[] = {" ", "\t", " \t "};
    for (int i = 0; i < 300; ++i) {
        std::string value = words[random() % std::size(words)];
        const int count = std::uniform_int_distribution<int>(0, 60)(random);
        for (int k = 0; k < count; ++k) value += blanks[random() % std::size(blanks)] + words[random() % std::size(words)];
        const Lines lines = Note(value);
        std::string read = lines[0].substr(10);
        for (std::size_t n = 1; n < lines.size(); ++n) read += TrimView(lines[n].substr(13));
        EXPECT_EQ(read, value);
    }
}

TEST(GedcomLines, DoubleAtSignDoublesOnlyTheFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"info@quenvar.example", "info@@quenvar.example"},
        {"  a@b@c ", "a@@b@c"},
        {"al@@gedaan@x", "al@@gedaan@x"},
        {"@", "@@"},
        {"geen", "geen"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DoubleAtSign(text), expected) << text;
}
