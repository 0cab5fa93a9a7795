// The persons as semicolon-separated lines for a spreadsheet, sorted in the
// Dutch order. No header; values go out as stored unless they must be quoted.
#include "reports/csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "store/store.h"
#include "store/text.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/files.h"
#include "text/names.h"
#include "text/status.h"
#include "text/text_file.h"

namespace fs = std::filesystem;

namespace {

using RowBuilder = void (*)(std::string& line, const recPersoon& p);

// Every column ends in ";"; the row drops the last one. A value that holds
// the separator, a double quote or a line break is quoted, its quotes doubled,
// so that it stays in its own column; every other value goes out as stored.
constexpr auto kQuoteTriggers = [] {
    std::array<bool, 256> triggers{};
    for (const unsigned char c : {';', '"', '\r', '\n'}) triggers[c] = true;
    return triggers;
}();

// Reads every byte rather than stopping at the first trigger: almost no value
// holds one, and a loop without branches runs faster.
bool NeedsQuotes(std::string_view value) {
    bool any = false;
    for (const char c : value) any |= kQuoteTriggers[static_cast<unsigned char>(c)];
    return any;
}

void Column(std::string& line, std::string_view value) {
    if (!NeedsQuotes(value)) {
        line += value;
    } else {
        line += '"';
        for (const char c : value) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    line += ';';
}

void DateColumn(std::string& line, const Text& date) {
    if (!date.empty()) Column(line, NormaliseDate(date));
    else line += ';';
}

// The partner in the first family as a spouse, by the person's own sex;
// none (the empty slot 0) when the sex is neither M nor F.
const recPersoon& FirstPartner(const recPersoon& p) {
    if (p.PartnerGezinNr[1] < 1) return PersonAt(0);
    const recFamilie& family = FamilyAt(p.PartnerGezinNr[1]);
    const std::string_view sex = p.Geslacht;
    if (EqualsIgnoringCase(sex, "M")) return PersonAt(family.VrouwNr);
    if (EqualsIgnoringCase(sex, "F")) return PersonAt(family.ManNr);
    return PersonAt(0);
}

void FullRow(std::string& line, const recPersoon& p) {
    for (const Text* field : {&p.Roepnaam, &p.Voornamen, &p.Voorvoegsel, &p.Achternaam, &p.Geslacht, &p.Aantekening})
        Column(line, *field);
    DateColumn(line, p.GeboorteDatum);
    for (const Text* field : {&p.GeboortePlaats, &p.GeboorteAantekening, &p.GeboorteBron}) Column(line, *field);
    DateColumn(line, p.OverlijdenDatum);
    for (const Text* field : {&p.OverlijdenPlaats, &p.OverlijdenAantekening, &p.OverlijdenBron}) Column(line, *field);
    DateColumn(line, p.BegrafenisDatum);
    for (const Text* field : {&p.BegrafenisPlaats, &p.BegrafenisAantekening, &p.BegrafenisBron}) Column(line, *field);
    DateColumn(line, p.CrematieDatum);
    for (const Text* field : {&p.CrematiePlaats, &p.CrematieAantekening, &p.CrematieBron, &p.AfbeeldingBestand})
        Column(line, *field);
    const recPersoon& partner = FirstPartner(p);
    for (const Text* field :
         {&partner.Roepnaam, &partner.Voornamen, &partner.Voorvoegsel, &partner.Achternaam, &partner.Geslacht})
        Column(line, *field);
}

void ShortRow(std::string& line, const recPersoon& p) {
    for (const Text* field : {&p.Roepnaam, &p.Voornamen, &p.Voorvoegsel, &p.Achternaam, &p.Geslacht})
        Column(line, *field);
    DateColumn(line, p.GeboorteDatum);
    Column(line, p.GeboortePlaats);
    DateColumn(line, p.OverlijdenDatum);
    Column(line, p.OverlijdenPlaats);
}

constexpr std::string_view kLineEnd = "\r\n";

// The rows side by side in one buffer, each with its line end, so that the
// sorted file is written straight from it; their primary collation keys in
// another, each closed by its only 0 byte and seven more, so that a word
// read anywhere before the closing 0 stays inside the key.
struct Rows {
    struct Span {
        std::size_t from, length;  // the row without its line end
    };
    std::string text, keys;
    std::vector<Span> lines;

    std::string_view Line(std::size_t i) const { return std::string_view(text).substr(lines[i].from, lines[i].length); }
    std::string_view LineWithEnd(std::size_t i) const {
        return std::string_view(text).substr(lines[i].from, lines[i].length + kLineEnd.size());
    }
};

struct Order {
    std::uint64_t word;  // eight key bytes at the depth being sorted
    std::uint32_t row;
    std::uint32_t key;  // where the row's key starts: one look-up less per round
};

constexpr std::size_t kWord = sizeof(std::uint64_t);

// Eight bytes of a key as a number in the same order; the zeros after the
// key's closing 0 keep a shorter key first.
std::uint64_t KeyWord(const char* key) {
    std::uint64_t word;
    std::memcpy(&word, key, kWord);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// Orders by word, a byte at a time from the lowest, each pass keeping the
// order of the last: after the eighth the words are in order. A pass whose
// byte is the same for every row changes nothing and is left out. Small
// parts are cheaper to sort by comparing.
void SortByWord(std::span<Order> part) {
    constexpr std::size_t kRadixFrom = 256;
    if (part.size() < kRadixFrom) {
        std::sort(part.begin(), part.end(), [](const Order& a, const Order& b) { return a.word < b.word; });
        return;
    }
    const auto byteOf = [](const Order& o, std::size_t b) { return (o.word >> (8 * b)) & 0xFF; };
    std::array<std::array<std::uint32_t, 256>, kWord> counts{};
    for (const Order& o : part)
        for (std::size_t b = 0; b < kWord; ++b) ++counts[b][byteOf(o, b)];
    std::vector<Order> scratch(part.size());
    std::span<Order> from = part, to = scratch;
    for (std::size_t b = 0; b < kWord; ++b) {
        std::array<std::uint32_t, 256>& place = counts[b];
        if (place[byteOf(from[0], b)] == part.size()) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& count : place) sum += std::exchange(count, sum);  // each byte's first place
        for (const Order& o : from) to[place[byteOf(o, b)]++] = o;
        std::swap(from, to);
    }
    if (from.data() != part.data()) std::copy(from.begin(), from.end(), part.begin());
}

// Sorts by key from byte `depth` on, eight bytes a round: each round reads
// every row's next word once and sorts numbers, so the long beginnings many
// rows share (the same names in one family) are not compared again and
// again. Rows with equal keys, which differ in accents or case alone at
// most, go by the full comparison.
void SortRows(const Rows& rows, std::span<Order> part, std::size_t depth) {
    for (Order& o : part) o.word = KeyWord(rows.keys.data() + o.key + depth);
    SortByWord(part);
    for (auto run = part.begin(); run != part.end();) {
        const auto end = std::find_if(run, part.end(), [&](const Order& o) { return o.word != run->word; });
        const std::span<Order> same(run, end);
        if (same.size() > 1 && (run->word & 0xFF) != 0)  // the keys go on past this word
            SortRows(rows, same, depth + kWord);
        else if (same.size() > 1)
            std::sort(same.begin(), same.end(), [&](const Order& a, const Order& b) {
                return CompareDutch(rows.Line(a.row), rows.Line(b.row)) < 0;
            });
        run = end;
    }
}

bool WriteCsv(const char* folderName, RowBuilder row) {
    RunState& run = Run();
    if (Trim(run.BasisNaam).empty()) run.BasisNaam = "GeenNaam";
    const std::string sep = NativeSeparator();
    const std::string folder = UitvoerMap() + sep + run.BasisNaam + sep + folderName;
    const std::string file = folder + sep + run.BasisNaam + ".csv";

    if (RefuseExistingOutput(folder, "De directorie " + folder + " ")) return false;
    std::error_code error;
    if (!fs::create_directories(ToPath(folder), error))
        throw std::runtime_error("De directorie " + folder + " kon niet aangemaakt worden.");

    // The count shows also when an error ends the export halfway.
    Rows rows;
    struct ShowCount {
        const Rows& rows;
        ~ShowCount() { SetStatusMessage("personen: " + std::to_string(rows.lines.size())); }
    } showCount{rows};
    const int last = TheStore().HoogstePersoonNr;
    // Room for about all the tree's texts up front: the rows are not copied
    // as the buffer grows, and room never written costs no memory.
    rows.text.reserve(TextArenaSize());
    rows.lines.reserve(std::size_t(std::max(last, 0)));
    for (int n = 1; n <= last; ++n) {
        if (const recPersoon& p = PersonAt(n); IsInUse(p)) {
            const std::size_t from = rows.text.size();
            row(rows.text, p);
            rows.text.pop_back();
            rows.lines.push_back({from, rows.text.size() - from});
            rows.text += kLineEnd;
        }
    }
    rows.keys.reserve(rows.text.size() + rows.lines.size() * kWord);
    std::vector<Order> order(rows.lines.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = {0, i, std::uint32_t(rows.keys.size())};
        AppendDutchPrimaryKey(rows.keys, rows.Line(i));
        rows.keys.append(kWord - 1, '\0');
        if (rows.keys.size() > UINT32_MAX) throw std::runtime_error("Te veel tekst om te sorteren voor " + file + ".");
    }
    SortRows(rows, order, 0);

    TextFile out;
    const bool created = out.Create(file);
    constexpr std::size_t kAhead = 8;  // the rows lie scattered: fetch a few ahead
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size()) __builtin_prefetch(rows.Line(order[k + kAhead].row).data());
        out.Write(rows.LineWithEnd(order[k].row));
    }
    if (!out.Close() || !created)
        throw std::runtime_error("Het bestand\n" + file + "\nkon niet volledig geschreven worden.");
    return true;
}

}  // namespace

bool WriteCsvFull() { return WriteCsv("CSV", FullRow); }

bool WriteCsvShort() { return WriteCsv("CSVVerkort", ShortRow); }
