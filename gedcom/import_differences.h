#pragma once
// The differences file of an import. It is made on the first entry, beside
// the input; where it cannot be made or written there (a read-only folder, a
// disc, a full disk), it goes with everything written so far to the first of
// the other folders that takes it, so that the import can go on.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brantovel {

class DifferencesFile {
public:
    // beside: the file next to the input; elsewhere: folders to try in turn
    // after it, each made when missing.
    DifferencesFile(std::filesystem::path beside, std::vector<std::filesystem::path> elsewhere);
    DifferencesFile(const DifferencesFile&) = delete;
    DifferencesFile& operator=(const DifferencesFile&) = delete;
    ~DifferencesFile();

    // One entry + CR LF. Throws std::runtime_error when no folder takes the file.
    void Line(std::string_view text);
    // Writes what is left and closes; throws like Line.
    void Close();

    // Where the file is; empty while none was made.
    const std::filesystem::path& Path() const { return path_; }
    // Why it is not beside the input, when it is not ("alleen-lezen schijf"); empty otherwise.
    const std::string& WhyElsewhere() const { return whyElsewhere_; }

private:
    std::filesystem::path beside_;
    std::vector<std::filesystem::path> elsewhere_;
    std::size_t next_ = 0;      // the next place to try: 0 beside the input, then elsewhere_
    std::filesystem::path path_;
    int fd_ = -1;
    std::uintmax_t written_ = 0;  // bytes in the file so far
    std::string buffer_;
    std::string whyElsewhere_;
    int firstError_ = 0;

    void Flush();
    // Moves to the next place that takes the file, with what the current one holds.
    void Move(int error);
    bool OpenAt(const std::filesystem::path& path, int& error);
    bool CopyWritten(int from, int& error);
    bool WriteAll(std::string_view bytes, int& error);
    [[noreturn]] void NoPlace() const;
};

}  // namespace brantovel
