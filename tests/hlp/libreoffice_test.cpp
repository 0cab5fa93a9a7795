// The documents of the example tree read by a real RTF reader: LibreOffice
// Writer turns them into flat ODF, where the footnotes, hidden targets,
// underlines and page breaks show as a word processor understood them.
// Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/settings.h"
#include "tests/hlp/hlp_test_support.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Decode(std::string text) {
    static const std::pair<std::string, std::string> kEntities[] = {
        {"<text:s/>", " "}, {"<text:tab/>", "\t"}, {"&lt;", "<"}, {"&gt;", ">"},
        {"&quot;", "\""},   {"&apos;", "'"},        {"&amp;", "&"}};
    for (const auto& [from, to] : kEntities)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return std::regex_replace(text, std::regex("<[^>]*>"), "");
}

// A flat ODF text document: its automatic styles, footnotes, text spans and paragraphs.
struct Fodt {
    std::map<std::string, std::string> styles;  // name: the style's XML
    std::vector<std::pair<std::string, std::string>> notes;  // label, body text
    std::vector<std::pair<std::string, std::string>> spans;  // style, text
    std::vector<std::pair<std::string, std::string>> paragraphs;  // style, text

    explicit Fodt(const std::string& xml) {
        static const std::regex kStyle(R"re(<style:style style:name="([^"]+)"[\s\S]*?(?:</style:style>|/>))re");
        static const std::regex kNote(
            R"re(<text:note-citation text:label="([^"]*)">[\s\S]*?<text:note-body>([\s\S]*?)</text:note-body>)re");
        static const std::regex kSpan(
            R"re(<text:span text:style-name="([^"]+)">([^<]*(?:<text:s/>[^<]*)*)</text:span>)re");
        static const std::regex kParagraph(R"re(<text:p text:style-name="([^"]+)">([\s\S]*?)</text:p>)re");
        for (std::sregex_iterator m(xml.begin(), xml.end(), kStyle), end; m != end; ++m) styles[(*m)[1]] = (*m)[0];
        const std::string body = xml.substr(xml.find("<office:body>"));
        for (std::sregex_iterator m(body.begin(), body.end(), kNote), end; m != end; ++m)
            notes.emplace_back((*m)[1], Decode((*m)[2]));
        // Spans and paragraphs of the body, without the footnotes inside them.
        const std::string text = std::regex_replace(body, std::regex(R"re(<text:note [\s\S]*?</text:note>)re"), "");
        for (std::sregex_iterator m(text.begin(), text.end(), kSpan), end; m != end; ++m)
            spans.emplace_back((*m)[1], Decode((*m)[2]));
        for (std::sregex_iterator m(text.begin(), text.end(), kParagraph), end; m != end; ++m)
            paragraphs.emplace_back((*m)[1], Decode((*m)[2]));
    }

    // A footnote with this mark whose text, without the blanks around it, is `text`.
    bool HasNote(const std::string& label, const std::string& text) const {
        for (const auto& [l, t] : notes) {
            const std::size_t first = t.find_first_not_of(" \r\n\t"), last = t.find_last_not_of(" \r\n\t");
            if (l == label && first != std::string::npos && t.substr(first, last - first + 1) == text) return true;
        }
        return false;
    }
    // The styles of the spans whose whole text is `text`.
    std::vector<std::string> SpanStyles(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& [style, t] : spans)
            if (t == text) found.push_back(styles.count(style) ? styles.at(style) : "");
        return found;
    }
};

bool Hidden(const std::string& style) { return style.find("text:display=\"none\"") != std::string::npos; }
bool DoubleUnderline(const std::string& style) {
    return style.find("style:text-underline-type=\"double\"") != std::string::npos;
}
bool SingleUnderline(const std::string& style) {
    return style.find("style:text-underline-style=\"solid\"") != std::string::npos && !DoubleUnderline(style);
}
bool Colour(const std::string& style, const std::string& rgb) {
    return style.find("fo:color=\"" + rgb + "\"") != std::string::npos;
}

class LibreOffice : public hlp_testing::HlpTest {
protected:
    void SetUp() override {
        HlpTest::SetUp();
        if (!Installed("soffice"))
            GTEST_SKIP() << "LibreOffice (soffice, Debian libreoffice-writer-nogui) is not installed";
        ASSERT_TRUE(hlp_testing::ImportTree(testing_support::ExampleTree(), out / "invoer"));
        Opties().AfbeeldingWeergeven = true;
        Opties().AfbeeldingBestanden = (testing_support::SourceDir() / "data" / "voorbeeld" / "afbeeldingen").string();
    }

    // Writes the HLP files and converts the documents 1 .. count.
    std::vector<Fodt> Convert(int count) {
        EXPECT_TRUE(Write());
        const fs::path converted = out / "fodt";
        std::string command = "timeout 600 soffice -env:UserInstallation=file://" + (out / "lo").string() +
                              " --headless --convert-to fodt --outdir '" + converted.string() + "'";
        for (int d = 1; d <= count; ++d) command += " '" + Document(d).string() + "'";
        command += " >'" + (out / "soffice.log").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << testing_support::ReadBytes(out / "soffice.log");
        std::vector<Fodt> documents;
        for (int d = 1; d <= count; ++d) {
            const fs::path file = converted / Document(d).filename().replace_extension(".fodt");
            EXPECT_TRUE(fs::exists(file)) << file << "\n" << testing_support::ReadBytes(out / "soffice.log");
            documents.emplace_back(testing_support::ReadBytes(file));
        }
        return documents;
    }
};

TEST_F(LibreOffice, FootnotesCarryTheirMarksTargetsAreHiddenHotspotsUnderlined) {
    const std::vector<Fodt> docs = Convert(5);
    ASSERT_EQ(docs.size(), 5u);
    const Fodt& families = docs[0];
    for (int j = 1; j <= 9; ++j) {
        EXPECT_TRUE(families.HasNote("#", "pag000000" + std::to_string(j))) << j;
        EXPECT_TRUE(families.HasNote("#", "100000" + std::to_string(j))) << j;
    }
    EXPECT_TRUE(families.HasNote("$", "Berg, H. van der (ABT 1820)"));
    EXPECT_TRUE(families.HasNote("K", "berg, h. van der (abt 1820);vries, m. de (aft 1822)"));
    EXPECT_TRUE(families.HasNote("+", "sorteren66:berg, h. van der (abt 1820)"));
    EXPECT_EQ(families.notes.size(), 9u * 5u);

    // Jump and popup targets are hidden; what the reader clicks is not.
    for (const char* target : {"%pag0000001", "pag0000003", "pag0000001", "Hendrik"}) {
        const auto styles = families.SpanStyles(target);
        ASSERT_FALSE(styles.empty()) << target;
        for (const std::string& style : styles) EXPECT_TRUE(Hidden(style)) << target;
    }
    for (const std::string& style : families.SpanStyles("pagina 0001:0000001")) {
        EXPECT_FALSE(Hidden(style));
        EXPECT_TRUE(DoubleUnderline(style));
        EXPECT_TRUE(Colour(style, "#008000"));
    }
    // The labels of headings (dark red) and children (dark blue) are jumps: double underlined.
    bool heading = false, child = false;
    for (const std::string& style : families.SpanStyles("van der Berg")) {
        if (!DoubleUnderline(style)) continue;
        heading = heading || Colour(style, "#800000");
        child = child || Colour(style, "#000080");
    }
    EXPECT_TRUE(heading);
    EXPECT_TRUE(child);
    // The picture link is a popup: single underlined, pink.
    const auto pictureLinks = families.SpanStyles("Afbeelding");
    ASSERT_FALSE(pictureLinks.empty());
    for (const std::string& style : pictureLinks) {
        EXPECT_TRUE(SingleUnderline(style));
        EXPECT_TRUE(Colour(style, "#ff00ff"));
    }

    EXPECT_TRUE(docs[1].HasNote("#", "GesorteerdMan"));
    EXPECT_TRUE(docs[1].HasNote("$", "Overzicht van gezinsbladdragers man (gesorteerd)"));
    EXPECT_TRUE(docs[1].HasNote("K", "overzicht"));
    EXPECT_TRUE(docs[2].HasNote("#", "GesorteerdVrouw"));
    EXPECT_TRUE(docs[3].HasNote("#", "GesorteerdAfbeelding"));
    for (const std::string& style : docs[3].SpanStyles("%Hendrik")) EXPECT_TRUE(Hidden(style));
    EXPECT_TRUE(docs[4].HasNote("#", "Hendrik"));
    const auto bitmap = docs[4].SpanStyles("{bmc Afbeeldingen\\H\\Hendrik.bmp}");
    ASSERT_EQ(bitmap.size(), 1u);
    EXPECT_FALSE(Hidden(bitmap[0]));
}

// LibreOffice loses a page break that a footnote follows at once (where the
// help compiler expects the next topic's footnotes); without footnotes every
// topic opens with its top line, and there the breaks show.
TEST_F(LibreOffice, FamilyTopicsAreSeparatedByPageBreaks) {
    Opties().GeenVoetnootBijUitvoerNaarHLPbestanden = true;
    const std::vector<Fodt> docs = Convert(1);
    ASSERT_EQ(docs.size(), 1u);
    const Fodt& families = docs[0];
    EXPECT_TRUE(families.notes.empty());
    int topLines = 0;
    for (const auto& [style, text] : families.paragraphs) {
        if (text.rfind("pagina 0001:", 0) != 0) continue;
        ++topLines;
        const bool breaks = families.styles.count(style) &&
                            families.styles.at(style).find("fo:break-before=\"page\"") != std::string::npos;
        EXPECT_EQ(breaks, text.rfind("pagina 0001:0000001", 0) != 0) << text;
    }
    EXPECT_EQ(topLines, 9);
}

}  // namespace
