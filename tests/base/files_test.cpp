#include <gtest/gtest.h>
#include <unistd.h>

#include "app/user_interface.h"
#include "store/store.h"
#include "tests/support/test_support.h"
#include "text/files.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(FileKey, RemovalsAndAccents) {
    const std::pair<std::string, std::string> cases[] = {
        {"M\xFCller-L\xFC" "denscheidt, J.", "MullerLudenscheidtJ"},
        {"'t Hooft", "tHooft"},
        {"a b,c.d-e?f/g\\h\"i'j\x07k", "abcdefghijk"},
        {"\xE1\xE0\xE2\xE4 \xE9\xE8\xEA\xEB \xED\xEC\xEE\xEF \xF3\xF2\xF4\xF6 \xFA\xF9\xFB\xFC \xE7", "aaaaeeeeiiiioooouuuuc"},
        {"\xC1\xC0\xC2\xC4\xC9\xC8\xCA\xCB\xCD\xCC\xCE\xCF\xD3\xD2\xD4\xD6\xDA\xD9\xDB\xDC\xC7", "aaaaeeeeiiiioooouuuuc"},
        {"\xA0\x85\x83\x84\x82\x8A\x88\x89\xA1\x8D\x8C\x8B\xA2\x95\x93\x94\xA3\x97\x96\x81\x87",  // code page 437
         "aaaaeeeeiiiioooouuuuc"},
        {"\xC9mile Zola", "emileZola"},  // the case of other letters stays
        {"\xF1\xD1\xF8\xDF", "\xF1\xD1\xF8\xDF"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(FileKey(text), expected) << text;
}

TEST(PersonFolder, FromTheSurname) {
    testing_support::ResetProgramState();
    Store& store = TheStore();
    const std::pair<const char*, std::string> cases[] = {
        {"Vries (Fries)", "Paginas/V/Vries"},
        {"", "Paginas/O/Onbekend"},
        {"(onbekend)", "Paginas/O/Onbekend"},
        {"JANSEN-DE BOER", "Paginas/J/JansenDeBoer"},
        {"\xE9lise", "Paginas/E/elise"},
        {"'t hooft", "Paginas/T/tHooft"},
    };
    int n = 0;
    for (const auto& [surname, expected] : cases) {
        store.PersoonTabel.Open(++n).Achternaam = surname;
        EXPECT_EQ(PersonFolder(n), expected) << surname;
    }
    ClearStore();
}

TEST(PathParts, BothSeparators) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        // reference, file name, folder, extension
        {"C:\\Foto's\\Jan.jpg", "Jan.jpg", "C:\\Foto's", ".jpg"},
        {"fotos/familie/oma.JPEG", "oma.JPEG", "fotos/familie", ".JPEG"},
        {"map\\sub/bestand.tar.gz", "bestand.tar.gz", "map\\sub", ".gz"},
        {"Jan.jpg", "Jan.jpg", "", ".jpg"},
        {"map.d\\bestand", "bestand", "map.d", ""},
        {"map/", "", "map", ""},
        {"", "", "", ""},
    };
    for (const auto& [reference, name, folder, extension] : cases) {
        EXPECT_EQ(FileNamePart(reference), name) << reference;
        EXPECT_EQ(FolderPart(reference), folder) << reference;
        EXPECT_EQ(ExtensionPart(reference), extension) << reference;
    }
}

TEST(PathTexts, StripFolderToUrlAndMeta) {
    EXPECT_EQ(StripTrailingBackslashes("C:\\Data\\\\\\"), "C:\\Data");
    EXPECT_EQ(StripTrailingBackslashes("\\\\"), "");
    EXPECT_EQ(StripTrailingBackslashes(""), "");
    EXPECT_EQ(StripTrailingBackslashes("/home/x/"), "/home/x/");
    EXPECT_EQ(FolderToUrl("Tool\\Achtergrond", "\\", "/"), "tool/achtergrond");
    EXPECT_EQ(FolderToUrl("Paginas/V/Vries", "/", "/"), "paginas/v/vries");
    EXPECT_EQ(FolderToUrl("abcABC", "B", "x"), "axcaxc");

    EXPECT_EQ(MetaContent("<META NAME=\"vinhoud\" CONTENT=\"Jansen, Jan\">"), "Jansen, Jan");
    EXPECT_EQ(MetaContent("<meta name=\"MINHOUD\" content=\"x\">"), "x");
    EXPECT_EQ(MetaContent("<META NAME=\"kinhoud\" CONTENT=\"\">"), "");
    EXPECT_EQ(MetaContent("<META NAME=\"oinhoud\" CONTENT=\"Overzicht\">"), "Overzicht");
    EXPECT_EQ(MetaContent("<META NAME=\"description\" CONTENT=\"x\">"), "");
    EXPECT_EQ(MetaContent("<META NAME=\"vinhoud\" CONTENT=\""), "");
    EXPECT_EQ(MetaContent(""), "");
}

TEST(Paths, WindowsTextToNativePathAndBack) {
    const std::string text = "/tmp/Fran\xE7oise \x80 \x81";
    const fs::path path = ToPath(text);
    EXPECT_EQ(path.native(), "/tmp/Fran\xC3\xA7oise \xE2\x82\xAC \xC2\x81");
    EXPECT_EQ(FromPath(path), text);
    EXPECT_EQ(FromPath(fs::path("/tmp/\xE2\x9C\x93")), "/tmp/?");  // no such letter in the code page
    EXPECT_EQ(NativeSeparator(), "/");
}

TEST(CopyFile, CopiesAndReports) {
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += char(i * 7);  // more than two blocks, every byte value
    WriteBytes(dir / "bron.jpg", bytes);
    WriteBytes(dir / "doel" / "oud.jpg", "oud");
    const std::string folder = dir.str() + "/";
    ScopedRecorder ui;

    EXPECT_TRUE(CopyFile(folder + "bron.jpg", folder + "doel/oud.jpg"));
    EXPECT_EQ(ReadBytes(dir / "doel" / "oud.jpg"), bytes);

    WriteBytes(dir / "Ren\xC3\xA9.jpg", "x");  // a Windows-1252 name on disk in UTF-8
    EXPECT_TRUE(CopyFile(folder + "Ren\xE9.jpg", folder + "doel/Ren\xE9.jpg"));
    EXPECT_EQ(ReadBytes(dir / "doel" / "Ren\xC3\xA9.jpg"), "x");
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_FALSE(CopyFile(folder + "weg.jpg", folder + "doel/weg.jpg"));
    EXPECT_FALSE(CopyFile(folder + "doel", folder + "doel/map.jpg"));  // a folder is not a file
    EXPECT_FALSE(CopyFile(folder + "bron.jpg", folder + "nergens/bron.jpg"));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Het bestand " + folder + "weg.jpg is niet aanwezig.",
                               "Het bestand " + folder + "doel is niet aanwezig.",
                               "De directorie " + folder + "nergens/bron.jpg is niet aanwezig.",
                           }));
    EXPECT_FALSE(fs::exists(dir / "nergens"));
}

TEST(CopyFile, ADestinationThatCannotBeMadeIsAnError) {
    TempDir dir;
    WriteBytes(dir / "bron.jpg", "x");
    fs::create_directory(dir / "doel.jpg");
    EXPECT_THROW(CopyFile(dir.str() + "/bron.jpg", dir.str() + "/doel.jpg"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(dir / "doel.jpg"));
}

TEST(CopyFile, AFailedWriteIsAnErrorNotASuccess) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    WriteBytes(dir / "bron.jpg", std::string(20000, 'x'));
    EXPECT_THROW(CopyFile(dir.str() + "/bron.jpg", "/dev/full"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST(Listings, SubfoldersAndFiles) {
    TempDir dir;
    for (const char* file : {"b/x.htm", "b/y/z.htm", "a/q.txt", ".verborgen/v.htm", "a.htm", "B.HTM", "c.html",
                             "d.htm.bak", "Caf\xC3\xA9.htm"})
        WriteBytes(dir / file, "x");
    fs::create_directory(dir / "map.htm");
    const std::string root = dir.str();

    std::vector<std::string> folders = {"eerder"};
    ListSubfolders(root, folders);
    EXPECT_EQ(folders, (std::vector<std::string>{"eerder", root + "/a", root + "/b", root + "/b/y",
                                                 root + "/map.htm"}));
    std::vector<std::string> none;
    ListSubfolders(root + "/b/y", none);
    ListSubfolders(root + "/bestaat-niet", none);
    EXPECT_TRUE(none.empty());

    std::vector<std::string> files;
    EXPECT_TRUE(ListFiles(root, "*", "htm", files));
    EXPECT_EQ(files, (std::vector<std::string>{root + "/B.HTM", root + "/Caf\xE9.htm", root + "/a.htm"}));
    std::vector<std::string> empty;
    EXPECT_FALSE(ListFiles(root + "/a", "*", "htm", empty));
    EXPECT_FALSE(ListFiles(root + "/bestaat-niet", "*", "htm", empty));
    EXPECT_TRUE(empty.empty());
}

}  // namespace
