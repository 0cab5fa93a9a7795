// The commands as both programs run them: status panels, messages and the
// outcome of each output, over a small tree in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/commands.h"
#include "app/run_state.h"
#include "app/settings.h"
#include "tests/support/recording_interface.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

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
    ScopedRecorder ui;
};

TEST_F(CommandsTest, EmptyPanelsShowTheirPlaceholders) {
    SetStatusMessage("");
    SetStatusTime("");
    EXPECT_EQ(ui.panel(0), "berichten");
    EXPECT_EQ(ui.panel(1), "dd:uu:mm");
}

TEST_F(CommandsTest, AnOutputThatWorkedShowsNoMessageAndItsCount) {
    ASSERT_TRUE(ImportCommand((dir / "boom.ged").string()));
    EXPECT_TRUE(OutputCommand(Uitvoer::CSVVerkort));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.statusMessages.back().rfind("personen: ", 0), 0u) << ui.statusMessages.back();
    EXPECT_TRUE(fs::exists(dir / "boom" / "CSVVerkort" / "boom.csv"));
}

// A second run is refused with one message, the panels back to their
// placeholders, and the first output stays as it was.
TEST_F(CommandsTest, ARefusalIsOneMessageAndNotASuccess) {
    ASSERT_TRUE(ImportCommand((dir / "boom.ged").string()));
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
        ASSERT_TRUE(ImportCommand((dir / name).string()));
        EXPECT_TRUE(OutputCommand(Uitvoer::GedCom));
        EXPECT_TRUE(fs::exists(dir / "uit" / "GeenNaam" / "GedCom" / "GeenNaam.ged"));
        fs::remove_all(dir / "uit");
    }
    EXPECT_FALSE(fs::exists(dir / "GedCom"));
}

}  // namespace
