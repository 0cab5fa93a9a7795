#include "gedcom/import.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "gedcom/import_differences.h"
#include "gedcom/import_reader.h"
#include "gedcom/import_texts.h"
#include "gedcom/import_table.h"
#include "gedcom/record_numbers.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/files.h"
#include "text/names.h"
#include "text/numbers.h"
#include "text/pictures.h"

namespace brantovel {

namespace {

constexpr long long kDeepestLevel = 280;

// What the differences file says after a line that found no place in the store.
constexpr std::string_view kOutOfRange = " (nummer buiten bereik, niet ingelezen)";
constexpr std::string_view kTooDeep = " (niveau dieper dan 280, niet ingelezen)";
constexpr std::string_view kTooManySpouseFamilies = " (meer dan 6 gezinnen als partner, niet ingelezen)";
constexpr std::string_view kTooManyMarriages = " (meer dan 6 huwelijken, niet ingelezen)";
constexpr std::string_view kTooManyChildren = " (meer dan 25 kinderen, niet ingelezen)";
constexpr std::string_view kLostCharacter = " (teken niet weer te geven, vervangen door ?)";

bool IsBlank(std::string_view text) { return TrimView(text).empty(); }

// Rows that open or count something: a deeper line must not run them again.
bool CountsOrOpens(Rule rule) {
    switch (rule) {
        case Rule::PersonRecord: case Rule::FamilyRecord: case Rule::SubmitterRecord:
        case Rule::SpouseFamily: case Rule::Child: case Rule::Marriage:
            return true;
        default:
            return false;
    }
}

// The file name of a picture reference: after the last "\", "/" or ":".
std::string BareFileName(std::string_view reference) {
    std::string name = FileNamePart(reference);
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A first reading met a record that cannot keep the number of its
// cross-reference: the file is read again once every record's number is known.
struct RenumberingNeeded {};

// One run of the import: the current records, the tag stack and the differences file.
class Import {
public:
    // numbers: the decided numbers of a second reading; without them every
    // record must keep the number of its cross-reference.
    Import(const ImportFiles& files, const Settings& settings, Store& store, RecordNumbers* numbers = nullptr)
        : store_(store), options_(settings), differences_(files.differences, files.differencesElsewhere),
          numbers_(numbers) {}

    void Line(std::string_view raw, bool lost) {
        const std::string_view line = TrimView(raw);
        Process(line, SplitGedComLine(line));
        if (lost) Entry(line, kLostCharacter);
    }

    void Finish() {
        texts_.StoreAll();
        differences_.Close();
    }

    // After an error: the store keeps what was read, texts still gathered included.
    void KeepWhatWasRead() noexcept {
        try {
            texts_.StoreAll();
        } catch (const std::exception&) {  // no room left: the import has failed already
        }
    }

    // Whether the file held any INDI or FAM record, placed or not.
    bool HeldATree() const { return treeRecords_ > 0; }

    void Report(ImportReport& report) const {
        report.personsNotRead = personsNotRead_;
        report.familiesNotRead = familiesNotRead_;
        report.differences = differences_.Path();
        report.whyElsewhere = differences_.WhyElsewhere();
    }

    // A reading that is started over leaves no differences file of its own behind.
    void Discard() {
        const std::filesystem::path made = differences_.Path();
        if (made.empty()) return;
        differences_.Close();
        std::error_code ec;
        std::filesystem::remove(made, ec);
    }

private:
    Store& store_;
    const Settings& options_;
    TagPathMatcher matcher_;
    std::string level0Tag_, level0Value_;
    int personNr_ = 0, familyNr_ = 0, submitterNr_ = 0, child_ = 0;
    recPersoon* person_ = nullptr;
    recFamilie* family_ = nullptr;
    bool skipping_ = false;  // inside a record that has no place in the store
    DifferencesFile differences_;
    std::string entry_;
    RecordNumbers* numbers_;  // null on a first reading
    RecordNumbers kept_;      // a first reading: the cross-references of the numbers kept so far
    GrowingTexts texts_;
    long long treeRecords_ = 0;  // INDI and FAM record lines
    int personsNotRead_ = 0, familiesNotRead_ = 0;

    void Process(std::string_view line, const GedComLine& split) {
        const long long level = split.level;
        if (level > kDeepestLevel) return Entry(line, kTooDeep);
        const std::string_view tag = TrimView(split.tag), value = TrimView(split.value);
        if (level <= 0) skipping_ = false;
        if (level < 0) {
            matcher_.Clear();
            level0Tag_.clear();
            level0Value_.clear();
            return Entry(line);
        }
        if (level <= 4) matcher_.Push(int(level), tag);
        if (level == 0) {
            level0Tag_.assign(tag);
            level0Value_.assign(value);
        }
        if (skipping_) return Entry(line, kOutOfRange);
        // A line without a tag matches nothing; a deeper line takes its
        // ancestors' row but never opens or counts a second time.
        int row = tag.empty() ? 0 : matcher_.Row();
        if (level > 4 && CountsOrOpens(TagPathTable()[std::size_t(row)].rule)) row = 0;
        if (row == 0) return Entry(line);
        Apply(TagPathTable()[std::size_t(row)], value, line);
    }

    void Apply(const TagPathRow& row, std::string_view value, std::string_view line) {
        switch (row.rule) {
            case Rule::None:
                return;
            case Rule::PersonRecord:
                ++treeRecords_;
                return OpenPerson(value, line);
            case Rule::FamilyRecord:
                ++treeRecords_;
                return OpenFamily(value, line);
            case Rule::SubmitterRecord:
                return OpenSubmitter(value, line);
            case Rule::Name:
                return StoreName(value);
            case Rule::Picture:
                return StorePicture(value);
            case Rule::Marriage:
                if (++Family().HuwelijkTeller > MaxHuwelijken) Entry(line, kTooManyMarriages);
                return;
            case Rule::SpouseFamily: {
                recPersoon& p = Person();
                const int k = ++p.AantalPartnerGezinnen;
                if (k > MaxPartnerGezinnen) return Entry(line, kTooManySpouseFamilies);
                return StoreNumber(p.PartnerGezinNr[std::size_t(k)], LinkedFamily(value), MaxGezinnen, line);
            }
            case Rule::Child: {
                const int k = ++child_;
                if (k > MaxKinderen) return Entry(line, kTooManyChildren);
                return StoreNumber(Family().KindNr[std::size_t(k)], LinkedPerson(value), MaxPersonen, line);
            }
            case Rule::PersonLink:
                return StoreNumber(NumberField(row.field), LinkedPerson(value), MaxPersonen, line);
            case Rule::FamilyLink:
                return StoreNumber(NumberField(row.field), LinkedFamily(value), MaxGezinnen, line);
            case Rule::Number:
                return StoreNumber(NumberField(row.field), XrefNumber(value), INT_MAX, line);
            default:
                if (Text* target = TextField(row.field, line)) StoreText(row.rule, *target, value, options_.DatumAanpassen);
        }
    }

    recPersoon& Person() {
        if (!person_) person_ = &store_.PersoonTabel.Open(personNr_);
        return *person_;
    }
    recFamilie& Family() {
        if (!family_) family_ = &store_.GezinTabel.Open(familyNr_);
        return *family_;
    }

    std::int32_t& NumberField(const Field& field) {
        return std::visit(Overloaded{
                              [&](std::int32_t recPersoon::*m) -> std::int32_t& { return Person().*m; },
                              [&](std::int32_t recFamilie::*m) -> std::int32_t& { return Family().*m; },
                              [&](auto) -> std::int32_t& { throw std::logic_error("regel zonder getalveld"); },
                          },
                          field);
    }

    // The text field of a row in the current record; nullptr (and an entry)
    // for a marriage beyond the sixth.
    Text* TextField(const Field& field, std::string_view line) {
        return std::visit(Overloaded{
                              [&](Text recPersoon::*m) -> Text* { return &(Person().*m); },
                              [&](Text recFamilie::*m) -> Text* { return &(Family().*m); },
                              [&](Text recHuwelijk::*m) -> Text* {
                                  const int n = Family().HuwelijkTeller;
                                  if (n >= 1 && n <= MaxHuwelijken) return &(Family().Huwelijken[std::size_t(n)].*m);
                                  Entry(line, kTooManyMarriages);
                                  return nullptr;
                              },
                              [&](EventField<recPersoon> m) -> Text* { return &(Person().*m.event.*m.field); },
                              [&](EventField<recFamilie> m) -> Text* { return &(Family().*m.event.*m.field); },
                              [&](Text recHeader::*m) -> Text* { return &(store_.Kop.*m); },
                              [&](Text recSubmitter::*m) -> Text* {
                                  return &(store_.Kop.Inzenders[std::size_t(submitterNr_)].*m);
                              },
                              [&](auto) -> Text* { return nullptr; },
                          },
                          field);
    }

    void StoreText(Rule rule, Text& target, std::string_view value, int datumAanpassen) {
        switch (rule) {
            case Rule::Append:
                return texts_.Append(target, value);
            case Rule::AppendBlank:
                texts_.Append(target, " ");
                return texts_.Append(target, value);
            case Rule::Assign: case Rule::Date: case Rule::Upper:
                // The first value wins; a blank text, gathered growth included, takes the new one.
                if (!texts_.IsBlank(target)) return;
                texts_.Forget(target);
                target = rule == Rule::Assign ? std::string(value)
                         : rule == Rule::Date ? NormaliseDate(value, datumAanpassen)
                                              : UpperAscii(value);
                return;
            case Rule::Flag:
                texts_.Store(target);
                if (IsBlank(target)) target = UpperAscii(value);
                if (target != "TRUE" && target != "FALSE") target = "FALSE";
                return;
            case Rule::Sex:
                texts_.Store(target);
                if (IsBlank(target)) target = UpperAscii(value);
                if (target != "M" && target != "F" && target != "U") target = "U";
                return;
            default:
                return;
        }
    }

    // A link or count: the first number wins; a number that has no place is reported.
    void StoreNumber(std::int32_t& target, std::int64_t n, long long limit, std::string_view line) {
        if (target >= 1) return;
        if (n < 0 || n > limit) return Entry(line, kOutOfRange);
        target = std::int32_t(n);
    }

    void OpenPerson(std::string_view xref, std::string_view line) {
        bool renumbered = false;
        const int n = RecordSlot(kept_.persons, numbers_ ? &numbers_->persons : nullptr, xref, renumbered);
        if (n < 1) return Skip(line);
        personNr_ = n;
        person_ = &store_.PersoonTabel.Open(personNr_);
        if (person_->PersoonNr >= 1) return;  // a used slot merges
        person_->PersoonNr = personNr_;
        if (personNr_ > store_.HoogstePersoonNr) store_.HoogstePersoonNr = personNr_;
        if (store_.LaagstePersoonNr == 0 || personNr_ < store_.LaagstePersoonNr) store_.LaagstePersoonNr = personNr_;
        if (renumbered) Entry(line, " (opgeslagen als persoon " + std::to_string(n) + ")");
    }

    void OpenFamily(std::string_view xref, std::string_view line) {
        bool renumbered = false;
        const int n = RecordSlot(kept_.families, numbers_ ? &numbers_->families : nullptr, xref, renumbered);
        if (n < 1) return Skip(line);
        familyNr_ = n;
        family_ = &store_.GezinTabel.Open(familyNr_);
        if (family_->GezinNr >= 1) {  // merging: children go after the last one it has
            child_ = MaxKinderen;
            while (child_ > 0 && family_->KindNr[std::size_t(child_)] <= 0) --child_;
            return;
        }
        child_ = 0;
        family_->GezinNr = familyNr_;
        if (familyNr_ > store_.HoogsteGezinNr) store_.HoogsteGezinNr = familyNr_;
        if (store_.LaagsteGezinNr == 0 || familyNr_ < store_.LaagsteGezinNr) store_.LaagsteGezinNr = familyNr_;
        if (renumbered) Entry(line, " (opgeslagen als gezin " + std::to_string(n) + ")");
    }

    // The slot of a record line: the number of its cross-reference, or on a
    // second reading the free number decided for it (renumbered then);
    // below 1 when no slot is left. A first reading that meets a record
    // which cannot keep its number starts over.
    static int RecordSlot(NumberPlan& kept, NumberPlan* decided, std::string_view xref, bool& renumbered) {
        if (!decided) {
            if (!kept.Record(xref)) throw RenumberingNeeded{};
            return int(XrefNumber(xref));
        }
        int number = 0;
        if (xref.empty()) number = decided->NextWithoutXref();  // each is a record of its own
        else if (!decided->Renumbered(xref, number)) return int(XrefNumber(xref));
        renumbered = true;
        return number;
    }

    // The number a link names: the free number of a renumbered record it
    // names by its cross-reference (-1 when that record found no place),
    // else the digits of its value.
    std::int64_t LinkedPerson(std::string_view value) const {
        return Linked(numbers_ ? &numbers_->persons : nullptr, value);
    }
    std::int64_t LinkedFamily(std::string_view value) const {
        return Linked(numbers_ ? &numbers_->families : nullptr, value);
    }
    static std::int64_t Linked(const NumberPlan* decided, std::string_view value) {
        int number = 0;
        if (decided && decided->Renumbered(value, number)) return number;
        return XrefNumber(value);
    }

    void OpenSubmitter(std::string_view xref, std::string_view line) {
        const std::int64_t n = XrefNumber(xref);
        if (n < 1 || n > MaxInzenders) return Skip(line);
        submitterNr_ = int(n);
        recSubmitter& s = store_.Kop.Inzenders[std::size_t(n)];
        if (s.InzenderNr < 1) s.InzenderNr = submitterNr_;
    }

    // A record without a place: it and every line under it go to the
    // differences file, and the user hears how many persons and families.
    void Skip(std::string_view line) {
        skipping_ = true;
        CountNotRead();
        Entry(line, kOutOfRange);
    }

    void CountNotRead() {
        if (EqualsIgnoringCase(level0Tag_, "INDI")) ++personsNotRead_;
        else if (EqualsIgnoringCase(level0Tag_, "FAM")) ++familiesNotRead_;
    }

    void StoreName(std::string_view value) {
        recPersoon& p = Person();
        if (!IsBlank(p.Achternaam)) return;
        // A name without slashes is given names only.
        const std::size_t slash = value.find('/');
        p.Voornamen = Trim(value.substr(0, slash));
        const auto [prefix, surname] = SplitPrefix(TextBetween(value, '/', '/'));
        p.Voorvoegsel = prefix;
        p.Achternaam = surname;
    }

    void StorePicture(std::string_view value) {
        recPersoon& p = Person();
        if (!IsBlank(p.AfbeeldingBestand)) return;
        p.AfbeeldingBestand = options_.AlleenBestandsnaamAfbeeldingInlezen ? BareFileName(value) : std::string(value);
        if (!(options_.ControleOpJPGbestanden || options_.ControleOpBMPbestanden) || p.AfbeeldingBestand.empty())
            return;
        std::string file(p.AfbeeldingBestand.view());
        for (char& c : file)
            if (c == '\\') c = '/';
        const std::string& folder = options_.AfbeeldingBestanden;
        const std::string path =
            IsBlank(folder) ? file : folder + NativeSeparator() + file.front() + NativeSeparator() + file;
        if (options_.ControleOpJPGbestanden && !IsPicture(ToPath(path))) MissingPicture(path);
        if (options_.ControleOpBMPbestanden) {
            const std::string bmp = path.substr(0, path.size() - ExtensionPart(path).size()) + ".bmp";
            if (!IsPicture(ToPath(bmp))) MissingPicture(bmp);
        }
    }

    void MissingPicture(const std::string& path) {
        entry_.assign("INDI @I").append(PadNumber(personNr_, 5)).append("@ afbeelding niet aanwezig: ").append(path);
        Write(entry_);
    }

    // An entry for an input line: the record it stands in, the line, and what happened to it.
    void Entry(std::string_view line, std::string_view remark = {}) {
        entry_.assign(level0Tag_);
        if (skipping_) entry_.append(" ").append(level0Value_);
        else if (EqualsIgnoringCase(level0Tag_, "INDI")) entry_.append(" @I").append(PadNumber(personNr_, 5)).append("@");
        else if (EqualsIgnoringCase(level0Tag_, "FAM")) entry_.append(" @F").append(PadNumber(familyNr_, 5)).append("@");
        entry_.append(" ").append(line).append(remark);
        Write(entry_);
    }

    void Write(std::string_view text) { differences_.Line(text); }
};

// A line whose level is not a number; the import adds where it stands.
struct NotALevel : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A level as StrToInt reads it: an optional sign and decimal digits. A level
// too large for any integer is simply deeper than every level in use.
[[noreturn]] void NotAnInteger(std::string_view text) {
    std::string shown(text);
    for (char& c : shown)
        if (c == '\0') c = '?';  // a NUL would cut the message short
    throw NotALevel("'" + shown + "' is not a valid integer value");
}

long long ReadLevel(std::string_view text) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty()) NotAnInteger(text);
    long long level = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') NotAnInteger(text);
        if (level <= (LLONG_MAX - 9) / 10) level = level * 10 + (c - '0');
        else level = LLONG_MAX;
    }
    return negative ? -level : level;
}

}  // namespace

std::int64_t XrefNumber(std::string_view text) {
    std::int64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        n = n * 10 + (c - '0');
        if (n > INT32_MAX) return -1;
    }
    return n;
}

GedComLine SplitGedComLine(std::string_view line) {
    GedComLine split;
    if (line.empty()) return split;
    const std::size_t blank = line.find(' ');
    split.level = ReadLevel(line.substr(0, blank));
    if (blank == std::string_view::npos) return split;
    const std::string_view rest = line.substr(blank + 1);
    const std::size_t second = rest.find(' ');
    split.tag = rest.substr(0, second);
    if (second != std::string_view::npos) split.value = rest.substr(second + 1);
    if (split.level == 0 && !split.tag.empty() && split.tag.front() == '@') std::swap(split.tag, split.value);
    return split;
}

ImportFiles ImportFilesFor(const std::filesystem::path& input) {
    std::filesystem::path differences = input;
    differences.replace_extension();
    differences += "Verschillen.txt";
    return {input, differences, {}};
}

namespace {

// One reading of the whole file into the emptied store. False when a first
// reading (without numbers) met a record that needs a free number: the store
// and the differences file are then to be thrown away. lineNumber follows the
// reading, for the message of a line that stops it.
bool ReadTree(const ImportFiles& files, const Settings& settings, Store& store, const Progress& progress,
              RecordNumbers* numbers, std::optional<Import>& import, std::uint64_t& lineNumber) {
    GedComReader reader(files.input);
    store.Teksten.reserve(reader.Size());
    import.emplace(files, settings, store, numbers);
    lineNumber = 0;
    std::string_view line;
    try {
        while (reader.Next(line)) {
            ++lineNumber;
            import->Line(line, reader.LostCharacters());
            if (progress && lineNumber % 65536 == 0) progress("GedCombestand inlezen...");
        }
    } catch (const RenumberingNeeded&) {
        import->Discard();
        import.reset();
        return false;
    }
    import->Finish();
    return true;
}

}  // namespace

Result ImportGedCom(const ImportFiles& files, const Settings& settings, Store& store, const Progress& progress,
                    ImportReport* report) {
    ClearStore(store);
    std::uint64_t lineNumber = 0;
    std::optional<Import> import;
    try {
        // Nearly every file numbers its records so that each keeps its own
        // number; only a file that does not is read a second and third time.
        if (!ReadTree(files, settings, store, progress, nullptr, import, lineNumber)) {
            ClearStore(store);
            RecordNumbers numbers = PlanRecordNumbers(files.input);
            ReadTree(files, settings, store, progress, &numbers, import, lineNumber);
        }
        if (report) import->Report(*report);
        if (!import->HeldATree())
            return Result::Failed("Het bestand " + FromPath(files.input) +
                                  " bevat geen personen of gezinnen (geen INDI of FAM): het is geen stamboom.");
    } catch (const std::runtime_error& error) {
        std::string message = error.what();
        if (dynamic_cast<const NotALevel*>(&error))
            message += "\n(regel " + std::to_string(lineNumber) + " van " + FromPath(files.input.filename()) + ")";
        if (import) {
            import->KeepWhatWasRead();
            if (report) import->Report(*report);
        }
        return Result::Failed(message);
    }
    return Result::Done();
}

}  // namespace brantovel
