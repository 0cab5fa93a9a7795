/*
 * Checks that WriteStyleSheet and WriteScript write files identical to their golden copies, and
 * that each one fails with a Dutch message, leaving the disk as it was, when its file already
 * exists, is a link, or lies in a missing folder. FailureOf runs a call and returns the failure
 * text that call reports, so each message is compared in full, path included.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "site/site.h"
#include "site/style_sheet.h"
#include "tests/site/site_assembly_support.h"

using namespace brantovel;

namespace fs = std::filesystem;
using site_testing::ExpectGolden;
using site_testing::FailureOf;
using testing_support::ReadBytes;
using testing_support::ReadLines;
using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(StyleSheet, MatchesGoldenFileAndEndsWithoutEmptyLine) {
    TempDir dir;
    ASSERT_NO_THROW(WriteStyleSheet(dir.str(), "genealogie.css"));
    ExpectGolden(dir / "genealogie.css", "genealogie.css");
    const auto lines = ReadLines(dir / "genealogie.css");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "BODY");
    EXPECT_EQ(lines.back(), "   }");
}

TEST(StyleSheet, ScriptMatchesGoldenFile) {
    TempDir dir;
    ASSERT_NO_THROW(WriteScript(dir.str(), "genealogie.js"));
    ExpectGolden(dir / "genealogie.js", "genealogie.js");
    const auto lines = ReadLines(dir / "genealogie.js");
    ASSERT_FALSE(lines.empty());
    // The script's first line is empty, unlike the style sheet's, so the golden comparison alone
    // would not show which end a stray line was added to.
    EXPECT_EQ(lines.front(), "");
    EXPECT_EQ(lines.back(), "}");
}

// Files are only ever made new: an earlier file stays as it was, and a link
// in the place of a file is not followed.
TEST(StyleSheet, NeverWritesOverAnEarlierFileOrThroughALink) {
    TempDir dir;
    // A large earlier file makes any truncation or partial rewrite visible in the byte comparison
    // below.
    const std::string earlier(100000, 'x');
    WriteBytes(dir / "genealogie.css", earlier);
    // The link genealogie.js points at elders.js, which does not exist; the last check shows the
    // writer did not create the link's target.
    fs::create_symlink(dir / "elders.js", dir / "genealogie.js");
    EXPECT_EQ(FailureOf([&] { WriteStyleSheet(dir.str(), "genealogie.css"); }),
              "Verwerking afgebroken omdat het bestand \n" + dir.str() +
                  "/genealogie.css\nniet aangemaakt kon worden (bestaat al).");
    EXPECT_EQ(FailureOf([&] { WriteScript(dir.str(), "genealogie.js"); }),
              "Verwerking afgebroken omdat het bestand \n" + dir.str() +
                  "/genealogie.js\nniet aangemaakt kon worden (bestaat al).");
    EXPECT_EQ(ReadBytes(dir / "genealogie.css"), earlier);
    EXPECT_TRUE(fs::is_symlink(dir / "genealogie.js"));
    EXPECT_FALSE(fs::exists(dir / "elders.js"));
}

TEST(StyleSheet, FileThatCannotBeMadeIsReported) {
    TempDir dir;
    // The folder is never made, and the final check shows neither writer creates it as a side
    // effect.
    const std::string missing = (dir / "ontbreekt").string();
    EXPECT_EQ(FailureOf([&] { WriteStyleSheet(missing, "genealogie.css"); }),
              "Verwerking afgebroken omdat het bestand \n" + missing +
                  "/genealogie.css\nniet aangemaakt kon worden (map niet aanwezig).");
    EXPECT_EQ(FailureOf([&] { WriteScript(missing, "genealogie.js"); }),
              "Verwerking afgebroken omdat het bestand \n" + missing +
                  "/genealogie.js\nniet aangemaakt kon worden (map niet aanwezig).");
    EXPECT_FALSE(fs::exists(dir / "ontbreekt"));
}
