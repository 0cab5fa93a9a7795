/*
 * Writes the site's two fixed text files through WriteSiteFile: genealogie.css, laid out from the
 * table of rules, and genealogie.js, with the three functions the redirect pages call.
 */
#include "site/style_sheet.h"

#include <string_view>

#include "site/site.h"
#include "text/text_file.h"

namespace brantovel {

namespace {

// One style rule. Properties are written in the order of the fields; a null
// value leaves its line out. Every rule is set in Arial.
struct StyleRule {
    const char* selector;
    const char* color;
    const char* fontWeight;
    const char* fontSize;
    // When set, these four properties are written with the values 0, 110%, 0 and 0.
    bool spacing;  // word-spacing, line-height, margin-top and margin-bottom
};

// The rules are written in this order, with a blank line between two rules.
constexpr StyleRule kStyleRules[] = {
    {"BODY", nullptr, "normal", "10pt", true},
    {"H6.kop", nullptr, "normal", "14pt", true},
    {"H6.standaard", nullptr, "normal", "10pt", true},
    {"H6.vader", nullptr, "normal", "13pt", true},
    {"OL.vtekst", nullptr, "normal", "10pt", true},
    {"OL.vmhuwelijk", nullptr, "normal", "10pt", true},
    {"H6.moeder", nullptr, "normal", "13pt", true},
    {"OL.mtekst", nullptr, "normal", "10pt", true},
    {"H6.kinderen", nullptr, "normal", "10pt", false},
    {"OL.kinderen", nullptr, "normal", "10pt", true},
    {"LI.kinderen", nullptr, "normal", "10pt", true},
    {"LI.aantekening", nullptr, "normal", "8pt", true},
    {"H6.copyright", nullptr, "normal", "8pt", true},
    {"H6.foto", nullptr, "light", "10pt", false},
    {"TD.inhoud", nullptr, "light", "10pt", false},
    {"TD.medewerker", nullptr, "light", "8pt", false},
    {"A:link", "#0000FF", "bold", nullptr, false},
    {"A:visited", "#FF3300", "bold", nullptr, false},
    {"A:active", "#FF3300", "bold", nullptr, false},
    {"A:hover", "#FF3300", "bold", nullptr, false},
    {"A:link.1", "#0000FF", "normal", nullptr, true},
    {"A:visited.1", "#FF3300", "normal", nullptr, true},
    {"A:active.1", "#FF3300", "normal", nullptr, true},
    {"A:hover.1", "#FF3300", "normal", nullptr, true},
    {"A:link.2", "#0000FF", "normal", nullptr, true},
    {"A:visited.2", "#FF00FF", "normal", nullptr, true},
    {"A:active.2", "#FF00FF", "normal", nullptr, true},
    {"A:hover.2", "#FF00FF", "normal", nullptr, true},
};

// The style sheet has always been written with this one declaration left
// open; browsers accept it, so the file keeps its familiar bytes.
constexpr std::string_view kRuleWithoutLastSemicolon = "A:active.1";

// BODY has no color, so it gets font-family, font-weight, font-size and the four spacing lines;
// A:link gets color, font-family and font-weight, the last being font-weight.
void WriteRule(TextFile& file, const StyleRule& rule) {
    struct Property { const char* name; const char* value; };
    const Property properties[] = {
        {"color", rule.color},
        {"font-family", "Arial"},
        {"font-weight", rule.fontWeight},
        {"font-size", rule.fontSize},
        {"word-spacing", rule.spacing ? "0" : nullptr},
        {"line-height", rule.spacing ? "110%" : nullptr},
        {"margin-top", rule.spacing ? "0" : nullptr},
        {"margin-bottom", rule.spacing ? "0" : nullptr},
    };
    const Property* last = nullptr;
    // last is the final property with a value, the only one that may lose its semicolon.
    for (const Property& p : properties)
        if (p.value) last = &p;
    file.Line(rule.selector);
    file.Line("   {");
    for (const Property& p : properties) {
        if (!p.value) continue;
        // The selector is compared by its characters, through string_view, not as a pointer; in
        // A:active.1 it is margin-bottom that stays open.
        const bool open = &p == last && rule.selector == kRuleWithoutLastSemicolon;
        file.Line(std::string("      ") + p.name + ": " + p.value + (open ? "" : ";"));
    }
    file.Line("   }");
}

// The three functions that send a page opened outside the frame set to the
// site's index.htm, one, two or three folders up.
struct RedirectFunction {
    const char* name;
    const char* target;
};

// The names must match the calls WriteRedirectPage puts in ONLOAD, and each target climbs as many
// folders as its depth.
constexpr RedirectFunction kRedirectFunctions[] = {
    {"indexeendir", "../index.htm"},
    {"indextweedir", "../../index.htm"},
    {"indexdriedir", "../../../index.htm"},
};

}  // namespace

void WriteStyleSheet(const std::filesystem::path& folder, const std::string& fileName) {
    WriteSiteFile(folder, fileName, [](TextFile& file) {
        bool first = true;
        for (const StyleRule& rule : kStyleRules) {
            // The flag puts the blank line between rules, with none before the first rule or after
            // the last.
            if (!first) file.Line();
            first = false;
            WriteRule(file, rule);
        }
    });
}

void WriteScript(const std::filesystem::path& folder, const std::string& fileName) {
    WriteSiteFile(folder, fileName, [](TextFile& file) {
        for (const RedirectFunction& f : kRedirectFunctions) {
            // An empty line comes before each function, so the script begins with one.
            file.Line();
            file.Line(std::string("function ") + f.name + "()");
            file.Line("{");
            file.Line("   if( document.location == top.location)");
            file.Line("   {");
            // replace takes the place of the current history entry, so going back does not land on
            // the page that redirected.
            file.Line(std::string("      top.location.replace(\"") + f.target + "\");");
            file.Line("   }");
            file.Line("}");
        }
    });
}

}  // namespace brantovel
