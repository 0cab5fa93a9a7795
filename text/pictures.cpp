/*
 * Decides whether a path is a picture by its extension and its first bytes, and hands back the
 * opened file. FormatOf picks the format from the extension, and BeginsWithSignature checks the
 * descriptor of the file just opened. The bytes checked are therefore those of the file returned.
 */
#include "text/pictures.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "text/names.h"

namespace brantovel {

namespace {

struct PictureFormat {
    std::string_view extension;
    // A format with one signature leaves the second one empty, and an empty signature is never
    // matched.
    std::string_view signature[2];  // a file begins with one of them
};

constexpr PictureFormat kFormats[] = {
    {".jpg", {"\xFF\xD8\xFF"}},
    {".jpeg", {"\xFF\xD8\xFF"}},
    {".png", {"\x89PNG\r\n\x1A\n"}},
    {".gif", {"GIF87a", "GIF89a"}},
    {".bmp", {"BM"}},
};

// The extension includes its dot, and it is compared like the table's entries, with letters a to z
// in any case.
const PictureFormat* FormatOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    for (const PictureFormat& format : kFormats)
        if (EqualsIgnoringCase(extension, format.extension)) return &format;
    return nullptr;
}

bool BeginsWithSignature(int fd, const PictureFormat& format) {
    char start[8];
    ssize_t n;
    // Reads at offset 0, so the file position is left where it was, and retries when interrupted.
    // A file shorter than a signature cannot match it, and an empty or unreadable file matches
    // none.
    while ((n = ::pread(fd, start, sizeof start, 0)) < 0 && errno == EINTR) {}
    if (n <= 0) return false;
    const std::string_view begin(start, std::size_t(n));
    for (const std::string_view signature : format.signature)
        if (!signature.empty() && begin.substr(0, signature.size()) == signature) return true;
    return false;
}

}  // namespace

InputFile OpenPicture(const std::filesystem::path& file) {
    const PictureFormat* format = FormatOf(file);
    // With an unknown extension nothing is opened and a closed file is returned.
    if (!format) return {};
    InputFile picture(file);
    if (!picture.IsOpen() || !BeginsWithSignature(picture.Descriptor(), *format)) return {};
    return picture;
}

bool IsPicture(const std::filesystem::path& file) { return OpenPicture(file).IsOpen(); }

}  // namespace brantovel
