// The RTF document writer: what each operation puts in the file, and the
// page setup it takes from a template.
#include "hlp/rtf_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantovel;

namespace {

// Every document begins with this header: code page 1252, one Arial font as \f0, and a colour
// table whose first entry is empty. With that empty entry, \cf11 picks red0 green128 blue0 and
// \cf13 picks red128 green0 blue0.
const std::string kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
    "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
    "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}\r\n";

// A backslash or brace gets a backslash before it, a tab becomes \tab, and each CRLF, CR or LF
// becomes one \line. Any other byte below 0x20, 0x7F or above, including a NUL inside the string,
// is written as \' with two lower-case hex digits.
TEST(RtfText, EscapesWhatRtfReservesAndWritesOtherBytesAsHex) {
    const struct {
        std::string text, rtf;
    } cases[] = {
        {"plain text, 12;", "plain text, 12;"},
        {"a\\b{c}d", "a\\\\b\\{c\\}d"},
        {"caf\xE9 \x80 \xFF", "caf\\'e9 \\'80 \\'ff"},
        {"\t1.\tJan", "\\tab 1.\\tab Jan"},
        {"een\r\ntwee\rdrie\nvier", "een\\line twee\\line drie\\line vier"},
        {"\r\n\r\n", "\\line \\line "},
        {std::string("a\x01z\x7F", 4), "a\\'01z\\'7f"},
        {std::string("nul\0!", 5), "nul\\'00!"},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendRtfText(out, c.text);
        EXPECT_EQ(out, c.rtf) << c.text;
    }
}

// Sizes are given in points and written as half points, so 10 gives \fs20. Lengths in points are
// written as twips: 28.3 gives 566, 21.3 gives 426 and a space before of 6 gives \sb120. The six
// page values are twips as given. Outline level 2 is written \outlinelevel1, and one-and-a-half
// spacing is \sl360\slmult1.
TEST(RtfDocument, WritesRunsParagraphsBreaksAndFootnotesAsDescribed) {
    RtfDocument doc({12240, 15840, 1800, 1800, 1440, 1440});  // Letter with its own margins
    doc.SetSize(10);
    doc.SetDefaultTabStop(28.3);
    doc.SetWidowControl(true);
    doc.SetKeepWithNext(true);
    // The footnote is a superscript mark in the body, followed by a group that holds the mark
    // again and then its text at the run's size. The paragraph's \widctlpar and \keepn are written
    // before it.
    doc.AddFootnote("#", "pag0000012");
    doc.TypeParagraph();

    doc.SetWidowControl(false);
    doc.SetKeepWithNext(false);
    doc.SetAlignment(RtfDocument::Alignment::Right);
    doc.SetRightIndent(28.3);
    doc.SetSize(8);
    doc.SetColorIndex(11);
    doc.SetUnderline(RtfDocument::Underline::Double);
    doc.TypeText("pagina ");
    // Text typed with an unchanged format joins the open run instead of starting a new group.
    doc.TypeText("0001");  // the same format: one run
    doc.SetUnderline(RtfDocument::Underline::None);
    doc.SetColorIndex(0);
    doc.SetHidden(true);
    doc.TypeText("%pag0000012");
    doc.SetHidden(false);
    // An empty string opens no run, so no empty group is written.
    doc.TypeText("");  // nothing: no run
    doc.TypeParagraph();

    doc.SetAlignment(RtfDocument::Alignment::Left);
    doc.SetRightIndent(0);
    doc.SetLeftIndent(28.3);
    doc.SetFirstLineIndent(-28.3);
    doc.ClearTabStops();
    doc.AddTabStop(28.3);
    // The stops are written sorted, \tx426 before \tx566, whatever order they were added in.
    doc.AddTabStop(21.3);  // kept in order
    doc.SetSize(12);
    doc.SetBold(true);
    doc.SetItalic(true);
    doc.SetUnderline(RtfDocument::Underline::Single);
    doc.SetColorIndex(13);
    doc.TypeText("{Berg}");
    // The page break goes inside the paragraph, before its \par, and that paragraph takes the
    // format set after the break.
    doc.InsertPageBreak();
    doc.SetLineSpacing(RtfDocument::LineSpacing::OneAndAHalf);
    doc.SetSpaceBefore(6);
    doc.SetSpaceAfter(3);
    doc.SetKeepTogether(true);
    doc.SetPageBreakBefore(true);
    doc.SetNoLineNumber(true);
    doc.SetHyphenation(false);
    doc.SetOutlineLevel(2);
    doc.TypeParagraph();
    // "open" continues with the last paragraph's format, and Rtf() closes the document with a
    // brace in place of a \par.
    doc.TypeText("open");

    EXPECT_EQ(doc.Rtf(),
              kHeader + "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\\deftab566\r\n"
                        "\\pard\\widctlpar\\keepn{\\fs20\\super #{\\footnote\\pard\\plain\\fs20 {\\super #} "
                        "pag0000012}}\\par\r\n"
                        "\\pard\\qr\\ri566\\nowidctlpar{\\fs16\\uldb\\cf11 pagina 0001}{\\fs16\\v %pag0000012}\\par\r\n"
                        // The format at the paragraph's end is its format, also after a page break.
                        "\\pard\\fi-566\\li566\\sb120\\sa60\\sl360\\slmult1\\nowidctlpar\\keep\\pagebb\\noline"
                        "\\hyphpar0\\outlinelevel1\\tx426\\tx566{\\fs24\\b\\i\\ul\\cf13 \\{Berg\\}}\\page\\par\r\n"
                        // The last paragraph has no paragraph mark.
                        "\\pard\\fi-566\\li566\\sb120\\sa60\\sl360\\slmult1\\nowidctlpar\\keep\\pagebb\\noline"
                        "\\hyphpar0\\outlinelevel1\\tx426\\tx566{\\fs24\\b\\i\\ul\\cf13 open}}");
}

// The default page is 11906 by 16838 twips with margins of 1417 and a default tab of 720. Even an
// empty document has one opened paragraph.
TEST(RtfDocument, AnEmptyDocumentIsA4WithTwoAndAHalfCentimetreMargins) {
    RtfDocument doc;
    EXPECT_EQ(doc.Rtf(),
              kHeader + "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1417\\deftab720\r\n"
                        "\\pard\\nowidctlpar}");
}

// SavedPieces uses `room` as scratch space and returns views whose joined text equals Rtf().
TEST(RtfDocument, SavedPiecesAreTheDocumentAndABufferCanBeReused) {
    RtfDocument first;
    first.TypeText("eerste");
    first.TypeParagraph();
    first.SetWidowControl(true);  // after its content began: the open paragraph's start changes
    first.TypeText("twee");
    std::string room, joined;
    for (const std::string_view piece : first.SavedPieces(room)) joined += piece;
    EXPECT_EQ(joined, first.Rtf());
    // The widow control set after the last paragraph began still lands in that paragraph's \pard,
    // because the format at a paragraph's end is its format.
    EXPECT_NE(joined.find("\\pard\\widctlpar{\\fs24 twee}}"), std::string::npos) << joined;

    // The second document takes the first one's buffer and starts over in it, so none of the old
    // text shows.
    RtfDocument second({}, first.ReleaseBuffer());
    second.TypeText("drie");
    EXPECT_EQ(second.Rtf().find("eerste"), std::string::npos);
    EXPECT_NE(second.Rtf().find("{\\fs24 drie}"), std::string::npos);
}

// Only control words in the document's top group count, and the first of each word wins. A value
// out of range, or margins that leave no width, is dropped, and whatever is not taken becomes the
// A4 default. The return value says whether the text is RTF at all.
TEST(RtfTemplate, PaperAndMarginsComeFromTheDocumentLevelOnly) {
    const RtfPageSetup a4;
    const struct {
        const char* name;
        std::string rtf;
        bool isRtf;
        RtfPageSetup page;
    } cases[] = {
        {"all six", "{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1800\\margr1700\\margt1000\\margb900 tekst}", true,
         {12240, 15840, 1800, 1700, 1000, 900}},
        {"some", "{\\rtf1\\margl1000\\margr1000{\\*\\generator x;}\\pard tekst\\par}", true,
         {11906, 16838, 1000, 1000, 1417, 1417}},
        {"inside a group", "{\\rtf1{\\info\\paperw5000}{\\stylesheet{\\margl9}}\\margt700 x}", true,
         {11906, 16838, 1417, 1417, 700, 1417}},
        {"first wins", "{\\rtf1\\paperw12000\\paperw13000}", true, {12000, 16838, 1417, 1417, 1417, 1417}},
        {"out of range", "{\\rtf1\\paperw100\\paperh99999999\\margl-5\\margr2000}", true,
         {11906, 16838, 1417, 2000, 1417, 1417}},
        {"margins that leave no room", "{\\rtf1\\paperw11906\\margl6000\\margr6000}", true, a4},
        {"escaped text", "{\\rtf1 \\\\paperw1 \\{\\'e9\\paperw12000}", true, {12000, 16838, 1417, 1417, 1417, 1417}},
        {"blanks first", "\r\n {\\rtf1\\margb500}", true, {11906, 16838, 1417, 1417, 1417, 500}},
        {"not rtf", "Sjabloon\\paperw12000", false, a4},
        {"a word document", "\xD0\xCF\x11\xE0\\paperw12000", false, a4},
        {"empty", "", false, a4},
        {"cut off", "{\\rtf1\\margl1000\\paperw12", true, {11906, 16838, 1000, 1417, 1417, 1417}},
    };
    for (const auto& c : cases) {
        // The page starts with values that no case expects, so each field checked must come from
        // the template or the A4 default, not from what the caller passed in.
        RtfPageSetup page{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(ReadTemplatePageSetup(c.rtf, page), c.isRtf) << c.name;
        EXPECT_EQ(page, c.page) << c.name << ": " << page.paperWidth << " " << page.paperHeight << " "
                                << page.marginLeft << " " << page.marginRight << " " << page.marginTop << " "
                                << page.marginBottom;
    }
}

}  // namespace
