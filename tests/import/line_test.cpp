// Splitting a line into level, tag and value; xref numbers; tag-path matching.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "gedcom/import.h"
#include "gedcom/import_table.h"

using namespace brantovel;

namespace {

// At level 0, an xref in second or third place becomes the value and the rest the tag, so "NOTE
// Tekst" is one tag. At other levels the split is level, first word, rest, with the blanks of the
// value kept. An empty line gives level -1, a sign or leading zeros are accepted, and an oversized
// level is clamped to LLONG_MAX.
TEST(SplitGedComLine, SplitsLevelTagAndValue) {
    struct Case {
        std::string line;
        long long level;
        std::string tag, value;
    };
    const Case cases[] = {
        {"0 HEAD", 0, "HEAD", ""},
        {"0 @I12@ INDI", 0, "INDI", "@I12@"},      // record line: the xref becomes the value
        {"0 INDI @I12@", 0, "INDI", "@I12@"},      // tag first gives the same
        {"0 @N1@ NOTE Tekst", 0, "NOTE Tekst", "@N1@"},
        {"1 @X@ NAME", 1, "@X@", "NAME"},          // only level 0 swaps
        {"1 NAME Jan  /de Vries/ ", 1, "NAME", "Jan  /de Vries/ "},
        {"2 CONC  met blanks", 2, "CONC", " met blanks"},
        {"1  NAME Jan", 1, "", "NAME Jan"},        // two blanks: no tag
        {"3", 3, "", ""},
        {"+2 DATE 1890", 2, "DATE", "1890"},
        {"007 X", 7, "X", ""},
        {"-1 X", -1, "X", ""},
        {"", -1, "", ""},
        {"99999999999 NOTE", 99999999999LL, "NOTE", ""},
        {"999999999999999999999999 NOTE", LLONG_MAX, "NOTE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const GedComLine split = SplitGedComLine(c.line);
        EXPECT_EQ(split.level, c.level);
        EXPECT_EQ(split.tag, c.tag);
        EXPECT_EQ(split.value, c.value);
    }
}

// The level is the text up to the first blank, so a tab or any non-digit keeps the rest of that
// word in the quoted message. Bytes before the digit count as part of it, and a NUL is shown as
// '?'.
TEST(SplitGedComLine, LevelThatIsNoNumberRaisesTheConversionError) {
    const std::pair<std::string, std::string> cases[] = {
        {"x NAME", "'x' is not a valid integer value"},
        {"\xEF\xBB\xBF" "0 HEAD", "'\xEF\xBB\xBF" "0' is not a valid integer value"},
        {"1a NAME", "'1a' is not a valid integer value"},
        {"- NAME", "'-' is not a valid integer value"},
        {"1\tNAME Jan", "'1\tNAME' is not a valid integer value"},
        {std::string("1\0 X", 4), "'1?' is not a valid integer value"},  // a NUL would cut the message
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            SplitGedComLine(line);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// All digits in the text are joined, whatever letters lie between, and leading zeros do not count.
// No digits give 0, and a number above 2147483647 gives -1.
TEST(XrefNumber, KeepsEveryDigitAndRejectsWhatDoesNotFit) {
    const std::pair<std::string, std::int64_t> cases[] = {
        {"@I12@", 12}, {"@I0012@", 12}, {"@P12@", 12}, {"@I1X2@", 12}, {"@IX@", 0}, {"", 0},
        {"two", 0}, {"@I2147483647@", 2147483647}, {"@I2147483648@", -1},
        {"@I99999999999999999999@", -1}, {"@I000000000000000000007@", 7},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(XrefNumber(text), number) << text;
}

// The matcher must give the row that a plain scan of the table gives for the
// five tags of levels 0 to 4, whatever order the lines come in.
TEST(TagPathMatcher, AgreesWithAScanOfTheTable) {
    // Row 0 stays empty so rows are indexed from 1, as in the table. Each path is split on blanks
    // into up to five level tags, which join the tag pool along with a few odd tags.
    std::vector<std::array<std::string, 5>> rows(1);
    std::vector<std::string> tags = {"", "name", "NAMEX", "@I1@", "VERYLONGTAG"};
    for (int r = 1; r <= TagPathRows; ++r) {
        std::array<std::string, 5> row;
        std::string path(TagPathTable()[std::size_t(r)].path);
        for (int level = 0; !path.empty(); ++level) {
            const std::size_t blank = path.find(' ');
            row[std::size_t(level)] = path.substr(0, blank);
            tags.push_back(row[std::size_t(level)]);
            path = blank == std::string::npos ? "" : path.substr(blank + 1);
        }
        rows.push_back(row);
    }
    // The scan compares the whole five-level stack, so a row matches only when the deeper levels
    // are empty as well; if two rows were equal, the last would win.
    auto scan = [&](const std::array<std::string, 5>& stack) {
        int found = 0;
        for (int r = 1; r <= TagPathRows; ++r)
            if (rows[std::size_t(r)] == stack) found = r;
        return found;
    };

    // A fixed seed makes the walk the same on every run.
    std::mt19937 random(7);
    TagPathMatcher matcher;
    std::array<std::string, 5> stack;
    int matched = 0;
    for (int i = 0; i < 20000; ++i) {
        // Mostly well-formed descents from a record, sometimes a jump or an empty line.
        const int pick = int(random() % 20);
        // One step in 20 acts like an empty line and clears both. 14 in 20 go one level below the
        // deepest filled one, or to a random level a quarter of the time or when all five are
        // filled. The rest use any level and tag.
        if (pick == 0) {
            matcher.Clear();
            stack = {};
        } else {
            int level = int(random() % 5);
            if (pick < 15) {  // one below the deepest filled level, or a new record
                level = 0;
                while (level < 5 && !stack[std::size_t(level)].empty()) ++level;
                level = level == 5 || random() % 4 == 0 ? int(random() % 5) : level;
            }
            std::string tag = tags[random() % tags.size()];
            if (level > 0 && pick < 15) {  // prefer a tag that continues a table path
                for (int tries = 0; tries < 20; ++tries) {
                    const auto& row = rows[1 + random() % TagPathRows];
                    bool prefix = true;
                    for (int d = 0; d < level; ++d) prefix = prefix && row[std::size_t(d)] == stack[std::size_t(d)];
                    if (prefix && !row[std::size_t(level)].empty()) {
                        tag = row[std::size_t(level)];
                        break;
                    }
                }
            }
            // Push at a level replaces the tag there and, as the mirrored stack shows, must forget
            // every deeper one.
            matcher.Push(level, tag);
            stack[std::size_t(level)] = tag;
            for (int d = level + 1; d < 5; ++d) stack[std::size_t(d)].clear();
        }
        const int expected = scan(stack);
        matched += expected != 0;
        ASSERT_EQ(matcher.Row(), expected) << "step " << i;
    }
    EXPECT_GT(matched, 2000);  // the walk must reach deep rows, not only misses
}

TEST(TagPathTable, RowsThatOtherPartsNameByNumber) {
    // Pins the row numbers of these paths, so adding or reordering table rows must leave them in
    // place.
    const std::pair<int, std::string_view> cases[] = {
        {1, "HEAD"}, {23, "SUBM"}, {32, "INDI"}, {46, "INDI BIRT DATE"}, {208, "INDI OBJE FILE"},
        {212, "FAM"}, {233, "FAM MARR"}, {271, "FAM CHIL"}, {280, "FAM CHAN NOTE CONT"}, {281, "TRLR"},
    };
    for (const auto& [row, path] : cases) EXPECT_EQ(TagPathTable()[std::size_t(row)].path, path);
}

}  // namespace
