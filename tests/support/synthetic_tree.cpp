/*
 * Builds a reproducible GEDCOM tree for tests with F families and 3F persons: a header, then every
 * person, then every family, then the trailer, each line ended by CRLF. Values come from a
 * fixed-seed mt19937 drawn in a fixed order, so the same family count always gives the same text.
 * The UTF-8 variant is returned as built; the other is built in UTF-8 with CHAR ANSI and converted
 * to Windows-1252 as a whole.
 */
#include "tests/support/synthetic_tree.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string_view>

#include "text/encoding.h"

namespace {

// Written in UTF-8; the Windows-1252 variant is converted at the end.
constexpr std::string_view kMen[] = {"Jan", "Pieter", "Hendrik", "Johannes", "Cornelis", "Willem", "René",
                                     "Joël", "Gerrit", "Jacobus", "Dirk", "Klaas", "Anton", "Frederik"};
constexpr std::string_view kWomen[] = {"Maria", "Anna", "Johanna", "Cornelia", "Geertruida", "Anaïs", "Zoë",
                                       "Chloë", "Hélène", "Elisabeth", "Wilhelmina", "Aaltje", "Françoise"};
// Person p uses surname index (p + 1) / 2, so husband 2f - 1 and wife 2f of family f share
// kSurnames[f % 20].
constexpr std::string_view kSurnames[] = {"van der Berg", "de Vries", "van Dijk", "Jansen", "de Boer", "'t Hart",
                                          "van 't Hof", "Bakker", "Visser", "van den Broek", "de Jong", "Smit",
                                          "Müller", "ter Horst", "van Beek", "Çelik", "d'Ancona", "op den Kamp",
                                          "Strauß", "Brouwer"};
constexpr std::string_view kPlaces[] = {"Utrecht", "Den Haag", "Amsterdam", "Ouderkerk aan de Amstel",
                                        "'s-Hertogenbosch", "Curaçao", "Zwolle", "Leeuwarden", "Maastricht",
                                        "Groningen", "Delft", "Gouda"};
constexpr std::string_view kOccupations[] = {"notaris", "bakker", "landbouwer", "timmerman", "onderwijzeres",
                                             "koopman", "smid", "predikant", "vroedvrouw", "schipper"};
constexpr std::string_view kSources[] = {"Doopboek NH kerk", "Burgerlijke stand", "Bevolkingsregister",
                                         "Notariële akte", "Ondertrouwregister"};
constexpr std::string_view kSentences[] = {
    "Volgens de overlevering woonde de familie lang aan de Oudegracht",
    "hij schreef elke zondag een brief aan zijn broer in Zwolle.",
    "Zij was bekend om haar crème brûlée en haar kennis van kruiden",
    "het gezin verhuisde na de watersnood naar een boerderij bij Gouda.",
    "In het doopregister staat de naam met een andere spelling",
    "bron: een brief van een kleindochter uit 1932, in privébezit.",
};
constexpr std::string_view kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// The events that not every person has, in turn.
constexpr std::string_view kOtherEvents[] = {"BAPM", "BAPL", "FCOM", "NATU", "EMIG", "IMMI",
                                             "ADOP", "RETI", "EVEN", "CREM"};
constexpr std::string_view kOtherFamilyEvents[] = {"ENGA", "MARL", "MARB", "DIV", "ANUL"};

// Wraps any 32-bit number into the list by modulo, so callers can pass raw or shifted draws; with
// N = 14, n = 30 picks entry 2.
template <std::size_t N>
std::string_view Pick(const std::string_view (&list)[N], std::uint32_t n) {
    return list[n % N];
}

class Writer {
public:
    // Two spouses per family plus one further child.
    Writer(int families) : families_(families), persons_(3 * families) {}

    // The buffer is moved out at the end, so each Writer yields one tree; SyntheticTree makes a
    // fresh Writer per call.
    std::string Tree(std::string_view charValue) {
        Line(0, "HEAD");
        Line(1, "SOUR", "SYNTHETISCH");
        Line(2, "VERS", "1.0");
        Line(1, "DATE", "1 JAN 2026");
        Line(1, "CHAR", charValue);
        Line(1, "GEDC");
        Line(2, "VERS", "5.5");
        Line(2, "FORM", "LINEAGE-LINKED");
        Line(1, "SUBM", "@U1@");
        Line(0, "@U1@ SUBM");
        Line(1, "NAME", "Geertje Brouwer");
        for (int p = 1; p <= persons_; ++p) Person(p);
        for (int f = 1; f <= families_; ++f) Family(f);
        Line(0, "TRLR");
        return std::move(out_);
    }

private:
    int families_, persons_;
    std::mt19937 random_{20260101};
    std::string out_;

    std::uint32_t Next() { return random_(); }

    // The level is written as one digit, so only levels 0 to 9 come out right; an empty value
    // leaves the tag alone, e.g. Line(2, "VERS", "5.5") gives "2 VERS 5.5\r\n".
    void Line(int level, std::string_view tag, std::string_view value = {}) {
        out_ += char('0' + level);
        out_ += ' ';
        out_ += tag;
        if (!value.empty()) out_.append(" ").append(value);
        out_ += "\r\n";
    }
    static std::string Xref(char letter, int n) {
        std::string xref(1, '@');
        xref.append(1, letter).append(std::to_string(n)).append(1, '@');
        return xref;
    }

    // One draw gives the day from its low bits (1 to 28, valid in every month), the month from
    // bits 8 up and the year in [from, from + span) from bits 16 up; span must be above zero. For
    // r = 198917: day 5 + 1 = 6, month 777 % 12 = 9 (OCT), year offset 3 % 5 = 3, so Date(1800, 5)
    // is "6 OCT 1803".
    std::string Date(int from, int span) {
        const std::uint32_t r = Next();
        return std::to_string(1 + r % 28) + " " + std::string(Pick(kMonths, r >> 8)) + " " +
               std::to_string(from + int((r >> 16) % std::uint32_t(span)));
    }

    void Event(std::string_view tag, int year, bool withSource) {
        Line(1, tag);
        Line(2, "DATE", Date(year, 5));
        Line(2, "PLAC", Pick(kPlaces, Next()));
        if (withSource) Line(2, "SOUR", Pick(kSources, Next()));
    }

    void Note(int level, int lines) {
        const std::uint32_t r = Next();
        Line(level, "NOTE", Pick(kSentences, r));
        // Continuation lines alternate CONC (odd i) and CONT (even i) one level deeper, using
        // consecutive sentences after the first.
        for (int i = 1; i < lines; ++i) Line(level + 1, i % 2 ? "CONC" : "CONT", Pick(kSentences, r + std::uint32_t(i)));
    }

    // Persons 1 .. 2F are the spouses of family (p + 1) / 2; the husband of
    // family 2g and the wife of family 2g + 1 are children of family g;
    // persons 2F + 1 .. 3F are the one further child of each family.
    int ParentsFamily(int p) const {
        // Worked with F = 7: person 15 is family 1's further child; person 3 (husband of family 2)
        // and person 6 (wife of family 3) are family 1's children; the wife of family 1 has no
        // parents, as the g > 1 test keeps.
        if (p > 2 * families_) return p - 2 * families_;
        const int g = (p + 1) / 2;
        const bool husband = p % 2 == 1;
        if (husband && g % 2 == 0) return g / 2;
        if (!husband && g % 2 == 1 && g > 1) return (g - 1) / 2;
        return 0;
    }

    void Person(int p) {
        const std::uint32_t r = Next();
        // Spouses take their sex from their number's parity, further children from the draw.
        const bool man = p > 2 * families_ ? r % 2 == 0 : p % 2 == 1;
        const std::string given = std::string(man ? Pick(kMen, r >> 4) : Pick(kWomen, r >> 4));
        const std::string second = std::string(man ? Pick(kMen, r >> 9) : Pick(kWomen, r >> 9));
        const std::string_view surname = Pick(kSurnames, std::uint32_t(p > 2 * families_ ? p : (p + 1) / 2));
        const int born = 1700 + int((r >> 12) % 250);
        Line(0, Xref('I', p) + " INDI");
        Line(1, "NAME", given + " " + second + " /" + std::string(surname) + "/");
        Line(1, "SEX", man ? "M" : "F");
        Event("BIRT", born, r % 2 == 0);
        if (r % 4 == 1) Event("CHR", born, false);
        Line(1, "OCCU", Pick(kOccupations, r >> 14));
        // The optional event's tag follows p, not the draw, so persons cycle through kOtherEvents.
        if (r % 5 == 0) Event(Pick(kOtherEvents, std::uint32_t(p)), born + 20, false);
        Event("DEAT", born + 60, r % 4 == 0);
        if (r % 4 == 0) Event("BURI", born + 60, false);
        // One or two note lines, chosen by bit 20 of the draw.
        Note(1, 1 + int(r >> 20) % 2);
        if (r % 4 == 1) {
            Line(1, "OBJE");
            Line(2, "FORM", "jpg");
            Line(2, "FILE", given + "_" + std::to_string(p) + ".jpg");
        }
        // Only persons with a parent family get FAMC; only the 2F spouses get FAMS.
        if (const int parents = ParentsFamily(p)) Line(1, "FAMC", Xref('F', parents));
        if (p <= 2 * families_) Line(1, "FAMS", Xref('F', (p + 1) / 2));
    }

    void Family(int f) {
        const std::uint32_t r = Next();
        Line(0, Xref('F', f) + " FAM");
        Line(1, "HUSB", Xref('I', 2 * f - 1));
        Line(1, "WIFE", Xref('I', 2 * f));
        // These CHIL links mirror ParentsFamily: child 4f - 1 is the husband of family 2f, child
        // 4f + 2 the wife of family 2f + 1.
        if (2 * f <= families_) Line(1, "CHIL", Xref('I', 4 * f - 1));
        if (2 * f + 1 <= families_) Line(1, "CHIL", Xref('I', 4 * f + 2));
        Line(1, "CHIL", Xref('I', 2 * families_ + f));
        // Marriage year is drawn on its own, not from the spouses' birth years.
        Event("MARR", 1720 + int(r % 250), true);
        if (r % 3 == 0) Event(Pick(kOtherFamilyEvents, std::uint32_t(f)), 1720 + int(r % 250), false);
        if (r % 4 == 1) Note(1, 2);
    }
};

}  // namespace

std::string SyntheticTree(int families, SyntheticCharset charset) {
    if (charset == SyntheticCharset::Utf8) return Writer(families).Tree("UTF-8");
    return Utf8ToCp1252(Writer(families).Tree("ANSI"));
}

void WriteSyntheticTree(const std::filesystem::path& file, int families, SyntheticCharset charset) {
    // Binary mode keeps the CRLF endings as built; an open failure leaves the stream failed, so
    // the flush check below throws for it too.
    std::ofstream out(file, std::ios::binary);
    out << SyntheticTree(families, charset);
    if (!out.flush()) throw std::runtime_error("Het bestand " + file.string() + " kan niet geschreven worden.");
}
