/*
 * Text builders for the help topics: topic ids, browse codes, index and name lines, keyword and
 * browse footnote texts, and page links. HasTopic decides whether a family may be linked. The
 * functions read only records and settings and keep no state, so their results depend only on
 * their arguments.
 */
#include "hlp/hlp_text.h"

#include "hlp/hlp_rules.h"
#include "site/shown_person.h"
#include "text/dates.h"
#include "text/names.h"
#include "text/numbers.h"

namespace brantovel {

namespace {

// Appends separator + part when the part is not blank.
void AddPart(std::string& text, std::string_view separator, std::string_view part) {
    // Blank parts are skipped entirely, and any other part is added trimmed.
    if (TrimView(part).empty()) return;
    text += separator;
    text += TrimView(part);
}

// A link goes only to a family that has a topic.
bool HasTopic(const Store& store, int family) { return family > 0 && IsInUse(store.GezinTabel[family]); }

}  // namespace

std::string FamilyTopicId(int family) { return "pag" + PadNumber(family, 7); }
std::string ChildrenTopicId(int family) { return std::string("1").append(PadNumber(family, 6)); }

// Family 500 gives group 1, "0001:0000500"; 501 gives group 2, "0002:0000501"; 0 and negative
// numbers give group 1.
std::string BrowseCode(int family) {
    // Whole groups of 500 counted from 1; a number below 1 stays in the first.
    const int group = family >= 1 ? (family - 1) / 500 + 1 : 1;
    return PadNumber(group, 4) + ":" + PadNumber(family, 7);
}

// Whether initials are written is decided from all first names, but their text comes from the
// names with parenthesised parts removed. The date appears only when ShownDate allows it.
std::string HlpIndexLine(const Settings& settings, const recPersoon& p) {
    if (const std::string* withheld = WithheldPersonText(p, settings)) return *withheld;
    std::string line = Trim(p.Achternaam) + ",";
    if (!TrimView(Initials(p.Voornamen)).empty()) AddPart(line, " ", Initials(RemoveEnclosed(p.Voornamen, '(', ')')));
    AddPart(line, " ", p.Voorvoegsel);
    if (!ShownDate(p.Geboorte, settings).empty())
        line += " (" + NormaliseDate(Trim(p.Geboorte.Datum), settings.DatumAanpassen) + ")";
    return line;
}

std::string SpouseNameLine(const recPersoon& p) {
    std::string line = Trim(p.Titel);
    AddPart(line, line.empty() ? "" : " ", p.Voornamen);
    if (!TrimView(p.Alias).empty()) line += " (" + Trim(p.Alias) + ")";
    return line;
}

std::string SurnameLabel(const recPersoon& p) {
    std::string label = Trim(p.Voorvoegsel);
    AddPart(label, label.empty() ? "" : " ", p.Achternaam);
    return label;
}

std::string FirstLine(const recPersoon& p) {
    std::string line = Trim(p.Titel);
    AddPart(line, line.empty() ? "" : " ", p.Voornamen);
    return line;
}

std::string KeywordText(std::string_view husbandLine, std::string_view wifeLine) {
    std::string text(husbandLine);
    text += ';';
    text += wifeLine;
    return LowerAscii(text);
}

// For "Berg, J." the first character "B" has code 66, which gives "sorteren66:berg, j.". An empty
// line gives code 0.
std::string BrowseText(std::string_view indexLine) {
    const std::string first = UpperAscii(indexLine.substr(0, 1));
    const int code = first.empty() ? 0 : static_cast<unsigned char>(first[0]);
    return LowerAscii("sorteren" + std::to_string(code) + ":" + std::string(indexLine));
}

// Only the seven digits are returned here; WritePersonHeading adds "pag" when it writes the hidden
// target.
std::string ParentsPage(const Store& store, const recPersoon& p) {
    return HasTopic(store, p.OudersGezinNr) ? PadNumber(p.OudersGezinNr, 7) : std::string();
}

std::string FamilyPage(const Store& store, int family) {
    return HasTopic(store, family) ? FamilyTopicId(family) : std::string();
}

std::string OwnPage(const Store& store, const recPersoon& p) { return FamilyPage(store, p.PartnerGezinNr[1]); }

// When the person is neither partner, a person with Geslacht "F" gets ManNr and anyone else gets
// VrouwNr.
int SpouseIn(const Store& store, int person, const recFamilie& family) {
    if (family.ManNr == person) return family.VrouwNr;
    if (family.VrouwNr == person) return family.ManNr;
    return EqualsIgnoringCase(TrimView(store.PersoonTabel[person].Geslacht), "F") ? family.ManNr : family.VrouwNr;
}

}  // namespace brantovel
