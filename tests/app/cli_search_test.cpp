// The search reports on the command line: the outputs by name, --zoek with
// the dialog's checks and messages, and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

// status is the exit code, or -1 when the program did not exit normally; out and err hold the raw
// bytes of stdout and stderr.
struct Call {
    int status = -1;
    std::string out, err;
};

class CliSearch : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "instellingen");
        fs::copy_file(testing_support::FixtureDir() / "reports" / "zoeken.ged", dir / "zoeken.ged");
    }

    // brantovel-cli with these arguments, in the folder of the tree, with settings of its own.
    Call Cli(const std::string& arguments) const {
        // Running inside dir lets the bare name zoeken.ged resolve. XDG_CONFIG_HOME gives each
        // test its own settings folder. BRANTOVEL_CLI is a string literal joined at compile time.
        // The arguments are left unquoted, so the shell splits them into words.
        const std::string command = "cd '" + dir.str() + "' && XDG_CONFIG_HOME='" + (dir / "instellingen").string() +
                                    "' '" BRANTOVEL_CLI "' " + arguments + " >uit.txt 2>fouten.txt";
        const int raw = std::system(command.c_str());
        Call call;
        call.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        call.out = ReadBytes(dir / "uit.txt");
        call.err = ReadBytes(dir / "fouten.txt");
        return call;
    }
    // The folder whose report files the tests look for or expect to be absent.
    fs::path Zoeken() const { return dir / "zoeken" / "Zoeken"; }

    TempDir dir;
};

}  // namespace

TEST_F(CliSearch, ZoekenAloneIsAWrongCallThatNamesTheOutputs) {
    const Call call = Cli("zoeken.ged zoeken");
    // A call with only the tree and the word zoeken exits with 2. Its error text must name each
    // search output, and no output folder is made.
    EXPECT_EQ(call.status, 2);
    for (const char* name : {"zoeken-geboren", "zoeken-huwelijken", "zoeken-overleden", "zoeken-afbeeldingen",
                             "controle-overlijden", "controle-huwelijk", "afbeeldingsmappen"})
        EXPECT_NE(call.err.find(name), std::string::npos) << name;
    EXPECT_FALSE(fs::exists(dir / "zoeken"));
}

TEST_F(CliSearch, AnUnknownParameterOrValueIsAWrongCall) {
    // Each is refused with status 2: an unknown name, values the parameters do not take, and a
    // parameter without "=value".
    for (const char* zoek : {"Onbekend=1", "WelkeUitvoer=4", "WelkeUitvoer=een", "ControleJpg=misschien", "BeginJaar"}) {
        const Call call = Cli(std::string("--zoek ") + zoek + " zoeken.ged zoeken-geboren");
        EXPECT_EQ(call.status, 2) << zoek;
    }
}

TEST_F(CliSearch, TheDialogsChecksStopWithTheirMessageAndStatusOne) {
    // 850 has three digits, so the year check stops the run before any report is written.
    Call call = Cli("--zoek BeginJaar=850 --zoek EindJaar=1850 zoeken.ged zoeken-geboren");
    EXPECT_EQ(call.status, 1);
    EXPECT_EQ(call.err, "Brantovel: Een jaar bestaat uit vier cijfers.\n");
    // Without the AfbeeldingBestanden option, the picture search stops with its own message.
    call = Cli("zoeken.ged zoeken-afbeeldingen");
    EXPECT_EQ(call.status, 1);
    EXPECT_EQ(call.err, "Brantovel: Path naar de afbeeldingen ontbreekt.\n");
    EXPECT_FALSE(fs::exists(Zoeken() / "UitvoerGeboren.txt"));
    EXPECT_FALSE(fs::exists(Zoeken() / "UitvoerAfbeeldingen.txt"));
}

TEST_F(CliSearch, ReportsRunInTheGivenOrderWithTheirCounts) {
    const Call call = Cli("--zoek WelkeUitvoer=3 --zoek alleenafwijkingen=ja --optie AfbeeldingBestanden=Afb "
                          "zoeken.ged zoeken-geboren controle-overlijden zoeken-afbeeldingen afbeeldingsmappen");
    EXPECT_EQ(call.status, 0) << call.err;
    // The three count lines must appear one after another, in the order the reports were named.
    EXPECT_NE(call.out.find("Gevonden items: 3\nGevonden items: 3\nGevonden items: 0\n"), std::string::npos)
        << call.out;
    EXPECT_EQ(call.err, "Brantovel: 4\n");  // the placeholder count
    EXPECT_EQ(ReadBytes(Zoeken() / "UitvoerGeboren.txt"),
              ReadBytes(testing_support::FixtureDir() / "reports" / "geboren_zonder_datum_plaats.txt"));
    EXPECT_EQ(ReadBytes(Zoeken() / "UitvoerBirtDeat.txt"),
              ReadBytes(testing_support::FixtureDir() / "reports" / "leeftijd_overlijden_afwijkingen.txt"));
    // The picture found under Afb is copied into a subfolder named after its first letter.
    EXPECT_TRUE(fs::exists(Zoeken() / "Uitvoer" / "G" / "Gerrit.JPG"));
}

TEST_F(CliSearch, AllesRunsNoneOfTheSearchOutputs) {
    const std::string shippedTemplate = (testing_support::SourceDir() / "data" / "Sjabloon.rtf").string();
    // The shipped RTF template is passed so that alles can finish; CSV is written, while the
    // search folder is not.
    const Call call = Cli("--optie SjabloonRTFBestanden=" + shippedTemplate + " zoeken.ged alles");
    EXPECT_EQ(call.status, 0) << call.err;
    EXPECT_TRUE(fs::exists(dir / "zoeken" / "CSV"));
    EXPECT_FALSE(fs::exists(Zoeken()));
}

TEST_F(CliSearch, AReportThatCannotBeWrittenIsStatusOneAndNoFoundItems) {
    // A file placed at the folder's path makes creating that folder fail.
    testing_support::WriteBytes(Zoeken(), "een bestand waar de map moet komen");
    const Call call = Cli("--zoek WelkeUitvoer=1 zoeken.ged zoeken-overleden");
    EXPECT_EQ(call.status, 1);
    EXPECT_EQ(call.err, "Brantovel: De directorie " + Zoeken().string() + " kon niet aangemaakt worden.\n");
    // A report that fails prints no count line at all.
    EXPECT_EQ(call.out.find("Gevonden items"), std::string::npos);
}
