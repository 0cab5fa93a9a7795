#include <gtest/gtest.h>

#include <filesystem>

#include "app/user_interface.h"
#include "site/style_sheet.h"
#include "tests/site/site_assembly_support.h"

namespace fs = std::filesystem;
using site_testing::ExpectGolden;
using testing_support::ReadLines;
using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(StyleSheet, MatchesGoldenFileAndEndsWithoutEmptyLine) {
    TempDir dir;
    ScopedRecorder ui;
    ASSERT_TRUE(WriteStyleSheet(dir.str(), "genealogie.css"));
    ExpectGolden(dir / "genealogie.css", "genealogie.css");
    const auto lines = ReadLines(dir / "genealogie.css");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "BODY");
    EXPECT_EQ(lines.back(), "   }");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(StyleSheet, ScriptMatchesGoldenFile) {
    TempDir dir;
    ASSERT_TRUE(WriteScript(dir.str(), "genealogie.js"));
    ExpectGolden(dir / "genealogie.js", "genealogie.js");
    const auto lines = ReadLines(dir / "genealogie.js");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "}");
}

TEST(StyleSheet, OverwritesEarlierFiles) {
    TempDir dir;
    WriteBytes(dir / "genealogie.css", std::string(100000, 'x'));
    WriteBytes(dir / "genealogie.js", std::string(100000, 'x'));
    ASSERT_TRUE(WriteStyleSheet(dir.str(), "genealogie.css"));
    ASSERT_TRUE(WriteScript(dir.str(), "genealogie.js"));
    ExpectGolden(dir / "genealogie.css", "genealogie.css");
    ExpectGolden(dir / "genealogie.js", "genealogie.js");
}

TEST(StyleSheet, FileThatCannotBeMadeIsReported) {
    TempDir dir;
    ScopedRecorder ui;
    const std::string missing = (dir / "ontbreekt").string();
    EXPECT_FALSE(WriteStyleSheet(missing, "genealogie.css"));
    EXPECT_FALSE(WriteScript(missing, "genealogie.js"));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "Verwerking afgebroken omdat het bestand \n" + missing +
                                  "/genealogie.css\nniet aangemaakt kon worden.");
    EXPECT_FALSE(fs::exists(dir / "ontbreekt"));
}
