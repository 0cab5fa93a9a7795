#pragma once
// An RTF document written the way a word processor saves what was typed
// into it: text at the insertion point with the character format of that
// moment, paragraphs with their paragraph format, page breaks and footnotes
// with a custom mark, in the form the Windows Help compiler reads.
//
// What is written, so that a reader can check a file by hand:
// - header: {\rtf1\ansi\ansicpg1252\deff0, the font table (Arial is \f0),
//   the colour table in the word processor's colour-index order (index n is
//   \cfn), then \paperw \paperh \margl \margr \margt \margb \deftab, CR LF;
// - a paragraph: \pard, its format, its content, \par and CR LF; the last
//   paragraph of a document has no \par, as a word processor saves it;
// - paragraph format, in this order and only where it differs from the
//   plain paragraph: \qr, \fiN, \liN, \riN, \sbN, \saN, \sl360\slmult1
//   (one and a half lines), then always \widctlpar or \nowidctlpar, then
//   \keepn, \keep, \pagebb, \noline, \hyphpar0, \outlinelevelN, \txN for each
//   tab stop; lengths in twips (28.3 pt is 566);
// - text: runs of one character format each, as {\fN (only for a font other
//   than \f0) \fsN (half points) \b \i \ul or \uldb \v \cfN (not for 0), a
//   blank, then the text}; in the text \ \{ \} are escaped, a tab is
//   "\tab ", a line end "\line ", any other byte below 32 or above 127 \'xx;
// - a page break: \page inside the paragraph;
// - a footnote: {<run format>\super <mark>{\footnote\pard\plain\fs20
//   {\super <mark>} <text>}}.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brantovel {

// Paper and margins in twips; A4 with 2.5 cm margins unless a template gives its own.
struct RtfPageSetup {
    int paperWidth = 11906, paperHeight = 16838;
    int marginLeft = 1417, marginRight = 1417, marginTop = 1417, marginBottom = 1417;
    bool operator==(const RtfPageSetup&) const = default;
};

class RtfDocument {
public:
    using PageSetup = RtfPageSetup;
    enum class Underline : std::uint8_t { None, Single, Double };
    enum class Alignment : std::uint8_t { Left, Right };
    enum class LineSpacing : std::uint8_t { Single, OneAndAHalf };
    static constexpr int kBodyText = 10;  // the outline level of plain paragraphs

    // buffer: memory to reuse (its text is dropped).
    explicit RtfDocument(const PageSetup& page = {}, std::string buffer = {});

    // The character format of the insertion point: the next text takes it.
    void SetFont(std::string_view name);
    void SetSize(double points);
    void SetBold(bool on) { char_.bold = on; }
    void SetItalic(bool on) { char_.italic = on; }
    void SetUnderline(Underline underline) { char_.underline = underline; }
    void SetHidden(bool on) { char_.hidden = on; }
    void SetColorIndex(int index);  // 0 automatic ... 16 grey 25 %

    // The format of the paragraph at the insertion point; a new paragraph
    // starts with the format of the one it was split from. Lengths in points.
    void SetLeftIndent(double points) { Set(para_.left, Twips(points)); }
    void SetRightIndent(double points) { Set(para_.right, Twips(points)); }
    void SetFirstLineIndent(double points) { Set(para_.firstLine, Twips(points)); }
    void SetSpaceBefore(double points) { Set(para_.before, Twips(points)); }
    void SetSpaceAfter(double points) { Set(para_.after, Twips(points)); }
    void SetLineSpacing(LineSpacing spacing) { Set(para_.spacing, spacing); }
    void SetAlignment(Alignment alignment) { Set(para_.alignment, alignment); }
    void SetWidowControl(bool on) { Set(para_.widowControl, on); }
    void SetKeepWithNext(bool on) { Set(para_.keepWithNext, on); }
    void SetKeepTogether(bool on) { Set(para_.keepTogether, on); }
    void SetPageBreakBefore(bool on) { Set(para_.pageBreakBefore, on); }
    void SetNoLineNumber(bool on) { Set(para_.noLineNumber, on); }
    void SetHyphenation(bool on) { Set(para_.hyphenation, on); }
    void SetOutlineLevel(int level);  // 1 to 9, or kBodyText
    void ClearTabStops();
    void AddTabStop(double points);  // left aligned, no leader
    // The document's default tab stop.
    void SetDefaultTabStop(double points) { defaultTab_ = Twips(points); }

    void TypeText(std::string_view text);  // Windows-1252
    void TypeParagraph();
    void InsertPageBreak();
    // A footnote at the insertion point whose reference is `mark` instead of a number.
    void AddFootnote(std::string_view mark, std::string_view text);

    // The whole document as it is saved; the document itself stays as it is.
    std::string Rtf() const;
    // The same in pieces, most of them views of the document's own text
    // (valid while it is not changed); room holds the others.
    std::vector<std::string_view> SavedPieces(std::string& room) const;
    // Hands over the document's text buffer, so that the next document can
    // reuse its memory; the document is empty afterwards.
    std::string ReleaseBuffer();

    static int Twips(double points);

private:
    struct CharFormat {
        std::uint8_t font = 0;
        std::uint16_t halfPoints = 24;
        bool bold = false, italic = false, hidden = false;
        Underline underline = Underline::None;
        std::uint8_t color = 0;
        bool operator==(const CharFormat&) const = default;
    };
    struct ParagraphFormat {
        int left = 0, right = 0, firstLine = 0, before = 0, after = 0;
        LineSpacing spacing = LineSpacing::Single;
        Alignment alignment = Alignment::Left;
        bool widowControl = false, keepWithNext = false, keepTogether = false;
        bool pageBreakBefore = false, noLineNumber = false, hyphenation = true;
        int outlineLevel = kBodyText;
        std::vector<int> tabs;
    };

    template <typename Field, typename Value>
    void Set(Field& field, Value value) {
        if (field != value) {
            field = value;
            paraDirty_ = true;
        }
    }
    void OpenRun();
    void CloseRun();
    void BeginContent();
    void AppendCharFormat(std::string& out, const CharFormat& format) const;
    const std::string& ParagraphStart() const;
    void AppendHeader(std::string& out) const;

    PageSetup page_;
    std::vector<std::string> fonts_{"Arial"};
    int defaultTab_ = 720;
    CharFormat char_;
    ParagraphFormat para_;
    // \pard and the format of the current paragraph, made again only after a change.
    mutable bool paraDirty_ = true;
    mutable std::string paraStart_;
    bool runOpen_ = false;
    CharFormat run_;  // the format of the open run
    // Every paragraph as written. The current one is written from its first
    // content on, with the format of that moment; a later change of format
    // rewrites its start when it ends.
    std::string body_;
    bool paraOpen_ = false;
    std::size_t paraAt_ = 0, paraLength_ = 0;  // where its start lies in body_
};

// Appends text to an RTF stream, escaped as above.
void AppendRtfText(std::string& out, std::string_view text);

// The paper size and margins of an RTF template (its \paperw \paperh \margl
// \margr \margt \margb at document level); the defaults for what it does not
// give or gives out of range. False when the bytes are not an RTF file.
bool ReadTemplatePageSetup(std::string_view rtf, RtfDocument::PageSetup& page);

}  // namespace brantovel
