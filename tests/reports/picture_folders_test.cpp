// The placeholder tree: a folder per first letter with desktop.ini and an
// empty file per picture, never over a real picture, never outside the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "reports/picture_folders.h"
#include "tests/reports/reports_fixture.h"

using namespace brantovel;

namespace fs = std::filesystem;
using reports_test::ReportsTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

// Persons with the picture references people exchange, hostile ones too.
std::string PictureTree() {
    std::string gedcom = "0 HEAD\n";
    int n = 0;
    for (const char* file : {"Jan.jpg", "C:\\Foto's\\Anna.jpg", "..\\..\\x.jpg", "/etc/x.jpg", "", "Piet.jpg",
                             "fotos/Piet.jpg", "Afb\\", "..", "Jan.jpg"}) {
        const std::string number = std::to_string(++n);
        gedcom += "0 @I" + number + "@ INDI\n1 NAME Persoon /" + number + "/\n";
        if (*file) gedcom += std::string("1 OBJE\n2 FORM jpg\n2 FILE ") + file + "\n";
    }
    return gedcom + "0 TRLR\n";
}

// Every file and folder below a folder, as paths relative to it.
std::set<std::string> Below(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found.insert(fs::relative(entry.path(), folder).string());
    return found;
}

class PictureFolders : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ASSERT_TRUE(Import(PictureTree()));
    }
    fs::path Tree() const { return Folder() / "Uitvoer"; }
};

}  // namespace

TEST_F(PictureFolders, AnEmptyFilePerPictureInTheFolderOfItsFirstLetter) {
    // The user's real picture, already in its place, and an earlier placeholder.
    WriteBytes(Tree() / "J" / "Jan.jpg", "echte foto");
    WriteBytes(Tree() / "A" / "Anna.jpg", "");
    PlaceholderCount count;
    ASSERT_TRUE(WritePictureFolders(Output(), count).ok());

    EXPECT_EQ(Below(dir / "uit"), (std::set<std::string>{
                                      "zoeken", "zoeken/Zoeken", "zoeken/Zoeken/Uitvoer",
                                      "zoeken/Zoeken/Uitvoer/A", "zoeken/Zoeken/Uitvoer/A/desktop.ini",
                                      "zoeken/Zoeken/Uitvoer/A/Anna.jpg",
                                      "zoeken/Zoeken/Uitvoer/J", "zoeken/Zoeken/Uitvoer/J/desktop.ini",
                                      "zoeken/Zoeken/Uitvoer/J/Jan.jpg",
                                      "zoeken/Zoeken/Uitvoer/P", "zoeken/Zoeken/Uitvoer/P/desktop.ini",
                                      "zoeken/Zoeken/Uitvoer/P/Piet.jpg",
                                      "zoeken/Zoeken/Uitvoer/x", "zoeken/Zoeken/Uitvoer/x/desktop.ini",
                                      "zoeken/Zoeken/Uitvoer/x/x.jpg",
                                  }));
    EXPECT_EQ(ReadBytes(Tree() / "J" / "Jan.jpg"), "echte foto");
    for (const char* empty : {"A/Anna.jpg", "P/Piet.jpg", "x/x.jpg"}) EXPECT_EQ(fs::file_size(Tree() / empty), 0u);
    EXPECT_EQ(ReadBytes(Tree() / "x" / "desktop.ini"), "[ViewState]\r\nFolderType=Documents\r\n");
    // Anna, both x.jpg and both Piet.jpg have their placeholder; Jan's real picture is one file, kept.
    EXPECT_EQ(count.made, 5);
    EXPECT_EQ(count.leftAlone, 1);
    EXPECT_EQ(PlaceholderCountText(count), "5\n1 bestaand bestand met dezelfde naam is niet overschreven.");

    // Run again: the same tree, desktop.ini written anew.
    WriteBytes(Tree() / "x" / "desktop.ini", "oud");
    ASSERT_TRUE(WritePictureFolders(Output(), count).ok());
    EXPECT_EQ(ReadBytes(Tree() / "x" / "desktop.ini"), "[ViewState]\r\nFolderType=Documents\r\n");
    EXPECT_EQ(ReadBytes(Tree() / "J" / "Jan.jpg"), "echte foto");
    EXPECT_EQ(count.made, 5);
}

TEST_F(PictureFolders, TheCountTextIsTheBareNumberWhenNothingWasLeftAlone) {
    EXPECT_EQ(PlaceholderCountText({12, 0}), "12");
    EXPECT_EQ(PlaceholderCountText({12, 3}), "12\n3 bestaande bestanden met dezelfde naam zijn niet overschreven.");
}

TEST_F(PictureFolders, ALinkInTheTreeStopsItWithoutWritingThroughIt) {
    fs::create_directories(Tree());
    fs::create_directories(dir / "elders");
    fs::create_symlink(dir / "elders", Tree() / "P");
    PlaceholderCount count;
    const Result r = WritePictureFolders(Output(), count);
    EXPECT_EQ(r.message, "De directorie " + (Tree() / "P").string() + " kon niet aangemaakt worden.");
    EXPECT_TRUE(fs::is_empty(dir / "elders"));
    // What was made before the error is counted: Jan, Anna and both x.jpg come first.
    EXPECT_EQ(count.made, 4);
}
