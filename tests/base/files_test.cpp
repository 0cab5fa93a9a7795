/*
 * Tests for the file and path helpers. The text helpers cover FileKey, PersonFolder, path
 * splitting, folder and URL texts, and META content. ToPath and FromPath convert between
 * Windows-1252 text and native UTF-8 paths. CopyFile, InputFile, ListSubfolders and ListFiles are
 * tested against real files under a TempDir, filled with WriteBytes and checked with ReadBytes.
 * CopyFile reports a failure as a Result with a Dutch message, and these tests check that it never
 * overwrites what already exists.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// FileKey drops blanks, punctuation, quotes and control bytes, and turns each accented letter in
// the rows into its plain lower-case letter. Other letters keep their case, and bytes with no
// mapping pass through unchanged.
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

// TEST does not run the fixture reset, so state is reset here by hand. A part in parentheses is
// dropped, and an empty surname or "(onbekend)" becomes "Onbekend". The folder letter is upper
// case even when the key starts in lower case ("'t hooft" gives "T/tHooft"), and each word of the
// key is capitalised ("JANSEN-DE BOER" gives "JansenDeBoer").
TEST(PersonFolder, FromTheSurname) {
    testing_support::ResetProgramState();
    const std::pair<const char*, std::string> cases[] = {
        {"Vries (Fries)", "Paginas/V/Vries"},
        {"", "Paginas/O/Onbekend"},
        {"(onbekend)", "Paginas/O/Onbekend"},
        {"JANSEN-DE BOER", "Paginas/J/JansenDeBoer"},
        {"\xE9lise", "Paginas/E/elise"},
        {"'t hooft", "Paginas/T/tHooft"},
    };
    for (const auto& [surname, expected] : cases) EXPECT_EQ(PersonFolder(surname), expected) << surname;
}

// The last slash or backslash splits the folder from the file name. The extension starts at the
// last dot of the name only, so the dot in the folder "map.d" is ignored. A trailing separator
// leaves an empty name and a folder without that separator.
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

// Only trailing backslashes are stripped, so "/home/x/" is unchanged. FolderToUrl lower-cases its
// result, and "abcABC" shows both the "b" and the "B" replaced. MetaContent reads the four names
// shown in any case; any other name, or a CONTENT with no closing quote, gives "".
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

// Every byte of this text maps to a UTF-8 sequence and back. A path character outside the code
// page comes back as '?'.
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
    // Because 7 and 256 share no factor, i * 7 takes all 256 byte values in every 256 steps of i.
    for (int i = 0; i < 20000; ++i) bytes += char(i * 7);  // more than two blocks, every byte value
    WriteBytes(dir / "bron.jpg", bytes);
    fs::create_directory(dir / "doel");
    const std::string folder = dir.str() + "/";

    EXPECT_TRUE(CopyFile(dir / "bron.jpg", dir / "doel" / "nieuw.jpg"));
    EXPECT_EQ(ReadBytes(dir / "doel" / "nieuw.jpg"), bytes);

    // A missing source and a source that is a folder give the same message. A missing destination
    // folder is reported with the full destination path.
    const std::pair<Result, std::string> failures[] = {
        {CopyFile(dir / "weg.jpg", dir / "doel" / "weg.jpg"), "Het bestand " + folder + "weg.jpg is niet aanwezig."},
        {CopyFile(dir / "doel", dir / "doel" / "map.jpg"), "Het bestand " + folder + "doel is niet aanwezig."},
        {CopyFile(dir / "bron.jpg", dir / "nergens" / "bron.jpg"),
         "De directorie " + folder + "nergens/bron.jpg is niet aanwezig."},
    };
    for (const auto& [result, message] : failures) {
        EXPECT_EQ(result.outcome, Result::Outcome::Failed);
        EXPECT_EQ(result.message, message);
    }
    // The failed copy did not create the missing folder.
    EXPECT_FALSE(fs::exists(dir / "nergens"));
}

// Only a regular file is opened: a pipe would make the reader wait for ever,
// a device give bytes without end.
TEST(InputFile, OpensOnlyARegularFile) {
    TempDir dir;
    WriteBytes(dir / "gewoon.txt", "inhoud");
    fs::create_directory(dir / "map");
    // A named pipe: opening it for reading could block until a writer appears.
    ASSERT_EQ(::mkfifo((dir / "pijp").c_str(), 0600), 0);
    fs::create_symlink(dir / "gewoon.txt", dir / "link");
    const std::pair<fs::path, bool> cases[] = {
        {dir / "gewoon.txt", true}, {dir / "link", true},  {dir / "map", false},
        {dir / "pijp", false},      {"/dev/zero", false},  {dir / "weg", false},
    };
    for (const auto& [path, opens] : cases) {
        const InputFile file(path);
        EXPECT_EQ(file.IsOpen(), opens) << path;
        std::string bytes;
        // ReadAll with a 100-byte limit succeeds only where the file opened, and leaves the bytes
        // empty otherwise.
        EXPECT_EQ(file.ReadAll(bytes, 100), opens) << path;
        EXPECT_EQ(bytes, opens ? "inhoud" : "") << path;
    }
    std::string bytes;
    // "inhoud" has six bytes, one more than the limit of 5.
    EXPECT_FALSE(InputFile(dir / "gewoon.txt").ReadAll(bytes, 5));  // more than the limit
}

// A copy never goes over what is there: a file, a folder or a link (whose
// target must stay as it is).
TEST(CopyFile, NeverReplacesOrFollowsWhatIsThere) {
    TempDir dir;
    WriteBytes(dir / "bron.jpg", "nieuw");
    WriteBytes(dir / "oud.jpg", "oud");
    WriteBytes(dir / "elders.txt", "van de gebruiker");
    fs::create_directory(dir / "map.jpg");
    fs::create_symlink(dir / "elders.txt", dir / "link.jpg");
    for (const char* name : {"oud.jpg", "map.jpg", "link.jpg"}) {
        SCOPED_TRACE(name);
        // Each target exists, whether as a file, a folder or a link, and the copy fails.
        // Afterwards every one of them is checked as unchanged, including the file behind the
        // link.
        const Result copied = CopyFile(dir / "bron.jpg", dir / name);
        EXPECT_EQ(copied.outcome, Result::Outcome::Failed);
        EXPECT_NE(copied.message.find("kon niet gekopieerd worden"), std::string::npos) << copied.message;
    }
    EXPECT_EQ(ReadBytes(dir / "oud.jpg"), "oud");
    EXPECT_EQ(ReadBytes(dir / "elders.txt"), "van de gebruiker");
    EXPECT_TRUE(fs::is_directory(dir / "map.jpg"));
}

// ListSubfolders appends to the vector, keeps entries already in it and goes down into nested
// folders ("b/y"). It skips the folder whose name starts with a dot, and adds a folder named like
// a file ("map.htm"). A leaf folder or a missing folder appends nothing. ListFiles does not go
// into subfolders and takes regular files only. It matches the extension in any case but exactly,
// so ".html" and ".htm.bak" are left out, and it returns false when nothing is found or the folder
// is missing.
TEST(Listings, SubfoldersAndFiles) {
    TempDir dir;
    for (const char* file : {"b/x.htm", "b/y/z.htm", "a/q.txt", ".verborgen/v.htm", "a.htm", "B.HTM", "c.html",
                             "d.htm.bak", "Caf\xC3\xA9.htm"})
        WriteBytes(dir / file, "x");
    fs::create_directory(dir / "map.htm");
    const fs::path& root = dir.path();

    std::vector<fs::path> folders = {"eerder"};
    ListSubfolders(root, folders);
    EXPECT_EQ(folders, (std::vector<fs::path>{"eerder", root / "a", root / "b", root / "b" / "y", root / "map.htm"}));
    std::vector<fs::path> none;
    ListSubfolders(root / "b" / "y", none);
    ListSubfolders(root / "bestaat-niet", none);
    EXPECT_TRUE(none.empty());

    // In the order of their Windows-1252 names, as the contents are sorted.
    std::vector<fs::path> files;
    EXPECT_TRUE(ListFiles(root, "*", "htm", files));
    EXPECT_EQ(files, (std::vector<fs::path>{root / "B.HTM", root / "Caf\xC3\xA9.htm", root / "a.htm"}));
    std::vector<fs::path> empty;
    EXPECT_FALSE(ListFiles(root / "a", "*", "htm", empty));
    EXPECT_FALSE(ListFiles(root / "bestaat-niet", "*", "htm", empty));
    EXPECT_TRUE(empty.empty());
}

}  // namespace
