// Import, export, import the export again: the store must come back, but
// for the fields the export recomputes or leaves out and the few values the
// program's own rules cannot give back, each named below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/settings.h"
#include "gedcom/export.h"
#include "gedcom/import.h"
#include "store/event_kinds.h"
#include "store/store.h"
#include "tests/support/test_support.h"
#include "text/names.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Pairs a member's name, as text, with a pointer to that member, so snapshot keys carry the
// field's own name: FIELD(recPersoon, Roepnaam) gives {"Roepnaam", &recPersoon::Roepnaam}.
#define FIELD(RECORD, NAME) {#NAME, &RECORD::NAME}

// The fields a record holds itself; its events follow from the event kinds.
const std::pair<const char*, Text recPersoon::*> kPersonFields[] = {
    FIELD(recPersoon, Voornamen), FIELD(recPersoon, Voorvoegsel), FIELD(recPersoon, Achternaam),
    FIELD(recPersoon, Roepnaam), FIELD(recPersoon, Alias), FIELD(recPersoon, Geslacht), FIELD(recPersoon, Titel),
    FIELD(recPersoon, NoIndi), FIELD(recPersoon, Levend), FIELD(recPersoon, IdIndi), FIELD(recPersoon, Religie),
    FIELD(recPersoon, Aantekening), FIELD(recPersoon, AantekeningNoPubl), FIELD(recPersoon, AdresNoPubl),
    FIELD(recPersoon, Adres), FIELD(recPersoon, Postcode), FIELD(recPersoon, Woonplaats), FIELD(recPersoon, Land),
    FIELD(recPersoon, Telefoon), FIELD(recPersoon, AdresBron), FIELD(recPersoon, AfbeeldingNoPubl),
    FIELD(recPersoon, AfbeeldingFormaat), FIELD(recPersoon, AfbeeldingBestand),
};

// Only Text fields appear here; the partner numbers and child links are numbers or slot lists, so
// Take puts them separately.
const std::pair<const char*, Text recFamilie::*> kFamilyFields[] = {
    FIELD(recFamilie, NoFam), FIELD(recFamilie, IdFam), FIELD(recFamilie, Aantekening),
    FIELD(recFamilie, AantekeningNoPubl), FIELD(recFamilie, Referentie), FIELD(recFamilie, ReferentieNoPubl),
    FIELD(recFamilie, WijzigingNoPubl), FIELD(recFamilie, WijzigingDatum), FIELD(recFamilie, WijzigingAantekening),
};

// Named as the record's own fields were: the event's name, then the field
// ("BeroepDatum"); the value on the event's line by the event's name alone.
const std::pair<const char*, Text recGebeurtenis::*> kEventFields[] = {
    {"", &recGebeurtenis::Waarde}, FIELD(recGebeurtenis, NoPubl), FIELD(recGebeurtenis, Type),
    FIELD(recGebeurtenis, Datum), FIELD(recGebeurtenis, Plaats), FIELD(recGebeurtenis, Leeftijd),
    FIELD(recGebeurtenis, Aantekening), FIELD(recGebeurtenis, Bron),
};

// Whether the import fills this field for events of this kind.
template <typename Kind>
bool Holds(const Kind& kind, Text recGebeurtenis::*field) {
    // Only these three fields depend on the kind; every other event field counts as held by every
    // kind. Only EveryFieldComesBack asks this, to decide which keys its fixture must fill.
    if (field == &recGebeurtenis::Waarde) return kind.value != EventValue::None;
    if (field == &recGebeurtenis::Type) return kind.hasType;
    if (field == &recGebeurtenis::Leeftijd) return kind.hasAge;
    return true;
}

// For each kind whose event flag is set, puts every event field under the kind's name followed by
// the field name; the Waarde entry has an empty name, so its key is the kind's name alone. Kinds
// without the flag are skipped here; EveryFieldComesBack expects their fields among the marriage
// entries.
template <typename Kinds, typename Record>
void PutEvents(auto& put, const Kinds& kinds, const Record& r) {
    for (const auto& kind : kinds)
        if (kind.event)
            for (const auto& [name, field] : kEventFields) put(std::string(kind.name) + name, kind.Of(r).*field);
}

// Country and telephone are listed so that their loss on export shows up as a difference, which
// the submitter rule then accepts.
const std::pair<const char*, Text recSubmitter::*> kSubmitterFields[] = {
    FIELD(recSubmitter, Naam),  FIELD(recSubmitter, Adres),    FIELD(recSubmitter, Postcode),
    FIELD(recSubmitter, Plaats), FIELD(recSubmitter, Land),    FIELD(recSubmitter, Telefoon),
};

#undef FIELD

// Every non-empty value of the store, keyed by record ("I12", "F3", "S1",
// "store") and field name.
using Key = std::pair<std::string, std::string>;
using Snapshot = std::map<Key, std::string>;

// Empty values are left out, so a field that is empty and one that is absent compare equal in the
// snapshots.
void Put(Snapshot& s, const std::string& record, const std::string& field, std::string_view value) {
    if (!value.empty()) s[{record, field}] = std::string(value);
}

// Zero is left out for the same reason as an empty text; Get then returns an empty string for it.
void Put(Snapshot& s, const std::string& record, const std::string& field, long long value) {
    if (value != 0) s[{record, field}] = std::to_string(value);
}

// The filled slots of a link list, in slot order.
template <std::size_t N>
std::string Filled(const std::array<std::int32_t, N>& slots) {
    // Slot 0 is never read and slots holding zero or less are skipped, so {_, 4, 0, 7} gives "4 7
    // ". Each number is followed by a blank, which lets Count take the number of entries from the
    // blanks.
    std::string list;
    for (std::size_t i = 1; i < N; ++i)
        if (slots[i] > 0) list += std::to_string(slots[i]) + " ";
    return list;
}

// Reads the global store, so it gives the state of whichever import ran last; RoundTripOf calls it
// once after each import.
Snapshot Take() {
    Snapshot s;
    const Store& store = TheStore();
    // The four counters go under the pseudo-record "store", apart from any person or family key.
    Put(s, "store", "HoogstePersoonNr", store.HoogstePersoonNr);
    Put(s, "store", "LaagstePersoonNr", store.LaagstePersoonNr);
    Put(s, "store", "HoogsteGezinNr", store.HoogsteGezinNr);
    Put(s, "store", "LaagsteGezinNr", store.LaagsteGezinNr);
    // Numbers run from 1 up to and including the highest person number; records not in use add
    // nothing.
    for (int n = 1; n <= store.HoogstePersoonNr; ++n) {
        const recPersoon& p = TheStore().Person(n);
        if (!IsInUse(p)) continue;
        const std::string id = "I" + std::to_string(n);
        for (const auto& [name, field] : kPersonFields) Put(s, id, name, p.*field);
        // Binds the record key so PutEvents can put values without knowing the snapshot.
        const auto put = [&](const std::string& name, const Text& value) { Put(s, id, name, value); };
        PutEvents(put, PersonEventKinds, p);
        Put(s, id, "OudersGezinNr", p.OudersGezinNr);
        // Empty slots are not written, so the later ones move up.
        Put(s, id, "PartnerGezinNr", Filled(p.PartnerGezinNr));
        Put(s, id, "AantalHuwelijken", p.AantalHuwelijken);
        Put(s, id, "AantalPartnerGezinnen", p.AantalPartnerGezinnen);
    }
    for (int n = 1; n <= store.HoogsteGezinNr; ++n) {
        const recFamilie& f = TheStore().Family(n);
        if (!IsInUse(f)) continue;
        const std::string id = "F" + std::to_string(n);
        Put(s, id, "ManNr", f.ManNr);
        Put(s, id, "VrouwNr", f.VrouwNr);
        for (const auto& [name, field] : kFamilyFields) Put(s, id, name, f.*field);
        const auto put = [&](const std::string& name, const Text& value) { Put(s, id, name, value); };
        PutEvents(put, FamilyEventKinds, f);
        // Marriages are numbered by how many filled ones came before, so filled slots 1 and 3 give
        // keys Huwelijken[1] and Huwelijken[2]. A marriage counts as filled when any event field
        // is non-blank after trimming.
        int written = 0;  // empty marriages are not written either
        for (int m = 1; m <= MaxHuwelijken; ++m) {
            const recHuwelijk& h = f.Huwelijken[m];
            const bool any = std::any_of(std::begin(kEventFields), std::end(kEventFields),
                                         [&](const auto& fld) { return !Trim(h.*fld.second).empty(); });
            if (!any) continue;
            ++written;
            for (const auto& [name, field] : kEventFields)
                Put(s, id, "Huwelijken[" + std::to_string(written) + "]." + name, h.*field);
        }
        Put(s, id, "HuwelijkTeller", f.HuwelijkTeller);
        // A pseudo-field that the recount rule compares with HuwelijkTeller after the round trip.
        Put(s, id, "(huwelijken met inhoud)", written);
        Put(s, id, "KindNr", Filled(f.KindNr));
        Put(s, id, "AantalKinderen", f.AantalKinderen);
    }
    // Only the first submitter is compared; any others are not in the snapshot.
    const recSubmitter& first = store.Kop.Inzenders[1];
    Put(s, "S1", "InzenderNr", first.InzenderNr);
    for (const auto& [name, field] : kSubmitterFields) Put(s, "S1", name, first.*field);
    return s;
}

// A missing key reads as an empty string, the same as a value that Put left out.
std::string Get(const Snapshot& s, const std::string& record, const std::string& field) {
    const auto it = s.find({record, field});
    return it == s.end() ? std::string() : it->second;
}

std::string JoinName(const std::string& prefix, const std::string& surname) {
    return prefix.empty() ? surname : prefix + " " + surname;
}

// Counts the blanks of a Filled list, one per entry: "4 7 " gives "2". No entries gives an empty
// string, not "0", matching how Put leaves out a zero count.
std::string Count(const std::string& list) {
    const auto n = std::count(list.begin(), list.end(), ' ');
    return n == 0 ? std::string() : std::to_string(n);
}

// Each blank that has another blank right after it takes that one's place: two blanks become one,
// three and four become two.
std::string HalveBlankRuns(const std::string& text) {
    std::string halved;
    for (std::size_t i = 0; i < text.size(); ++i) {
        halved += text[i];
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return halved;
}

// Every character code up to 32 counts, so tab, carriage return and line feed are blanks as well
// as the space.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string WithoutBlanks(std::string text) {
    std::erase_if(text, IsBlank);
    return text;
}

// Returns true when more than sixty characters go by without three non-blanks in a row; only such
// a run allows a cut with two non-blanks before it and one after. Sixty-one characters of single
// letters and blanks return true; any three letters together reset the count.
bool HasNoCleanCut(const std::string& text) {
    int run = 0, sinceThree = 0;  // non-blanks in a row; characters since the last three in a row
    for (const char c : text) {
        run = IsBlank(c) ? 0 : run + 1;
        sinceThree = run >= 3 ? 0 : sinceThree + 1;
        if (sinceThree > 60) return true;
    }
    return false;
}

// One import, export and re-import: the date setting used, the snapshots before and after, and the
// exported lines for FormProblems.
struct RoundTrip {
    int datumAanpassen = 0;
    Snapshot before, after;
    std::vector<std::string> exported;  // the lines of the export file
};

// Why a field may come back other than it was. Each rule returns true when
// the new value is exactly what that rule predicts.
struct Exception {
    const char* why;
    // Called only for a key whose value before and after differ; it returns true only when the
    // value after is exactly what the rule predicts.
    std::function<bool(const RoundTrip& trip, const Key& key)> explains;
};

// Built once; Unexplained tries every rule for each changed key, and one rule that matches is
// enough.
const std::vector<Exception>& Exceptions() {
    static const std::vector<Exception> rules = {
        {"the stored identifiers are never written; IDINDI and IDFAM are only computed on request",
         [](const RoundTrip& trip, const Key& k) {
             // Accepts only a value that disappeared; an identifier that changed to another value
             // is not explained.
             return (k.second == "IdIndi" || k.second == "IdFam") && !trip.after.contains(k);
         }},
        {"NMR and NCHI are recounted from the links; FAMS and MARR lines that held nothing are not written",
         [](const RoundTrip& trip, const Key& k) {
             // Both partner counts must equal the number of entries in the partner list before
             // export: "4 7 " requires "2". The marriage counter must equal the number of
             // marriages that had content.
             const std::string now = Get(trip.after, k.first, k.second);
             if (k.second == "AantalHuwelijken" || k.second == "AantalPartnerGezinnen")
                 return now == Count(Get(trip.before, k.first, "PartnerGezinNr"));
             if (k.second == "AantalKinderen") return now == Count(Get(trip.before, k.first, "KindNr"));
             if (k.second == "HuwelijkTeller") return now == Get(trip.before, k.first, "(huwelijken met inhoud)");
             return false;
         }},
        {"a missing surname is written as onbekend, and the NAME line is split again by the prefix list "
         "(a prefix outside that list comes back both as prefix and inside the surname)",
         [](const RoundTrip& trip, const Key& k) {
             // The missing surname is replaced by onbekend before comparing. Accepted: the same
             // joined name apart from case, or the prefix unchanged with the surname now holding
             // prefix, blank, old surname, as happens for a prefix the split does not know.
             if (k.second != "Voorvoegsel" && k.second != "Achternaam") return false;
             const std::string prefix = Trim(Get(trip.before, k.first, "Voorvoegsel"));
             std::string surname = Trim(Get(trip.before, k.first, "Achternaam"));
             if (surname.empty()) surname = "onbekend";
             const std::string newPrefix = Get(trip.after, k.first, "Voorvoegsel");
             const std::string newSurname = Get(trip.after, k.first, "Achternaam");
             // The split lower-cases the prefix it finds.
             return UpperAscii(JoinName(newPrefix, newSurname)) == UpperAscii(JoinName(prefix, surname)) ||
                    (newPrefix == prefix && newSurname == JoinName(prefix, surname));
         }},
        {"a text that begins or ends with a blank (a note whose first line was empty) is written trimmed",
         [](const RoundTrip& trip, const Key& k) {
             // Applies only when the old value had outer blanks; the new one must be the old one
             // trimmed.
             const std::string was = Get(trip.before, k.first, k.second);
             return was != Trim(was) && Get(trip.after, k.first, k.second) == Trim(was);
         }},
        {"a stretch of more than sixty characters without three non-blank ones in a row leaves no cut that "
         "keeps its blanks: the reader trims them off the CONC lines",
         [](const RoundTrip& trip, const Key& k) {
             // Both values lose every blank before comparing, so only blanks may have been lost,
             // and only in text HasNoCleanCut marks.
             const std::string was = Get(trip.before, k.first, k.second);
             return HasNoCleanCut(was) && WithoutBlanks(Get(trip.after, k.first, k.second)) == WithoutBlanks(was);
         }},
        {"the date words are translated at every import, and that halves each run of blanks once more",
         [](const RoundTrip& trip, const Key& k) {
             // Field names ending in Datum include event dates such as BeroepDatum, the marriage
             // dates and WijzigingDatum. With the setting at zero no date may change.
             return trip.datumAanpassen > 0 && k.second.ends_with("Datum") &&
                    Get(trip.after, k.first, k.second) == HalveBlankRuns(Get(trip.before, k.first, k.second));
         }},
        {"the submitter address gains the CONT line of postcode and place; country and telephone are not "
         "written; the written submitter is number 1",
         [](const RoundTrip& trip, const Key& k) {
             // Other submitter fields, such as the name, postcode and place, match no branch here
             // and must come back unchanged.
             if (k.first != "S1") return false;
             const std::string now = Get(trip.after, k.first, k.second);
             // The new address is the old one trimmed, a blank, then postcode and place joined and
             // trimmed: address "Straat 1", postcode "1234" and place "Dorp" give "Straat 1 1234
             // Dorp".
             if (k.second == "Adres")
                 return now == Trim(Get(trip.before, "S1", "Adres")) + " " +
                                   Trim(Get(trip.before, "S1", "Postcode") + " " + Get(trip.before, "S1", "Plaats"));
             if (k.second == "Land" || k.second == "Telefoon") return now.empty();
             return k.second == "InzenderNr" && now == "1";
         }},
    };
    return rules;
}

// Program state is reset before and after, so no store or option is carried into the next tree.
// The date option is set before the first import, since the date translation runs at import.
RoundTrip RoundTripOf(const fs::path& tree, int datumAanpassen) {
    testing_support::ResetProgramState();
    Opties().DatumAanpassen = datumAanpassen;
    TempDir dir;
    const std::string name = tree.stem().string();
    // The tree is copied into a scratch directory so the import and export write nothing beside
    // the shared file.
    fs::create_directories(dir / "in");
    fs::copy_file(tree, dir / "in" / tree.filename());
    RoundTrip result;
    result.datumAanpassen = datumAanpassen;
    // A failed import or export is recorded without stopping, and the comparison below still runs
    // on whatever was read.
    EXPECT_TRUE(testing_support::ImportTree(dir / "in" / tree.filename()));
    result.before = Take();
    const Result written = WriteGedComFile(testing_support::RunInto(dir / "uit", name));
    EXPECT_TRUE(written) << written.message;
    // The exported file is looked for under the run directory in GedCom, named after the tree's
    // stem.
    const fs::path exported = dir / "uit" / name / "GedCom" / (name + ".ged");
    result.exported = testing_support::ReadLines(exported);
    EXPECT_TRUE(testing_support::ImportTree(exported));
    result.after = Take();
    testing_support::ResetProgramState();
    return result;
}

// Both values from a little before their first difference on.
std::string Shown(const std::string& was, const std::string& now) {
    // Shows both values from twenty characters before the first difference, clamped at 0: a
    // difference at 45 shows up to sixty characters of each from 25. A value shorter than that
    // start shows as empty.
    const auto differ = std::mismatch(was.begin(), was.end(), now.begin(), now.end());
    const std::size_t from = std::size_t(std::max<long>(0, differ.first - was.begin() - 20));
    const auto part = [&](const std::string& text) { return from >= text.size() ? "" : text.substr(from, 60); };
    return "at " + std::to_string(from) + " [" + part(was) + "] became [" + part(now) + "]";
}

// The differences no named rule explains, at most a screenful.
std::vector<std::string> Unexplained(const RoundTrip& trip) {
    // Takes keys from both snapshots, so a value that only appears after the round trip is checked
    // too.
    std::vector<Key> keys;
    for (const auto& [key, value] : trip.before) keys.push_back(key);
    for (const auto& [key, value] : trip.after)
        if (!trip.before.contains(key)) keys.push_back(key);
    std::vector<std::string> unexplained;
    for (const Key& key : keys) {
        const std::string was = Get(trip.before, key.first, key.second);
        const std::string now = Get(trip.after, key.first, key.second);
        if (was == now) continue;
        const bool explained = std::any_of(Exceptions().begin(), Exceptions().end(), [&](const Exception& e) {
            return e.explains(trip, key);
        });
        // Only the first twenty unexplained keys are listed; later ones are not reported.
        if (!explained && unexplained.size() < 20)
            unexplained.push_back(key.first + " " + key.second + ": " + Shown(was, now));
    }
    return unexplained;
}

// What other programs need of the file: lines of at most 255 characters,
// one level deeper at most, the maker's address escaped, one trailer at the
// very end. A value that GEDCOM gives no continuation lines (a name, a
// place) is written whole, so a stored value longer than a line allows
// makes the only longer lines; the input held such a line too.
std::vector<std::string> FormProblems(const std::vector<std::string>& lines, const Snapshot& stored) {
    // Values over 200 characters are collected; a line over 255 is allowed when it contains one of
    // them, trimmed.
    std::vector<std::string> longValues;
    for (const auto& [key, value] : stored)
        if (value.size() > 200) longValues.push_back(value);
    std::vector<std::string> problems;
    int previous = 0;
    for (std::size_t i = 0; i < lines.size() && problems.size() < 20; ++i) {
        const std::string& line = lines[i];
        const std::string at = "line " + std::to_string(i + 1) + " ";
        // The level is one digit, indented three blanks per level, as in "   1 NOTE" and "      2
        // CONC", and followed by a blank and at least one more character. A line of only blanks
        // gets level -1 and counts as having no level.
        const std::size_t indent = line.find_first_not_of(' ');
        const int level = indent == std::string::npos ? -1 : line[indent] - '0';
        const bool formed = level >= 0 && level <= 9 && indent == std::size_t(3 * level) &&
                            line.size() > indent + 2 && line[indent + 1] == ' ';
        if (!formed) problems.push_back(at + "has no level: " + line);
        else if (level > previous + 1) problems.push_back(at + "jumps a level: " + line);
        // Each line's level becomes the reference for the next, so a jump is measured against the
        // line just before.
        previous = level;
        const auto holdsLongValue = [&] {
            return std::any_of(longValues.begin(), longValues.end(),
                               [&](const std::string& v) { return line.find(Trim(v)) != std::string::npos; });
        };
        if (line.size() > 255 && !holdsLongValue()) problems.push_back(at + "is too long: " + line.substr(0, 40));
    }
    // Exactly one trailer, and it must be the last line; an empty file also fails.
    if (std::count(lines.begin(), lines.end(), "0 TRLR") != 1 || lines.empty() || lines.back() != "0 TRLR")
        problems.push_back("not exactly one 0 TRLR at the end");
    // Expects the maker's address at level 3 with its at sign doubled, as DoubleAtSign writes it.
    if (std::find(lines.begin(), lines.end(), "         3 ADDR brantovel@@quenvar.example") == lines.end())
        problems.push_back("the maker's address is not escaped");
    return problems;
}

// Each tree makes two round trips, with date translation off and on; the trace names tree and
// setting in any failure.
void CheckTree(const fs::path& tree) {
    for (const int datumAanpassen : {0, 1}) {
        SCOPED_TRACE(tree.filename().string() + " with DatumAanpassen " + std::to_string(datumAanpassen));
        const RoundTrip trip = RoundTripOf(tree, datumAanpassen);
        // More entries than the four store counters shows that the import filled at least one
        // other value.
        EXPECT_GT(trip.before.size(), 4u);  // the tree was read at all
        EXPECT_EQ(Unexplained(trip), std::vector<std::string>{});
        EXPECT_EQ(FormProblems(trip.exported, trip.before), std::vector<std::string>{});
    }
}

}  // namespace

// The example tree checks the round trip under the same rules as the shared trees.
TEST(GedcomRoundTrip, ExampleTreeComesBack) { CheckTree(testing_support::ExampleTree()); }

// A small tree with a value in every field the import fills.
TEST(GedcomRoundTrip, EveryFieldComesBack) {
    const fs::path tree = testing_support::FixtureDir() / "export" / "elk_veld.ged";
    CheckTree(tree);

    // A second round trip, used only for its first snapshot, to see which fields the fixture
    // fills.
    const Snapshot filled = RoundTripOf(tree, 0).before;
    const auto anyRecordHas = [&](const std::string& field) {
        return std::any_of(filled.begin(), filled.end(), [&](const auto& entry) { return entry.first.second == field; });
    };
    std::vector<std::string> missing;
    for (const auto& [name, field] : kPersonFields)
        if (!anyRecordHas(name)) missing.push_back(name);
    for (const auto& [name, field] : kFamilyFields)
        if (!anyRecordHas(name)) missing.push_back(name);
    const auto checkEvents = [&](const auto& kinds) {
        for (const auto& kind : kinds)
            for (const auto& [name, field] : kEventFields) {
                if (!Holds(kind, field)) continue;
                // Kinds without the event flag are expected as fields of the first marriage.
                const std::string key = kind.event ? std::string(kind.name) + name : "Huwelijken[1]." + std::string(name);
                if (!anyRecordHas(key)) missing.push_back(key);
            }
    };
    checkEvents(PersonEventKinds);
    checkEvents(FamilyEventKinds);
    // A second marriage date shows that the fixture holds more than one marriage, so their compact
    // numbering is exercised.
    if (!anyRecordHas("Huwelijken[2].Datum")) missing.push_back("Huwelijken[2].Datum");
    // Links and submitter fields are not in the tables above, so their names are checked here one
    // by one.
    for (const char* field : {"OudersGezinNr", "PartnerGezinNr", "AantalHuwelijken", "ManNr", "VrouwNr", "KindNr",
                              "AantalKinderen", "Naam", "Adres", "Postcode", "Plaats", "Land", "Telefoon"})
        if (!anyRecordHas(field)) missing.push_back(field);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// The parameter is the path of one shared tree file.
class SharedTreeRoundTrip : public ::testing::TestWithParam<fs::path> {};

TEST_P(SharedTreeRoundTrip, ComesBack) { CheckTree(GetParam()); }

INSTANTIATE_TEST_SUITE_P(GedcomRoundTrip, SharedTreeRoundTrip, ::testing::ValuesIn(testing_support::SharedTrees()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             // Keeps only the letters and digits of the file's stem, so the test
                             // name holds no other characters.
                             std::string name = info.param.stem().string();
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });
// Lets the suite have no instances when no shared trees are found.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SharedTreeRoundTrip);

TEST(GedcomRoundTrip, SharedTreesArePresent) {
    // Makes the absence of the shared trees show as a skip rather than passing unnoticed.
    if (testing_support::SharedTrees().empty()) GTEST_SKIP() << "the shared GEDCOM trees (../shared/gedcom) are not present";
    SUCCEED();
}
