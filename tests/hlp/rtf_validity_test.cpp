// Every RTF document written for the example tree and a large real tree is
// well formed (balanced groups, only the control words the writer knows),
// and every hotspot works in the help compiler: a visible underlined label
// directly followed by its hidden target, a topic that exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "tests/hlp/hlp_test_support.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// These are the control words the writer may emit; any other word found in a document is reported
// as unknown.
const std::set<std::string> kKnownWords = {
    "rtf", "ansi", "ansicpg", "deff", "fonttbl", "f", "fswiss", "fnil", "fcharset", "colortbl", "red", "green",
    "blue", "paperw", "paperh", "margl", "margr", "margt", "margb", "deftab", "pard", "par", "page", "plain", "fs",
    "b", "i", "ul", "uldb", "v", "cf", "super", "footnote", "tab", "line", "qr", "fi", "li", "ri", "sb", "sa", "sl",
    "slmult", "widctlpar", "nowidctlpar", "keepn", "keep", "pagebb", "noline", "hyphpar", "outlinelevel", "tx"};

// A run is a piece of body text with the underline and hidden state it was written under. A
// paragraph end is a run of its own with no text.
struct TextRun {
    bool underlined = false, hidden = false, paragraphEnd = false;
    std::string text;
};

// balanced turns false when a group closes that was never opened, when text follows the document's
// closing brace, or when groups stay open at the end.
struct Parsed {
    bool balanced = true;
    std::set<std::string> unknown;
    std::vector<TextRun> runs;  // the visible and hidden text of the body, with paragraph ends
    std::vector<std::pair<std::string, std::string>> footnotes;  // mark, text
};

// A reader of its own for what the writer promises to write.
Parsed Parse(const std::string& rtf) {
    // Each open group copies its parent's underline, hidden, superscript and footnote flags. run
    // is the index of the run this group writes into, or -1 while none is open.
    struct State {
        bool ul = false, v = false, super = false, footnote = false;
        int run = -1;
    };
    Parsed parsed;
    std::vector<State> stack{State{}};
    int depth = 0;
    bool ended = false;
    // Text inside a footnote goes to the last footnote, except its superscript mark. Elsewhere,
    // text extends the group's open run or starts a new one with the group's current flags.
    const auto add = [&](char c) {
        State& s = stack.back();
        if (s.footnote) {
            if (!s.super) parsed.footnotes.back().second += c;
            return;
        }
        if (s.run < 0) {
            parsed.runs.push_back({s.ul, s.v, false, ""});
            s.run = int(parsed.runs.size()) - 1;
        }
        parsed.runs[std::size_t(s.run)].text += c;
    };
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        // Only line ends may follow the closing brace of the document.
        if (ended && c != '\r' && c != '\n') parsed.balanced = false;
        if (c == '{') {
            // A new group starts with its parent's formatting but no run, so its text never joins
            // the text before the brace.
            State inner = stack.back();
            inner.run = -1;
            stack.push_back(inner);
            ++depth;
        } else if (c == '}') {
            stack.pop_back();
            // Closing more groups than were opened empties the stack, and the parse stops there as
            // unbalanced.
            if (--depth < 0 || stack.empty()) return parsed.balanced = false, parsed;
            stack.back().run = -1;  // text after a group is a run of its own
            ended = depth == 0;
        } else if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
            if (next == '\\' || next == '{' || next == '}') {
                add(next);
                ++i;
            } else if (next == '\'') {
                add(char(std::stoi(rtf.substr(i + 2, 2), nullptr, 16)));
                i += 3;
            } else {
                // A control word is its letters, then an optional number that may be negative,
                // then one space that ends it and is not text.
                std::size_t j = i + 1;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
                const std::string word = rtf.substr(i + 1, j - i - 1);
                std::string param;
                while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-'))
                    param += rtf[j++];
                if (j < rtf.size() && rtf[j] == ' ') ++j;
                i = j - 1;
                // An empty word is a control symbol such as \*, so it is recorded by its
                // character.
                if (!kKnownWords.count(word)) parsed.unknown.insert(word.empty() ? std::string(1, next) : word);
                State& s = stack.back();
                const bool off = param == "0";
                if (word == "ul" || word == "uldb") s.ul = !off;
                if (word == "v") s.v = !off;
                if (word == "super") s.super = !off;
                if (word == "plain") s.ul = s.v = s.super = false;
                if (word == "tab") add('\t');
                if (word == "line") add('\n');
                // A paragraph end outside footnotes is a run of its own and closes the group's
                // open run, so a hidden target right after a \par finds no label.
                if (word == "par" && !s.footnote) {
                    parsed.runs.push_back({false, false, true, ""});
                    s.run = -1;
                }
                if (word == "footnote") {
                    // The mark is the text of the group around the footnote.
                    const State& outer = stack[stack.size() - 2];
                    parsed.footnotes.emplace_back(outer.run >= 0 ? parsed.runs[std::size_t(outer.run)].text : "", "");
                    if (outer.run >= 0) parsed.runs.erase(parsed.runs.begin() + outer.run);
                    stack[stack.size() - 2].run = -1;
                    s.footnote = true;
                    // Clearing super lets the footnote group collect its text; a nested {\super #}
                    // inside it sets super again and is skipped.
                    s.super = false;
                }
            }
        } else if (c != '\r' && c != '\n') {
            add(c);
        }
    }
    // A document is balanced only if its depth is back at 0 and its closing brace was seen.
    parsed.balanced = parsed.balanced && depth == 0 && ended;
    return parsed;
}

class RtfValidity : public hlp_testing::HlpTest {
protected:
    // Writes the HLP files of a tree and checks every document in them.
    void Check(const fs::path& tree) {
        ASSERT_TRUE(hlp_testing::ImportTree(tree, out / "invoer"));
        ASSERT_TRUE(Write());
        // Topics are gathered from the # footnotes of every document, and targets are checked only
        // after the loop, so a jump to a topic in another document counts.
        std::set<std::string> topics;
        std::vector<std::pair<std::string, std::string>> targets;  // document, target
        int documents = 0, hotspots = 0;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            if (entry.path().extension() != ".rtf") continue;
            ++documents;
            const std::string name = entry.path().filename().string();
            const Parsed parsed = Parse(testing_support::ReadBytes(entry.path()));
            EXPECT_TRUE(parsed.balanced) << name;
            EXPECT_TRUE(parsed.unknown.empty()) << name << ": " << *parsed.unknown.begin();
            for (const auto& [mark, text] : parsed.footnotes) {
                EXPECT_TRUE(mark == "#" || mark == "$" || mark == "K" || mark == "+") << name << ": " << mark;
                // Each footnote text starts with the space between mark and text; the topic name
                // is what follows it.
                EXPECT_EQ(text.substr(0, 1), " ") << name;
                if (mark == "#") {
                    // insert reports false when the name was seen before, in this document or an
                    // earlier one, so a topic may be defined only once.
                    EXPECT_TRUE(topics.insert(text.substr(1)).second) << name << ": twice " << text;
                }
            }
            const auto& runs = parsed.runs;
            for (std::size_t r = 0; r < runs.size(); ++r) {
                if (!runs[r].hidden) continue;
                ++hotspots;
                // A hidden run is a jump or popup target. The run just before it must be its
                // label: visible, underlined, not blank and in the same paragraph.
                const TextRun* label = r > 0 ? &runs[r - 1] : nullptr;
                const bool labelled = label && label->underlined && !label->hidden && !label->paragraphEnd &&
                                      label->text.find_first_not_of(" ") != std::string::npos;
                EXPECT_TRUE(labelled) << name << ": hidden '" << runs[r].text << "' has no label to click";
                // A leading % marks a popup target; the topic name after it is what must exist.
                targets.emplace_back(name, runs[r].text[0] == '%' ? runs[r].text.substr(1) : runs[r].text);
            }
        }
        // At least one hotspot is required, since with none the jump checks would pass without
        // testing anything.
        EXPECT_GE(documents, 3);
        EXPECT_GT(hotspots, 0);
        for (const auto& [document, target] : targets)
            EXPECT_TRUE(topics.count(target)) << document << ": jump to a topic that does not exist: " << target;
    }
};

TEST_F(RtfValidity, ExampleTreeWithPictures) {
    Opties().AfbeeldingWeergeven = true;
    Opties().AfbeeldingBestanden = (testing_support::SourceDir() / "data" / "voorbeeld" / "afbeeldingen").string();
    Check(testing_support::ExampleTree());
    // With pictures on, the run also copies each bitmap under the first letter of its name.
    EXPECT_TRUE(fs::exists(Folder() / "Afbeeldingen" / "H" / "Hendrik.bmp"));
}

TEST_F(RtfValidity, RealTreeRoyal92) {
    const fs::path tree = testing_support::SharedTree("royal92.ged");
    // The real tree lives outside the sources, so the test is skipped where it is absent.
    if (tree.empty()) GTEST_SKIP() << "de map met echte stambomen (shared/gedcom) ontbreekt";
    Check(tree);
}

// An unclosed group leaves depth at 1, and a surplus brace empties the stack. In the last case the
// footnote's "#" leaves the body, which keeps the label "a", its hidden target "pag1" and the
// paragraph end.
TEST_F(RtfValidity, ReaderSeesFaultsItIsMeantToCatch) {
    EXPECT_FALSE(Parse("{\\rtf1 {\\b x}").balanced);
    EXPECT_FALSE(Parse("{\\rtf1 x}}").balanced);
    EXPECT_TRUE(Parse("{\\rtf1\\pard\\bogus x}").unknown.count("bogus"));
    const Parsed p =
        Parse("{\\rtf1{\\fs20\\super #{\\footnote\\pard\\plain\\fs20 {\\super #} pag1}}{\\uldb a}{\\v pag1}\\par}");
    ASSERT_EQ(p.footnotes.size(), 1u);
    EXPECT_EQ(p.footnotes[0], std::make_pair(std::string("#"), std::string(" pag1")));
    ASSERT_EQ(p.runs.size(), 3u);
    EXPECT_TRUE(p.runs[0].underlined);
    EXPECT_TRUE(p.runs[1].hidden);
    EXPECT_TRUE(p.runs[2].paragraphEnd);
}

}  // namespace
