/*
 * Writes one family sheet page per family into a folder below the site root, and provides the sort
 * names, file names, headings and child entries those pages share. WriteFamilyPage finds the
 * husband's folder and the page name, which comes from PageNames when the run holds one. It
 * publishes the pictures of everyone the sheet names, builds the marriage line, and lets
 * WritePageHead and WritePageBody fill the file. PersonHeading links a person to the sheet of a
 * family owned by PageOwner. ChildEntry adds each child's marriages and spouses. PersonSortName
 * feeds the meta lines that the contents pages read back, and through FileKey it also feeds the
 * page file names.
 */
#include "site/family_page.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "site/event_lines.h"
#include "site/html.h"
#include "site/shown_person.h"
#include "site/site.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/status.h"
#include "text/files.h"
#include "text/names.h"
#include "text/output_texts.h"
#include "text/pictures.h"
#include "text/text_file.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

constexpr char kIndent[] = "   ";
constexpr char kCrLf[] = "\r\n";
constexpr char kDocType[] = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 4.0//EN\">";
constexpr char kContentType[] = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">";
// Relative links on a family sheet start with this prefix, so every site-wide resource and every
// other sheet is reached from the root.
constexpr char kPageUp[] = "../../../";  // from Paginas/<letter>/<surname> to the site root
constexpr char kPictureUp[] = "../../";  // from Afbeeldingen/<letter>

// Each string becomes one line through TextFile::Line, in the given order.
void Lines(TextFile& file, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) file.Line(line);
}

// The script and style sheet of the site, from a page `up` below the root.
std::string ScriptLine(const std::string& up) {
    return "<SCRIPT TYPE=\"text/javascript\" LANGUAGE=\"javascript\" SRC=\"" + SiteLink(up + kScriptLink) +
           "\"></SCRIPT>";
}
std::string StyleSheetLine(const std::string& up) {
    return "<LINK REL=\"STYLESHEET\" TYPE=\"text/css\" HREF=\"" + SiteLink(up + kStyleSheetLink) + "\">";
}

// The date is always zero-padded, for example day 3, month 7, year 1850 gives "03-07-1850".
std::string DayMonthYear(const CalendarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.day, d.month, d.year);
    return text;
}


// A name part under the display options: as stored, in capitals or in title case.
std::string Shown(std::string_view part, bool capitals, const Settings& o) {
    // With AfblijvenGroot the stored spelling is kept, and the capitals flag is then ignored.
    return Trim(o.AfblijvenGroot ? std::string(part) : Capitalise(part, capitals));
}

std::string DateForSortName(const recPersoon& p, const Settings& o, bool forFileName) {
    // The first of birth, christening, Bapm and Bapl with a shown date decides, and later events
    // are not looked at.
    for (const recGebeurtenis* event : {&p.Geboorte, &p.Doop, &p.Bapm, &p.Bapl}) {
        const std::string date = Trim(ShownDate(*event, o));
        if (date.empty()) continue;
        const std::string translated = TranslateDateWords(date);
        // A readable date is always written as dd-mm-yyyy, whether it is for a file name or not.
        if (CalendarDate d; ReadGeneralDate(translated, d)) return DayMonthYear(d);
        if (!forFileName) return translated;
        // Only the number of an unreadable date goes into a file name.
        std::string digits;
        // Only digits are kept, and leading zeros are dropped. For example "ca 0812 ?" gives
        // "812", and a text without digits gives "0".
        for (const char c : translated)
            if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
        return digits.empty() ? "0" : digits;
    }
    return {};
}

// The picture file of a reference, on disk: in the picture folder's
// subfolder of its first character when that setting is given.
std::string PictureSource(const std::string& reference, const Settings& o) {
    std::string source = reference;
    const std::string pictures = Trim(o.AfbeeldingBestanden);
    // With a picture folder set, a reference "abc.jpg" is looked for at <folder>/a/abc.jpg. The
    // subfolder takes the reference's first character unchanged.
    if (!pictures.empty()) source = pictures + "\\" + reference.substr(0, 1) + "\\" + reference;
    // Backslashes become slashes, so the path can be handed to ToPath.
    for (char& c : source)
        if (c == '\\') c = '/';
    return source;
}

// Where a person's picture goes in the site: Afbeeldingen/<letter>/<key>.jpg.
// Only the file-name part names the copy, so that no reference reaches
// outside the picture folders of the site; empty when there is none.
struct PicturePlace {
    std::string letter, key;
    bool empty() const { return key.empty(); }
};

PicturePlace PlaceOf(const recPersoon& p) {
    const std::string name = FileNamePart(Trim(p.AfbeeldingBestand));
    // The key is the file-name part with whatever ExtensionPart returns cut off the end. The
    // letter is its first character in upper case.
    const std::string key = name.substr(0, name.size() - ExtensionPart(name).size());
    if (key.empty() || key[0] == '.') return {};  // no hidden files, no "." or ".." folders
    return {UpperAscii(key.substr(0, 1)), key};
}

fs::path PictureFolder(const SiteRun& site, const PicturePlace& place) {
    return site.root / "Afbeeldingen" / ToPath(place.letter);
}

fs::path PictureCopy(const SiteRun& site, const PicturePlace& place) {
    return PictureFolder(site, place) / ToPath(place.key + ".jpg");
}

std::string PictureAlt(const recPersoon& p) {
    std::string alt = std::string(p.Voornamen.view());
    if (!Trim(p.Voorvoegsel).empty()) alt += " " + p.Voorvoegsel.str();
    return alt + " " + p.Achternaam.str();
}

// Copies a shown person's picture into the site with its popup page, once
// per picture; a reference that does not lead to a picture is left out.
void PublishPicture(const SiteRun& site, int person) {
    // Nothing is copied when pictures are not shown, when there is no reference, or when the
    // person is withheld. A withheld person's picture therefore never enters the site.
    const recPersoon& p = site.store().Person(person);
    if (!site.options().AfbeeldingWeergeven || Trim(p.AfbeeldingBestand).empty() ||
        WithheldPersonText(p, site.options()))
        return;
    const PicturePlace place = PlaceOf(p);
    if (place.empty()) return;
    const InputFile picture = OpenPicture(ToPath(PictureSource(Trim(p.AfbeeldingBestand), site.options())));
    // A picture that cannot be opened is left out without an error, so the heading shows no button
    // for it.
    if (!picture.IsOpen()) return;
    const fs::path folder = PictureFolder(site, place), copy = PictureCopy(site, place);
    std::error_code error;
    // symlink_status also counts a link as present. A second person who points to the same key
    // keeps the first copy, and that first copy's page keeps the first person's alt text.
    if (fs::exists(fs::symlink_status(copy, error))) return;  // shared with a person before
    fs::create_directories(folder, error);
    // The folder's index.htm is written once, the first time any picture lands in that folder.
    if (!fs::exists(folder / "index.htm", error)) WriteRedirectPage(2, folder, "index.htm");
    // Only a failing copy stops the run; a missing or unreadable picture does not.
    if (const Result copied = CopyFile(picture, copy); !copied) throw SiteFailure(copied.message);
    WritePicturePage(folder, place.key, PictureAlt(p));
}

// The two lines of the picture button, when the person's picture is in the site.
std::string PictureButton(const SiteRun& site, const recPersoon& p) {
    const PicturePlace place = PlaceOf(p);
    std::error_code error;
    // The button depends on the copy already being on disk, so it is empty for a picture that
    // PublishPicture did not copy for this run.
    if (place.empty() || !fs::exists(PictureCopy(site, place), error)) return {};
    const std::string& key = place.key;
    const std::string page = std::string(kPageUp) + "Afbeeldingen/" + place.letter + "/" + key + ".htm";
    // The anchor is only a fragment; the onclick opens the picture page in a fixed-size popup
    // named after the key.
    return std::string(kIndent) + "<A HREF=\"#" + HtmlAttribute(key) + "\" ONCLICK='window.open(\"" +
           HtmlScriptString(UrlPath(page)) + "\", \"" + HtmlScriptString(key) +
           "\",\"TOOLBAR=no, LOCATION=no, DIRECTORIES=no, STATUS=no, MENUBAR=no, RESIZABLE=no, COPYHISTORY=no, "
           "SCROLLBARS=no, WIDTH=252, HEIGHT=366\")'>" + kCrLf + kIndent + "<IMG BORDER=\"0\" SRC=\"" +
           SiteLink(std::string(kPageUp) + kPictureButtonLink) + "\" ALT=\"" + HtmlAttribute(PictureAlt(p)) +
           "\" WIDTH=11 HEIGHT=13></A>";
}

// The other partner of a family: by the family itself when the person is
// one of its two, else by sex.
int Spouse(const Store& store, int person, const recFamilie& family) {
    if (family.ManNr == person) return family.VrouwNr;
    if (family.VrouwNr == person) return family.ManNr;
    // For a person outside the couple, for example a child looked up in the child's partner
    // family, a person marked "F" gets the husband, and anyone else gets the wife.
    return UpperAscii(Trim(store.Person(person).Geslacht)) == "F" ? family.ManNr : family.VrouwNr;
}

// A person's events as the next line of an entry, when there are any.
std::string EventsAfter(const SiteRun& site, int person) {
    const std::string events = PersonEventText(site.store().Person(person), site.options());
    // Events are escaped here and follow the heading after ", " on a new indented line.
    return events.empty() ? events : std::string(", ") + kCrLf + kIndent + HtmlText(events);
}

void WritePageHead(TextFile& file, const recPersoon& husband, const recPersoon& wife, const Settings& o,
                   const std::string& name) {
    // The keywords are the two raw surnames. The "vinhoud" and "minhoud" lines carry the sort
    // names of husband and wife, which the contents pages read back later.
    const std::string keywords = husband.Achternaam.str() + ", " + wife.Achternaam.str();
    Lines(file, {kDocType, "<HTML>", "<HEAD>", kContentType,
                 "<META NAME=\"keywords\" CONTENT=\"" + HtmlAttribute(keywords) + "\">",
                 "<META NAME=\"vinhoud\" CONTENT=\"" + HtmlAttribute(PersonSortName(husband, o, false)) + "\">",
                 "<META NAME=\"minhoud\" CONTENT=\"" + HtmlAttribute(PersonSortName(wife, o, false)) + "\">",
                 "<META NAME=\"description\" CONTENT=\"Quenvar Genealogie\">",
                 "<META NAME=\"robots\" CONTENT=\"index, follow\">",
                 "<META NAME=\"generator\" CONTENT=\"Brantovel van Quenvar\">",
                 ScriptLine(kPageUp), StyleSheetLine(kPageUp),
                 "<TITLE>" + HtmlText(name) + "</TITLE>", "</HEAD>", "",
                 "<BODY BACKGROUND=\"" + SiteLink(kPageUp + std::string(kBackgroundLink)) + "\">", ""});
}

void WritePageFooter(const SiteRun& site, TextFile& file, int family, const std::string& reference,
                     const std::string& changeDate) {
    file.Line();
    file.Line(std::string(kIndent) + "<BR>");
    file.Line(std::string(kIndent) + "<H6 CLASS=\"copyright\" ALIGN=\"right\">");
    // The sheet number shown is the family slot itself.
    file.Line(kIndent + UitvoerTekst(kGezinsblad) + " : " + std::to_string(family) + "<BR>");
    if (!site.options().BronNietVermelden && !Trim(reference).empty())
        file.Line(kIndent + UitvoerTekst(kBron) + " : " + HtmlText(reference) + "<BR>");
    // A change date that cannot be read is shown as it is rather than dropped.
    std::string date = ShortDateText(site.run.moment);
    if (const std::string changed = Trim(changeDate); !changed.empty()) {
        date = TranslateDateWords(changed);
        // A change date that can be read is reformatted as dd-mm-yyyy, and any other is kept as it
        // was translated.
        if (CalendarDate d; ReadGeneralDate(date, d)) date = DayMonthYear(d);
    }
    file.Line(kIndent + UitvoerTekst(kLaatstBijgewerkt) + " : " + HtmlText(date) + "<BR>");
    file.Line(std::string(kIndent) + "</H6>");
}

void WritePageEnd(TextFile& file) { Lines(file, {"", "</BODY>", "", "</HTML>", ""}); }

// The body of a family sheet: husband, marriage, wife, children, footer.
void WritePageBody(const SiteRun& site, TextFile& file, int familySlot, const std::string& marriageLine) {
    const Store& store = site.store();
    const recFamilie& f = store.Family(familySlot);
    const std::string i = kIndent;
    const auto heading = [&](int person) {
        // Each partner's heading links to the sheet of that partner's parents, when PageOwner
        // gives that family an owner.
        const int parents = store.Person(person).OudersGezinNr;
        return PersonHeading(site, person, parents, PageOwner(store, parents), false);
    };
    const auto events = [&](const char* list, int person) {
        file.Line(i + "<OL CLASS=\"" + list + "\">");
        // The list element is always written, even when the person has no events, so the page
        // layout stays the same.
        if (const std::string text = PersonEventText(store.Person(person), site.options()); !Trim(text).empty())
            file.Line(i + HtmlText(text));
        Lines(file, {i + "</OL>", ""});
    };

    Lines(file, {i + "<H6 CLASS=\"vader\"><B>", i + heading(f.ManNr), i + "</B></H6>", ""});
    events("vtekst", f.ManNr);
    Lines(file, {i + "<OL CLASS=\"vmhuwelijk\">", i + HtmlText(marriageLine), i + "</OL>", ""});
    Lines(file, {i + "<H6 CLASS=\"moeder\"><B>", i + heading(f.VrouwNr), i + "</B></H6>", ""});
    events("mtekst", f.VrouwNr);
    Lines(file, {i + "<H6 CLASS=\"kinderen\">", i + UitvoerTekst(kKinderen) + ":", i + "</H6>", ""});

    bool anyChild = false;
    for (int k = 1; k <= MaxKinderen; ++k) {
        const int child = f.KindNr[k];
        if (child <= 0) continue;
        // The children's list is opened only at the first child, so an empty list is never
        // written.
        if (!anyChild) file.Line(i + "<OL>");
        anyChild = true;
        Lines(file, {i + "<LI CLASS=\"kinderen\">", ChildEntry(site, child), i + "</LI>"});
    }
    // A family with no children gets a list with the "onbekend" text instead.
    if (anyChild)
        file.Line(i + "</OL>");
    else
        Lines(file, {i + "<OL CLASS=\"kinderen\">", i + UitvoerTekst(kOnbekend), i + "</OL>"});

    // The footer takes the reference and the change date from the family record.
    WritePageFooter(site, file, familySlot, f.Referentie.str(), f.WijzigingDatum.str());
    WritePageEnd(file);
}

// Everyone a family's sheet names: the couple, the children and the
// children's spouses (not those of a withheld child), in the order of the sheet.
std::vector<int> SheetPersons(const Store& store, const Settings& o, const recFamilie& f) {
    // The husband and wife are listed even when a slot is zero or empty, so PublishPicture must
    // cope with those numbers.
    std::vector<int> persons{f.ManNr, f.VrouwNr};
    for (int k = 1; k <= MaxKinderen; ++k) {
        const int child = f.KindNr[k];
        if (child <= 0) continue;
        persons.push_back(child);
        const recPersoon& c = store.Person(child);
        // A withheld child is listed, but the child's spouses are not, because ChildEntry shows no
        // marriages for that child.
        if (WithheldPersonText(c, o)) continue;
        // The loop stops at the first empty partner slot, so slots after a gap are never seen.
        for (int m = 1; m <= MaxPartnerGezinnen && c.PartnerGezinNr[m] > 0; ++m)
            persons.push_back(Spouse(store, child, store.Family(c.PartnerGezinNr[m])));
    }
    return persons;
}

// The file name of a family's page, as the run decided it.
std::string PageName(const SiteRun& site, int family) {
    // Without a PageNames table, the name is computed from the husband directly, with no
    // "_<family>" suffix for clashes.
    if (site.pages) return site.pages->Of(family);
    return PersonPageName(site.store().Person(site.store().Family(family).ManNr), site.options(), family);
}

}  // namespace

std::string PersonSortName(const recPersoon& p, const Settings& o, bool forFileName) {
    // Text in parentheses is removed from the surname first. A surname that is then blank sorts as
    // "onbekend".
    std::string s = Capitalise(RemoveEnclosed(p.Achternaam, '(', ')'), false);
    if (Trim(s).empty()) s = "onbekend";

    const std::string prefix = Trim(p.Voorvoegsel);
    // In a file name the prefix is title-cased, and in the contents it is lower case, so "Van"
    // appears as "van" there.
    const std::string shownPrefix = forFileName ? Capitalise(prefix, false) : LowerAscii(prefix);
    // For a withheld person the result is the surname, then the withheld text (not in a file
    // name), then the prefix. No initials and no date are ever added.
    if (const std::string* withheld = WithheldPersonText(p, o)) {
        // Surname and prefix only; a file name does not even carry the text.
        if (!forFileName) s += ", " + *withheld;
        if (!prefix.empty()) s += (forFileName ? ", " : " ") + shownPrefix;
        if (s.find(',') == std::string::npos) s += ", ";
        return s;
    }
    if (!Trim(p.Voornamen).empty()) {
        const std::string_view given = p.Voornamen;
        // When the given names contain a quote, the quoted part is removed, and otherwise the
        // bracketed part. Only then are the initials taken.
        const std::string g = given.find('"') != std::string_view::npos ? RemoveEnclosed(given, '"', '"')
                                                                        : RemoveEnclosed(given, '(', ')');
        if (const std::string initials = Initials(g); !Trim(initials).empty()) {
            s += ", " + initials;
            if (!prefix.empty()) s += " " + shownPrefix;
        }
    } else if (!prefix.empty()) {
        s += ", " + shownPrefix;
    }

    // Every path leaves at least one comma in the result, which is where EntrySurname splits
    // surname from rest. Example pattern: "<surname>, <initials> <prefix> <date>", or "<surname>,
    // " when nothing else is known.
    const bool hasComma = s.find(',') != std::string::npos;
    if (const std::string date = DateForSortName(p, o, forFileName); !date.empty())
        s += (hasComma ? " " : ", ") + date;
    else if (!hasComma)
        s += ", ";
    return s;
}

std::string PersonPageName(const recPersoon& person, const Settings& options, int family) {
    // FileKey turns the sort name into a name fit for a file. Appending the family number
    // separates sheets of people with equal sort names.
    std::string name = FileKey(PersonSortName(person, options, true));
    if (Trim(name).empty()) name = "Onbekend";
    return name + std::to_string(family);
}

PageNames::PageNames(const Store& store, const Settings& options) {
    // Slot 0 is kept unused, so the vector can be indexed by family number.
    names_.resize(std::size_t(std::max(store.HoogsteGezinNr, 0)) + 1);
    std::unordered_set<std::string> taken;  // folder/name of the pages before
    for (int family = 1; family <= store.HoogsteGezinNr; ++family) {
        // Families without an owner get no name and stay empty strings.
        const int owner = PageOwner(store, family);
        if (owner == 0) continue;
        const recPersoon& h = store.Person(owner);
        std::string name = PersonPageName(h, options, family);
        // Uniqueness is checked per surname folder. A clash gets the family number again, for
        // example "X12" for family 12 becomes "X12_12".
        if (!taken.insert(PersonFolder(h.Achternaam) + "/" + name).second) name += "_" + std::to_string(family);
        names_[std::size_t(family)] = std::move(name);
    }
}

const std::string& PageNames::Of(int family) const {
    static const std::string none;
    // A family number outside the table gives the shared empty string rather than failing.
    return family >= 1 && std::size_t(family) < names_.size() ? names_[std::size_t(family)] : none;
}

int PageOwner(const Store& store, int family) {
    const recFamilie& f = store.Family(family);
    // A family has an owner only when it is in use and its husband exists and has a surname. This
    // matches the families WriteFamilyPage refuses.
    if (!IsInUse(f) || f.ManNr <= 0 || Trim(store.Person(f.ManNr).Achternaam).empty()) return 0;
    return f.ManNr;
}

std::string PersonHeading(const SiteRun& site, int person, int family, int pageOwner, bool bold) {
    const recPersoon& p = site.store().Person(person);
    const Settings& o = site.options();
    // The withheld text is returned unescaped, without link or picture button.
    if (const std::string* withheld = WithheldPersonText(p, o)) return *withheld;

    std::string t = HtmlText(Shown(p.Voornamen, o.VoornamenGroot, o));
    if (const std::string alias = Shown(p.Alias, o.VoornamenGroot, o); !alias.empty())
        t += " (" + HtmlText(alias) + ")";
    // The title goes in front of the given names and alias.
    if (const std::string title = Trim(p.Titel); !title.empty()) t = HtmlText(title) + " " + t;

    // The link covers only the prefix and the surname; with bold, the bold element wraps the link.
    const bool link = pageOwner > 0;
    if (link) {
        const recPersoon& owner = site.store().Person(pageOwner);
        const std::string page = kPageUp + PersonFolder(owner.Achternaam) + "/" + PageName(site, family) + ".htm";
        t += std::string(" ") + (bold ? "<B><A HREF=\"" : "<A HREF=\"") + SiteLink(page) + "\">";
    }
    if (const std::string prefix = Shown(p.Voorvoegsel, o.VoorzetselsGroot, o); !prefix.empty())
        t += " " + HtmlText(prefix);
    const std::string surname = Shown(p.Achternaam, o.AchternaamGroot, o);
    // A blank surname is shown with the "onbekend" text, so the heading never ends empty.
    t += " " + (surname.empty() ? UitvoerTekst(kOnbekend) : HtmlText(surname));
    if (link) t += bold ? "</A></B>" : "</A>";

    if (o.AfbeeldingWeergeven && !Trim(p.AfbeeldingBestand).empty())
        if (const std::string button = PictureButton(site, p); !button.empty()) t += kCrLf + button;
    return t;
}

std::string ChildEntry(const SiteRun& site, int child) {
    const Store& store = site.store();
    const recPersoon& c = store.Person(child);
    // The child's heading links to the child's first partner family, and a child without one gets
    // no link.
    const int first = c.PartnerGezinNr[1];
    std::string e = kIndent + PersonHeading(site, child, first, first > 0 ? PageOwner(store, first) : 0, true) +
                    EventsAfter(site, child);
    // A withheld child's marriages would name his spouses and dates.
    if (WithheldPersonText(c, site.options())) return e;
    for (int k = 1; k <= MaxPartnerGezinnen && c.PartnerGezinNr[k] > 0; ++k) {
        const int family = c.PartnerGezinNr[k];
        // Several is true when a second marriage exists. The bound check stops the read of slot k
        // + 1 past the last slot.
        const bool several = k > 1 || (k < MaxPartnerGezinnen && c.PartnerGezinNr[k + 1] > 0);
        e += std::string("<BR>") + kCrLf + kIndent +
             HtmlText(MarriageLine(store.Family(family), site.options(), k, several)) + "<BR>" + kCrLf;
        const int spouse = Spouse(store, child, store.Family(family));
        // Each spouse heading links to the shared family's sheet, in bold, followed by that
        // spouse's events.
        e += kIndent + PersonHeading(site, spouse, family, PageOwner(store, family), true) + EventsAfter(site, spouse);
    }
    return e;
}

void WritePicturePage(const std::filesystem::path& folder, const std::string& key, const std::string& alt) {
    // Links on the picture page start with this prefix because the page sits two folders below the
    // root.
    const std::string up = kPictureUp;
    WriteSiteFile(folder, key + ".htm", [&](TextFile& file) {
        Lines(file, {kDocType, "<HTML>", "<HEAD>", kContentType,
                     "<META NAME=\"keywords\" CONTENT=\"Quenvar,Genealogie,Software,Jansen,de Vries,van den Berg,"
                     "Bakker,Visser,Smit,Meijer,de Boer,Mulder,de Groot,Bos,Vos,Peters\">",
                     "<META NAME=\"description\" CONTENT=\"Quenvar Genealogie\">",
                     "<META NAME=\"robots\" CONTENT=\"index, follow\">",
                     "<META NAME=\"generator\" CONTENT=\"Brantovel van Quenvar\">",
                     ScriptLine(up), StyleSheetLine(up),
                     "<TITLE>Afbeelding " + HtmlText(key) + "</TITLE>", "</HEAD>", "",
                     "<BODY BACKGROUND=\"" + SiteLink(up + kPhotoBackgroundLink) + "\" ONLOAD=schrijfafbeeldingopnieuw()>",
                     "", "   <BR>", "   <H6 CLASS=\"foto\" ALIGN=\"center\">",
                     "   <IMG ID=\"afbeelding\" BORDER=\"1\" SRC=\"" + SiteLink(key + ".jpg") + "\" ALT=\"" +
                         HtmlAttribute(alt) + "\">",
                     // A fragment: the click closes the window, the link itself goes nowhere.
                     "   <A CLASS=\"1\" HREF=\"#" + HtmlAttribute(key) + "\" ONCLICK='window.close();return false'>",
                     "   <BR><BR>", "   Klik hier om dit venster af te sluiten", "   </A></H6>", "",
                     "   <SCRIPT LANGUAGE=javascript>", "      function schrijfafbeeldingopnieuw()", "      {",
                     "         var breedte = afbeelding.width;", "         var lengte = afbeelding.height;",
                     "         window.resizeTo(breedte + 51, lengte + 99);", "      }", "   </SCRIPT>", "",
                     "</BODY>", "", "</HTML>"});
    });
}

bool WriteFamilyPage(const SiteRun& site, int familySlot) {
    const Store& store = site.store();
    const recFamilie& f = store.Family(familySlot);
    const int husband = f.ManNr;
    const recPersoon& h = store.Person(husband);
    // A husband without a surname gets no page and false, which matches PageOwner returning 0 for
    // that family.
    if (Trim(h.Achternaam).empty()) return false;

    int position = 0;
    for (int k = 1; k <= MaxPartnerGezinnen; ++k)
        if (h.PartnerGezinNr[k] == familySlot) position = k;
    // Numbering only happens when the husband has a second partner family.
    const bool several = position > 0 && h.PartnerGezinNr[2] > 0;

    const fs::path folder = site.root / ToPath(PersonFolder(h.Achternaam));
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder's index.htm is written once, the first time a sheet lands there.
    if (!fs::exists(folder / "index.htm", error)) WriteRedirectPage(3, folder, "index.htm");
    const std::string name = PageName(site, familySlot);

    // The pictures of everyone the sheet names go into the site first, so
    // that the headings can show their buttons.
    for (const int person : SheetPersons(store, site.options(), f)) PublishPicture(site, person);

    // A family that is not among the husband's partner families gets a plain "gehuwd met" line in
    // place of its events.
    const std::string marriageLine = position == 0 ? UitvoerTekst(kGehuwd) + " " + UitvoerTekst(kMet)
                                                   : MarriageLine(f, site.options(), position, several);
    WriteSiteFile(folder, name + ".htm", [&](TextFile& file) {
        WritePageHead(file, h, store.Person(f.VrouwNr), site.options(), name);
        WritePageBody(site, file, familySlot, marriageLine);
    });
    return true;
}

}  // namespace brantovel
