#include "text/encoding.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brantovel {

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

namespace {

// Sort keys from weights looked up per character. Every Windows-1252
// character (and the few pairs the collator weighs as one, such as "l·") is
// asked for its collation elements once; their primary and secondary
// weights are replaced by their ranks, one byte each, which keeps their
// order. A key is then the primary ranks of the text, a 0, the secondary
// ranks, a 0 and the text itself as the final tie-break: the order of
// CompareDutch at a fraction of the collator's cost per text.
struct CollationUnit {
    bool pairs = false;  // the character starts a pair weighed as one
    std::uint8_t primaries = 0, secondaries = 0;
    std::array<char, 8> primary{}, secondary{};
};

struct CollationTable {
    bool usable = false;
    std::array<CollationUnit, 256> single;
    std::array<std::vector<std::pair<std::string, CollationUnit>>, 256> pairs;  // by first byte, longest first
    std::size_t widest = 1;  // most weights of one character on either level
    // The primary rank of a character that is a unit of one primary weight
    // and is never found after the first character of a pair, else 0: the
    // fast path of nearly every character. A character that starts a pair
    // ("l" of "l·") takes it when the next one cannot go on with a pair.
    std::array<char, 256> onePrimary{};
    std::array<bool, 256> continuesPair{};  // found after the first character of a pair
};

struct Weights {
    std::vector<std::uint32_t> primary;
    std::vector<std::uint32_t> secondary;
};

// The weights of a short text, from the 32-bit collation elements (a
// continuation element carries the lower half of its element's weights).
Weights WeightsOf(const std::u16string& text) {
    Weights w;
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* elements = ucol_openElements(DutchCollator(), text.data(), int32_t(text.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("Geen Nederlandse sorteervolgorde beschikbaar.");
    std::uint32_t p = 0, s = 0;
    bool open = false;
    const auto close = [&] {
        if (open && p) w.primary.push_back(p);
        if (open && s) w.secondary.push_back(s);
        open = false;
    };
    for (int32_t e; (e = ucol_next(elements, &status)) != UCOL_NULLORDER;) {
        const auto element = std::uint32_t(e);
        if ((element & 0xC0) == 0xC0) {
            p |= element >> 16;
            s |= (element >> 8) & 0xFF;
        } else {
            close();
            p = element & 0xFFFF0000;
            s = element & 0xFF00;
            open = true;
        }
    }
    close();
    ucol_closeElements(elements);
    return w;
}

CollationTable BuildCollationTable() {
    std::vector<std::pair<std::string, Weights>> units;
    for (int b = 0; b < 256; ++b) units.emplace_back(std::string(1, char(b)), WeightsOf(std::u16string(1, CodePointOf(std::uint8_t(b)))));
    // Sequences weighed as one, prefix-dependent ones included, that consist of Windows-1252 characters only.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, decltype(&uset_close)> set(uset_openEmpty(), uset_close);
    ucol_getContractionsAndExpansions(DutchCollator(), set.get(), nullptr, true, &status);
    for (int32_t i = 0, n = uset_getItemCount(set.get()); U_SUCCESS(status) && i < n; ++i) {
        UChar32 from, to;
        std::array<UChar, 16> chars{};
        UErrorCode itemStatus = U_ZERO_ERROR;
        const int32_t length = uset_getItem(set.get(), i, &from, &to, chars.data(), int32_t(chars.size()), &itemStatus);
        if (length < 2 || U_FAILURE(itemStatus)) continue;
        std::string bytes;
        for (int32_t k = 0; k < length; ++k) {
            const int byte = ByteOf(chars[std::size_t(k)]);
            if (byte < 0) break;
            bytes += char(byte);
        }
        if (int32_t(bytes.size()) == length)
            units.emplace_back(bytes, WeightsOf(std::u16string(chars.begin(), chars.begin() + length)));
    }

    std::map<std::uint32_t, int> primaryRank, secondaryRank;
    for (const auto& [text, w] : units) {
        for (const auto p : w.primary) primaryRank[p];
        for (const auto s : w.secondary) secondaryRank[s];
    }
    CollationTable table;
    if (U_FAILURE(status) || primaryRank.size() > 255 || secondaryRank.size() > 255) return table;
    int rank = 0;
    for (auto& [weight, r] : primaryRank) r = ++rank;
    rank = 0;
    for (auto& [weight, r] : secondaryRank) r = ++rank;
    for (const auto& [text, w] : units) {
        if (w.primary.size() > 8 || w.secondary.size() > 8) return table;
        CollationUnit unit;
        for (const auto p : w.primary) unit.primary[unit.primaries++] = char(primaryRank[p]);
        for (const auto s : w.secondary) unit.secondary[unit.secondaries++] = char(secondaryRank[s]);
        table.widest = std::max({table.widest, std::size_t(unit.primaries), std::size_t(unit.secondaries)});
        if (text.size() == 1)
            table.single[std::uint8_t(text[0])] = unit;
        else
            table.pairs[std::uint8_t(text[0])].emplace_back(text, unit);
    }
    for (const auto& list : table.pairs)
        for (const auto& [text, unit] : list)
            for (const char c : text.substr(1)) table.continuesPair[std::uint8_t(c)] = true;
    for (std::size_t b = 0; b < 256; ++b) {
        CollationUnit& unit = table.single[b];
        unit.pairs = !table.pairs[b].empty();
        if (unit.primaries == 1 && !table.continuesPair[b]) table.onePrimary[b] = unit.primary[0];
    }
    for (auto& list : table.pairs)
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    table.usable = true;
    return table;
}

const CollationTable& DutchTable() {
    static const CollationTable table = BuildCollationTable();
    return table;
}

// The unit at text[i]: a pair weighed as one, or the single character.
// Advances i past it.
const CollationUnit& NextUnit(const CollationTable& table, std::string_view text, std::size_t& i) {
    const auto c = std::uint8_t(text[i]);
    if (table.single[c].pairs) {
        for (const auto& [pair, unit] : table.pairs[c])
            if (i + 1 < text.size() && text[i + 1] == pair[1] && text.substr(i).starts_with(pair)) {
                i += pair.size();
                return unit;
            }
    }
    ++i;
    return table.single[c];
}

enum class Level { primary, secondary };

// Appends the ranks of one level and a closing 0. Each unit copies all eight
// bytes of its weights (a fixed-size copy is one move), then advances only
// by its own count; hence the slack.
void AppendLevel(const CollationTable& table, std::string_view text, Level level, std::string& out) {
    constexpr std::size_t kSlack = 8;
    const std::size_t start = out.size();
    out.resize(start + text.size() * table.widest + kSlack);
    char* w = out.data() + start;
    const auto endsHere = [&](std::size_t next) {  // no pair reaches past next - 1
        return next == text.size() || !table.continuesPair[std::uint8_t(text[next])];
    };
    for (std::size_t i = 0; i < text.size();) {
        if (level == Level::primary) {
            // Eight characters at a time while each has one primary weight
            // of its own, as nearly all text has. The ranks go out before the
            // test; a block that fails is written again unit by unit.
            constexpr std::size_t kBlock = 8;
            if (i + kBlock <= text.size()) {
                bool each = true;
                for (std::size_t k = 0; k < kBlock; ++k) {
                    const char rank = table.onePrimary[std::uint8_t(text[i + k])];
                    w[k] = rank;
                    each &= rank != 0;
                }
                if (each && endsHere(i + kBlock)) {
                    w += kBlock;
                    i += kBlock;
                    continue;
                }
            }
            if (const char rank = table.onePrimary[std::uint8_t(text[i])]; rank && endsHere(i + 1)) {
                *w++ = rank;
                ++i;
                continue;
            }
        }
        const CollationUnit& unit = NextUnit(table, text, i);
        if (level == Level::primary) {
            std::memcpy(w, unit.primary.data(), kSlack);
            w += unit.primaries;
        } else {
            std::memcpy(w, unit.secondary.data(), kSlack);
            w += unit.secondaries;
        }
    }
    *w++ = '\0';
    out.resize(std::size_t(w - out.data()));
}

// ICU's own key, closing 0 included (it keeps a shorter key first; sort
// keys hold no other 0 byte).
void AppendIcuKey(std::string_view text, std::string& out) {
    thread_local std::u16string wide;
    ToUtf16(text, wide);
    const std::size_t start = out.size();
    std::size_t room = wide.size() * 4 + 16;
    for (;;) {
        out.resize(start + room);
        const int32_t n = ucol_getSortKey(DutchCollator(), wide.data(), int32_t(wide.size()),
                                          reinterpret_cast<uint8_t*>(out.data() + start), int32_t(room));
        if (std::size_t(n) <= room) {
            out.resize(start + std::size_t(n));
            return;
        }
        room = std::size_t(n);
    }
}

}  // namespace

void AppendDutchPrimaryKey(std::string& out, std::string_view text) {
    const CollationTable& table = DutchTable();
    if (table.usable)
        AppendLevel(table, text, Level::primary, out);
    else
        AppendIcuKey(text, out);  // finer than needed, which the promise allows
}

std::string DutchSortKey(std::string_view text) {
    const CollationTable& table = DutchTable();
    std::string key;
    key.reserve(text.size() * 3 + 2);
    if (table.usable) {
        AppendLevel(table, text, Level::primary, key);
        AppendLevel(table, text, Level::secondary, key);
    } else {
        AppendIcuKey(text, key);
    }
    key.append(text);  // equal collation keys fall back to the bytes
    return key;
}

}  // namespace brantovel
