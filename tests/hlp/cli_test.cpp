// The HLP output through the command-line program, as a user runs it: the
// output "hlp", "alles", the refusal of a second run and the messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/hlp/hlp_test_support.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using hlp_testing::Count;
using testing_support::ReadBytes;

namespace {

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy is named stamboom.ged, so the program writes into out/stamboom, which is where
        // Folder() looks for the HLP folder.
        fs::copy_file(testing_support::ExampleTree(), out / "stamboom.ged");
        // The template holds only a paper width and height, so the first test can find exactly
        // these controls again in the written document.
        testing_support::WriteBytes(out / "sjabloon.rtf", "{\\rtf1\\ansi\\paperw12240\\paperh15840}");
    }

    // Runs the program beside this test with a settings folder of its own;
    // before: shell commands that prepare the run. The exit status.
    int Run(const std::string& arguments, const std::string& before = "") {
        // The program is found beside the running test binary through /proc/self/exe, so
        // brantovel-cli must be built into the same folder.
        const fs::path cli = fs::canonical("/proc/self/exe").parent_path() / "brantovel-cli";
        // Every path is wrapped in single quotes for the shell. The `before` commands run in the
        // same shell just ahead of the program, so a trap or ulimit they set applies to it.
        // XDG_CONFIG_HOME points into out so no user settings are read.
        const std::string command = "cd '" + out.str() + "' && export XDG_CONFIG_HOME='" + out.str() + "/config' && " +
                                    before + " '" + cli.string() + "' --uitvoermap '" + out.str() + "' " + arguments +
                                    " >stdout.txt 2>stderr.txt";
        // The whole command sits inside double quotes for sh -c, so paths and arguments must not
        // contain a double quote.
        const int status = std::system(("sh -c \"" + command + "\"").c_str());
        stdoutText = ReadBytes(out / "stdout.txt");
        stderrText = ReadBytes(out / "stderr.txt");
        // A run ended by a signal yields -1, which never equals the expected 0 or 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path Folder() const { return out / "stamboom" / "HLPBestanden"; }

    testing_support::TempDir out;
    std::string stdoutText, stderrText;
    const std::string withTemplate = "--optie SjabloonRTFBestanden=sjabloon.rtf ";
};

TEST_F(Cli, HlpWritesTheFilesAndASecondRunIsRefused) {
    // Streaming stderrText on failure shows the program's own message when the exit status is not
    // 0.
    ASSERT_EQ(Run(withTemplate + "stamboom.ged hlp"), 0) << stderrText;
    EXPECT_EQ(stderrText, "");
    EXPECT_NE(stdoutText.find("Wilt u toch doorgaan ?\nja\nHLP bestanden schrijven...\n"), std::string::npos);
    // With the example tree the family counter reaches 9, the two overviews follow, and a last
    // progress line without a count closes the run.
    EXPECT_NE(stdoutText.find("HLP bestanden schrijven... : 9\nInhoudpagina schrijven man...\n"
                              "Inhoudpagina schrijven vrouw...\nHLP bestanden schrijven...\n"),
              std::string::npos)
        << stdoutText;
    for (const char* file : {"HLPBestand001.rtf", "HLPBestand002.rtf", "HLPBestand003.rtf", "GezinsBladen.cnt",
                             "GezinsBladen.hpj"})
        EXPECT_TRUE(fs::is_regular_file(Folder() / file)) << file;
    // The template's paper size is carried into the first document.
    EXPECT_NE(ReadBytes(Folder() / "HLPBestand001.rtf").find("\\paperw12240\\paperh15840"), std::string::npos);

    const auto before = ReadBytes(Folder() / "HLPBestand001.rtf");
    // The second run, into the same folder, exits with 1 and prints the refusal once, prefixed by
    // the program name.
    EXPECT_EQ(Run(withTemplate + "stamboom.ged hlp"), 1);
    EXPECT_EQ(stderrText, "Brantovel: De directorie " + Folder().string() +
                              " bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                              "voordat er weer een uitvoer kan plaatsvinden.\n");  // one message only
    // The refused run leaves the earlier document byte for byte unchanged.
    EXPECT_EQ(ReadBytes(Folder() / "HLPBestand001.rtf"), before);
}

TEST_F(Cli, AllesIncludesHlpAndAMissingTemplateIsReported) {
    // Without the --optie argument no template is set, so the run is refused before any folder is
    // made.
    EXPECT_EQ(Run("stamboom.ged hlp"), 1);
    EXPECT_EQ(stderrText, "Brantovel: Het sjabloon ontbreekt.\n");
    EXPECT_FALSE(fs::exists(Folder()));

    ASSERT_EQ(Run(withTemplate + "stamboom.ged alles"), 0) << stderrText;
    EXPECT_TRUE(fs::is_regular_file(Folder() / "GezinsBladen.hpj"));
    // "alles" writes the HLP folder and also the GezinsBladen folder beside it.
    EXPECT_TRUE(fs::is_directory(out / "stamboom" / "GezinsBladen"));
}

TEST_F(Cli, AFileThatCannotBeWrittenStopsWithOneMessage) {
    // Files may not grow past 16 KiB; the first document is larger.
    EXPECT_EQ(Run(withTemplate + "stamboom.ged hlp", "trap '' XFSZ; ulimit -f 16;"), 1);
    // Counting the program-name prefix proves the failure is reported exactly once.
    EXPECT_EQ(Count(stderrText, "Brantovel: "), 1) << stderrText;
    EXPECT_NE(stderrText.find("Verwerking afgebroken omdat het bestand\n" + (Folder() / "HLPBestand001.rtf").string() +
                              "\nniet aangemaakt kon worden.\nHet bestand wordt te groot."),
              std::string::npos)
        << stderrText;
    // The partly written HLP folder is removed after the failure.
    EXPECT_FALSE(fs::exists(Folder()));
}

}  // namespace
