#pragma once
// The one writer of every text file the program makes: Windows-1252 bytes as
// they are, each line ended by CR LF, buffered. Open and write failures are
// kept with their cause; the caller turns them into its one message.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace brantovel {

class TextFile {
public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile() { Close(); }

    // A new file: fails when anything of that name exists, a link included,
    // so that no output goes over a file it did not make. Paths are native:
    // a text of the program becomes one through ToPath.
    bool Create(const std::filesystem::path& path);
    bool Append(const std::filesystem::path& path);  // open for appending
    bool Create(const std::string&) = delete;
    bool Append(const std::string&) = delete;
    bool IsOpen() const { return file_ != nullptr; }
    void Line(std::string_view text = {});  // text + CR LF
    void Write(std::string_view text);      // without line end
    bool Close();                           // false when a write failed
    bool Failed() const { return failed_; }
    // Why the file could not be made or written ("schijf vol"), once Failed.
    std::string Cause() const;

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
    std::string buffer_;
    bool Open(const std::filesystem::path& path, bool create);
    void Flush();
    void Fail();
};

// The cause of a failed file operation for a message, in Dutch ("schijf vol").
std::string FileErrorText(int error);

}  // namespace brantovel
