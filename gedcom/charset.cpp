/*
 * Works out which character set a GEDCOM file uses from its first bytes, then converts its lines
 * to Windows-1252. GuessCharset checks for a byte-order mark, then for a UTF-16 "0", then for the
 * header's CHAR value through HeaderCharValue. If none of these matches, it falls back to
 * Windows-1252 with checkContent set, so the caller can feed the content to Utf8Check to decide on
 * UTF-8. UTF-16 content first passes through Utf16Decoder, whose converters and pivot buffer carry
 * over between Decode calls. LineConverter then handles one line at a time: ASCII passes
 * untouched, code page 437 uses a byte table, and ANSEL and UTF-8 are composed to NFC before
 * Utf8ToCp1252.
 */
#include "gedcom/charset.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "text/encoding.h"
#include "text/names.h"

namespace brantovel {

namespace {

// substr clamps to the text's size, so a text shorter than bytes compares a shorter view and gives
// false.
bool StartsWith(std::string_view text, std::string_view bytes) { return text.substr(0, bytes.size()) == bytes; }

// ANSEL (ANSI Z39.47 with the GEDCOM additions): spacing characters 0xA1..0xCF.
constexpr char32_t kAnselSpacing[0x30] = {
    0,      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,  // A0..A7
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,       // A8..AF
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0..B7
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,  // B8..BF
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0..C7
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,  // C8..CF
};

// Combining marks 0xE0..0xFE; in ANSEL they stand before the letter they belong to.
constexpr char32_t kAnselCombining[0x1F] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0..E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,  // E8..EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0..F7
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313,          // F8..FE
};

// Stands for any byte with no mapping, including the zero entries of both tables.
constexpr char32_t kReplacement = 0xFFFD;

// U8_MAX_LENGTH (4) holds any code point; the values come only from the tables and kReplacement.
void AppendUtf8(std::string& out, char32_t c) {
    char bytes[U8_MAX_LENGTH];
    int n = 0;
    U8_APPEND_UNSAFE(bytes, n, c);
    out.append(bytes, std::size_t(n));
}

// ANSEL to UTF-8 with every combining mark moved behind its letter.
void AnselToUtf8(std::string_view line, std::string& out) {
    out.clear();
    // Marks seen since the last base character wait here. Example: E2 'e' gives 'e' then U+0301,
    // which NFC later composes to é.
    std::string marks;
    for (const char ch : line) {
        const auto b = static_cast<unsigned char>(ch);
        // 0xFF lies outside this range and becomes U+FFFD below; a zero entry (0xFC, 0xFD) is held
        // back as U+FFFD.
        if (b >= 0xE0 && b <= 0xFE) {
            const char32_t mark = kAnselCombining[b - 0xE0];
            AppendUtf8(marks, mark ? mark : kReplacement);
            continue;
        }
        // Bytes 0x80..0x9F, 0xD0..0xDF and 0xFF, and zero entries such as 0xA0, become U+FFFD.
        if (b < 0x80) out += ch;
        else if (b >= 0xA0 && b <= 0xCF && kAnselSpacing[b - 0xA0]) AppendUtf8(out, kAnselSpacing[b - 0xA0]);
        else AppendUtf8(out, kReplacement);
        // Marks follow whatever base came out, even a replacement character.
        out += marks;
        marks.clear();
    }
    out += marks;  // marks without a letter: nothing to compose with
}

// Code page 437 byte by byte: the Windows-1252 byte of each, from ICU's table.
struct ByteTable {
    // The Windows-1252 byte for each code page 437 byte, or '?' where there is none.
    std::array<char, 256> byte{};
    std::array<bool, 256> lost{};
};

const ByteTable& Cp437() {
    // Built on first use; if the lambda throws, the next call tries again.
    static const ByteTable table = [] {
        ByteTable t;
        UErrorCode status = U_ZERO_ERROR;
        UConverter* cnv = ucnv_open("ibm-437", &status);
        if (U_FAILURE(status)) throw std::runtime_error("De tekenset IBMPC (code page 437) is niet beschikbaar.");
        for (int b = 0; b < 256; ++b) {
            const char in = char(b);
            UChar wide[4];
            char utf8[16];
            status = U_ZERO_ERROR;
            // Code page 437 is single-byte, so one input byte gives one UTF-16 unit.
            const int32_t n = ucnv_toUChars(cnv, wide, 4, &in, 1, &status);
            int32_t length = 0;
            // A failed status from ucnv_toUChars makes u_strToUTF8 do nothing, so the failure
            // reaches lost.
            u_strToUTF8(utf8, sizeof utf8, &length, wide, n, &status);
            bool lost = U_FAILURE(status);
            const std::string one = lost ? std::string("?") : Utf8ToCp1252(std::string_view(utf8, std::size_t(length)), &lost);
            // A result that isn't exactly one byte (none, or several) is stored as '?' and marked
            // lost.
            t.byte[std::size_t(b)] = one.size() == 1 ? one[0] : '?';
            t.lost[std::size_t(b)] = lost || one.size() != 1;
        }
        ucnv_close(cnv);
        return t;
    }();
    return table;
}

// ICU owns the returned instance, so it is never deleted here.
const icu::Normalizer2& Nfc() {
    static const icu::Normalizer2* nfc = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        if (U_FAILURE(status)) throw std::runtime_error("De Unicode-normalisatie is niet beschikbaar.");
        return n;
    }();
    return *nfc;
}

}  // namespace

// ORs eight bytes at a time, then the tail, and tests every high bit at once. Example: "Müller" in
// UTF-8 holds 0xC3, so the result is false. Empty text gives true.
bool IsAscii(std::string_view text) {
    std::size_t i = 0;
    std::uint64_t any = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        any |= word;
    }
    for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
    return (any & 0x8080808080808080ULL) == 0;
}

// Splits at CR or LF; a CRLF leaves an empty line between the two, which is skipped. The line is
// trimmed first, so indented lines such as "   1 CHAR ANSEL" also give "ANSEL".
std::string HeaderCharValue(std::string_view start) {
    bool first = true;
    while (!start.empty()) {
        const std::size_t end = start.find_first_of("\r\n");
        const std::string line = Trim(start.substr(0, end));
        start = end == std::string_view::npos ? std::string_view() : start.substr(end + 1);
        if (line.empty()) continue;
        // The first non-empty line is 0 HEAD itself and is exempt from this check.
        if (!first && line.front() == '0') break;  // the header ends at the next record
        first = false;
        // Rejects "1 CHARX"; a bare "1 CHAR" gives the empty value.
        if (StartsWith(line, "1 CHAR") && (line.size() == 6 || line[6] == ' ')) return Trim(line.substr(6));
    }
    return {};
}

CharsetGuess GuessCharset(std::string_view start) {
    // Byte-order marks win over any CHAR value; bom tells the caller how many bytes to skip.
    if (StartsWith(start, "\xEF\xBB\xBF")) return {Charset::Utf8, 3, false};
    if (StartsWith(start, "\xFF\xFE")) return {Charset::Utf16LE, 2, false};
    if (StartsWith(start, "\xFE\xFF")) return {Charset::Utf16BE, 2, false};
    // Without a mark, UTF-16 still shows itself in the "0" that opens every file.
    if (StartsWith(start, std::string_view("0\0", 2))) return {Charset::Utf16LE, 0, false};
    if (StartsWith(start, std::string_view("\0" "0", 2))) return {Charset::Utf16BE, 0, false};

    // Upper-cased, so "utf-8" matches as well. UNICODE means UTF-8 here, because true UTF-16 was
    // already caught above.
    const std::string value = UpperAscii(HeaderCharValue(start));
    if (value == "UTF-8" || value == "UTF8" || value == "UNICODE") return {Charset::Utf8, 0, false};
    if (value == "ANSEL") return {Charset::Ansel, 0, false};
    if (value == "IBMPC") return {Charset::Ibm437, 0, false};
    // ANSI, ASCII, unknown values and a missing CHAR all end here.
    return {Charset::Windows1252, 0, true};
}

// need_, low_ and high_ persist between calls, so a sequence split across two pieces is still
// checked whole. Example: E0 A0 80 passes, while E0 80 fails. Once invalid, the checker stays
// invalid.
void Utf8Check::Feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size() && valid_; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (need_ > 0) {
            if (c < low_ || c > high_) { valid_ = false; break; }
            --need_;
            low_ = 0x80;
            high_ = 0xBF;
            continue;
        }
        // ASCII keeps the content valid but never sets multibyte_, so pure ASCII is not taken as
        // UTF-8.
        if (c < 0x80) continue;
        multibyte_ = true;
        // C0, C1, F5..FF and a stray continuation byte in lead position all fall to the final
        // else.
        if (c >= 0xC2 && c <= 0xDF) need_ = 1;
        else if (c >= 0xE0 && c <= 0xEF) {
            need_ = 2;
            if (c == 0xE0) low_ = 0xA0;   // no overlong forms
            if (c == 0xED) high_ = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            need_ = 3;
            if (c == 0xF0) low_ = 0x90;
            if (c == 0xF4) high_ = 0x8F;  // nothing above U+10FFFF
        } else valid_ = false;
    }
}

namespace {

// Below U+0300 every character is already composed; in UTF-8 such text has no
// byte from 0xCC up.
bool SurelyComposed(std::string_view utf8) {
    // 0xCC is the first lead byte of U+0300. Precomposed é (C3 A9) passes, while e followed by
    // U+0301 (CC 81) does not.
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0xCC) return false;
    return true;
}

}  // namespace

std::string_view LineConverter::FromUtf8(std::string_view utf8, bool& lost) {
    if (SurelyComposed(utf8)) {
        out_ = Utf8ToCp1252(utf8, &lost);
        return out_;
    }
    composed_.clear();
    UErrorCode status = U_ZERO_ERROR;
    // Appends the normalized text to composed_, reserving the input's size up front.
    icu::StringByteSink<std::string> sink(&composed_, int32_t(utf8.size()));
    Nfc().normalizeUTF8(0, icu::StringPiece(utf8.data(), int32_t(utf8.size())), sink, nullptr, status);
    // If normalization fails, the uncomposed input is converted instead.
    out_ = Utf8ToCp1252(U_SUCCESS(status) ? std::string_view(composed_) : utf8, &lost);
    return out_;
}

std::string_view LineConverter::Convert(std::string_view line, bool& lost) {
    // Cleared on every call, so each line reports only its own losses.
    lost = false;
    switch (charset_) {
        case Charset::Windows1252:
            return line;
        case Charset::Ibm437: {
            // ASCII bytes are the same in code page 437 and Windows-1252.
            if (IsAscii(line)) return line;
            const ByteTable& table = Cp437();
            out_.resize(line.size());
            for (std::size_t i = 0; i < line.size(); ++i) {
                const auto b = static_cast<unsigned char>(line[i]);
                out_[i] = table.byte[b];
                lost = lost || table.lost[b];
            }
            return out_;
        }
        case Charset::Ansel:
            if (IsAscii(line)) return line;
            // decoded_ and out_ are separate buffers, because FromUtf8 reads one while it writes
            // the other.
            AnselToUtf8(line, decoded_);
            return FromUtf8(decoded_, lost);
        default:  // UTF-8, and UTF-16 once decoded
            if (IsAscii(line)) return line;
            return FromUtf8(line, lost);
    }
}

// pivotSource and pivotTarget point into pivot and keep UTF-16 still pending between calls. The
// heap allocation keeps that address fixed.
struct Utf16Decoder::Converters {
    UConverter* from = nullptr;
    UConverter* to = nullptr;
    UChar pivot[1024];
    UChar* pivotSource = pivot;
    UChar* pivotTarget = pivot;
    bool reset = true;
};

// One status serves both opens; closing both covers whichever of the two did open.
Utf16Decoder::Utf16Decoder(bool bigEndian) : cnv_(std::make_unique<Converters>()) {
    UErrorCode status = U_ZERO_ERROR;
    cnv_->from = ucnv_open(bigEndian ? "UTF-16BE" : "UTF-16LE", &status);
    cnv_->to = ucnv_open("UTF-8", &status);
    if (U_FAILURE(status)) {
        ucnv_close(cnv_->from);
        ucnv_close(cnv_->to);
        throw std::runtime_error("De tekenset UTF-16 is niet beschikbaar.");
    }
}

Utf16Decoder::~Utf16Decoder() {
    ucnv_close(cnv_->from);
    ucnv_close(cnv_->to);
}

void Utf16Decoder::Decode(std::string_view piece, std::string& out, bool last) {
    Converters& c = *cnv_;
    const char* source = piece.data();
    const char* const sourceEnd = source + piece.size();
    for (;;) {
        const std::size_t at = out.size();
        // Example: a 1000-byte piece gets 1564 bytes of room. Pending pivot text can still
        // overflow it, and the loop then grows the buffer again.
        out.resize(at + piece.size() + piece.size() / 2 + 64);  // two bytes give at most three
        char* target = out.data() + at;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_convertEx(c.to, c.from, &target, out.data() + out.size(), &source, sourceEnd, c.pivot, &c.pivotSource,
                       &c.pivotTarget, c.pivot + std::size(c.pivot), c.reset, last, &status);
        // Only the first call resets the converters; later pieces carry on from their state.
        c.reset = false;
        out.resize(std::size_t(target - out.data()));
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;
        // The U+FFFD character in UTF-8.
        if (U_FAILURE(status)) out += "\xEF\xBF\xBD";  // an unfinished character at the very end
        return;
    }
}

}  // namespace brantovel
