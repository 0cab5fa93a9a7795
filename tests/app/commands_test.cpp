// The commands as both programs run them: status panels, messages and the
// outcome of each output, over a small tree in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/run_state.h"
#include "app/settings.h"
#include "tests/support/recording_interface.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// An environment variable set for the lifetime of a test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Every family slot taken: a family more has no place at all.
std::string FullFamilyTable() {
    std::string lines;
    for (int n = 1; n <= 25000; ++n) lines += "0 @F" + std::to_string(n) + "@ FAM\r\n";
    return lines;
}

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProgramState();
        StartUp(testing_support::ProgramFolder());
        Opties() = Settings{};
        fs::copy_file(testing_support::ExampleTree(), dir / "boom.ged");
    }
    void TearDown() override { testing_support::ResetProgramState(); }

    testing_support::TempDir dir;
    // The user's own folders of this test, not those of whoever runs it.
    ScopedVariable config{"XDG_CONFIG_HOME", (dir / "config").string()};
    ScopedVariable cache{"XDG_CACHE_HOME", (dir / "cache").string()};
    ScopedRecorder ui;
};

TEST_F(CommandsTest, EmptyPanelsShowTheirPlaceholders) {
    SetStatusMessage("");
    SetStatusTime("");
    EXPECT_EQ(ui.panel(0), "berichten");
    EXPECT_EQ(ui.panel(1), "dd:uu:mm");
}

TEST_F(CommandsTest, AnOutputThatWorkedShowsNoMessageAndItsCount) {
    ASSERT_EQ(ImportCommand(dir / "boom.ged"), ImportOutcome::Read);
    EXPECT_TRUE(OutputCommand(Uitvoer::CSVVerkort));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.statusMessages.back().rfind("personen: ", 0), 0u) << ui.statusMessages.back();
    EXPECT_TRUE(fs::exists(dir / "boom" / "CSVVerkort" / "boom.csv"));
}

// A second run is refused with one message, the panels back to their
// placeholders, and the first output stays as it was.
TEST_F(CommandsTest, ARefusalIsOneMessageAndNotASuccess) {
    ASSERT_EQ(ImportCommand(dir / "boom.ged"), ImportOutcome::Read);
    ASSERT_TRUE(OutputCommand(Uitvoer::GezinsBladen));
    ui.messages.clear();
    EXPECT_FALSE(OutputCommand(Uitvoer::GezinsBladen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("bestaat al."), std::string::npos) << ui.messages[0];
    EXPECT_EQ(ui.panel(0), "berichten");
}

// A base name that would lead out of the output folder becomes "GeenNaam".
TEST_F(CommandsTest, ABaseNameOfDotsStaysInsideTheOutputFolder) {
    for (const char* name : {"...ged", "..ged"}) {
        SCOPED_TRACE(name);
        fs::copy_file(testing_support::ExampleTree(), dir / name, fs::copy_options::overwrite_existing);
        UitvoerMap() = (dir / "uit").string();
        ASSERT_EQ(ImportCommand(dir / name), ImportOutcome::Read);
        EXPECT_TRUE(OutputCommand(Uitvoer::GedCom));
        EXPECT_TRUE(fs::exists(dir / "uit" / "GeenNaam" / "GedCom" / "GeenNaam.ged"));
        fs::remove_all(dir / "uit");
    }
    EXPECT_FALSE(fs::exists(dir / "GedCom"));
}

// Two real trees whose programs number records from 0: the records in slot
// 0 used to vanish, and the outputs read their data as "nobody".
TEST_F(CommandsTest, TreesThatCountFromZeroLoseNoRecord) {
    const fs::path kennedy = testing_support::SharedTree("kennedy.ged"), input = testing_support::SharedTree("input.ged");
    if (kennedy.empty() || input.empty()) GTEST_SKIP() << "de map met echte stambomen (shared/gedcom) ontbreekt";
    fs::copy_file(kennedy, dir / "kennedy.ged");
    fs::copy_file(input, dir / "input.ged");
    const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };

    // Kennedy's @F0@, Joseph P. Kennedy and Rose Fitzgerald, gets family 75.
    ASSERT_EQ(ImportCommand(dir / "kennedy.ged"), ImportOutcome::Read);
    EXPECT_EQ(ui.statusMessages.back(), "personen: 208; gezinnen: 75");
    ASSERT_TRUE(OutputCommand(Uitvoer::GezinsBladen));
    // John F. Kennedy's heading leads to the sheet of his parents.
    const fs::path jfk = dir / "kennedy" / "GezinsBladen" / "Paginas" / "K" / "Kennedy" / "KennedyJF290519178.htm";
    std::string href;
    for (const std::string& line : testing_support::ReadLines(jfk))
        if (line.rfind("   John Fitzgerald <A HREF=\"", 0) == 0) {
            const std::size_t at = line.find('"') + 1;
            href = line.substr(at, line.find('"', at) - at);
        }
    ASSERT_FALSE(href.empty()) << "geen koppeling naar de ouders op " << jfk;
    const auto parents = testing_support::ReadLines(jfk.parent_path() / href);
    EXPECT_TRUE(has(parents, "<META NAME=\"vinhoud\" CONTENT=\"Kennedy, J.P. 06-09-1888\">")) << href;
    EXPECT_TRUE(has(parents, "<META NAME=\"minhoud\" CONTENT=\"Fitzgerald, R.E. 22-07-1890\">")) << href;
    EXPECT_TRUE(has(parents, "   gezinsblad : 75<BR>")) << href;

    // input.ged's @I0000@ and @F0000@: Pierre Martin is his parents' son, not their partner.
    ASSERT_EQ(ImportCommand(dir / "input.ged"), ImportOutcome::Read);
    EXPECT_EQ(ui.statusMessages.back(), "personen: 15; gezinnen: 7");
    ASSERT_TRUE(OutputCommand(Uitvoer::CSVBestanden));
    ASSERT_TRUE(OutputCommand(Uitvoer::GedCom));
    const auto rows = testing_support::ReadLines(dir / "input" / "CSV" / "input.csv");
    EXPECT_EQ(rows.size(), 15u);
    std::vector<std::string> naming;
    for (const std::string& row : rows)
        if (row.find("Pierre;;MARTIN;") != std::string::npos) naming.push_back(row);
    ASSERT_EQ(naming.size(), 1u) << testing::PrintToString(naming);
    EXPECT_EQ(naming[0].rfind(";Pierre;;MARTIN;M;", 0), 0u) << naming[0];
    const auto exported = testing_support::ReadLines(dir / "input" / "GedCom" / "input.ged");
    EXPECT_TRUE(has(exported, "0 @I00015@ INDI"));
    EXPECT_TRUE(has(exported, "0 @F00007@ FAM"));
    EXPECT_TRUE(has(exported, "   1 CHIL @I00015@"));
}

// What an import leaves out is told in one message: persons and families
// without a place leave the tree loaded (and the outputs working); a file
// that is no tree, or has a line without a level, leaves the tree before.
TEST_F(CommandsTest, WhatAnImportLeavesOutIsToldInOneMessage) {
    ASSERT_EQ(ImportCommand(dir / "boom.ged"), ImportOutcome::Read);
    const int before = TheStore().HoogstePersoonNr;
    struct Case {
        const char* file;
        std::string bytes;
        ImportOutcome outcome;
        std::string message;
    };
    const Case cases[] = {
        {"tevol.ged", FullFamilyTable() + "0 @I1@ INDI\r\n0 @F30000@ FAM\r\n0 @F0@ FAM\r\n",
         ImportOutcome::Incomplete,
         "0 personen en 2 gezinnen konden niet ingelezen worden: er was in de stamboom geen plaats voor.\n"
         "Het verschillenbestand " + (dir / "tevolVerschillen.txt").string() + " noemt ze."},
        {"notities.ged", "0 HEAD\r\n0 @N1@ NOTE zomaar\r\n0 TRLR\r\n", ImportOutcome::Failed,
         "Het bestand " + (dir / "notities.ged").string() +
             " bevat geen personen of gezinnen (geen INDI of FAM): het is geen stamboom."},
        {"kennedy.ged", "HEAD\r\n0 @I1@ INDI\r\n", ImportOutcome::Failed,
         "'HEAD' is not a valid integer value\n(regel 1 van kennedy.ged)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::WriteBytes(dir / c.file, c.bytes);
        ui.messages.clear();
        EXPECT_EQ(ImportCommand(dir / c.file), c.outcome);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        if (c.outcome == ImportOutcome::Failed) {
            EXPECT_EQ(TheStore().HoogstePersoonNr, before);
            EXPECT_EQ(::Run().InvoerBestand, "boom.ged");
        } else {
            EXPECT_EQ(ui.panel(0), "personen: 1; gezinnen: 25000");
            EXPECT_TRUE(OutputCommand(Uitvoer::CSVVerkort));
            EXPECT_TRUE(fs::exists(dir / "tevol" / "CSVVerkort" / "tevol.csv"));
            ASSERT_EQ(ImportCommand(dir / "boom.ged"), ImportOutcome::Read);
        }
    }
}

// A differences file that cannot be written beside the input goes to the
// output folder when one is set, else to the user's cache folder; one
// message says where, and the import goes on.
TEST_F(CommandsTest, ADifferencesFileThatCannotBeBesideTheInputGoesElsewhere) {
    testing_support::WriteBytes(dir / "in" / "boom.ged", "0 @I1@ INDI\r\n1 EMAIL jan@example.nl\r\n");
    fs::create_directories(dir / "in" / "boomVerschillen.txt");  // in the way, as a folder that cannot be taken away
    fs::create_directories(dir / "in" / "boomVerschillen.txt" / "iets");
    for (const bool outputFolder : {true, false}) {
        SCOPED_TRACE(outputFolder ? "uitvoermap" : "cache");
        UitvoerMap() = outputFolder ? (dir / "uit").string() : std::string();
        const fs::path written = (outputFolder ? dir / "uit" : dir / "cache" / "Quenvar" / "Brantovel") /
                                 "boomVerschillen.txt";
        ui.messages.clear();
        EXPECT_EQ(ImportCommand(dir / "in" / "boom.ged"), ImportOutcome::Read);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Het verschillenbestand kon niet naast het invoerbestand "
                                                        "geschreven worden (bestaat al);\nhet staat in " +
                                                        written.string() + "."});
        EXPECT_EQ(testing_support::ReadLines(written),
                  std::vector<std::string>{"INDI @I00001@ 1 EMAIL jan@example.nl"});
    }
}

}  // namespace
