/*
 * Builds the Dutch event sentences of persons and families from the store records. EventBody
 * appends the date, place, age, note and source to a start text. Phrase puts a leading word in
 * front only when that body is not empty, so an event with nothing known leaves no trace. Join
 * links the phrases with "; ". PersonEventText walks PersonEventKinds and inserts the person's
 * note and address before the kind marked NoteAndAddress. MarriageLine walks FamilyEventKinds,
 * where a kind without an event stands for all the marriage records of the family.
 */
#include "site/event_lines.h"

#include <array>

#include "store/event_kinds.h"
#include "store/settings.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/names.h"
#include "text/output_texts.h"

namespace brantovel {

namespace {

// The search resumes after the inserted text, so a replacement is never scanned again. For example
// "a\r\nb" with ", " gives "a, b".
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The leading word, the joint, then T; nothing when T is empty.
std::string Phrase(std::string_view word, std::string_view joint, const std::string& t) {
    // Returning the empty T lets Join and AddPiece skip the whole phrase, word included.
    if (t.empty()) return t;
    std::string phrase;
    phrase.reserve(word.size() + joint.size() + t.size());
    return phrase.append(word).append(joint).append(t);
}

// The separator goes only between pieces, never in front of the first one.
void AddPiece(std::string& t, std::string_view separator, const std::string& piece) {
    if (!t.empty()) t += separator;
    t += piece;
}

// "[source]" at the end of a phrase, unless sources are not to be mentioned.
void AddSource(std::string& t, const Text& source, const Settings& o) {
    if (o.BronNietVermelden) return;
    if (const std::string s = Trim(source); !s.empty()) AddPiece(t, " ", "[" + s + "]");
}

// T of an event: the start text followed by the present pieces date, place,
// age, note and source; empty when nothing is known or it is not public.
std::string EventBody(const recGebeurtenis& e, std::string t, const Settings& o) {
    // Withholding is checked before any field is read, so no part of a non-public event reaches
    // the text.
    if (NotPublic(e.NoPubl, o)) return {};
    // Each piece is added only when its trimmed field is not empty. The date is normalised first,
    // under the DatumAanpassen option.
    if (const std::string date = Trim(e.Datum); !date.empty()) AddPiece(t, " ", UitvoerTekst(kOp) + " " + NormaliseDate(date, o.DatumAanpassen));
    if (const std::string place = Trim(e.Plaats); !place.empty()) AddPiece(t, " ", UitvoerTekst(kTe) + " " + place);
    if (const std::string age = Trim(e.Leeftijd); !age.empty()) AddPiece(t, " ", "(" + age + ")");
    if (const std::string note = Trim(e.Aantekening); !note.empty())
        AddPiece(t, ", ", UitvoerTekst(kAantekening) + ": " + note);
    AddSource(t, e.Bron, o);
    return t;
}

std::string Religion(const recPersoon& p) {
    const std::string religion = Trim(p.Religie);
    return religion.empty() ? religion : "(" + religion + ")";
}

// A person's event: a value on its own line (occupation, nationality) or its
// type opens T and follows a colon; the religion opens the christening.
std::string PersonEventPhrase(const PersonEventKind& kind, const recPersoon& p, const Settings& o) {
    const recGebeurtenis& e = kind.Of(p);
    // The start text is chosen in order. A value kind takes the event's value, a typed kind takes
    // its type, and a religion-led kind takes the bracketed religion. Any other kind gets nothing.
    std::string start = kind.value != EventValue::None ? Trim(e.Waarde)
                        : kind.hasType                  ? Trim(e.Type)
                        : kind.lead == EventLead::Religion ? Religion(p)
                                                           : std::string();
    // Value kinds take a colon after the word, and the others a space. For example a word "beroep"
    // with the value "smid" and no other fields gives "beroep: smid".
    return Phrase(UitvoerTekst(kind.word), kind.value != EventValue::None ? ": " : " ", EventBody(e, std::move(start), o));
}

std::string PersonNotePhrase(const recPersoon& p, const Settings& o) {
    if (NotPublic(p.AantekeningNoPubl, o)) return {};
    // Line breaks inside a person's note become ", ", so the note stays on one running line.
    return Phrase(UitvoerTekst(kAantekening), ": ", ReplaceAll(Trim(p.Aantekening), "\r\n", ", "));
}

std::string AddressPhrase(const recPersoon& p, const Settings& o) {
    if (NotPublic(p.AdresNoPubl, o)) return {};
    std::string t;
    // The address parts that are present are joined with ", " in this order: address, postcode,
    // place, country, telephone.
    for (const Text* part : {&p.Adres, &p.Postcode, &p.Woonplaats, &p.Land, &p.Telefoon})
        if (const std::string value = Trim(*part); !value.empty()) AddPiece(t, ", ", value);
    AddSource(t, p.AdresBron, o);
    return Phrase(UitvoerTekst(kAdres), ": ", t);
}

// A family's event: its type, when it has one, takes the place of the word.
std::string FamilyEventPhrase(const FamilyEventKind& kind, const recFamilie& f, const Settings& o) {
    const recGebeurtenis& e = kind.Of(f);
    std::string word = kind.hasType ? Trim(e.Type) : std::string();
    // An empty or absent type falls back to the kind's standard word.
    if (word.empty()) word = UitvoerTekst(kind.word);
    return Phrase(word, " ", EventBody(e, {}, o));
}

std::string FamilyNotePhrase(const recFamilie& f, const Settings& o) {
    if (NotPublic(f.AantekeningNoPubl, o)) return {};
    // Unlike a person's note, a family note has its line breaks removed without a separator.
    return Phrase(UitvoerTekst(kAantekening), ": ", ReplaceAll(Trim(f.Aantekening), "\r\n", ""));
}

// The marriage records, each with its type or "gehuwd", joined with "; ".
std::string MarriagesPhrase(const recFamilie& family, int position, bool several, const Settings& o) {
    const std::string married = UitvoerTekst(kGehuwd);
    std::string phrase;
    // Slots 1 to MaxHuwelijken are read. A record whose body is empty is skipped, so numbering
    // gaps never produce "; ;".
    for (int n = 1; n <= MaxHuwelijken; ++n) {
        const recHuwelijk& record = family.Huwelijken[n];
        const std::string t = EventBody(record, {}, o);
        if (t.empty()) continue;
        const std::string type = Trim(record.Type);
        std::string sub;
        // The compare ignores case, so a type that only repeats "gehuwd" is not used as its own
        // word. With several marriages the word carries the position, for example position 2 gives
        // "gehuwd (2) …". Every record of this family gets that same position.
        if (!type.empty() && UpperAscii(type) != UpperAscii(married))
            sub = type + " " + t;
        else if (several)
            sub = married + " (" + std::to_string(position) + ") " + t;
        else
            sub = married + " " + t;
        if (!phrase.empty()) phrase += "; ";
        phrase += sub;
    }
    return phrase;
}

void Join(std::string& text, const std::string& phrase) {
    if (phrase.empty()) return;
    if (!text.empty()) text += "; ";
    text += phrase;
}

}  // namespace

std::string PersonEventText(const recPersoon& p, const Settings& o, bool* shown) {
    // The shown flag is set before returning, so callers learn about withholding even when they
    // get an empty text.
    const bool hidden = WithheldPersonText(p, o) != nullptr;
    if (shown) *shown = !hidden;
    if (hidden) return {};
    std::string text;
    for (const PersonEventKind& kind : PersonEventKinds) {
        if (kind.lead == EventLead::NoteAndAddress) {
            Join(text, PersonNotePhrase(p, o));
            Join(text, AddressPhrase(p, o));
        }
        Join(text, PersonEventPhrase(kind, p, o));
    }
    return text;
}

std::string MarriageLine(const recFamilie& f, const Settings& o, int position, bool several, bool* shown) {
    const std::string relation = UitvoerTekst(kRelatie) + " " + UitvoerTekst(kMet);
    // The relation words are built before this check, so a hidden family still gets "relatie met"
    // and nothing else.
    const bool hidden = FlagSet(f.NoFam) && !o.hdNoFam;
    if (shown) *shown = !hidden;
    if (hidden) return relation;
    std::string line;
    for (const FamilyEventKind& kind : FamilyEventKinds) {
        // The kind without an event is where the marriage records enter the line, so their place
        // in FamilyEventKinds fixes their place in the sentence.
        const std::string phrase = kind.event ? FamilyEventPhrase(kind, f, o) : MarriagesPhrase(f, position, several, o);
        if (phrase.empty()) continue;
        if (line.empty() && kind.endsMarriage) line = UitvoerTekst(kGehuwd);  // an ended marriage was one first
        Join(line, phrase);
    }
    if (const std::string note = FamilyNotePhrase(f, o); !note.empty()) {
        // A note with no event before it still needs an opening word, so it is introduced by the
        // relation word.
        if (line.empty()) line = UitvoerTekst(kRelatie);
        Join(line, note);
    }
    return line.empty() ? relation : line;
}

}  // namespace brantovel
