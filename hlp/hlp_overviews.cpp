/*
 * Builds the sorted overview documents and the picture topics that follow the family topics, then
 * the contents and project files for the help compiler. Each overview collects Entry values, sorts
 * them stably by a Dutch sort key of the joined fields, and writes one RTF document numbered
 * through run.documents. PictureEntries also gathers picture names, which WritePictureTopics turns
 * into one topic each. ProjectFileText lists the documents by number, so WriteProjectFiles has to
 * run after every document has been saved.
 */
#include "hlp/hlp_overviews.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "hlp/hlp_files.h"
#include "hlp/hlp_text.h"
#include "text/encoding.h"
#include "text/files.h"
#include "text/names.h"
#include "text/numbers.h"
#include "text/output_texts.h"

namespace brantovel {

namespace {

// One line of an overview: its fields, and the whole line (fields joined by
// ";") by which the overview is sorted. The fields are kept apart, so that a
// name with a ";" in it cannot shift them.
struct Entry {
    // For husbands and wives: the index line, the browse code and the family topic id. For
    // pictures: the index line, the picture name, the page code and the family topic id, the last
    // two empty when the family has no topic.
    std::array<std::string, 4> fields;
    std::string key;
};

enum class Kind { Husbands, Wives, Pictures };

// id becomes the # footnote of the overview topic and matches the jump targets in the contents and
// project files; title is the number of an output text; status is shown as progress.
struct Overview {
    Kind kind;
    const char* id;
    int title;  // output text
    const char* status;
};

constexpr Overview kOverviews[] = {
    {Kind::Husbands, "GesorteerdMan", 69, "Inhoudpagina schrijven man..."},
    {Kind::Wives, "GesorteerdVrouw", 70, "Inhoudpagina schrijven vrouw..."},
    {Kind::Pictures, "GesorteerdAfbeelding", 71, "Inhoudpagina schrijven afbeeldingen..."},
};

// The key joins fields only up to the first empty one, so an empty trailing field adds no ";". For
// example, {"Berg, J.", "pagina 0001:0000012", "pag0000012", ""} joins to "Berg, J.;pagina
// 0001:0000012;pag0000012" before DutchSortKey.
void AddEntry(std::vector<Entry>& entries, std::array<std::string, 4> fields) {
    std::string line = fields[0];
    for (std::size_t n = 1; n < fields.size() && !fields[n].empty(); ++n) line += ";" + fields[n];
    entries.push_back({std::move(fields), DutchSortKey(line)});
}

// A family's topic in the overview: its code and topic identifier, or
// nothing for a family without a topic (no jump that cannot be followed).
std::array<std::string, 2> PageFields(const Store& store, int family) {
    // For a family without a topic both fields are empty. AddEntry then stops the key at the
    // picture name, and WriteOverview writes no jump for the line.
    const std::string page = FamilyPage(store, family);
    if (page.empty()) return {};
    return {"pagina " + BrowseCode(family), page};
}

// The husbands overview reads each family's ManNr and the wives overview its VrouwNr, and both
// give a line for each family number from the lowest to the highest.
std::vector<Entry> PartnerEntries(const HlpRun& run, Kind kind) {
    std::vector<Entry> entries;
    const Store& store = run.store;
    for (int j = std::max(1, store.LaagsteGezinNr); j <= store.HoogsteGezinNr; ++j) {
        const recFamilie& f = store.GezinTabel[j];
        const int person = kind == Kind::Husbands ? f.ManNr : f.VrouwNr;
        AddEntry(entries, {HlpIndexLine(run.settings, store.PersoonTabel[person]), "pagina " + BrowseCode(j),
                           FamilyTopicId(j), ""});
    }
    return entries;
}

// names receives the picture of every person who has one, duplicates included; WritePictureTopics
// removes the duplicates later.
std::vector<Entry> PictureEntries(HlpRun& run, std::vector<std::string>& names) {
    std::vector<Entry> entries;
    const Store& store = run.store;
    for (int n = std::max(1, store.LaagstePersoonNr); n <= store.HoogstePersoonNr; ++n) {
        const recPersoon& p = store.PersoonTabel[n];
        if (!IsInUse(p)) continue;
        const std::string& name = run.PictureOf(n);
        if (name.empty()) continue;
        // The picture line links to the person's first own family, or to the parents' family when
        // the person has none.
        const int family = p.PartnerGezinNr[1] >= 1 ? p.PartnerGezinNr[1] : p.OudersGezinNr;
        auto [code, page] = PageFields(store, family);
        AddEntry(entries, {HlpIndexLine(run.settings, p), name, std::move(code), std::move(page)});
        names.push_back(name);
    }
    return entries;
}

// Persons without surname (or named "onbekend") stay off the overviews.
bool Listed(const std::string& indexLine) {
    // A line that starts with "," has an empty surname, because HlpIndexLine puts the surname
    // before the comma. This filter runs only when lines are written, so a picture of an unlisted
    // person still gets its picture topic.
    return !indexLine.empty() && indexLine[0] != ',' && !EqualsIgnoringCase(indexLine.substr(0, 8), "onbekend");
}

void WriteOverview(HlpRun& run, const Overview& overview, std::vector<Entry> entries) {
    // An empty overview writes no document and uses no document number.
    if (entries.empty()) return;
    // A stable sort keeps equal keys in family or person order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });

    const int number = ++run.documents;
    HlpDocument doc(run);
    RtfDocument& rtf = doc.Rtf();
    const std::string& title = UitvoerTekst(overview.title);
    // The #, $ and K footnotes give the overview its topic id, title and keyword. With footnotes
    // off the document has none of these.
    if (run.footnotes) {
        doc.AddFootnote("#", overview.id, true);
        doc.AddFootnote("$", title, true);
        doc.AddFootnote("K", "overzicht", true);
        doc.ParagraphEnd();
    }
    doc.StyleHeading();
    doc.SetBold(true);
    rtf.SetSize(16);
    doc.Type(title);
    doc.SetBold(false);
    doc.ParagraphEnd();
    doc.StyleHeading();
    doc.ParagraphEnd();
    doc.StyleNormal();
    doc.ParagraphEnd();
    rtf.SetLineSpacing(RtfDocument::LineSpacing::OneAndAHalf);
    rtf.AddTabStop(226.6);

    for (const Entry& entry : entries) {
        const auto& f = entry.fields;
        if (!Listed(f[0])) continue;
        // Partner lines show the name, then a tab, then the browse code as popup text. The hidden
        // "%" plus topic id right after it names the family topic the popup opens.
        if (overview.kind != Kind::Pictures) {
            rtf.SetSize(10);
            doc.Automatic();
            doc.Type(f[0]);
            doc.Type("\t");
            doc.Green();
            doc.SetPopup(true);
            doc.Type(f[1]);
            doc.SetPopup(false);
            doc.Automatic();
            doc.SetHidden(true);
            doc.Type("%" + f[2]);
            doc.SetHidden(false);
        } else {
            doc.Green();
            doc.SetPopup(true);
            rtf.SetSize(10);
            doc.Type(f[0]);
            doc.SetPopup(false);
            doc.Automatic();
            doc.SetHidden(true);
            doc.Type("%" + f[1]);
            doc.SetHidden(false);
            // The jump to the family is written only when the family has a topic, which keeps
            // jumps that cannot be followed out of the file.
            if (!f[3].empty()) {
                doc.Type("\t");
                doc.SetJump(true);
                doc.Type(f[2]);
                doc.SetJump(false);
                doc.SetHidden(true);
                doc.Type(f[3]);
                doc.SetHidden(false);
            }
        }
        doc.ParagraphEnd();
    }
    run.Save(doc.Rtf(), number);
}

// The folder of a picture's copy under Afbeeldingen: its first character,
// upper case for the letters A to Z.
std::string PictureLetter(const std::string& name) { return UpperAscii(name.substr(0, 1)); }

// One topic per picture, however many persons share it: a topic identifier
// may occur only once in a help file.
void WritePictureTopics(HlpRun& run, std::vector<std::string> names) {
    // The pairs are sorted by key and then by name, and std::unique drops only neighbours whose
    // names are equal ignoring case. Each remaining name gets one topic, as a topic id may occur
    // only once.
    if (names.empty()) return;
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::string& name : names) keyed.emplace_back(DutchSortKey(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    keyed.erase(std::unique(keyed.begin(), keyed.end(),
                            [](const auto& a, const auto& b) { return EqualsIgnoringCase(a.second, b.second); }),
                keyed.end());

    const int number = ++run.documents;
    HlpDocument doc(run);
    // The # footnote makes the picture name the topic id that the hidden popup targets in the
    // overview and family lines point at. The bmc path matches the folder and name under which
    // PictureOf copied the picture.
    for (const auto& [key, name] : keyed) {
        doc.AddFootnote("#", name, true);
        doc.Type("{bmc Afbeeldingen\\" + PictureLetter(name) + "\\" + name + ".bmp}");
        doc.ParagraphEnd();
        doc.PageBreak();
    }
    run.Save(doc.Rtf(), number);
}

}  // namespace

// The picture overview is skipped when pictures are off, and names then stays empty.
// WritePictureTopics runs after all three overviews, so its document number comes after theirs.
void WriteOverviews(HlpRun& run) {
    std::vector<std::string> names;
    for (const Overview& overview : kOverviews) {
        if (overview.kind == Kind::Pictures && !run.settings.AfbeeldingWeergeven) continue;
        run.run.progress(overview.status);
        std::vector<Entry> entries =
            overview.kind == Kind::Pictures ? PictureEntries(run, names) : PartnerEntries(run, overview.kind);
        WriteOverview(run, overview, std::move(entries));
    }
    if (run.settings.AfbeeldingWeergeven) WritePictureTopics(run, std::move(names));
    run.run.progress("HLP bestanden schrijven...");
}

// Lines end in CRLF. The third contents entry appears only with pictures on, which matches the
// GesorteerdAfbeelding overview being written.
std::string ContentsFileText(const std::string& baseName, bool pictures) {
    std::string text = ":Base GezinsBladen.hlp > Proc3\r\n:Title " + baseName + "\r\n" +
                       "1 Achternamen gesorteerd op man=GesorteerdMan\r\n"
                       "1 Achternamen gesorteerd op vrouw=GesorteerdVrouw\r\n";
    if (pictures) text += "1 Achternamen gesorteerd op afbeeldingen=GesorteerdAfbeelding\r\n";
    return text;
}

// documents is the last number handed out, so 4 lists HLPBestand001.rtf to HLPBestand004.rtf, the
// names that HlpRun::DocumentPath gives.
std::string ProjectFileText(const std::string& baseName, int documents, bool pictures) {
    std::string text = "[OPTIONS]\r\n"
                       "ERRORLOG=GezinsBladen.err\r\n"
                       "REVISIONS=No\r\n"
                       "LCID=0x413 0x0 0x0 ; Nederlands (Nederland)\r\n"
                       "REPORT=Yes\r\n"
                       "TITLE=" + baseName + "\r\n"
                       "CNT=GezinsBladen.cnt\r\n"
                       "HLP=GezinsBladen.hlp\r\n"
                       "\r\n"
                       "[FILES]\r\n";
    for (int k = 1; k <= documents; ++k) text += "HLPBestand" + PadNumber(k, 3) + ".rtf\r\n";
    text += "\r\n"
            "[WINDOWS]\r\n"
            "Main=\"\",(12,13,999,948),27904,(r14876671),(r12632256),f2\r\n"
            "\r\n"
            "[CONFIG]\r\n"
            "BrowseButtons()\r\n"
            "CreateButton(\"knpMan\",\"&Man\",\"JumpId(`GezinsBladen.hlp',`GesorteerdMan')\")\r\n"
            "CreateButton(\"knpVrouw\",\"&Vrouw\",\"JumpId(`GezinsBladen.hlp',`GesorteerdVrouw')\")\r\n";
    if (pictures)
        text += "CreateButton(\"knpAfbeelding\",\"&Afbeelding\","
                "\"JumpId(`GezinsBladen.hlp',`GesorteerdAfbeelding')\")\r\n";
    text += "\r\n";
    return text;
}

// Both files go through WriteNewFile, so an existing file at either name fails. The failure is
// thrown as HlpFailure and ends the whole output.
void WriteProjectFiles(const HlpRun& run) {
    const bool pictures = run.settings.AfbeeldingWeergeven;
    const std::string sep = NativeSeparator();
    for (const auto& [name, text] :
         {std::pair{"GezinsBladen.cnt", ContentsFileText(run.run.baseName, pictures)},
          std::pair{"GezinsBladen.hpj", ProjectFileText(run.run.baseName, run.documents, pictures)}}) {
        if (const Result written = WriteNewFile(run.folder / ToPath(name), text); !written)
            throw HlpFailure(written.message);
    }
}

}  // namespace brantovel
