/*
 * Checks TextFile, the writer the exports use. Line ends its text with CR LF and Write adds text
 * with no line end. Create refuses any name that already exists, while Append adds to an existing
 * file. Close tells whether everything reached the disk. The failure state, read through Failed
 * and Cause, stays on the object after Close, and the next successful Create starts it clean.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/test_support.h"
#include "text/files.h"
#include "text/text_file.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;

TEST(TextFile, WritesBytesWithCrLf) {
    TempDir dir;
    const std::filesystem::path path = dir / ToPath("Ren\xE9.txt");  // a Windows-1252 name on disk in UTF-8
    TextFile file;
    ASSERT_TRUE(file.Create(path));
    file.Line("geb. 1-5-1890 te G\xE9");
    file.Write("a");
    file.Write("b");
    file.Line();
    // The explicit length 3 keeps the NUL byte inside the string, so Line must write by size and
    // not stop at the first zero byte.
    file.Line(std::string("x\0y", 3));
    EXPECT_TRUE(file.Close());
    // The expected length of 30 counts the embedded NUL, which a plain C string literal would cut
    // off. The text bytes keep their one-byte form inside the file; only the name on disk differs
    // from the name passed in.
    EXPECT_EQ(ReadBytes(dir / "Ren\xC3\xA9.txt"), std::string("geb. 1-5-1890 te G\xE9\r\nab\r\nx\0y\r\n", 30));

    ASSERT_TRUE(file.Append(path));
    file.Line("erbij");
    EXPECT_TRUE(file.Close());
    // Append keeps the 30 bytes already there and adds "erbij" with CR LF, giving 37.
    EXPECT_EQ(ReadBytes(dir / "Ren\xC3\xA9.txt"), std::string("geb. 1-5-1890 te G\xE9\r\nab\r\nx\0y\r\nerbij\r\n", 37));
}

// Create makes a new file only: what is there (a file, or a link and the
// file it points to) keeps its bytes, and the cause is told.
TEST(TextFile, CreateNeverGoesOverWhatIsThere) {
    TempDir dir;
    testing_support::WriteBytes(dir / "oud.txt", "oud");
    std::filesystem::create_symlink(dir / "oud.txt", dir / "link.txt");
    for (const char* name : {"oud.txt", "link.txt"}) {
        TextFile file;
        EXPECT_FALSE(file.Create(dir / name)) << name;
        EXPECT_FALSE(file.Cause().empty());
    }
    EXPECT_EQ(ReadBytes(dir / "oud.txt"), "oud");
}

TEST(TextFile, LargeOutputIsComplete) {
    TempDir dir;
    std::string expected;
    {
        TextFile file;
        ASSERT_TRUE(file.Create(dir / "groot.txt"));
        // The file is never closed explicitly, so the byte comparison after the block checks that
        // destruction alone leaves every one of the 30000 lines on disk.
        for (int i = 0; i < 30000; ++i) {
            const std::string line = "regel " + std::to_string(i);
            file.Line(line);
            expected += line + "\r\n";
        }
    }  // closed by the destructor
    EXPECT_EQ(ReadBytes(dir / "groot.txt"), expected);
}

TEST(TextFile, FailuresAreReported) {
    TempDir dir;
    TextFile file;
    EXPECT_FALSE(file.Create(dir / "bestaat-niet" / "x.txt"));
    EXPECT_FALSE(file.IsOpen());
    // Line gives no result, so writing to a file that never opened does not stop the test, and
    // Close still reports false.
    file.Line("verloren");
    EXPECT_FALSE(file.Close());

    // /dev/full can be opened but takes no bytes; the branch is skipped where that device cannot
    // be written.
    if (access("/dev/full", W_OK) == 0) {
        ASSERT_TRUE(file.Append(std::filesystem::path("/dev/full")));
        file.Line("past niet");
        // The lost line surfaces only through Close, Failed and the Cause text, since Line itself
        // returns nothing.
        EXPECT_FALSE(file.Close());
        EXPECT_TRUE(file.Failed());
        EXPECT_EQ(file.Cause(), "schijf vol");
    }
    ASSERT_TRUE(file.Create(dir / "goed.txt"));
    EXPECT_FALSE(file.Failed());  // a new file starts clean
    EXPECT_TRUE(file.Close());
}

}  // namespace
