#pragma once
// The one writer of every text file the program makes: Windows-1252 bytes as
// they are, each line ended by CR LF, buffered. Open fails quietly (returns
// false); the writers show their own messages.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

class TextFile {
public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile() { Close(); }

    bool Create(const std::string& path);  // create or overwrite; false when it cannot
    bool Append(const std::string& path);  // open for appending
    bool CreateAt(const std::filesystem::path& path);  // a native path, for files outside the texts
    bool IsOpen() const { return file_ != nullptr; }
    void Line(std::string_view text = {});  // text + CR LF
    void Write(std::string_view text);      // without line end
    bool Close();                           // false when a write failed
    bool Failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::string buffer_;
    bool Open(const std::filesystem::path& path, const char* mode);
    void Flush();
};
