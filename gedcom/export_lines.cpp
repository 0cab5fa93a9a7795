#include "gedcom/export_lines.h"

#include <algorithm>

#include "gedcom/export.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/names.h"
#include "text/numbers.h"

namespace brantovel {

namespace {

constexpr int kPieceLength = 60;

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// The next piece of a long value: up to a line break within the first 60
// characters (the rest then starts at that break), otherwise as many
// characters as FindBreakPoint allows. Only the start of the rest is looked
// at, so that a long value costs in proportion to its length.
std::string_view CutPiece(std::string_view& rest) {
    const std::size_t lineBreak = rest.substr(0, kPieceLength + 1).find("\r\n");
    const std::size_t length = lineBreak < std::size_t(kPieceLength)
                                   ? lineBreak
                                   : std::min(rest.size(), std::size_t(FindBreakPoint(rest)));
    const std::string_view piece = rest.substr(0, length);
    rest.remove_prefix(length);
    return piece;
}

void Reference(TextFile& out, std::string_view prefix, std::string_view kind, int number, std::string_view suffix) {
    out.Write(prefix);
    out.Write(kind);
    out.Write(PadNumber(number, 5));
    out.Write("@");
    out.Line(suffix);
}

}  // namespace

std::string DoubleAtSign(std::string_view text) {
    std::string result(TrimView(text));
    if (result.find("@@") == std::string::npos) {
        const std::size_t at = result.find('@');
        if (at != std::string::npos) result.insert(at, 1, '@');
    }
    return result;
}

int FindBreakPoint(std::string_view text) {
    // Positions count from 1; beyond the end counts as not blank, and before
    // the first character stands the first character itself. A tab or other
    // control character counts as a blank too: a reader trims those off a
    // CONC line just the same.
    const auto blank = [&](int position) {
        position = std::max(position, 1);
        return position <= int(text.size()) && IsBlankOrControl(text[std::size_t(position - 1)]);
    };
    for (int p = kPieceLength; p >= 1; --p)
        if (!blank(p - 1) && !blank(p) && !blank(p + 1)) return p;
    // Single letters between blanks: no split avoids a blank, so cut at the
    // full length; every character is still written once.
    return kPieceLength;
}

bool NextPiece(std::string_view& rest, std::string_view& piece) {
    const bool newLine = rest.starts_with("\r\n");
    if (newLine) rest.remove_prefix(2);
    piece = CutPiece(rest);
    return newLine;
}

namespace gedcom_export {

void PersonRef(TextFile& out, std::string_view prefix, int number, std::string_view suffix) {
    Reference(out, prefix, "@I", number, suffix);
}
void FamilyRef(TextFile& out, std::string_view prefix, int number, std::string_view suffix) {
    Reference(out, prefix, "@F", number, suffix);
}

void MultiLine(TextFile& out, std::string_view prefix, std::string_view value, Continuation next) {
    std::string_view rest = value;
    Line(out, prefix, CutPiece(rest));
    std::string_view piece;
    while (!rest.empty()) {
        const bool newLine = NextPiece(rest, piece);
        Line(out, newLine ? next.cont : next.conc, piece);
    }
}

void Note(TextFile& out, const Text& aantekening, const Text& noPubl, const Settings& options) {
    const std::string_view text = TrimView(aantekening), flag = TrimView(noPubl);
    if (text.empty() && flag.empty()) return;
    MultiLine(out, "   1 NOTE ", text, kBelowLevel1);
    if (!options.expNoPubl) LineIfAny(out, "      2 NOPUBL ", flag);
}

std::string IdentityText(const recPersoon& p) {
    std::string text;
    for (const Text* field : {&p.Voornamen, &p.Voorvoegsel, &p.Achternaam, &p.Geboorte.Datum, &p.Geboorte.Plaats})
        text += TrimView(*field);
    return text;
}

bool WithoutDeath(const recPersoon& p) {
    for (const Text* field : {&p.Overlijden.Datum, &p.Overlijden.Plaats, &p.Begrafenis.Datum, &p.Begrafenis.Plaats,
                              &p.Crematie.Datum, &p.Crematie.Plaats})
        if (!TrimView(*field).empty()) return false;
    return true;
}

Event EventOf(const recGebeurtenis& e) {
    return {TrimView(e.NoPubl), TrimView(e.Type),        TrimView(e.Datum), TrimView(e.Plaats),
            TrimView(e.Leeftijd), TrimView(e.Aantekening), TrimView(e.Bron)};
}

void EventLines(TextFile& out, const Event& event, TypeLine type, const Settings& options) {
    if (type == TypeLine::BeforeNoPubl && !event.type.empty()) Line(out, "      2 TYPE ", DateToGedcom(event.type));
    if (!options.expNoPubl) LineIfAny(out, "      2 NOPUBL ", event.noPubl);
    if (type == TypeLine::AfterNoPubl) LineIfAny(out, "      2 TYPE ", event.type);
    if (!event.datum.empty()) Line(out, "      2 DATE ", DateToGedcom(event.datum));
    LineIfAny(out, "      2 PLAC ", event.plaats);
    LineIfAny(out, "      2 AGE ", event.leeftijd);
    if (!event.aantekening.empty()) MultiLine(out, "      2 NOTE ", event.aantekening, kBelowLevel2);
    LineIfAny(out, "      2 SOUR ", event.bron);
}

}  // namespace gedcom_export

}  // namespace brantovel
