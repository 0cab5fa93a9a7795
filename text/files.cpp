/*
 * Bridges Windows-1252 texts and native paths, reads and copies regular files, lists folders and
 * derives the file and folder names the program uses. InputFile checks a path with stat, opens it
 * without blocking and checks it again with fstat. ReadAll, ReadSmallFile and the second CopyFile
 * then read it through pread at explicit offsets, so the descriptor's own position is never used
 * and a const InputFile can be read more than once. SortedEntries gives ListSubfolders and
 * ListFiles their byte-order listings, and PersonFolder builds folder names from FileKey and its
 * byte map.
 */
#include "text/files.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>

#include "text/encoding.h"
#include "text/names.h"
#include "text/text_file.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

std::size_t LastSeparator(std::string_view reference) { return reference.find_last_of("\\/"); }

// The other-case partner of a Windows-1252 letter, or the byte itself.
unsigned char OtherCase(unsigned char c) {
    // Lower-case letters, ASCII or in 0xE0–0xFE without 0xF7, lie 0x20 above their capitals: 'a'
    // (0x61) gives 'A' (0x41), and the next line goes back the other way.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    switch (c) {
        // A few letters outside those ranges pair at a distance of 0x10, and one pair is listed by
        // hand.
        case 0x8A: case 0x8C: case 0x8E: return c + 0x10;
        case 0x9A: case 0x9C: case 0x9E: return c - 0x10;
        case 0x9F: return 0xFF;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

// What FileKey does with each byte: 0 removes it, another value replaces it.
// Accented letters are listed in both code page 437 (old DOS files) and
// Windows-1252, and match in either case as Windows-1252 defines case.
std::array<unsigned char, 256> MakeFileKeyMap() {
    // Starts as the identity, so every byte not removed or listed below is kept as it is, ASCII
    // case included.
    std::array<unsigned char, 256> map{};
    for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c);
    // Blanks, punctuation and quotes are dropped, so "de Vries-Smit" gives "deVriesSmit".
    for (const unsigned char c : std::string_view(" ,.-?/\\\"'\x07")) map[c] = 0;
    struct Row { char letter; const char* codes; };
    static constexpr Row kAccents[] = {
        {'a', "\xA0\x85\x83\x84\xE1\xE0\xE2\xE4"}, {'e', "\x82\x8A\x88\x89\xE9\xE8\xEA\xEB"},
        {'i', "\xA1\x8D\x8C\x8B\xED\xEC\xEE\xEF"}, {'o', "\xA2\x95\x93\x94\xF3\xF2\xF4\xF6"},
        {'u', "\xA3\x97\x96\x81\xFA\xF9\xFB\xFC"}, {'c', "\x87\xE7"},
    };
    for (const Row& row : kAccents) {
        for (const unsigned char code : std::string_view(row.codes)) {
            map[code] = static_cast<unsigned char>(row.letter);
            map[OtherCase(code)] = static_cast<unsigned char>(row.letter);
        }
    }
    return map;
}

bool GlobMatches(std::string_view pattern, std::string_view name) {
    // An empty pattern matches only an empty name.
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        // A '*' tries every length it could cover, shortest first, from none to the whole rest:
        // "*.htm" against "a.htm" fails with skip 0 and succeeds with skip 1.
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (GlobMatches(pattern.substr(1), name.substr(skip))) return true;
        return false;
    }
    if (name.empty()) return false;
    // '?' takes any one byte; other bytes compare by ASCII case only, so accented letters must
    // match exactly.
    const bool same = pattern.front() == '?' || EqualsIgnoringCase(pattern.substr(0, 1), name.substr(0, 1));
    return same && GlobMatches(pattern.substr(1), name.substr(1));
}

struct FileCloser {
    // Closes the stream when the handle is reset or destroyed; CopyFile releases it instead when
    // it needs fclose's own result.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

fs::path ToPath(std::string_view text) { return fs::path(Cp1252ToUtf8(text)); }

std::string FromPath(const fs::path& path) { return Utf8ToCp1252(path.native()); }

std::string NativeSeparator() { return "/"; }

// Only backslashes are removed: "C:\Stam\\" gives "C:\Stam", while a trailing "/" stays.
std::string StripTrailingBackslashes(std::string_view path) {
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}

std::string FolderToUrl(std::string_view text, std::string_view from, std::string_view to) {
    // The replacement ignores ASCII case, and then the whole result, replaced part included, is
    // lowered: "D:\Web\Foto" with from "d:\web" and to "site" gives "site\foto".
    return LowerAscii(ReplaceIgnoringCase(text, from, to));
}

InputFile::InputFile(const fs::path& path) : path_(path) {
    // Looked at before it is opened: opening a device can do something by itself.
    struct stat st {};
    // A path that is missing or cannot be reached keeps stat's errno in error_, which the first
    // CopyFile tells apart.
    if (::stat(path.c_str(), &st) != 0) {
        error_ = errno;
        return;
    }
    // Not a regular file: nothing is opened and error_ stays 0.
    if (!S_ISREG(st.st_mode)) return;
    // O_NONBLOCK keeps open from waiting should a pipe have taken the place of the checked file.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // What was opened may not be what was looked at.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        // fd_ back at -1 keeps IsOpen false and the destructor from closing again; error_ stays 0
        // here too, so Error() 0 also covers an opened file that failed this check.
        fd_ = -1;
        return;
    }
    // Only the size at this moment; ReadAll and CopyFile read on to the real end.
    size_ = std::uintmax_t(st.st_size);
}

InputFile::InputFile(InputFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)), error_(other.error_), size_(other.size_) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    // The self check keeps a self-move from closing the descriptor it is about to keep; otherwise
    // the old descriptor is closed before it is replaced.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        size_ = other.size_;
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool InputFile::ReadAll(std::string& bytes, std::uintmax_t limit) const {
    bytes.clear();
    // A file already larger than limit when it was opened is refused without reading.
    if (fd_ < 0 || size_ > limit) return false;
    bytes.resize(std::size_t(size_) + 1);  // one byte more shows a file that grew
    std::size_t have = 0;
    for (;;) {
        // Buffer full: room doubles up to limit + 1, one byte past limit being enough to show the
        // file is too large. Example: size_ 10 gives 11 bytes of room; if the file grew to 11,
        // room goes to 22, and a read that returns 0 ends the loop.
        if (have == bytes.size()) {
            if (bytes.size() > limit) return false;
            bytes.resize(std::min<std::uintmax_t>(limit + 1, bytes.size() * 2));
        }
        // pread at offset have leaves the descriptor's position untouched; an interrupted read is
        // simply tried again.
        const ssize_t n = ::pread(fd_, bytes.data() + have, bytes.size() - have, off_t(have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        have += std::size_t(n);
    }
    bytes.resize(have);
    // have passes limit only when the file grew beyond it while being read.
    return have <= limit;
}

bool ReadSmallFile(const fs::path& file, std::string& bytes) {
    // 16 MiB.
    constexpr std::uintmax_t kMostBytes = 16 * 1024 * 1024;
    return InputFile(file).ReadAll(bytes, kMostBytes);
}

void ForEachLine(std::string_view bytes, const std::function<void(std::string_view)>& line) {
    while (!bytes.empty()) {
        // Example: "a\r\nb\n\nc" gives "a", "b", "" and "c"; a final LF adds no empty line, and a
        // CR is removed only at the end of a line.
        const std::size_t end = bytes.find('\n');
        std::string_view one = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
        line(one);
    }
}

Result CopyFile(const fs::path& source, const fs::path& destination) {
    const InputFile in(source);
    // A missing source, or one that is no regular file (Error() 0), gets the "not there" message;
    // any other failure, such as no permission, goes on to the second overload, which reports
    // errno's text.
    if (!in.IsOpen() && (in.Error() == 0 || in.Error() == ENOENT || in.Error() == ENOTDIR))
        return Result::Failed("Het bestand " + FromPath(source) + " is niet aanwezig.");
    return CopyFile(in, destination);
}

Result CopyFile(const InputFile& source, const fs::path& destination) {
    const std::string from = FromPath(source.Path()), to = FromPath(destination);
    // A copy that cannot be made completely is taken away again.
    std::error_code ec;
    // written is true only once this call created the destination, so a file that was already
    // there is never removed.
    const auto fail = [&](int error, bool written) {
        if (written) fs::remove(destination, ec);
        return Result::Failed("Het bestand " + from + " kon niet gekopieerd worden naar " + to + " (" +
                              FileErrorText(error) + ").");
    };
    if (!source.IsOpen()) return fail(source.Error(), false);
    const fs::path folder = destination.parent_path();
    // A missing folder is reported before anything is created.
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return Result::Failed("De directorie " + to + " is niet aanwezig.");
    // A new file only: never over a file or through a link that is there.
    const int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // fdopen takes over fd; if it fails, the descriptor is closed below, and when open itself
    // failed fd is -1 and errno comes from open.
    FileHandle out(fd >= 0 ? ::fdopen(fd, "wb") : nullptr);
    if (!out) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        return fail(error, false);
    }
    char buffer[8193];
    // Copying runs until pread returns 0, so bytes the file gained after it was opened are copied
    // too, not just Size().
    for (off_t at = 0;;) {
        const ssize_t read = ::pread(source.Descriptor(), buffer, sizeof buffer, at);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            const int error = errno;
            // The stream is closed before fail removes the half-written file.
            out.reset();
            return fail(error, true);
        }
        if (read == 0) break;
        at += read;
        if (std::fwrite(buffer, 1, std::size_t(read), out.get()) != std::size_t(read)) {
            const int error = errno;
            out.reset();
            return fail(error, true);
        }
    }
    // release hands the stream to fclose, so the handle does not close it a second time; a failing
    // flush or close, such as on a full disk, still removes the copy.
    if (std::fflush(out.get()) != 0 || std::fclose(out.release()) != 0) return fail(errno, true);
    return Result::Done();
}

namespace {

// The entries of a folder that pass, by their Windows-1252 names in byte order.
template <typename Pass>
std::vector<fs::path> SortedEntries(const fs::path& folder, Pass pass) {
    // Errors go into ec: a folder that cannot be read gives an empty list.
    std::error_code ec;
    std::vector<std::pair<std::string, fs::path>> named;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = FromPath(entry.path().filename());
        if (pass(name, entry)) named.emplace_back(name, entry.path());
    }
    // Pairs sort by their name bytes, with paths breaking ties.
    std::sort(named.begin(), named.end());
    std::vector<fs::path> paths;
    for (auto& [name, path] : named) paths.push_back(std::move(path));
    return paths;
}

}  // namespace

void ListSubfolders(const fs::path& folder, std::vector<fs::path>& list) {
    const auto subfolders = SortedEntries(folder, [](const std::string& name, const fs::directory_entry& entry) {
        std::error_code ec;
        // Names with a leading period and links are skipped; not following links keeps a link back
        // up the tree from making the recursion endless.
        return !name.empty() && name.front() != '.' && entry.is_directory(ec) && !entry.is_symlink(ec);
    });
    for (const fs::path& subfolder : subfolders) {
        list.push_back(subfolder);
        // Each folder is followed at once by all of its own subfolders, before its next sibling.
        ListSubfolders(subfolder, list);
    }
}

bool ListFiles(const fs::path& folder, const std::string& mask, const std::string& extension,
               std::vector<fs::path>& list) {
    // Mask "*" with extension "htm" makes "*.htm"; an empty extension leaves the mask alone.
    const std::string pattern = extension.empty() ? mask : mask + "." + extension;
    const auto files = SortedEntries(folder, [&](const std::string& name, const fs::directory_entry& entry) {
        std::error_code ec;
        // Anything that is not a folder may match; a check that fails counts as not a folder.
        return !entry.is_directory(ec) && GlobMatches(pattern, name);
    });
    list.insert(list.end(), files.begin(), files.end());
    // True when at least one file was added.
    return !files.empty();
}

std::string MetaContent(std::string_view line) {
    static constexpr std::string_view kTags[] = {
        "<META NAME=\"VINHOUD\" CONTENT=\"", "<META NAME=\"MINHOUD\" CONTENT=\"",
        "<META NAME=\"KINHOUD\" CONTENT=\"", "<META NAME=\"OINHOUD\" CONTENT=\"",
    };
    // The tag is found in an upper-cased copy, but the content is cut from the line itself, so its
    // case is kept.
    const std::string upper = UpperAscii(line);
    for (const std::string_view tag : kTags) {
        const std::size_t at = upper.find(tag);
        if (at == std::string::npos) continue;
        // The content runs from the tag to the closing quote and ">" at the end of the line.
        const std::size_t begin = at + tag.size();
        // Two characters are dropped from the end of the line: `<meta name="vinhoud"
        // content="Jansen">` gives "Jansen". A line too short for that gives an empty text, and
        // the first tag in the list that is found wins.
        return line.size() >= begin + 2 ? std::string(line.substr(begin, line.size() - begin - 2)) : std::string();
    }
    return {};
}

std::string FileKey(std::string_view text) {
    // The map is built once, on the first call.
    static const std::array<unsigned char, 256> map = MakeFileKeyMap();
    std::string key;
    key.reserve(text.size());
    for (const char c : text)
        if (const unsigned char m = map[static_cast<unsigned char>(c)]) key += static_cast<char>(m);
    return key;
}

std::string PersonFolder(std::string_view surname) {
    // Parenthesised parts are taken out and the name is put in title case first: "jansen (van)"
    // gives "Jansen".
    std::string key = FileKey(Capitalise(RemoveEnclosed(surname, '(', ')'), false));
    // A name that leaves nothing goes under "Onbekend", giving "Paginas/O/Onbekend".
    if (Trim(key).empty()) key = "Onbekend";
    const std::string sep = NativeSeparator();
    // The first byte, upper-cased by ASCII rules, names the middle folder: "Jansen" gives
    // "Paginas/J/Jansen".
    return "Paginas" + sep + UpperAscii(key.substr(0, 1)) + sep + key;
}

std::string FileNamePart(std::string_view reference) {
    // "C:\foto\kerk.jpg" gives the name "kerk.jpg", the folder "C:\foto" and the extension ".jpg";
    // with no separator the whole reference is the name and the folder is empty.
    const std::size_t at = LastSeparator(reference);
    return std::string(at == std::string_view::npos ? reference : reference.substr(at + 1));
}

std::string FolderPart(std::string_view reference) {
    const std::size_t at = LastSeparator(reference);
    return at == std::string_view::npos ? std::string() : std::string(reference.substr(0, at));
}

std::string ExtensionPart(std::string_view reference) {
    const std::string name = FileNamePart(reference);
    // The period is looked for in the name only, so "a.b\kerk" has no extension.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace brantovel
