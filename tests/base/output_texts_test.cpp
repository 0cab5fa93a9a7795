/*
 * Tests the output texts: AantalUitvoerTeksten numbered texts that LoadOutputTexts takes from an
 * UitvoerTekst.txt in the first listed folder that has one, and that UitvoerTekst(n) returns.
 * LoadOutputTexts returns whether a file was found. Its texts are used only when the file gives
 * exactly the expected number of valid "number, text" lines; any doubtful file brings back the
 * whole built-in set, never a mix. The fixture resets program state around each test, because the
 * texts are shared.
 */
#include <gtest/gtest.h>

#include "store/store.h"
#include "tests/support/test_support.h"
#include "text/output_texts.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

class OutputTextsTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProgramState(); }
    void TearDown() override { testing_support::ResetProgramState(); }

    // The lines "n, tekst n" for every number in 1..115, one of them left out.
    static std::string NumberedLines(int leftOut = 0) {
        std::string bytes;
        for (int n = AantalUitvoerTeksten; n >= 1; --n)  // any order will do
            if (n != leftOut) bytes += std::to_string(n) + ", tekst " + std::to_string(n) + "\r\n";
        return bytes;
    }
    void WriteFile(const std::string& bytes) { WriteBytes(dir / "UitvoerTekst.txt", bytes); }

    TempDir dir;
};

TEST_F(OutputTextsTest, BuiltInTexts) {
    // The folder has no file, so this returns false. Numbers outside 1 to 115 give an empty text.
    EXPECT_FALSE(LoadOutputTexts({dir.path()}));
    EXPECT_EQ(UitvoerTekst(1), "GezinsBladen");
    EXPECT_EQ(UitvoerTekst(35), "[]");
    EXPECT_EQ(UitvoerTekst(62), "Maak hier de keuze welke pagina u wilt bekijken.");
    EXPECT_EQ(UitvoerTekst(94), "ge\xEBmigreerd");
    EXPECT_EQ(UitvoerTekst(95), "ge\xEFmmigreerd");
    EXPECT_EQ(UitvoerTekst(110), "berichten");
    EXPECT_EQ(UitvoerTekst(111), "gestart om");
    EXPECT_EQ(UitvoerTekst(115), "afbeelding ontbreekt bij:");
    for (int n = 1; n <= AantalUitvoerTeksten; ++n) EXPECT_FALSE(UitvoerTekst(n).empty()) << n;
    EXPECT_EQ(UitvoerTekst(0), "");
    EXPECT_EQ(UitvoerTekst(116), "");
}

TEST_F(OutputTextsTest, CompleteFileReplacesEveryText) {
    // Comment, blank, 0 and 116 lines are ignored without making the file doubtful. Text 53's line
    // is split at its first comma only and trimmed, so "gehuwd, kerkelijk" keeps its inner comma.
    WriteFile("; eigen teksten\r\n\r\n" + NumberedLines(53) + "53,  gehuwd, kerkelijk  \r\n116, te veel\r\n0, nul\r\n"
              "   \r\n; slot");
    EXPECT_TRUE(LoadOutputTexts({dir.path()}));
    EXPECT_EQ(UitvoerTekst(1), "tekst 1");
    EXPECT_EQ(UitvoerTekst(53), "gehuwd, kerkelijk");
    EXPECT_EQ(UitvoerTekst(110), "tekst 110");
    EXPECT_EQ(UitvoerTekst(115), "tekst 115");
}

// The user's own file first, then the one beside the program.
TEST_F(OutputTextsTest, TheUsersFileComesFirst) {
    WriteFile(NumberedLines());
    std::string own = NumberedLines(2) + "2, eigen geboorte\r\n";
    WriteBytes(dir / "gebruiker" / "UitvoerTekst.txt", own);
    EXPECT_TRUE(LoadOutputTexts({dir / "gebruiker", dir.path()}));
    EXPECT_EQ(UitvoerTekst(2), "eigen geboorte");
    // A folder that does not exist is passed over for the next one.
    EXPECT_TRUE(LoadOutputTexts({dir / "niet-daar", dir.path()}));
    EXPECT_EQ(UitvoerTekst(2), "tekst 2");
    EXPECT_FALSE(LoadOutputTexts({dir / "niet-daar"}));
    // With no file anywhere, the built-in text comes back.
    EXPECT_EQ(UitvoerTekst(2), "geboorte");
}

TEST_F(OutputTextsTest, DoubledNumberCountsAsALine) {
    // Leaving out 7 and doubling 8 still gives 115 valid lines, so the file is accepted.
    WriteFile(NumberedLines(7) + "8, nogmaals acht\r\n");
    EXPECT_TRUE(LoadOutputTexts({dir.path()}));
    // Text 7 stays empty and the later 8 line wins.
    EXPECT_EQ(UitvoerTekst(7), "");
    EXPECT_EQ(UitvoerTekst(8), "nogmaals acht");
}

TEST_F(OutputTextsTest, DoubtfulFilesFallBackAsAWhole) {
    const std::string cases[] = {
        NumberedLines(12),                               // 114 lines
        NumberedLines() + "3, een te veel\r\n",          // 116 lines
        NumberedLines(12) + "x, tekst\r\n",              // a number that is not one
        NumberedLines(12) + "12 tekst zonder komma\r\n",
        NumberedLines(12) + ", geen nummer\r\n",
        "",
    };
    for (const std::string& bytes : cases) {
        WriteFile(bytes);
        // Each file is found, so the result is true, yet its line count or a bad line makes every
        // text fall back to the built-in ones.
        EXPECT_TRUE(LoadOutputTexts({dir.path()}));
        EXPECT_EQ(UitvoerTekst(1), "GezinsBladen");
        EXPECT_EQ(UitvoerTekst(12), "ged.LDS");
        EXPECT_EQ(UitvoerTekst(115), "afbeelding ontbreekt bij:");
    }
}

}  // namespace
