#pragma once
// Character sets of GEDCOM files. Whatever a file was written in, the store
// holds Windows-1252; these pieces turn the file's bytes into that.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace brantovel {

enum class Charset { Utf8, Utf16LE, Utf16BE, Ansel, Ibm437, Windows1252 };

struct CharsetGuess {
    Charset charset = Charset::Windows1252;
    std::size_t bom = 0;        // bytes of a byte-order mark to skip
    bool checkContent = false;  // UTF-8 only if the whole content turns out to be UTF-8 (Utf8Check)
};

// From the first bytes of a file: a byte-order mark, else the header's CHAR value.
CharsetGuess GuessCharset(std::string_view start);

// The CHAR value of the header in the first bytes of a file, trimmed; empty when there is none.
std::string HeaderCharValue(std::string_view start);

// Decides, piece by piece, whether content is UTF-8: valid, with at least one multi-byte sequence.
class Utf8Check {
public:
    void Feed(std::string_view bytes);
    bool Failed() const { return !valid_; }  // no further piece can make it UTF-8
    bool IsUtf8() const { return valid_ && need_ == 0 && multibyte_; }

private:
    int need_ = 0;  // continuation bytes still due
    unsigned char low_ = 0x80, high_ = 0xBF;
    bool valid_ = true, multibyte_ = false;
};

// Turns one line of an ASCII-compatible character set (UTF-8, ANSEL, code page
// 437, Windows-1252) into Windows-1252, composing accents first.
class LineConverter {
public:
    explicit LineConverter(Charset charset) : charset_(charset) {}
    // The view lives until the next call. lost: a character became "?".
    std::string_view Convert(std::string_view line, bool& lost);

private:
    Charset charset_;
    std::string decoded_, composed_, out_;
    std::string_view FromUtf8(std::string_view utf8, bool& lost);
};

// UTF-16 (either byte order) to UTF-8, piece by piece: a character split over
// two pieces comes out whole, unpaired surrogates come out as U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian);
    ~Utf16Decoder();
    Utf16Decoder(const Utf16Decoder&) = delete;
    Utf16Decoder& operator=(const Utf16Decoder&) = delete;
    // Appends to out; last: no piece follows, so an unfinished character ends here.
    void Decode(std::string_view piece, std::string& out, bool last);

private:
    struct Converters;
    std::unique_ptr<Converters> cnv_;
};

// Bytes that are all below 0x80 need no conversion in any of these sets.
bool IsAscii(std::string_view text);

}  // namespace brantovel
