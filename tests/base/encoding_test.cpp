#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "text/encoding.h"

using namespace brantovel;

namespace {

TEST(Encoding, EveryByteRoundTrips) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += char(c);
    const std::string utf8 = Cp1252ToUtf8(all);
    bool lost = true;
    EXPECT_EQ(Utf8ToCp1252(utf8, &lost), all);
    EXPECT_FALSE(lost);
}

TEST(Encoding, KnownCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"Jansen", "Jansen"},
        {"\xE9\xEB\xEF", "\xC3\xA9\xC3\xAB\xC3\xAF"},
        {"\x80", "\xE2\x82\xAC"},      // euro sign
        {"\x9F", "\xC5\xB8"},          // Y with diaeresis
        {"\x93z\x94", "\xE2\x80\x9Cz\xE2\x80\x9D"},
        {"\xA0", "\xC2\xA0"},
    };
    for (const auto& [cp1252, utf8] : cases) {
        EXPECT_EQ(Cp1252ToUtf8(cp1252), utf8);
        EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
    }
}

TEST(Encoding, UnmappableAndMalformedBecomeQuestionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xE2\x9C\x93 ok", "? ok"},          // check mark
        {"\xF0\x9F\x98\x80", "?"},            // emoji, four bytes
        {"a\xC3", "a?"},                      // cut off
        {"\xC0\xAF", "??"},                   // overlong
        {"\xED\xA0\x80", "???"},              // surrogate
        {"\xFF", "?"},
    };
    for (const auto& [utf8, expected] : cases) {
        bool lost = false;
        EXPECT_EQ(Utf8ToCp1252(utf8, &lost), expected);
        EXPECT_TRUE(lost);
    }
    bool lost = true;
    Utf8ToCp1252("", &lost);
    EXPECT_FALSE(lost);
}

TEST(CompareDutch, CaseInsensitiveDutchOrderThatIsTotal) {
    EXPECT_LT(CompareDutch("appel", "Banaan"), 0);
    EXPECT_GT(CompareDutch("Banaan", "appel"), 0);
    EXPECT_LT(CompareDutch("de Vries", "de Wit"), 0);
    EXPECT_LT(CompareDutch("Eva", "\xC9va"), 0);  // accents count at secondary strength
    EXPECT_LT(CompareDutch("\xC9va", "Evb"), 0);  // but after the letters themselves
    EXPECT_EQ(CompareDutch("Jansen", "Jansen"), 0);
    // Case alone decides nothing for the collation; the bytes then give a fixed order.
    const int a = CompareDutch("jansen", "Jansen");
    EXPECT_NE(a, 0);
    EXPECT_EQ(CompareDutch("Jansen", "jansen"), -a);
    EXPECT_LT(CompareDutch("", "a"), 0);
}

TEST(CompareDutch, SortKeysGiveTheSameOrder) {
    std::vector<std::string> words = {"Jansen", "jansen", "\xC9mile", "Emile", "emile", "de Vries", "De Vries",
                                      "van der Berg", "Berg", "\xD6zt\xFCrk", "Oz", "zee", "IJsselmeer", "Ijs",
                                      "", " ", "a-b", "ab", "A\x80", "1890", "M\xFCller", "Muller", "Mueller"};
    std::mt19937 random(7);
    std::shuffle(words.begin(), words.end(), random);
    auto byCompare = words;
    std::sort(byCompare.begin(), byCompare.end(), [](const auto& a, const auto& b) { return CompareDutch(a, b) < 0; });
    auto byKey = words;
    std::sort(byKey.begin(), byKey.end(),
              [](const auto& a, const auto& b) { return DutchSortKey(a) < DutchSortKey(b); });
    EXPECT_EQ(byCompare, byKey);
    for (std::size_t i = 0; i + 1 < byCompare.size(); ++i) EXPECT_LT(CompareDutch(byCompare[i], byCompare[i + 1]), 0);
}

}  // namespace

namespace {

// Texts that end in each kind of collation unit: plain letters, case and
// accents (equal first level), expansions (æ, ß, ½), the pair "l·",
// ignorable bytes (control, soft hyphen) and a prefix of a longer text.
TEST(CompareDutch, PrimaryKeysOrderAsCompareDutchOrTie) {
    const std::vector<std::string> texts = {"Jansen", "jansen", "J\xE1nsen", "Jans", "Jansens", "\xE6on", "aeon",
                                            "Strau\xDF", "Strauss", "\xBD", "1/2", "al\xB7la", "alla", "al.la",
                                            "L\xB7", "L", "Al\xB7l", "all", "a\x01" "b", "ab", "a\xAD" "b", "", ";",
                                            "van der Berg;M", "van der Berg;m"};
    for (const std::string& a : texts) {
        std::string keyA;
        AppendDutchPrimaryKey(keyA, a);
        ASSERT_FALSE(keyA.empty());
        EXPECT_EQ(keyA.find('\0'), keyA.size() - 1) << a;  // closed by its only 0
        for (const std::string& b : texts) {
            std::string keyB;
            AppendDutchPrimaryKey(keyB, b);
            const int byKey = keyA.compare(keyB);
            if (byKey != 0) {
                EXPECT_EQ(byKey < 0, CompareDutch(a, b) < 0) << a << " | " << b;
            }
        }
    }
    // Appending leaves what is already there and the keys side by side.
    std::string both;
    AppendDutchPrimaryKey(both, "Jansen");
    const std::size_t first = both.size();
    AppendDutchPrimaryKey(both, "jansen");
    EXPECT_EQ(both.substr(0, first), both.substr(first));  // case is not on the first level
}

}  // namespace
