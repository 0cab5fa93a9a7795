#include "text/encoding.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

// Code points of the bytes 0x80..0x9F. The five bytes Windows-1252 leaves
// undefined map to the C1 control of the same value, so every byte survives
// a round trip through UTF-8 (file names on disk included).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp) return 0x80 + i;
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns 0xFFFFFFFF for
// a malformed sequence (one byte is then consumed).
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    constexpr char32_t bad = 0xFFFFFFFF;
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int more;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) { more = 1; cp = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { more = 2; cp = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { more = 3; cp = lead & 0x07; }
    else return bad;
    std::size_t j = i;
    for (int k = 0; k < more; ++k, ++j) {
        if (j >= text.size()) return bad;
        const auto c = static_cast<unsigned char>(text[j]);
        if ((c & 0xC0) != 0x80) return bad;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    i = j;
    return cp;
}

void ToUtf16(std::string_view text, std::u16string& out) {
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = CodePointOf(static_cast<unsigned char>(text[i]));
}

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* DutchCollator() {
    static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("nl", &status);
        if (U_FAILURE(status)) throw std::runtime_error("Geen Nederlandse sorteervolgorde beschikbaar.");
        ucol_setStrength(c, UCOL_SECONDARY);
        return std::unique_ptr<UCollator, CollatorCloser>(c);
    }();
    return collator.get();
}

int CompareBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);  // char_traits<char> compares as unsigned char
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text, bool* lost) {
    std::string out;
    out.reserve(text.size());
    bool anyLost = false;
    for (std::size_t i = 0; i < text.size();) {
        const int byte = ByteOf(NextCodePoint(text, i));
        if (byte < 0) anyLost = true;
        out += byte < 0 ? '?' : char(byte);
    }
    if (lost) *lost = anyLost;
    return out;
}

int CompareDutch(std::string_view a, std::string_view b) {
    thread_local std::u16string wa, wb;
    ToUtf16(a, wa);
    ToUtf16(b, wb);
    const UCollationResult r = ucol_strcoll(DutchCollator(), wa.data(), int32_t(wa.size()), wb.data(), int32_t(wb.size()));
    if (r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
    return CompareBytes(a, b);
}

std::string DutchSortKey(std::string_view text) {
    thread_local std::u16string wide;
    ToUtf16(text, wide);
    std::string key(wide.size() * 4 + 16, '\0');
    for (;;) {
        const int32_t n = ucol_getSortKey(DutchCollator(), wide.data(), int32_t(wide.size()),
                                          reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        if (n <= int32_t(key.size())) {
            key.resize(std::size_t(n));  // n counts the closing 0, which keeps a shorter key first
            break;
        }
        key.resize(std::size_t(n));
    }
    key.append(text);  // sort keys hold no other 0 byte, so equal keys fall back to the bytes
    return key;
}
