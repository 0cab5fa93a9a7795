// The command-line program as a user runs it, on a real file system that
// refuses or runs out: every output whole or not at all, one message for
// each failure, nothing written outside, the exit status from the results.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

struct Output {
    const char* command;
    const char* written;  // below UitvoerMap/boom
};
const Output kOutputs[] = {
    {"gezinsbladen", "GezinsBladen"}, {"chm", "CHMBestanden"}, {"csv-verkort", "CSVVerkort"},
    {"csv", "CSV"},                   {"gedcom", "GedCom/boom.ged"},
};

struct Ran {
    int status = -1;
    std::vector<std::string> messages;  // each message of stderr, its lines joined by "\n"
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

Ran RunCli(const fs::path& work, const std::vector<std::string>& args) {
    std::string command = "XDG_CONFIG_HOME=" + Quoted((work / "config").string()) +
                          " XDG_CACHE_HOME=" + Quoted((work / "cache").string()) + " " + Quoted(BRANTOVEL_CLI);
    for (const std::string& a : args) command += " " + Quoted(a);
    command += " >" + Quoted((work / "stdout.txt").string()) + " 2>" + Quoted((work / "stderr.txt").string());
    Ran ran;
    const int raw = std::system(command.c_str());
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(work / "stderr.txt");
    for (std::string line; std::getline(err, line);) {
        if (line.rfind("Brantovel: ", 0) == 0)
            ran.messages.push_back(line);
        else if (!ran.messages.empty())
            ran.messages.back() += "\n" + line;
    }
    return ran;
}

// Every file below a folder with its bytes, by path inside it.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            !entry.is_regular_file() ? "<map>" : entry.file_size() > 100 ? std::to_string(std::hash<std::string>{}(ReadBytes(entry.path()))) : ReadBytes(entry.path());
    return files;
}

// A small file system of its own at a folder: a tmpfs, mounted while the
// test runs as root, else the test is skipped.
class Mount {
public:
    Mount(const fs::path& at, const std::string& options) : at_(at) {
        fs::create_directories(at);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~Mount() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    void MakeReadOnly() {
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0 && mounted_;
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

// Fills a file system to the last byte.
void Fill(const fs::path& folder) {
    std::ofstream out(folder / "vulling", std::ios::binary);
    const std::string block(4096, 'v');
    while (out.write(block.data(), block.size())) {}
    out.close();
    std::ofstream more(folder / "vulling2", std::ios::binary);
    while (more.put('v')) {}
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "in");
        fs::copy_file(testing_support::ExampleTree(), input);
    }
    TempDir dir;
    const fs::path input = dir / "in" / "boom.ged";
};

TEST_F(CliTest, AReadOnlyOutputFolderGivesOneMessageAndLeavesNothing) {
    const fs::path out = dir / "uit";
    Mount mount(out, "size=4m");
    if (!mount.Mounted()) GTEST_SKIP() << "geen eigen bestandssysteem (tmpfs) te koppelen: de test draait niet als root";
    mount.MakeReadOnly();
    const std::string before = ReadBytes(input);
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.command);
        const Ran ran = RunCli(dir.path(), {"--uitvoermap", out.string(), input.string(), output.command});
        EXPECT_EQ(ran.status, 1);
        ASSERT_EQ(ran.messages.size(), 1u) << testing::PrintToString(ran.messages);
        EXPECT_NE(ran.messages[0].find("alleen-lezen"), std::string::npos) << ran.messages[0];
        EXPECT_TRUE(Files(out).empty());
    }
    EXPECT_EQ(ReadBytes(input), before);
}

TEST_F(CliTest, AFullFileSystemGivesOneMessageAndKeepsWhatWasThere) {
    const fs::path out = dir / "uit";
    Mount mount(out, "size=256k");
    if (!mount.Mounted()) GTEST_SKIP() << "geen eigen bestandssysteem (tmpfs) te koppelen: de test draait niet als root";
    WriteBytes(out / "boom" / "eerder.txt", "een eerdere uitvoer");
    Fill(out);
    const auto before = Files(out);
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.command);
        const Ran ran = RunCli(dir.path(), {"--uitvoermap", out.string(), input.string(), output.command});
        EXPECT_EQ(ran.status, 1);
        ASSERT_EQ(ran.messages.size(), 1u) << testing::PrintToString(ran.messages);
        EXPECT_NE(ran.messages[0].find("schijf vol"), std::string::npos) << ran.messages[0];
        EXPECT_EQ(Files(out), before);
    }
}

// A link planted where an output goes (or where the CHM project goes) is
// refused and never followed: the folder or file it points to keeps its bytes.
TEST_F(CliTest, ALinkAtAnOutputsNameIsRefused) {
    const fs::path out = dir / "uit";
    WriteBytes(dir / "elders" / "eigen.txt", "van de gebruiker");
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.command);
        fs::remove_all(out);
        const fs::path final = out / "boom" / output.written;
        fs::create_directories(final.parent_path());
        fs::create_symlink(output.command == std::string("gedcom") ? dir / "elders" / "eigen.txt" : dir / "elders",
                           final);
        const Ran ran = RunCli(dir.path(), {"--uitvoermap", out.string(), input.string(), output.command});
        EXPECT_EQ(ran.status, 1);
        ASSERT_EQ(ran.messages.size(), 1u) << testing::PrintToString(ran.messages);
        EXPECT_NE(ran.messages[0].find("bestaat al."), std::string::npos) << ran.messages[0];
        EXPECT_EQ(Files(dir / "elders"), (std::map<std::string, std::string>{{"eigen.txt", "van de gebruiker"}}));
    }
}

// Two runs started together into the same folder, each with its own tree of
// the same name: one writes, the other refuses, and what is on disk is one
// whole tree, never a mix.
TEST_F(CliTest, TwoRunsAtOnceGiveOneWholeOutput) {
    const fs::path kennedy = testing_support::SharedTree("kennedy.ged");
    if (kennedy.empty()) GTEST_SKIP() << "de map met echte stambomen (shared/gedcom) ontbreekt";
    fs::create_directories(dir / "in2");
    fs::copy_file(kennedy, dir / "in2" / "boom.ged");
    // What each tree gives on its own.
    std::map<std::string, std::map<std::string, std::string>> alone;
    for (const char* folder : {"in", "in2"}) {
        const fs::path out = dir / (std::string("alleen-") + folder);
        RunCli(dir.path(), {"--uitvoermap", out.string(), (dir / folder / "boom.ged").string(), "chm"});
        alone[folder] = Files(out / "boom" / "GezinsBladen");
    }
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const fs::path out = dir / ("samen" + std::to_string(round));
        std::vector<pid_t> children;
        for (const char* folder : {"in", "in2"}) {
            const fs::path work = dir / ("werk-" + std::string(folder));
            fs::create_directories(work);
            const pid_t child = ::fork();
            if (child == 0) {
                const Ran ran = RunCli(work, {"--uitvoermap", out.string(), (dir / folder / "boom.ged").string(), "chm"});
                std::_Exit(ran.status);
            }
            children.push_back(child);
        }
        std::vector<int> statuses;
        for (const pid_t child : children) {
            int raw = 0;
            ::waitpid(child, &raw, 0);
            statuses.push_back(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1);
        }
        std::sort(statuses.begin(), statuses.end());
        EXPECT_EQ(statuses, (std::vector<int>{0, 1}));
        const auto written = Files(out / "boom" / "GezinsBladen");
        EXPECT_TRUE(written == alone["in"] || written == alone["in2"]) << "de site mengt twee stambomen";
        // Nothing else is left beside the two outputs, no temporary either.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out / "boom")) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"CHMBestanden", "GezinsBladen"}));
    }
}

TEST_F(CliTest, ExitStatusComesFromTheResults) {
    const fs::path out = dir / "uit";
    EXPECT_EQ(RunCli(dir.path(), {"--uitvoermap", out.string(), input.string(), "csv", "gedcom"}).status, 0);
    // Refused again, and one of two refused is enough for 1.
    fs::remove_all(out / "boom" / "CSV");
    const Ran again = RunCli(dir.path(), {"--uitvoermap", out.string(), input.string(), "csv", "gedcom"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.messages.size(), 1u);
}

// A read-only folder beside the input takes no differences file: it goes to
// the output folder, or without one to the user's cache folder, and the
// outputs are written all the same.
TEST_F(CliTest, AReadOnlyInputFolderPutsTheDifferencesFileElsewhere) {
    const fs::path in = dir / "schijf";
    Mount mount(in, "size=1m");
    if (!mount.Mounted())
        GTEST_SKIP() << "geen eigen bestandssysteem (tmpfs) te koppelen: de test draait niet als root";
    WriteBytes(in / "boom.ged", ReadBytes(input) + "0 @I99@ INDI\r\n1 EMAIL jan@example.nl\r\n");
    mount.MakeReadOnly();
    struct Case {
        std::vector<std::string> args;
        fs::path differences;
    };
    const Case cases[] = {
        {{"--uitvoermap", (dir / "uit").string(), (in / "boom.ged").string(), "csv"},
         dir / "uit" / "boomVerschillen.txt"},
        {{(in / "boom.ged").string()}, dir / "cache" / "Quenvar" / "Brantovel" / "boomVerschillen.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.differences);
        const Ran ran = RunCli(dir.path(), c.args);
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(ran.messages, std::vector<std::string>{"Brantovel: Het verschillenbestand kon niet naast het "
                                                         "invoerbestand geschreven worden (alleen-lezen schijf);\n"
                                                         "het staat in " + c.differences.string() + "."});
        EXPECT_NE(ReadBytes(c.differences).find("INDI @I00099@ 1 EMAIL jan@example.nl\r\n"), std::string::npos);
    }
    EXPECT_TRUE(fs::exists(dir / "uit" / "boom" / "CSV" / "boom.csv"));
}

// A loss is never a success: the outputs still run, the status is 1.
TEST_F(CliTest, RecordsLeftOutEndWithStatusOne) {
    // A family table full to the last slot, and one family more.
    std::string families;
    for (int n = 1; n <= 25001; ++n) families += "0 @F" + std::to_string(n) + "@ FAM\r\n";
    WriteBytes(dir / "in" / "vol.ged", ReadBytes(input) + families);
    const Ran ran =
        RunCli(dir.path(), {"--uitvoermap", (dir / "uit").string(), (dir / "in" / "vol.ged").string(), "csv"});
    EXPECT_EQ(ran.status, 1);
    ASSERT_EQ(ran.messages.size(), 1u) << testing::PrintToString(ran.messages);
    EXPECT_EQ(ran.messages[0].rfind("Brantovel: 0 personen en 1 gezin konden niet ingelezen worden", 0), 0u)
        << ran.messages[0];
    EXPECT_TRUE(fs::exists(dir / "uit" / "vol" / "CSV" / "vol.csv"));
}

// A path of any name is read, and every output is written beside it under
// that name; where a path is shown, what Windows-1252 cannot hold is "?".
TEST_F(CliTest, APathOfAnyNameImportsAndWritesEveryOutput) {
    const fs::path folder = dir / "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź
    const fs::path tree = folder / "D\xC4\x85" "browski.ged";    // Dąbrowski.ged
    WriteBytes(tree, ReadBytes(input) + "0 @I99@ INDI\r\n1 EMAIL jan@example.nl\r\n");
    const Ran ran = RunCli(dir.path(), {"--optie", "SjabloonRTFBestanden=" + (testing_support::SourceDir() / "data" / "Sjabloon.rtf").string(),
                                        tree.string(), "alles"});
    EXPECT_EQ(ran.status, 0) << testing::PrintToString(ran.messages);
    EXPECT_TRUE(ran.messages.empty()) << testing::PrintToString(ran.messages);
    const fs::path out = folder / "D\xC4\x85" "browski";
    for (const char* written : {"GezinsBladen/index.htm", "CHMBestanden/GezinsBladen.hhp",
                                "CSVVerkort/D\xC4\x85" "browski.csv", "CSV/D\xC4\x85" "browski.csv",
                                "GedCom/D\xC4\x85" "browski.ged"})
        EXPECT_TRUE(fs::is_regular_file(out / written)) << written;
    EXPECT_TRUE(fs::exists(folder / "D\xC4\x85" "browskiVerschillen.txt"));
    const std::string exported = ReadBytes(out / "GedCom" / "D\xC4\x85" "browski.ged");
    EXPECT_NE(exported.find("   1 FILE " + dir.str() + "/?\xF3" "d?/D?browski/GedCom/D?browski.ged\r\n"),
              std::string::npos);
}

}  // namespace
