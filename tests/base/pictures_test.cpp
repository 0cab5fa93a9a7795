/*
 * Tests IsPicture, which accepts a path only when it leads, through links if need be, to a regular
 * file whose extension names a picture kind (in any case) and whose first bytes match that kind.
 * It also tests OpenPicture, which opens such a file for reading. The case list covers wrong
 * contents, a format other than the name says, a missing or wrong extension, short and empty
 * files, a folder, a pipe, a missing file and system files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/test_support.h"
#include "text/pictures.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PictureBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// A tree may name any file; only what is a picture by name, kind and first
// bytes is one. A pipe must not make the check wait.
TEST(Pictures, OnlyARegularFileWithThePicturesSignature) {
    TempDir dir;
    for (const char* name : {"a.jpg", "b.JPEG", "c.png", "d.Gif", "e.bmp"})
        WriteBytes(dir / name, PictureBytes(fs::path(name).extension().string()));
    // Only the first bytes are compared, so a nine-byte file with this header passes.
    WriteBytes(dir / "gif87.gif", "GIF87a...");
    WriteBytes(dir / "tekst.jpg", "geheim=1\n");
    WriteBytes(dir / "png-als.jpg", PictureBytes(".png"));  // another format than its name says
    WriteBytes(dir / "jpg.txt", PictureBytes(".jpg"));
    WriteBytes(dir / "zonder", PictureBytes(".jpg"));
    WriteBytes(dir / "leeg.jpg", "");
    WriteBytes(dir / "kort.png", "\x89PN");
    fs::create_directory(dir / "map.jpg");
    // mkfifo returns 0 on success. The test only finishes if IsPicture answers false for the pipe
    // without waiting on it.
    ASSERT_EQ(::mkfifo((dir / "pijp.jpg").c_str(), 0600), 0);
    fs::create_symlink(dir / "a.jpg", dir / "link.jpg");
    fs::create_symlink(dir / "tekst.jpg", dir / "link-tekst.jpg");

    const std::pair<fs::path, bool> cases[] = {
        {dir / "a.jpg", true},           {dir / "b.JPEG", true},         {dir / "c.png", true},
        {dir / "d.Gif", true},           {dir / "e.bmp", true},          {dir / "gif87.gif", true},
        {dir / "link.jpg", true},        {dir / "tekst.jpg", false},     {dir / "png-als.jpg", false},
        {dir / "jpg.txt", false},        {dir / "zonder", false},        {dir / "leeg.jpg", false},
        {dir / "kort.png", false},       {dir / "map.jpg", false},       {dir / "pijp.jpg", false},
        {dir / "link-tekst.jpg", false}, {dir / "weg.jpg", false},       {"/proc/self/environ", false},
        {"/etc/passwd", false},          {"/dev/zero", false},
    };
    for (const auto& [file, picture] : cases) EXPECT_EQ(IsPicture(file), picture) << file;

    const InputFile opened = OpenPicture(dir / "c.png");
    ASSERT_TRUE(opened.IsOpen());
    std::string bytes;
    // The limit of 1000 is above the file's size, so ReadAll returns true with every byte.
    EXPECT_TRUE(opened.ReadAll(bytes, 1000));
    EXPECT_EQ(bytes, PictureBytes(".png"));
}

}  // namespace
