/*
 * Tests the settings: the process-wide Settings that Opties() returns, saved to and read from a
 * Windows registry export text under XDG_CONFIG_HOME. ReadSettings and ReadExtraSettings assign
 * each field they read, falling back to defaults for missing, mistyped or unreadable values.
 * WriteSettings rewrites the file, keeping sections and values it does not know, and
 * SetOptionFromText sets one field for the run only. The fixture points XDG_CONFIG_HOME at a
 * temporary folder, restores it afterwards, and resets Opties() both times. kBoolOptions pairs
 * each boolean's value name with its member pointer, so one loop can test them all.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "app/settings.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Every section header in the file starts with this text; a test appends the section name and "]".
const std::string kKey = "[HKEY_CURRENT_USER\\Software\\Quenvar\\Brantovel\\6.00\\";

struct BoolOption {
    const char* name;
    // Pointer to a bool member, applied with .* to any Settings.
    bool Settings::* field;
};

const BoolOption kBoolOptions[] = {
    {"AlleenBestandsnaamAfbeeldingInlezen", &Settings::AlleenBestandsnaamAfbeeldingInlezen},
    {"ControleOpJPGbestanden", &Settings::ControleOpJPGbestanden},
    {"ControleOpBMPbestanden", &Settings::ControleOpBMPbestanden},
    {"expGivnSpfxSurn", &Settings::expGivnSpfxSurn},
    {"expNmr", &Settings::expNmr},
    {"expNchi", &Settings::expNchi},
    {"expNoIndi", &Settings::expNoIndi},
    {"expNoFam", &Settings::expNoFam},
    {"expNoPubl", &Settings::expNoPubl},
    {"expLiving", &Settings::expLiving},
    {"NoIndiToevoegenBijNietOverledene", &Settings::NoIndiToevoegenBijNietOverledene},
    {"NoFamToevoegenBijNietOverledene", &Settings::NoFamToevoegenBijNietOverledene},
    {"expIdIndiToevoegen", &Settings::expIdIndiToevoegen},
    {"expIdFamToevoegen", &Settings::expIdFamToevoegen},
    {"AfbeeldingenPadToevoegen", &Settings::AfbeeldingenPadToevoegen},
    {"AfbeeldingennaamInKleineLetters", &Settings::AfbeeldingennaamInKleineLetters},
    {"hdNoIndi", &Settings::hdNoIndi},
    {"hdNoFam", &Settings::hdNoFam},
    {"hdNoPubl", &Settings::hdNoPubl},
    {"hdLiving", &Settings::hdLiving},
    {"AfbeeldingWeergeven", &Settings::AfbeeldingWeergeven},
    {"BronNietVermelden", &Settings::BronNietVermelden},
    {"GeenVoetnootBijUitvoerNaarHLPbestanden", &Settings::GeenVoetnootBijUitvoerNaarHLPbestanden},
    {"AfblijvenGroot", &Settings::AfblijvenGroot},
    {"RoepnaamGroot", &Settings::RoepnaamGroot},
    {"VoornamenGroot", &Settings::VoornamenGroot},
    {"VoorzetselsGroot", &Settings::VoorzetselsGroot},
    {"AchternaamGroot", &Settings::AchternaamGroot},
    {"PlaatsnamenGroot", &Settings::PlaatsnamenGroot},
};

// A bool adds as 0 or 1, so this counts how many listed booleans are set.
int TrueOptions(const Settings& s) {
    int n = 0;
    for (const auto& option : kBoolOptions) n += s.*option.field;
    return n;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is saved before setenv overwrites it, so TearDown can put it back.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
        setenv("XDG_CONFIG_HOME", dir.str().c_str(), 1);
        Opties() = Settings{};
    }
    void TearDown() override {
        // A variable that was not set before is removed again, so the environment is as the test
        // found it.
        if (oldConfig)
            setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        Opties() = Settings{};
    }
    // The file lies three levels under the config folder, as 6.00.reg.
    fs::path File() const { return dir / "Quenvar" / "Brantovel" / "6.00.reg"; }
    void WriteFile(const std::string& bytes) { WriteBytes(File(), bytes); }
    std::string FileText() const { return ReadBytes(File()); }

    TempDir dir;
    std::optional<std::string> oldConfig;
};

TEST_F(SettingsTest, FileLocation) {
    // SettingsFile looks at the variable on each call, which lets it change within one test.
    EXPECT_EQ(SettingsFile(), File());
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // HOME may be unset where the tests run, so that check is made only when it has a value.
    if (home && *home) {
        EXPECT_EQ(SettingsFile(), fs::path(home) / ".config" / "Quenvar" / "Brantovel" / "6.00.reg");
    }
    setenv("XDG_CONFIG_HOME", "relatief", 1);  // not absolute: ignored
    EXPECT_NE(SettingsFile().string().rfind("relatief", 0), 0u);
}

TEST_F(SettingsTest, EmptyRegistryGivesDefaults) {
    // These non-default values show that reading an empty store assigns defaults rather than
    // leaving fields alone.
    Opties().expLiving = true;
    Opties().DatumAanpassen = 2;
    Opties().AfbeeldingBestanden = "fotos";
    ReadExtraSettings();
    ReadSettings();  // every field is assigned, also when its value is missing
    EXPECT_FALSE(Opties().expLiving);
    EXPECT_EQ(Opties().DatumAanpassen, -1);
    EXPECT_EQ(Opties().AfbeeldingBestanden, "");
    EXPECT_EQ(Opties().miWidth, "40");
    EXPECT_EQ(Opties().bppHeight, "550");
    EXPECT_FALSE(fs::exists(File()));  // reading never creates anything
}

TEST_F(SettingsTest, EachBooleanRoundTripsUnderItsOwnName) {
    for (const auto& option : kBoolOptions) {
        Opties() = Settings{};
        // Only this boolean is true. After a write, a reset and a read, TrueOptions must be 1,
        // which shows that no other value name maps to this field.
        Opties().*option.field = true;
        WriteSettings();
        EXPECT_NE(FileText().find("\"" + std::string(option.name) + "\"=dword:00000001\r\n"), std::string::npos)
            << option.name;
        Opties() = Settings{};
        ReadSettings();
        EXPECT_TRUE(Opties().*option.field) << option.name;
        EXPECT_EQ(TrueOptions(Opties()), 1) << option.name;
    }
}

TEST_F(SettingsTest, TextsAndIntegerRoundTrip) {
    // s is a reference to Opties(), so after the reset and ReadSettings it shows the values read
    // back.
    Settings& s = Opties();
    s.AfbeeldingBestanden = "C:\\Foto's \"oud\"\\";
    s.BestandenPathUitvoer = "/home/ren\xE9/uitvoer";
    s.SjabloonRTFBestanden = "sjabloon.rtf";
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int. Being
    // last, it is saved as dword:80000000.
    for (const int value : {-1, 0, 1, 2, 7, -2147483647 - 1}) {
        s.DatumAanpassen = value;
        WriteSettings();
        Opties() = Settings{};
        ReadSettings();
        EXPECT_EQ(s.DatumAanpassen, value);
        EXPECT_EQ(s.AfbeeldingBestanden, "C:\\Foto's \"oud\"\\");
        EXPECT_EQ(s.BestandenPathUitvoer, "/home/ren\xE9/uitvoer");
        EXPECT_EQ(s.SjabloonRTFBestanden, "sjabloon.rtf");
    }
    const std::string text = FileText();
    EXPECT_EQ(text.rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
    // Backslashes and quotes inside text values are escaped with a backslash.
    EXPECT_NE(text.find(kKey + "OptiesAlgemeen]\r\n\"AfbeeldingBestanden\"=\"C:\\\\Foto's \\\"oud\\\"\\\\\"\r\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find(kKey + "OptiesWeergave]\r\n\"DatumAanpassen\"=dword:80000000\r\n"), std::string::npos);
    for (const char* section : {"OptiesAlgemeen", "OptiesBijInlezen", "OptiesGedCom", "OptiesUitvoer", "OptiesWeergave"})
        EXPECT_NE(text.find(kKey + section + "]"), std::string::npos) << section;
    EXPECT_EQ(text.find("OptiesExtra"), std::string::npos);  // never created by the program
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
}

TEST_F(SettingsTest, ValuesOfTheWrongKindReadAsDefaults) {
    WriteFile(kKey + "OptiesGedCom]\r\n\"expLiving\"=\"1\"\r\n\"expNmr\"=dword:00000005\r\n\"expNchi\"=dword:0\r\n"
                     "\"expNoFam\"=hex:01,00,00,00\r\n\"expNoIndi\"=dword:1x\r\n\"EXPNOPUBL\"=dword:00000001\r\n"
              "[OptiesWeergave]\r\n\"DatumAanpassen\"=\"2\"\r\n"
              "[OptiesAlgemeen]\r\n\"AfbeeldingBestanden\"=dword:00000001\r\n\"SjabloonRTFBestanden\"=\"a\"b\"\r\n"
              "\"BestandenPathUitvoer\"=\"uit\"\r\n");
    // Setting "vorige" first shows that the damaged value was replaced by the default, not
    // skipped.
    Opties().SjabloonRTFBestanden = "vorige";
    ReadSettings();
    EXPECT_FALSE(Opties().expLiving);  // a boolean stored as text
    // A dword of 5 counts as true. A text, a hex value or a bad dword such as "1x" read as false
    // for a boolean.
    EXPECT_TRUE(Opties().expNmr);      // any non-zero integer
    EXPECT_FALSE(Opties().expNchi);
    EXPECT_FALSE(Opties().expNoFam);
    EXPECT_FALSE(Opties().expNoIndi);
    EXPECT_TRUE(Opties().expNoPubl);  // value names ignore case, as in the registry
    // A text value for an integer gives -1, and a dword for a text gives "".
    EXPECT_EQ(Opties().DatumAanpassen, -1);
    EXPECT_EQ(Opties().AfbeeldingBestanden, "");
    EXPECT_EQ(Opties().SjabloonRTFBestanden, "");
    EXPECT_EQ(Opties().BestandenPathUitvoer, "uit");  // a section header with the short name
}

TEST_F(SettingsTest, DamagedOrUnreadableFilesGiveDefaults) {
    const std::string cases[] = {
        std::string("\xFF\xFE[\0O\0p\0", 9),
        "[OptiesGedCom\r\n\"expLiving\"=dword:00000001\r\n",  // header never closed
        "\"expLiving\"=dword:00000001\r\n",                    // value outside any section
        "[OptiesGedCom]\r\nexpLiving=dword:00000001\r\n\"expNmr\"dword:00000001\r\n\"expNchi\r\n",
        "[-HKEY_CURRENT_USER\\Software\\Quenvar\\Brantovel\\6.00\\OptiesGedCom]\r\n\"expLiving\"=dword:00000001\r\n",
    };
    for (const std::string& bytes : cases) {
        WriteFile(bytes);
        // Both are set to true before each read, so false proves they were assigned from these
        // damaged files.
        Opties().expLiving = Opties().expNmr = true;
        ReadSettings();
        EXPECT_FALSE(Opties().expLiving) << bytes;
        EXPECT_FALSE(Opties().expNmr) << bytes;
    }
    fs::remove(File());
    // With a folder at the file's path, reads give defaults and the write leaves the folder in
    // place.
    fs::create_directory(File());  // a folder where the file should be
    ReadSettings();
    ReadExtraSettings();
    EXPECT_EQ(Opties().DatumAanpassen, -1);
    Opties().expLiving = true;
    WriteSettings();  // fails silently
    EXPECT_TRUE(fs::is_directory(File()));
}

// Only a regular file of a settings file's size is read: a pipe would stop
// the start, a device or a huge file fill the memory. Each gives the defaults.
TEST_F(SettingsTest, WhatIsNoSettingsFileGivesDefaultsAtOnce) {
    const std::string options = kKey + "OptiesWeergave]\r\n\"DatumAanpassen\"=dword:00000002\r\n";
    // 17 << 20 is 17,825,792 semicolons after valid lines, so the file fails only on its size.
    WriteBytes(dir / "elders" / "groot.reg", options + std::string(17 << 20, ';'));
    const std::string cases[] = {"pijp", "/dev/zero", "groot"};
    for (const std::string& kind : cases) {
        SCOPED_TRACE(kind);
        fs::create_directories(File().parent_path());
        fs::remove(File());
        // Each kind in turn takes the settings path: a FIFO, or a link to /dev/zero or to the big
        // file.
        if (kind == "pijp") ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        else fs::create_symlink(kind == "groot" ? dir / "elders" / "groot.reg" : fs::path(kind), File());
        Opties().DatumAanpassen = 1;
        ReadSettings();
        ReadExtraSettings();
        // Reading the big file would have given 2, so -1 shows it was refused.
        EXPECT_EQ(Opties().DatumAanpassen, -1);
        EXPECT_EQ(Opties().miWidth, "40");
    }
    fs::remove(File());
    // The same lines in a small regular file read as 2, so the refusal came from kind and size
    // alone.
    WriteFile(options);
    ReadSettings();
    EXPECT_EQ(Opties().DatumAanpassen, 2);
}

// A settings file kept elsewhere under a link stays there: the write goes
// to the link's target and the link stays a link.
TEST_F(SettingsTest, AWriteThroughALinkKeepsTheLink) {
    WriteBytes(dir / "elders" / "eigen.reg", kKey + "OptiesGedCom]\r\n\"Onbekend\"=\"blijft\"\r\n");
    fs::create_directories(File().parent_path());
    // The relative target is resolved from the link's own folder, two levels below dir.
    fs::create_symlink(fs::path("..") / ".." / "elders" / "eigen.reg", File());  // relative, as users make them
    Opties().expLiving = true;
    WriteSettings();
    EXPECT_TRUE(fs::is_symlink(File()));
    const std::string text = ReadBytes(dir / "elders" / "eigen.reg");
    EXPECT_NE(text.find("\"expLiving\"=dword:00000001"), std::string::npos) << text;
    // A value the program does not know survives the rewrite.
    EXPECT_NE(text.find("\"Onbekend\"=\"blijft\""), std::string::npos) << text;
    Opties() = Settings{};
    ReadSettings();
    EXPECT_TRUE(Opties().expLiving);
}

// Many values load in one pass; a later value of a name replaces the earlier
// one in its place, whatever the case of the name.
TEST_F(SettingsTest, ManyValuesKeepTheirOrderAndTheLastOneOfANameCounts) {
    std::string bytes = kKey + "Eigen]\r\n";
    // 20,000 values are loaded in one pass.
    for (int i = 0; i < 20000; ++i) bytes += "\"Waarde" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\r\n";
    // "EIGEN" differs from "Eigen" only in case, so it is the same section, and its "waarde7"
    // replaces "Waarde7" at that value's place under the first spelling.
    bytes += kKey + "OptiesGedCom]\r\n\"expNmr\"=dword:00000001\r\n" + kKey + "EIGEN]\r\n\"waarde7\"=\"zeven\"\r\n";
    WriteFile(bytes);
    ReadSettings();
    EXPECT_TRUE(Opties().expNmr);
    WriteSettings();
    const std::string text = FileText();
    EXPECT_NE(text.find("\"Waarde6\"=\"6\"\r\n\"Waarde7\"=\"zeven\"\r\n\"Waarde8\"=\"8\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"Waarde19999\"=\"19999\"\r\n"), std::string::npos);
    EXPECT_EQ(text.find("EIGEN]"), std::string::npos);  // one section of that name
}

// The folder of the last import survives a restart, whatever its name: one
// that Windows-1252 cannot hold is kept as its bytes.
TEST_F(SettingsTest, LastImportFolder) {
    EXPECT_EQ(LastImportFolder(), fs::path());
    const fs::path folders[] = {"/home/ren\xC3\xA9/stambomen", "/tmp/\xC5\x81\xC3\xB3" "d\xC5\xBA"};
    for (const fs::path& folder : folders) {
        // RememberImportFolder writes the file at once, which lets the later checks read it
        // without calling WriteSettings.
        RememberImportFolder(folder);
        EXPECT_EQ(LastImportFolder(), folder);
        Opties().hdLiving = true;
        WriteSettings();  // the options dialog keeps it
        EXPECT_EQ(LastImportFolder(), folder);
    }
    // The folder that cannot be stored as text is saved as a hex value of its bytes.
    EXPECT_NE(FileText().find("\"LaatsteInvoerMap\"=hex:2f,74,6d,70,2f,c5,81"), std::string::npos) << FileText();
    RememberImportFolder("/home/ren\xC3\xA9/stambomen");
    // A folder that fits is saved as a quoted text value instead.
    EXPECT_NE(FileText().find("\"LaatsteInvoerMap\"=\"/home/ren\xE9/stambomen\""), std::string::npos) << FileText();
}

TEST_F(SettingsTest, ExtraValues) {
    WriteFile("Windows Registry Editor Version 5.00\r\n\r\n" + kKey +
              "OptiesExtra]\r\n\"miWidth\"=\"  \"\r\n\"miHeight\"=\"abc\"\r\n\"inCols\"=dword:00000010\r\n"
              "\"bppWidth\"=\"\"\r\n\"bppHeight\"=\" 600 \"\r\n\"Toekomst\"=hex(2):41,00,\\\r\n  00,00\r\n");
    ReadExtraSettings();
    // A text that is empty or only spaces gives the default ("40", "450"). Other text, including
    // "abc" and " 600 ", is kept as written, and a dword for a text also gives the default.
    EXPECT_EQ(Opties().miWidth, "40");
    EXPECT_EQ(Opties().miHeight, "abc");
    EXPECT_EQ(Opties().inCols, "250");
    EXPECT_EQ(Opties().bppWidth, "450");
    EXPECT_EQ(Opties().bppHeight, " 600 ");

    // Writing the options keeps what a user put in the file.
    const std::string before = FileText();
    Opties().hdLiving = true;
    WriteSettings();
    const std::string after = FileText();
    // The whole extra section, the continued hex(2) line included, must appear unchanged after the
    // write.
    const std::string extra = before.substr(before.find(kKey + "OptiesExtra]"));
    EXPECT_NE(after.find(extra), std::string::npos) << after;
    Opties() = Settings{};
    ReadExtraSettings();
    ReadSettings();
    EXPECT_EQ(Opties().miHeight, "abc");
    EXPECT_TRUE(Opties().hdLiving);
}

TEST_F(SettingsTest, WriteUpdatesValuesInPlace) {
    WriteFile(kKey + "OptiesGedCom]\r\n\"expLiving\"=dword:00000001\r\n\"Onbekend\"=\"blijft\"\r\n");
    Opties().expLiving = false;
    WriteSettings();
    const std::string text = FileText();
    // The existing line is rewritten where it stood, and the unknown value after it stays.
    EXPECT_NE(text.find(kKey + "OptiesGedCom]\r\n\"expLiving\"=dword:00000000\r\n\"Onbekend\"=\"blijft\"\r\n"),
              std::string::npos) << text;
    EXPECT_EQ(text.find("expLiving", text.find("expLiving") + 1), std::string::npos);  // written once
}

TEST_F(SettingsTest, OptionFromCommandLineText) {
    struct Case {
        const char* name;
        const char* value;
        bool accepted;
    };
    // Booleans accept "1", "ja", "TRUE", "nee", "0" and "false" in any case, and reject other
    // words and "". Integers must parse and fit an int, so "99999999999" is refused. Texts accept
    // anything, even "". Unknown and empty names are refused.
    const Case cases[] = {
        {"expLiving", "1", true},        {"hdNoIndi", "ja", true},       {"hdNoFam", "TRUE", true},
        {"hdNoPubl", "nee", true},       {"hdLiving", "misschien", false}, {"BronNietVermelden", "", false},
        {"DatumAanpassen", "2", true},   {"DatumAanpassen", "twee", false}, {"DatumAanpassen", "99999999999", false},
        {"AfbeeldingBestanden", "/fotos", true}, {"miWidth", "60", true}, {"inCols", "", true},
        {"bestaatniet", "1", false},     {"", "1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SetOptionFromText(c.name, c.value), c.accepted) << c.name << "=" << c.value;
    const Settings& s = Opties();
    EXPECT_TRUE(s.expLiving);
    EXPECT_TRUE(s.hdNoIndi);
    EXPECT_TRUE(s.hdNoFam);
    EXPECT_FALSE(s.hdNoPubl);
    // The refused "misschien" left hdLiving at its default.
    EXPECT_FALSE(s.hdLiving);
    EXPECT_EQ(s.DatumAanpassen, 2);
    EXPECT_EQ(s.AfbeeldingBestanden, "/fotos");
    EXPECT_EQ(s.miWidth, "60");
    EXPECT_EQ(s.inCols, "");
    EXPECT_TRUE(SetOptionFromText("hdNoPubl", "0"));
    // Option names also ignore case.
    EXPECT_TRUE(SetOptionFromText("expliving", "false"));
    EXPECT_FALSE(s.expLiving);
    EXPECT_FALSE(fs::exists(File()));  // for this run only
}

}  // namespace
