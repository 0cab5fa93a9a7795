// The six search reports: one table of report kinds, walked by one frame
// that makes the folder and the file and counts the entries. The births,
// marriages and deaths differ only in their event and its words; the two
// age checks only in the dates an age runs to and their word.
#include "reports/search_reports.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "text/files.h"
#include "text/names.h"
#include "text/numbers.h"
#include "text/text_file.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

using P = recPersoon;

// ---- Person lines

// G P S: the trimmed given names, prefix and surname; `noSurname` stands for
// an empty surname.
void AppendName(std::string& line, const recPersoon& p, std::string_view noSurname) {
    const std::string_view surname = TrimView(p.Achternaam), prefix = TrimView(p.Voorvoegsel);
    line.append(TrimView(p.Voornamen));
    if (!prefix.empty()) line.append(" ").append(prefix);
    line.append(" ").append(surname.empty() ? noSurname : surname);
}

void NameLine(TextFile& out, std::string& line, const recPersoon& p) {
    line.clear();
    AppendName(line, p, "onbekend");
    out.Line(line);
}

// "0 @I00012@", "0 @F00003@"
void Reference(std::string& line, std::string_view start, int number) {
    line.assign(start).append(PadNumber(number, 5)).append("@");
}

// FullDate, and whether the date named a whole day.
std::optional<CalendarDate> ReadFullDate(std::string_view date, bool& whole) {
    date = TrimView(date);
    CalendarDate day;
    whole = !date.empty() && ReadWholeDate(date, day);
    if (whole) return day;
    if (const std::optional<int> year = YearAtEnd(date)) return CalendarDate{1, 1, *year};
    return std::nullopt;
}

// ---- The report kinds

struct ReportKind;
using EntryWriter = int (*)(const ReportKind& kind, const Store& store, const SearchParameters& parameters,
                            TextFile& out);

// The dates an age runs to, later ones winning over earlier ones: one set
// for a person's death, one for each family they married in.
using EndDates = std::array<std::string_view, 3>;
using EndSets = std::array<EndDates, MaxPartnerGezinnen>;
using EndDatesOf = int (*)(const Store& store, const recPersoon& p, EndSets& sets);

struct ReportKind {
    SearchOutput report;
    std::string_view file;
    EntryWriter write;
    // The event reports: "geboorte" gives "   geboortedatum: " and
    // "   geboorteplaats: "; the persons' event, none for the marriages.
    std::string_view eventWord = {};
    recGebeurtenis recPersoon::*event = nullptr;
    // The age checks: " bij overlijden" and the dates the age runs to.
    std::string_view ageWord = {};
    EndDatesOf ends = nullptr;
};

bool Selected(std::string_view date, std::string_view place, const SearchParameters& parameters) {
    switch (parameters.WelkeUitvoer) {
        case 0: return YearInRange(date, parameters);
        case 1: return date.empty() && !place.empty();
        case 2: return !date.empty() && place.empty() && YearInRange(date, parameters);
        case 3: return date.empty() && place.empty();
        default: return false;
    }
}

void EventLines(TextFile& out, std::string& line, std::string_view word, std::string_view date,
                std::string_view place) {
    line.assign("   ").append(word).append("datum: ").append(date.empty() ? "-" : date);
    out.Line(line);
    line.assign("   ").append(word).append("plaats: ").append(place.empty() ? "-" : place);
    out.Line(line);
}

// Births and deaths list persons, marriages the marriage slots of families
// whose husband has a partner family in that slot.
int WriteEventEntries(const ReportKind& kind, const Store& store, const SearchParameters& parameters,
                      TextFile& out) {
    int found = 0;
    std::string line;
    if (kind.event) {
        for (int n = 1; n <= store.HoogstePersoonNr && !out.Failed(); ++n) {
            const recPersoon& p = store.PersoonTabel[n];
            if (!IsInUse(p)) continue;
            const recGebeurtenis& event = p.*kind.event;
            const std::string_view date = TrimView(event.Datum), place = TrimView(event.Plaats);
            if (!Selected(date, place, parameters)) continue;
            Reference(line, "0 @I", p.PersoonNr);
            out.Line(line);
            NameLine(out, line, p);
            EventLines(out, line, kind.eventWord, date, place);
            out.Line();
            ++found;
        }
        return found;
    }
    for (int n = 1; n <= store.HoogsteGezinNr && !out.Failed(); ++n) {
        const recFamilie& f = store.GezinTabel[n];
        if (!IsInUse(f)) continue;
        const recPersoon& husband = store.PersoonTabel[f.ManNr];
        for (int slot = 1; slot <= MaxHuwelijken; ++slot) {
            if (husband.PartnerGezinNr[slot] <= 0) continue;
            const std::string_view date = TrimView(f.Huwelijken[slot].Datum), place = TrimView(f.Huwelijken[slot].Plaats);
            if (!Selected(date, place, parameters)) continue;
            Reference(line, "0 @F", f.GezinNr);
            out.Line(line);
            NameLine(out, line, husband);
            EventLines(out, line, kind.eventWord, date, place);
            NameLine(out, line, store.PersoonTabel[f.VrouwNr]);
            out.Line();
            ++found;
        }
    }
    return found;
}

// The picture files, looked up by folder and name: each folder of the
// picture folder is read once, as a tree at full capacity asks for a hundred
// thousand names and a network folder answers each on its own slowly. A
// file counts when it is a regular file, through a link too.
class PictureFiles {
public:
    explicit PictureFiles(std::string_view folder) : folder_(folder) {
        while (folder_.size() > 1 && (folder_.back() == '/' || folder_.back() == '\\')) folder_.pop_back();
    }

    // folder/first/name, native separators.
    std::string Path(std::string_view first, std::string_view name) const {
        const std::string separator = NativeSeparator();
        return std::string(folder_).append(separator).append(first).append(separator).append(name);
    }

    bool Has(std::string_view first, const std::string& name) {
        const auto [files, added] = folders_.try_emplace(std::string(first));
        if (added) Read(Path(first, ""), files->second);
        return files->second.contains(name);
    }

private:
    static void Read(const std::string& folder, std::unordered_set<std::string>& names) {
        std::error_code ec;
        for (fs::directory_iterator entry(ToPath(folder), ec), end; !ec && entry != end; entry.increment(ec))
            if (entry->is_regular_file(ec)) names.insert(FromPath(entry->path().filename()));
    }

    std::string folder_;
    std::unordered_map<std::string, std::unordered_set<std::string>> folders_;
};

// The checks of each person's picture, each a line of its own.
int WritePictureEntries(const ReportKind&, const Store& store, const SearchParameters& parameters, TextFile& out) {
    int found = 0;
    std::string line, code;
    PictureFiles pictures(parameters.AfbeeldingPad);
    for (int n = 1; n <= store.HoogstePersoonNr && !out.Failed(); ++n) {
        const recPersoon& p = store.PersoonTabel[n];
        if (!IsInUse(p)) continue;
        const std::string start = "0 @I" + PadNumber(p.PersoonNr, 5) + "@ ";
        const auto entry = [&](std::string_view what, std::string_view rest) {
            line.assign(start).append(what).append(rest);
            out.Line(line);
            ++found;
        };
        code.clear();
        if (parameters.ControleCode) {
            code = PictureCode(p);
            const std::string first = code.substr(0, 1), name = code + parameters.CodeToevoeging + ".jpg";
            if (pictures.Has(first, name)) entry("aanwezig: ", pictures.Path(first, name));
        }
        const std::string_view file = TrimView(p.AfbeeldingBestand);
        if (file.empty()) continue;
        const std::string name = FileNamePart(file);
        const std::string stem = name.substr(0, name.size() - ExtensionPart(name).size());
        if (parameters.ControleSamenstelling) {
            if (code.empty()) code = PictureCode(p);
            if (std::string_view(name).substr(0, code.size()) != code)
                entry("voorgesteld ", code + " - aanwezig: " + p.AfbeeldingBestand.str());
        }
        // A reference that names only a folder ("Photos\") has no file to
        // look for: it is missing once, by the reference itself.
        if (name.empty()) {
            if (parameters.ControleJpg || parameters.ControleBmp) entry("niet aanwezig: ", p.AfbeeldingBestand);
            continue;
        }
        const std::pair<bool, std::string_view> presence[] = {{parameters.ControleJpg, ".jpg"},
                                                              {parameters.ControleBmp, ".bmp"}};
        for (const auto& [check, extension] : presence) {
            if (!check) continue;
            const std::string first = name.substr(0, 1), picture = stem + std::string(extension);
            if (!pictures.Has(first, picture)) entry("niet aanwezig: ", pictures.Path(first, picture));
        }
    }
    return found;
}

// Days since a fixed day, proleptic Gregorian: the difference of two is the
// days between them.
long DayNumber(const CalendarDate& date) {
    const int year = date.year - (date.month <= 2 ? 1 : 0);
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * ((date.month + 9) % 12) + 2) / 5 + date.day - 1;
    return era * 146097L + yearOfEra * 365L + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
}

int DeathDates(const Store&, const recPersoon& p, EndSets& sets) {
    sets[0] = {p.Crematie.Datum, p.Begrafenis.Datum, p.Overlijden.Datum};
    return 1;
}

// Only the first marriage slot of each family counts.
int MarriageDates(const Store& store, const recPersoon& p, EndSets& sets) {
    int count = 0;
    for (int slot = 1; slot <= MaxPartnerGezinnen; ++slot) {
        if (p.PartnerGezinNr[slot] <= 0) continue;
        const recFamilie& f = store.GezinTabel[p.PartnerGezinNr[slot]];
        sets[std::size_t(count++)] = {f.Ondertrouw.Datum, f.KerkHuwelijk.Datum, f.Huwelijken[1].Datum};
    }
    return count;
}

// A date of the age checks as day numbers: its FullDate, and the last day
// it may stand for (the same day when the date names a whole day, else the
// end of its year).
struct AgeDay {
    long first = 0, last = 0;
};

std::optional<AgeDay> AgeDayOf(std::string_view date) {
    bool whole = false;
    const std::optional<CalendarDate> full = ReadFullDate(date, whole);
    if (!full) return std::nullopt;
    const long first = DayNumber(*full);
    return AgeDay{first, whole ? first : DayNumber({31, 12, full->year})};
}

// The whole years between birth and each end, with a minus when the end
// lies before the birth; only those and ages over 100 with AlleenAfwijkingen.
// An end lies before the birth only when it does for every day the two dates
// may stand for: died "1503" after being born 2 FEB 1503 is no deviation.
int WriteAgeEntries(const ReportKind& kind, const Store& store, const SearchParameters& parameters, TextFile& out) {
    int found = 0;
    std::string line;
    EndSets sets;
    for (int n = 1; n <= store.HoogstePersoonNr && !out.Failed(); ++n) {
        const recPersoon& p = store.PersoonTabel[n];
        if (!IsInUse(p)) continue;
        const std::optional<AgeDay> born = AgeDayOf(p.Geboorte.Datum);
        if (!born) continue;
        const int count = kind.ends(store, p, sets);
        for (int s = 0; s < count; ++s) {
            std::string_view last;
            for (const std::string_view date : sets[std::size_t(s)])
                if (!TrimView(date).empty()) last = date;
            const std::optional<AgeDay> end = AgeDayOf(last);
            if (!end) continue;
            const bool before = end->last < born->first;
            const long years = std::labs(end->first - born->first) * 4 / 1461;  // whole periods of 365.25 days
            if (parameters.AlleenAfwijkingen && !before && years <= 100) continue;
            line.assign("@I").append(PadNumber(p.PersoonNr, 5)).append("@ ");
            AppendName(line, p, "");
            line.append(" bij ").append(kind.ageWord).append(before ? " -" : " ");
            line.append(std::to_string(years)).append(" jaar");
            out.Line(line);
            ++found;
        }
    }
    return found;
}

constexpr ReportKind kReportKinds[] = {
    {SearchOutput::Geboren, "UitvoerGeboren.txt", WriteEventEntries, "geboorte", &P::Geboorte},
    {SearchOutput::Huwelijken, "UitvoerHuwelijken.txt", WriteEventEntries, "huwelijks"},
    {SearchOutput::Overleden, "UitvoerOverlijden.txt", WriteEventEntries, "overlijdens", &P::Overlijden},
    {SearchOutput::Afbeeldingen, "UitvoerAfbeeldingen.txt", WritePictureEntries},
    {SearchOutput::ControleOverlijden, "UitvoerBirtDeat.txt", WriteAgeEntries, {}, nullptr, "overlijden", DeathDates},
    {SearchOutput::ControleHuwelijk, "UitvoerBirtMarr.txt", WriteAgeEntries, {}, nullptr, "huwelijk", MarriageDates},
};

const ReportKind* KindOf(SearchOutput report) {
    for (const ReportKind& kind : kReportKinds)
        if (kind.report == report) return &kind;
    return nullptr;
}

}  // namespace

bool CreateReplacing(const std::string& file, TextFile& out) {
    std::error_code ec;
    const fs::path path = ToPath(file);
    const fs::file_status status = fs::symlink_status(path, ec);
    if (fs::is_directory(status)) return false;
    if (fs::exists(status) && !fs::remove(path, ec)) return false;
    return out.Create(path);
}

std::string_view ReportFileName(SearchOutput report) {
    const ReportKind* kind = KindOf(report);
    return kind ? kind->file : std::string_view();
}

Result MakeSearchFolder(const OutputRun& run, std::string_view below, std::string& folder) {
    folder = FromPath(run.outputFolder);
    const auto failed = [&] { return Result::Failed("De directorie " + folder + " kon niet aangemaakt worden."); };
    std::error_code ec;
    if (TrimView(folder).empty()) return failed();
    fs::create_directories(ToPath(folder), ec);
    if (!fs::is_directory(ToPath(folder), ec)) return failed();
    const std::string baseName = FromPath(run.baseName);
    const std::string_view parts[] = {baseName, "Zoeken", below};
    for (const std::string_view part : std::span(parts, below.empty() ? 2 : 3)) {
        folder.append(NativeSeparator()).append(part);
        if (part.empty() || part == "." || part == ".." || part.find_first_of("/") != std::string_view::npos)
            return failed();
        const fs::path path = ToPath(folder);
        if (!fs::create_directory(path, ec) && !fs::is_directory(fs::symlink_status(path, ec))) return failed();
    }
    return Result::Done();
}

Result WriteSearchReport(SearchOutput report, const OutputRun& run, const SearchParameters& parameters) {
    const ReportKind* kind = KindOf(report);
    if (!kind) return Result::Failed("Geen zoekrapport.");
    std::string folder;
    if (Result made = MakeSearchFolder(run, {}, folder); !made) return made;
    const std::string file = folder + NativeSeparator() + std::string(kind->file);
    TextFile out;
    if (!CreateReplacing(file, out)) return Result::Failed("Het bestand " + file + " kon niet aangemaakt worden.");
    const int found = kind->write(*kind, run.store, parameters, out);
    if (!out.Close()) return Result::Failed("Het bestand\n" + file + "\nkon niet volledig geschreven worden.");
    run.progress("Gevonden items: " + std::to_string(found));
    return Result::Done();
}

std::optional<int> YearAtEnd(std::string_view date) {
    date = TrimView(date);
    std::string_view end = date.substr(date.size() - std::min<std::size_t>(date.size(), 4));
    while (!end.empty() && end.front() == ' ') end.remove_prefix(1);
    if (end.empty()) return std::nullopt;
    int year = 0;
    for (const char c : end) {
        if (c < '0' || c > '9') return std::nullopt;
        year = year * 10 + (c - '0');
    }
    return year > 0 ? std::optional<int>(year) : std::nullopt;
}

bool YearInRange(std::string_view date, const SearchParameters& parameters) {
    const std::optional<int> year = YearAtEnd(date);
    return year && parameters.BeginJaar <= *year && *year <= parameters.EindJaar;
}

std::optional<CalendarDate> FullDate(std::string_view date) {
    bool whole = false;
    return ReadFullDate(date, whole);
}

std::string PictureCode(const recPersoon& person) {
    std::string code = FileKey(person.Achternaam);
    code += FileKey(Initials(person.Voornamen));
    code += FileKey(Capitalise(person.Voorvoegsel, false));
    const std::string_view born = TrimView(person.Geboorte.Datum);
    CalendarDate date;
    if (ReadWholeDate(born, date))
        code += PadNumber(date.year, 4) + PadNumber(date.month, 2) + PadNumber(date.day, 2);
    else if (const std::optional<int> year = YearAtEnd(born))
        code += PadNumber(*year, 4) + "0000";
    else
        code += "00000000";
    return code;
}

}  // namespace brantovel
