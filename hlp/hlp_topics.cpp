/*
 * Writes one family topic in this order: footnotes naming and indexing it, a top line with its
 * code, the husband's block, the marriage line, the wife's block, the children with their
 * marriages and spouses, and a footer with source and change date. HlpRun holds the run's
 * settings, store and target folder, counts documents, and caches each person's event text and
 * published picture name, so a person listed many times is worked out once and each picture is
 * copied once. HlpDocument wraps RtfDocument: the Style calls reset every paragraph property from
 * a table row, and the Write calls combine colour, underline and hidden text into WinHelp jumps
 * and popups.
 */
#include "hlp/hlp_topics.h"

#include <cstdio>
#include <filesystem>

#include "hlp/hlp_files.h"
#include "hlp/hlp_rules.h"
#include "text/pictures.h"
#include "site/shown_person.h"
#include "hlp/hlp_text.h"
#include "site/event_lines.h"
#include "text/dates.h"
#include "text/files.h"
#include "text/names.h"
#include "text/numbers.h"
#include "text/output_texts.h"
#include "text/status.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

// Output texts of the topics.

constexpr double kTab = 28.3;  // the indent and default tab stop of the topics, in points

bool Blank(std::string_view text) { return TrimView(text).empty(); }

// Day and month are padded to two digits and the year to four, so 5 March 1850 becomes
// "05-03-1850".
std::string DayMonthYear(const CalendarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.day, d.month, d.year);
    return text;
}

// A name line or label that would leave a heading or a jump empty.
std::string OrElse(std::string text, const std::string& instead) { return Blank(text) ? instead : text; }

}  // namespace

// Footnotes are on unless the setting turns them off for the HLP output. Without them topics carry
// no ids, and links show their target as visible text instead.
HlpRun::HlpRun(const OutputRun& r, std::filesystem::path f, const RtfDocument::PageSetup& p)
    : run(r), settings(r.settings), store(r.store), folder(std::move(f)), page(p),
      footnotes(!r.settings.GeenVoetnootBijUitvoerNaarHLPbestanden) {}

// Number 7 gives HLPBestand007.rtf, the same name ProjectFileText lists.
std::filesystem::path HlpRun::DocumentPath(int number) const {
    return folder / ("HLPBestand" + PadNumber(number, 3) + ".rtf");
}

// A failed save is thrown as HlpFailure, so WriteHlpFiles stops and does not commit the staged
// folder. room is passed to SavedPieces as storage and lives until the write ends.
void HlpRun::Save(const RtfDocument& document, int number) const {
    std::string room;
    if (const Result saved = WriteNewFile(DocumentPath(number), document.SavedPieces(room)); !saved)
        throw HlpFailure(saved.message);
}

// An out-of-range number uses slot 0. The cache grows to at least the highest person number, so
// one resize usually serves the whole run. eventsDone_ marks computed slots, so an empty event
// text is not computed again.
const std::string& HlpRun::EventsOf(int person) {
    if (person < 0 || person > MaxPersonen) person = 0;
    if (eventsDone_.size() <= std::size_t(person)) {
        const std::size_t size = std::size_t(std::max(person, store.HoogstePersoonNr)) + 1;
        eventsDone_.resize(size, 0);
        events_.resize(size);
    }
    if (!eventsDone_[person]) {
        events_[person] = PersonEventText(store.Person(person), settings);
        eventsDone_[person] = 1;
    }
    return events_[person];
}

// The done flag is set before any check, so a picture that is refused or fails is not tried again;
// later calls return the slot's empty name.
const std::string& HlpRun::PictureOf(int person) {
    static const std::string none;
    if (person <= 0 || person > MaxPersonen) return none;
    if (pictureDone_.size() <= std::size_t(person)) {
        const std::size_t size = std::size_t(std::max(person, store.HoogstePersoonNr)) + 1;
        pictureDone_.resize(size, 0);
        pictureNames_.resize(size);
    }
    if (pictureDone_[person]) return pictureNames_[person];
    pictureDone_[person] = 1;

    const recPersoon& p = store.PersoonTabel[person];
    if (!PicturePublished(settings, p)) return none;
    const std::string reference = Trim(p.AfbeeldingBestand);
    const std::string pictures = Trim(settings.AfbeeldingBestanden);
    // With picture folder "C:\Pics" and reference "jan.jpg", the source becomes
    // "C:/Pics/j/jan.bmp". Without a picture folder it is the reference itself with ".bmp" in
    // place of its extension.
    std::string source = pictures.empty() ? std::string() : pictures + "\\" + reference.substr(0, 1) + "\\";
    source += reference.substr(0, reference.size() - ExtensionPart(reference).size()) + ".bmp";
    for (char& c : source)
        if (c == '\\') c = '/';
    if (!IsPicture(ToPath(source))) return none;  // a .bmp that is a BMP picture

    // Only the file-name part names the copy, so that no reference reaches
    // outside the picture folder; no hidden files, no "." or "..".
    const std::string fileName = FileNamePart(reference);
    const std::string name = fileName.substr(0, fileName.size() - ExtensionPart(fileName).size());
    if (name.empty() || name[0] == '.') return none;

    // The copy goes to Afbeeldingen/<first letter in upper case>/<name>.bmp. Anything already at
    // that path, a link included, counts as the copy, so a second person with the same picture
    // copies nothing. The program's desktop.ini is copied once into each letter folder when it
    // exists.
    const fs::path target = folder / "Afbeeldingen" / ToPath(UpperAscii(name.substr(0, 1)));
    const fs::path copy = target / ToPath(name + ".bmp");
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(copy, ec))) {
        if (const Result made = MakeFolders(target); !made) throw HlpFailure(made.message);
        const fs::path ini = run.programFolder / "Tool" / "desktop.ini";
        const fs::path iniCopy = target / "desktop.ini";
        if (fs::is_regular_file(ini, ec) && !fs::exists(fs::symlink_status(iniCopy, ec)))
            if (const Result copied = CopyToNewFile(ini, iniCopy); !copied) throw HlpFailure(copied.message);
        if (const Result copied = CopyToNewFile(ToPath(source), copy); !copied) throw HlpFailure(copied.message);
    }
    return pictureNames_[person] = name;
}

// The paragraph styles of the topics. Each sets Arial, not italic, not
// underlined, not hidden, automatic colour, no spacing, single lines, no
// page break before, line numbers and hyphenation on, body text; and these.
struct HlpStyle {
    double size;
    bool bold;
    double left, firstLine, right;
    RtfDocument::Alignment alignment;
    bool widowControl, keepWithNext;
    bool clearTabs;
    double tabs[2];  // tab stops set after clearing (0: none)
    bool defaultTab;
};

namespace {
using A = RtfDocument::Alignment;
//                                        size bold left  first  right alignment widow keep clear tabs       default
constexpr HlpStyle kNormal        {10, false, 0,    0,     0,    A::Left,  false, false, false, {0, 0},      true};
constexpr HlpStyle kTopLine       {8,  false, 0,    0,     kTab, A::Right, false, true,  true,  {0, 0},      false};
constexpr HlpStyle kHeading       {12, true,  0,    0,     0,    A::Left,  true,  true,  false, {0, 0},      true};
constexpr HlpStyle kEvents        {10, false, kTab, 0,     0,    A::Left,  true,  true,  true,  {0, 0},      true};
// The left indent plus the negative first-line indent start the first line at 0. With "\t1.\t" in
// front of the name, the number stands at the 21.3 stop and the name starts at kTab, level with
// the wrapped lines.
constexpr HlpStyle kChild         {10, false, kTab, -kTab, 0,    A::Left,  false, false, true,  {21.3, kTab}, true};
constexpr HlpStyle kChildSpouse   {10, false, kTab, 0,     0,    A::Left,  false, false, true,  {0, 0},      false};
constexpr HlpStyle kChildMarriage {10, false, kTab, 0,     0,    A::Left,  false, false, true,  {0, 0},      true};
constexpr HlpStyle kFooter        {8,  false, 0,    0,     kTab, A::Right, false, false, true,  {0, 0},      false};
}  // namespace

// Every character and paragraph property is set, so nothing carries over from the previous
// paragraph. Tab stops are cleared only when the style says so; otherwise earlier stops stay,
// which is how the overview's 226.6 stop survives StyleNormal.
void HlpDocument::Apply(const HlpStyle& s) {
    rtf_.SetFont("Arial");
    rtf_.SetSize(s.size);
    rtf_.SetBold(s.bold);
    rtf_.SetItalic(false);
    rtf_.SetUnderline(RtfDocument::Underline::None);
    rtf_.SetHidden(false);
    rtf_.SetColorIndex(0);
    rtf_.SetLeftIndent(s.left);
    rtf_.SetRightIndent(s.right);
    rtf_.SetFirstLineIndent(s.firstLine);
    rtf_.SetSpaceBefore(0);
    rtf_.SetSpaceAfter(0);
    rtf_.SetLineSpacing(RtfDocument::LineSpacing::Single);
    rtf_.SetAlignment(s.alignment);
    rtf_.SetWidowControl(s.widowControl);
    rtf_.SetKeepWithNext(s.keepWithNext);
    rtf_.SetPageBreakBefore(false);
    rtf_.SetNoLineNumber(false);
    rtf_.SetHyphenation(true);
    rtf_.SetOutlineLevel(RtfDocument::kBodyText);
    if (s.clearTabs) rtf_.ClearTabStops();
    for (const double tab : s.tabs)
        if (tab != 0) rtf_.AddTabStop(tab);
    if (s.defaultTab) rtf_.SetDefaultTabStop(kTab);
}

void HlpDocument::StyleNormal() { Apply(kNormal); }
void HlpDocument::StyleTopLine() { Apply(kTopLine); }
void HlpDocument::StyleHeading() { Apply(kHeading); }
void HlpDocument::StyleEvents() { Apply(kEvents); }
void HlpDocument::StyleChild() { Apply(kChild); }
void HlpDocument::StyleChildSpouse() { Apply(kChildSpouse); }
void HlpDocument::StyleChildMarriage() { Apply(kChildMarriage); }
void HlpDocument::StyleFooter() { Apply(kFooter); }

// A double underline marks a WinHelp jump and a single underline a popup. Both set the same
// underline, so turning either off also ends the other.
void HlpDocument::SetJump(bool on) {
    rtf_.SetUnderline(on ? RtfDocument::Underline::Double : RtfDocument::Underline::None);
}

void HlpDocument::SetPopup(bool on) {
    rtf_.SetUnderline(on ? RtfDocument::Underline::Single : RtfDocument::Underline::None);
}

// Hidden targets are written at size 8 and never bold. Turning hidden off restores size 10 but
// does not turn bold back on.
void HlpDocument::SetHidden(bool on) {
    rtf_.SetHidden(on);
    rtf_.SetSize(on ? 8 : 10);
    if (on) rtf_.SetBold(false);
}

// keep sets widow control and keep-with-next before the footnote, as the title footnotes at the
// head of a topic use.
void HlpDocument::AddFootnote(std::string_view mark, std::string_view text, bool keep) {
    if (keep) {
        rtf_.SetWidowControl(true);
        rtf_.SetKeepWithNext(true);
    }
    rtf_.AddFootnote(mark, text);
}

// Hidden text stays on afterwards, so the callers turn it off before ending the paragraph.
void HlpDocument::WriteTopLine(std::string_view label, std::string_view target) {
    StyleTopLine();
    Green();
    SetJump(true);
    Type(label);
    SetJump(false);
    Automatic();
    SetHidden(true);
    Type(target);
}

// With footnotes the hidden target is "pag" plus the page, such as "pag0000012". Without them the
// target has no topic id, so it is shown as small visible text "(pag 0000012)". In the footnote
// branch hidden stays on for the caller to turn off.
void HlpDocument::WritePersonHeading(std::string_view nameLine, std::string_view label, std::string_view page) {
    StyleHeading();
    Automatic();
    Type(nameLine);
    Type(" ");
    if (!page.empty()) {
        DarkRed();
        SetJump(true);
        Type(label);
        Automatic();
        if (run_.footnotes) {
            SetHidden(true);
            SetJump(false);
            Type("pag" + std::string(page));
        } else {
            SetJump(false);
            rtf_.SetSize(8);
            SetBold(false);
            Type(" (pag " + std::string(page) + ")");
        }
    } else {
        DarkRed();
        Type(label);
        Automatic();
    }
}

// A blank name writes nothing, which keeps a popup without target out of the topic.
void HlpDocument::WritePictureLink(std::string_view pictureName) {
    if (Blank(pictureName)) return;
    SetBold(false);
    Type(" ");
    Pink();
    SetPopup(true);
    Type(UitvoerTekst(kAfbeelding));
    SetPopup(false);
    Automatic();
    SetHidden(true);
    Type(pictureName);
    SetHidden(false);
}

void HlpDocument::WriteEvents(std::string_view text) {
    StyleEvents();
    Automatic();
    Type(text);
}

// The page comes in already complete as "pag0000012" from FamilyPage or OwnPage, so it goes
// unchanged into the hidden target or the visible " (pag0000012)".
void HlpDocument::WriteListedPerson(std::string_view line, std::string_view label, std::string_view page,
                                    std::string_view pictureName, std::string_view events) {
    Automatic();
    Type(line);
    Type(" ");
    if (!page.empty()) {
        DarkBlue();
        SetBold(true);
        SetJump(true);
        Type(label);
        Automatic();
        SetBold(false);
        if (run_.footnotes) {
            SetHidden(true);
            SetJump(false);
            Type(page);
        } else {
            SetJump(false);
            rtf_.SetSize(8);
            SetBold(false);
            Type(" (" + std::string(page) + ")");
        }
        SetHidden(false);
    } else {
        DarkBlue();
        Type(label);
        Automatic();
    }
    WritePictureLink(pictureName);
    if (!Blank(events)) Type(", " + std::string(events));
}

void HlpDocument::WriteChildLine(std::string_view line, std::string_view label, std::string_view page,
                                 std::string_view pictureName, std::string_view events) {
    StyleChild();
    WriteListedPerson(line, label, page, pictureName, events);
}

void HlpDocument::WriteChildSpouse(std::string_view line, std::string_view label, std::string_view page,
                                   std::string_view pictureName, std::string_view events) {
    StyleChildSpouse();
    WriteListedPerson(line, label, page, pictureName, events);
}

void HlpDocument::WriteChildMarriage(std::string_view text) {
    StyleChildMarriage();
    Automatic();
    Type(text);
}

// Writes the "onbekend" text as the only line of the children section, then returns to the normal
// style.
void HlpDocument::WriteNoChildren() {
    StyleChildMarriage();
    Type(UitvoerTekst(kOnbekend));
    ParagraphEnd();
    StyleNormal();
}

// The reference is printed only when sources are shown and the reference is not blank. The change
// date defaults to the run's moment; a given date goes through TranslateDateWords and becomes
// dd-mm-yyyy only when ReadGeneralDate can read it.
void HlpDocument::WriteFooter(const recFamilie& family) {
    ParagraphEnd();
    StyleFooter();
    if (EventSourcesShown(run_.settings)) {
        if (const std::string reference = Trim(family.Referentie); !reference.empty()) {
            Type(UitvoerTekst(kBron) + " : " + reference);
            ParagraphEnd();
        }
    }
    // A change date that cannot be read is printed as it stands.
    std::string date = ShortDateText(run_.run.moment);
    if (const std::string changed = Trim(family.WijzigingDatum); !changed.empty()) {
        date = TranslateDateWords(changed);
        if (CalendarDate d; ReadGeneralDate(date, d)) date = DayMonthYear(d);
    }
    ParagraphEnd();
    Type(UitvoerTekst(kLaatstBijgewerkt) + " : " + date);
}

namespace {

std::string Married() { return UitvoerTekst(kGehuwd) + " " + UitvoerTekst(kMet); }

// The husband's or the wife's block: heading, picture, events.
void WritePartnerBlock(HlpRun& run, HlpDocument& doc, int person) {
    // A withheld person gets only the standing text, with no label, jump or picture. The event
    // text is still asked of EventsOf.
    const recPersoon& p = run.store.PersoonTabel[person];
    if (const std::string* withheld = WithheldPersonText(p, run.settings)) {
        doc.WritePersonHeading(*withheld, "", "");
    } else {
        doc.WritePersonHeading(OrElse(SpouseNameLine(p), "??"), OrElse(SurnameLabel(p), UitvoerTekst(kOnbekend)),
                               ParentsPage(run.store, p));
        doc.SetHidden(false);
        doc.WritePictureLink(run.PictureOf(person));
    }
    if (const std::string& events = run.EventsOf(person); !Blank(events)) {
        doc.ParagraphEnd();
        doc.WriteEvents(events);
    }
    doc.SetHidden(false);
    doc.ParagraphEnd();
}

// A child or a child's spouse: the line with its jump, picture and events,
// or only the standing text of a hidden person.
template <typename Write>
void WriteListed(HlpRun& run, int person, const std::string& before, const std::string& page, Write write) {
    const recPersoon& p = run.store.PersoonTabel[person];
    // A withheld person is written through the same callback with every field but the line empty,
    // so the line carries only the prefix and the standing text.
    if (const std::string* withheld = WithheldPersonText(p, run.settings)) {
        write(before + *withheld, "", "", "", "");
        return;
    }
    write(before + FirstLine(p), OrElse(SurnameLabel(p), UitvoerTekst(kOnbekend)), page, run.PictureOf(person),
          run.EventsOf(person));
}

// Children are read from slot 1 up to the first slot below 1. An empty first slot writes the
// "onbekend" line instead.
void WriteChildren(HlpRun& run, HlpDocument& doc, const recFamilie& f) {
    if (f.KindNr[1] < 1) doc.WriteNoChildren();
    for (int c = 1; c <= MaxKinderen && f.KindNr[c] >= 1; ++c) {
        const int child = f.KindNr[c];
        const recPersoon& C = run.store.PersoonTabel[child];
        WriteListed(run, child, std::string("\t").append(std::to_string(c)).append(".\t"), OwnPage(run.store, C),
                    [&](auto... args) { doc.WriteChildLine(args...); });
        doc.ParagraphEnd();
        doc.StyleNormal();
        if (C.PartnerGezinNr[1] <= 0) continue;
        // A child's marriages are numbered only when the child has a second partner family. Then
        // each gets its index l; otherwise MarriageLine gets 0.
        const bool numbered = C.PartnerGezinNr[2] > 0;
        for (int l = 1; l <= MaxPartnerGezinnen && C.PartnerGezinNr[l] > 0; ++l) {
            const int family = C.PartnerGezinNr[l];
            std::string text = MarriageLine(run.store.Family(family), run.settings, numbered ? l : 0, numbered);
            // A blank marriage line falls back to "gehuwd met", so the spouse line always has a
            // marriage line before it.
            if (Blank(text)) text = Married();
            doc.WriteChildMarriage(text);
            doc.ParagraphEnd();
            const int spouse = SpouseIn(run.store, child, run.store.GezinTabel[family]);
            WriteListed(run, spouse, "", FamilyPage(run.store, family),
                        [&](auto... args) { doc.WriteChildSpouse(args...); });
            doc.ParagraphEnd();
            doc.StyleNormal();
        }
    }
}

}  // namespace

void WriteFamilyTopic(HlpRun& run, HlpDocument& doc, int j, int document) {
    const recFamilie& f = run.store.GezinTabel[j];
    const recPersoon& husband = run.store.PersoonTabel[f.ManNr];

    if (run.footnotes) {
        // An empty index line becomes "onbekend", so the title, keyword and browse footnotes are
        // never empty.
        const std::string h = OrElse(HlpIndexLine(run.settings, husband), "onbekend");
        const std::string w = OrElse(HlpIndexLine(run.settings, run.store.PersoonTabel[f.VrouwNr]), "onbekend");
        doc.AddFootnote("#", FamilyTopicId(j), true);
        doc.AddFootnote("$", h, true);
        doc.AddFootnote("K", KeywordText(h, w), true);
        doc.AddFootnote("+", BrowseText(h), true);
        doc.SetHidden(false);
        doc.ParagraphEnd();
    }
    // Document 2 and family 501 give "pagina 0002:0000501". Its hidden target "%pag0000501" points
    // at this same topic.
    doc.WriteTopLine("pagina " + PadNumber(document, 4) + ":" + PadNumber(j, 7),
                     std::string("%").append(FamilyTopicId(j)));
    doc.SetHidden(false);
    doc.ParagraphEnd();

    WritePartnerBlock(run, doc, f.ManNr);

    // k is the position of this family among the husband's partner families, or 0 when it is not
    // among them. With PartnerGezinNr {12, 30} and j = 30, k is 2 and the line is numbered because
    // a second family exists. When k is 0 only "gehuwd met" is written.
    int k = 0;
    for (int n = 1; n <= MaxPartnerGezinnen && k == 0; ++n)
        if (husband.PartnerGezinNr[n] == j) k = n;
    const bool numbered = husband.PartnerGezinNr[2] > 0 && k > 0;
    doc.WriteEvents(k == 0 ? Married() : MarriageLine(run.store.Family(j), run.settings, k, numbered));
    doc.SetHidden(false);
    doc.ParagraphEnd();

    WritePartnerBlock(run, doc, f.VrouwNr);

    doc.SetHidden(false);
    doc.ParagraphEnd();
    doc.ParagraphEnd();
    doc.StyleNormal();
    doc.ParagraphEnd();
    // The # footnote gives the children section its own topic id, "1" plus six digits, without the
    // keep settings of the title footnotes.
    if (run.footnotes) doc.AddFootnote("#", ChildrenTopicId(j), false);
    doc.Type("kinderen :");
    doc.SetHidden(false);
    doc.ParagraphEnd();
    doc.ParagraphEnd();

    WriteChildren(run, doc, f);

    doc.WriteFooter(f);
    doc.SetHidden(false);
    doc.ParagraphEnd();
    doc.StyleNormal();
    doc.ParagraphEnd();
    // The page break ends the topic, so the next family in the same document starts a topic of its
    // own.
    doc.PageBreak();
}

}  // namespace brantovel
