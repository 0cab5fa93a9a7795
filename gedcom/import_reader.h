#pragma once
// Reads a GEDCOM file piece by piece and gives it line by line in
// Windows-1252, whatever character set the file was written in.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/charset.h"

namespace brantovel {

class GedComReader {
public:
    // Opens the file and settles its character set. Throws std::runtime_error
    // with a Dutch message when it cannot be read, and later from Next when
    // the file turns out to change while it is read.
    explicit GedComReader(const std::filesystem::path& path, std::size_t pieceSize = std::size_t(1) << 20);
    GedComReader(const GedComReader&) = delete;
    GedComReader& operator=(const GedComReader&) = delete;

    // The next line, converted but not trimmed; false at the end of the file.
    // Line ends: LF, CR LF and a run of CRs before an LF are one line end;
    // any other CR ends a line by itself; a byte 26 (Ctrl-Z) ends the file.
    // The view lives until the next call.
    bool Next(std::string_view& line);
    // Whether a character of the last line could not be held and became "?".
    bool LostCharacters() const { return lost_; }

    Charset charset() const { return charset_; }
    std::uintmax_t Size() const { return size_; }

private:
    bool Refill();
    bool Give(std::string_view raw, std::string_view& line);
    [[noreturn]] void Unreadable() const;
    [[noreturn]] void Changed(std::uintmax_t now) const;

    struct Descriptor {  // closed also when the constructor gives up half-way
        int fd = -1;
        ~Descriptor();
    };

    std::filesystem::path path_;
    Descriptor file_;
    std::uintmax_t size_ = 0;    // at the start: what is read must come to just that
    std::uintmax_t offset_ = 0;  // of the next piece in the file
    Charset charset_ = Charset::Windows1252;
    LineConverter converter_{Charset::Windows1252};
    std::unique_ptr<Utf16Decoder> utf16_;

    std::vector<char> piece_;
    std::string decoded_;     // the piece as UTF-8, for UTF-16 files
    std::string_view text_;   // what is left of the piece
    std::string carry_;       // a line that began in an earlier piece
    bool carrying_ = false;
    bool atEnd_ = false;      // nothing more to read (end of file or Ctrl-Z)
    bool flushed_ = false;    // the UTF-16 decoder gave its last bytes
    bool inCrRun_ = false;    // the last line ended at a CR; the rest of its run is still unseen
    std::size_t crRun_ = 0;
    std::size_t owedEmptyLines_ = 0;  // from a run of CRs that no LF followed
    bool lost_ = false;
};

}  // namespace brantovel
