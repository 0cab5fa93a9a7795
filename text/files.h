#pragma once
// Files and folders. Texts inside the program are Windows-1252; ToPath
// turns such a text into a native path (UTF-8 on disk), FromPath turns a
// native path into a text to show or write ("?" for what Windows-1252 cannot
// hold). A path from the dialog or the command line stays native all the
// way to the file system, so that any name can be opened.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/result.h"

namespace brantovel {

std::filesystem::path ToPath(std::string_view text);
std::string FromPath(const std::filesystem::path& path);
std::string NativeSeparator();  // "/" here: used where a path is built for the user

std::string StripTrailingBackslashes(std::string_view path);
std::string FolderToUrl(std::string_view text, std::string_view from, std::string_view to);
// A file opened for reading, and only when it is a regular file: a pipe, a
// device or a folder is not opened, so that reading can neither hang nor run
// on without end. Error() says why it is not open (0: not a regular file).
class InputFile {
public:
    InputFile() = default;
    explicit InputFile(const std::filesystem::path& path);
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    ~InputFile();

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    int Error() const { return error_; }
    const std::filesystem::path& Path() const { return path_; }
    std::uintmax_t Size() const { return size_; }  // when it was opened
    // The whole file; false when it cannot be read or holds more than limit bytes.
    bool ReadAll(std::string& bytes, std::uintmax_t limit) const;

private:
    std::filesystem::path path_;
    int fd_ = -1;
    int error_ = 0;
    std::uintmax_t size_ = 0;
};

// A small text file read whole (a word file, the settings file): false when
// it is no regular file, cannot be read or is larger than such a file can be.
bool ReadSmallFile(const std::filesystem::path& file, std::string& bytes);
// Each line of the bytes, without its LF or CR LF.
void ForEachLine(std::string_view bytes, const std::function<void(std::string_view)>& line);

// Copies into a new file: fails when anything of that name is there.
Result CopyFile(const std::filesystem::path& source, const std::filesystem::path& destination);
Result CopyFile(const InputFile& source, const std::filesystem::path& destination);
Result CopyFile(const std::string&, const std::string&) = delete;  // paths are native
// Every folder below folder, depth first, parents first, in name order.
void ListSubfolders(const std::filesystem::path& folder, std::vector<std::filesystem::path>& list);
// The files of folder matching mask + "." + extension (any case), in name order.
bool ListFiles(const std::filesystem::path& folder, const std::string& mask, const std::string& extension,
               std::vector<std::filesystem::path>& list);
std::string MetaContent(std::string_view line);
std::string FileKey(std::string_view text);
// "Paginas/X/Key" of a sheet holder by surname, native separators.
std::string PersonFolder(std::string_view surname);

// For picture references that may carry Windows paths: both \ and / separate.
std::string FileNamePart(std::string_view reference);
std::string FolderPart(std::string_view reference);   // without the trailing separator
std::string ExtensionPart(std::string_view reference); // with the period, or empty

}  // namespace brantovel
