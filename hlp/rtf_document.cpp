/*
 * Builds RTF text the way a word processor saves typed input. Character setters change only char_,
 * and TypeText opens a new braced run whenever char_ differs from the open run's format. Paragraph
 * setters set paraDirty_ so that ParagraphStart rebuilds its cached \pard string. A paragraph's
 * start is written at its first content, and TypeParagraph replaces that start if the format
 * changed before the paragraph ended. Saving joins a header, the body and the close of an
 * unfinished last paragraph without changing the document. ReadTemplatePageSetup separately scans
 * a template's top-level control words for paper size and margins.
 */
#include "hlp/rtf_document.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace brantovel {

namespace {

// The word processor's colour indexes 1 to 16; index 0 is "automatic", the
// empty first entry of the colour table.
struct Rgb {
    int red, green, blue;
};
// Row n-1 is colour index n: AppendHeader writes these rows after the table's empty first entry,
// so the first row is \cf1.
constexpr Rgb kColorIndexes[] = {
    {0, 0, 0},       {0, 0, 255},     {0, 255, 255},   {0, 255, 0},     {255, 0, 255},   {255, 0, 0},
    {255, 255, 0},   {255, 255, 255}, {0, 0, 128},     {0, 128, 128},   {0, 128, 0},     {128, 0, 128},
    {128, 0, 0},     {128, 128, 0},   {128, 128, 128}, {192, 192, 192},
};
// 16, the highest index SetColorIndex accepts.
constexpr int kColors = int(std::size(kColorIndexes));

// What each byte of a text becomes in the RTF stream.
enum Kind : unsigned char { kPlain, kEscaped, kTab, kLineEnd, kHex };

// Escaped bytes become a backslash pair, a tab becomes \tab, and CR or LF becomes \line. Bytes
// below 32 and above 126 become \'xx; everything else is copied as it is.
constexpr std::array<unsigned char, 256> MakeKinds() {
    std::array<unsigned char, 256> kinds{};
    for (int c = 0; c < 256; ++c) kinds[c] = (c < 32 || c > 127) ? kHex : kPlain;
    kinds['\\'] = kinds['{'] = kinds['}'] = kEscaped;
    kinds['\t'] = kTab;
    kinds['\r'] = kinds['\n'] = kLineEnd;
    // The range test above uses c > 127, so 127 itself is marked here.
    kinds[127] = kHex;
    return kinds;
}
constexpr std::array<unsigned char, 256> kKinds = MakeKinds();

// The number follows the word with no delimiter, so ("\\fs", 24) gives "\fs24". The caller adds
// the blank or the next control word. Sixteen chars hold any int.
void AppendNumber(std::string& out, std::string_view word, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += word;
    out.append(digits, end);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Plain bytes are copied in blocks: plain marks the first byte not yet copied, and each special
// byte flushes the block before it. For example, "a{b" gives "a\{b" and byte 0xE9 gives "\'e9".
void AppendRtfText(std::string& out, std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::size_t plain = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const unsigned char kind = kKinds[c];
        if (kind == kPlain) continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (kind) {
            case kEscaped:
                out += '\\';
                out += char(c);
                break;
            case kTab:
                out += "\\tab ";
                break;
            case kLineEnd:
                // CR LF, CR or LF: one line end.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') plain = ++i + 1;
                out += "\\line ";
                break;
            default:
                out += "\\'";
                out += kHexDigits[c >> 4];
                out += kHexDigits[c & 15];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

// 20 twips per point, rounded to the nearest: 28.3 pt is 566.
int RtfDocument::Twips(double points) { return int(std::lround(points * 20)); }

// Only the buffer's memory is kept; its text is cleared.
RtfDocument::RtfDocument(const PageSetup& page, std::string buffer) : page_(page), body_(std::move(buffer)) {
    body_.clear();
}

// The moved-from string is cleared and both flags are reset, so later typing begins a fresh
// paragraph and run.
std::string RtfDocument::ReleaseBuffer() {
    std::string buffer = std::move(body_);
    body_.clear();
    paraOpen_ = runOpen_ = false;
    return buffer;
}

// Index 0 is always Arial, and new names are appended. Once 256 fonts exist, an unknown name is
// ignored and the current font stays, so indexes fit in a uint8_t.
void RtfDocument::SetFont(std::string_view name) {
    if (fonts_[char_.font] == name) return;
    auto at = std::find(fonts_.begin(), fonts_.end(), name);
    if (at == fonts_.end()) {
        if (fonts_.size() > 255) return;  // far more than any document uses
        at = fonts_.insert(fonts_.end(), std::string(name));
    }
    char_.font = static_cast<std::uint8_t>(at - fonts_.begin());
}

// Stored in half points and clamped to 2..3276; 10.5 pt becomes 21.
void RtfDocument::SetSize(double points) {
    const long half = std::lround(points * 2);
    char_.halfPoints = static_cast<std::uint16_t>(std::clamp(half, 2L, 3276L));
}

// Any index outside 0..16 falls back to 0, automatic.
void RtfDocument::SetColorIndex(int index) {
    char_.color = static_cast<std::uint8_t>(index >= 0 && index <= kColors ? index : 0);
}

// Any other level becomes kBodyText. ParagraphStart writes level-1, so level 1 is \outlinelevel0.
void RtfDocument::SetOutlineLevel(int level) { Set(para_.outlineLevel, level >= 1 && level <= 9 ? level : kBodyText); }

void RtfDocument::ClearTabStops() {
    if (para_.tabs.empty()) return;
    para_.tabs.clear();
    paraDirty_ = true;
}

// Tab stops stay sorted and unique. A stop already present is ignored and does not mark the
// paragraph as changed.
void RtfDocument::AddTabStop(double points) {
    const int twips = Twips(points);
    const auto at = std::lower_bound(para_.tabs.begin(), para_.tabs.end(), twips);
    if (at != para_.tabs.end() && *at == twips) return;
    para_.tabs.insert(at, twips);
    paraDirty_ = true;
}

// \fs is always written, and the other words only when they differ from the defaults of
// CharFormat.
void RtfDocument::AppendCharFormat(std::string& out, const CharFormat& f) const {
    if (f.font != 0) AppendNumber(out, "\\f", f.font);
    AppendNumber(out, "\\fs", f.halfPoints);
    if (f.bold) out += "\\b";
    if (f.italic) out += "\\i";
    if (f.underline == Underline::Single) out += "\\ul";
    if (f.underline == Underline::Double) out += "\\uldb";
    if (f.hidden) out += "\\v";
    if (f.color != 0) AppendNumber(out, "\\cf", f.color);
}

// Records where the start lies and how long it is, so TypeParagraph can replace it when the format
// changed in between.
void RtfDocument::BeginContent() {
    if (paraOpen_) return;
    paraAt_ = body_.size();
    body_ += ParagraphStart();
    paraLength_ = body_.size() - paraAt_;
    paraOpen_ = true;
}

// run_ keeps the format written in this run's braces, so that TypeText can tell whether the next
// text may continue it.
void RtfDocument::OpenRun() {
    BeginContent();
    body_ += '{';
    AppendCharFormat(body_, char_);
    body_ += ' ';
    run_ = char_;
    runOpen_ = true;
}

void RtfDocument::CloseRun() {
    if (!runOpen_) return;
    body_ += '}';
    runOpen_ = false;
}

// Empty text opens no run and no paragraph.
void RtfDocument::TypeText(std::string_view text) {
    if (text.empty()) return;
    if (!runOpen_ || !(run_ == char_)) {
        CloseRun();
        OpenRun();
    }
    AppendRtfText(body_, text);
}

// The string is cached in paraStart_, and the returned reference stays valid only until the next
// rebuild.
const std::string& RtfDocument::ParagraphStart() const {
    if (!paraDirty_) return paraStart_;
    const ParagraphFormat& p = para_;
    std::string& s = paraStart_;
    s = "\\pard";
    if (p.alignment == Alignment::Right) s += "\\qr";
    if (p.firstLine != 0) AppendNumber(s, "\\fi", p.firstLine);
    if (p.left != 0) AppendNumber(s, "\\li", p.left);
    if (p.right != 0) AppendNumber(s, "\\ri", p.right);
    if (p.before != 0) AppendNumber(s, "\\sb", p.before);
    if (p.after != 0) AppendNumber(s, "\\sa", p.after);
    if (p.spacing == LineSpacing::OneAndAHalf) s += "\\sl360\\slmult1";
    s += p.widowControl ? "\\widctlpar" : "\\nowidctlpar";
    if (p.keepWithNext) s += "\\keepn";
    if (p.keepTogether) s += "\\keep";
    if (p.pageBreakBefore) s += "\\pagebb";
    if (p.noLineNumber) s += "\\noline";
    if (!p.hyphenation) s += "\\hyphpar0";
    if (p.outlineLevel != kBodyText) AppendNumber(s, "\\outlinelevel", p.outlineLevel - 1);
    for (const int tab : p.tabs) AppendNumber(s, "\\tx", tab);
    paraDirty_ = false;
    return s;
}

// The closing run brace comes before any \par. para_ is not reset, so the next paragraph inherits
// this format.
void RtfDocument::TypeParagraph() {
    CloseRun();
    if (paraOpen_) {
        // A paragraph formatted after its first content takes the format it has when it ends, just
        // as the word processor applies it.
        const std::string& start = ParagraphStart();
        if (body_.compare(paraAt_, paraLength_, start) != 0) body_.replace(paraAt_, paraLength_, start);
    } else {
        body_ += ParagraphStart();
    }
    body_ += "\\par\r\n";
    paraOpen_ = false;
}

// The run is closed first, so \page stands outside any run braces but inside the paragraph.
void RtfDocument::InsertPageBreak() {
    CloseRun();
    BeginContent();
    body_ += "\\page";
}

// The reference is its own run, made from the current format plus \super, and it is closed here.
// runOpen_ stays false, so the next text opens a fresh run.
void RtfDocument::AddFootnote(std::string_view mark, std::string_view text) {
    CloseRun();
    BeginContent();
    body_ += '{';
    AppendCharFormat(body_, char_);
    body_ += "\\super ";
    AppendRtfText(body_, mark);
    body_ += "{\\footnote\\pard\\plain\\fs20 {\\super ";
    AppendRtfText(body_, mark);
    body_ += "} ";
    AppendRtfText(body_, text);
    body_ += "}}";
}

// Arial is declared as \fswiss and every other font as \fnil. The colour table begins with an
// empty entry for index 0.
void RtfDocument::AppendHeader(std::string& out) const {
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t n = 0; n < fonts_.size(); ++n) {
        AppendNumber(out, "{\\f", int(n));
        out += fonts_[n] == "Arial" ? "\\fswiss" : "\\fnil";
        out += "\\fcharset0 ";
        AppendRtfText(out, fonts_[n]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const Rgb& c : kColorIndexes) {
        AppendNumber(out, "\\red", c.red);
        AppendNumber(out, "\\green", c.green);
        AppendNumber(out, "\\blue", c.blue);
        out += ';';
    }
    out += "}\r\n";
    AppendNumber(out, "\\paperw", page_.paperWidth);
    AppendNumber(out, "\\paperh", page_.paperHeight);
    AppendNumber(out, "\\margl", page_.marginLeft);
    AppendNumber(out, "\\margr", page_.marginRight);
    AppendNumber(out, "\\margt", page_.marginTop);
    AppendNumber(out, "\\margb", page_.marginBottom);
    AppendNumber(out, "\\deftab", defaultTab_);
    out += "\r\n";
}

// room holds the header, then the current paragraph start and the closing braces: one for an open
// run, one for the document. When a paragraph is open, its start as written in body_ is skipped
// and the current start is put in its place, as TypeParagraph would do, while body_ stays
// untouched.
std::vector<std::string_view> RtfDocument::SavedPieces(std::string& room) const {
    room.clear();
    AppendHeader(room);
    const std::size_t header = room.size();
    // The last paragraph has no paragraph mark; its start as its format is now.
    room += ParagraphStart();
    const std::size_t start = room.size();
    if (runOpen_) room += '}';
    room += '}';
    const std::string_view r = room, b = body_;
    if (!paraOpen_) return {r.substr(0, header), b, r.substr(header)};
    return {r.substr(0, header), b.substr(0, paraAt_), r.substr(header, start - header),
            b.substr(paraAt_ + paraLength_), r.substr(start)};
}

// Joins the pieces; room must outlive the loop, because the views point into it.
std::string RtfDocument::Rtf() const {
    std::string room, out;
    for (const std::string_view piece : SavedPieces(room)) out += piece;
    return out;
}

// page is reset to the defaults first, so it holds them even when false is returned.
bool ReadTemplatePageSetup(std::string_view rtf, RtfDocument::PageSetup& page) {
    page = {};
    std::size_t i = 0;
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\t' || rtf[i] == '\r' || rtf[i] == '\n')) ++i;
    if (rtf.substr(i, 5) != "{\\rtf") return false;

    struct Wanted {
        std::string_view word;
        int RtfDocument::PageSetup::*field;
    };
    static constexpr Wanted kWanted[] = {
        {"paperw", &RtfDocument::PageSetup::paperWidth},  {"paperh", &RtfDocument::PageSetup::paperHeight},
        {"margl", &RtfDocument::PageSetup::marginLeft},   {"margr", &RtfDocument::PageSetup::marginRight},
        {"margt", &RtfDocument::PageSetup::marginTop},    {"margb", &RtfDocument::PageSetup::marginBottom},
    };
    bool seen[std::size(kWanted)] = {};
    RtfDocument::PageSetup found;
    // 22 inches, the largest paper a word processor takes.
    constexpr long kLargest = 31680;

    // Only control words at depth 1 count, that is in the document group itself and not inside the
    // font table or other nested groups.
    int depth = 0;
    for (; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth <= 0) break;
        } else if (c == '\\' && i + 1 < rtf.size()) {
            if (!IsLetter(rtf[i + 1])) {
                // With the loop's ++i, this skips two characters for a control symbol and four for
                // \'xx.
                i += rtf[i + 1] == '\'' ? 3 : 1;  // a control symbol or \'xx
                continue;
            }
            const std::size_t start = ++i;
            while (i < rtf.size() && IsLetter(rtf[i])) ++i;
            const std::string_view word = rtf.substr(start, i - start);
            const std::size_t digits = i;
            if (i < rtf.size() && rtf[i] == '-') ++i;
            long value = 0;
            bool number = false;
            // At most 8 characters after the word, a minus sign included, so "-12345678" reads as
            // -1234567.
            while (i < rtf.size() && IsDigit(rtf[i]) && i - digits < 8) {
                value = value * 10 + (rtf[i++] - '0');
                number = true;
            }
            if (number && rtf[digits] == '-') value = -value;
            // A blank delimiter is consumed. Otherwise i steps back so that the loop's ++i lands
            // on the following character, such as the backslash in "\paperw11906\margl".
            if (i >= rtf.size() || rtf[i] != ' ') --i;  // the delimiter belongs to what follows
            if (depth != 1 || !number) continue;
            for (std::size_t w = 0; w < std::size(kWanted); ++w) {
                if (word != kWanted[w].word || seen[w]) continue;
                seen[w] = true;
                const bool paper = w < 2;
                // Paper from 1440 (one inch) to 31680, margins from 0 to 31680. An out-of-range
                // first value is still marked seen, so a later repeat cannot replace it.
                if (paper ? (value >= 1440 && value <= kLargest) : (value >= 0 && value <= kLargest))
                    found.*kWanted[w].field = int(value);
            }
        }
    }
    // Margins that leave less than an inch of text keep the defaults.
    if (found.marginLeft + found.marginRight <= found.paperWidth - 1440 &&
        found.marginTop + found.marginBottom <= found.paperHeight - 1440)
        page = found;
    // True as soon as the bytes start with {\rtf, even if nothing was found or the margins were
    // rejected.
    return true;
}

}  // namespace brantovel
