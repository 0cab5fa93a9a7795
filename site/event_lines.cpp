#include "site/event_lines.h"

#include <array>

#include "app/settings.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/names.h"
#include "text/output_texts.h"

namespace {

template <typename Record>
using Field = Text Record::*;

// Output texts of the connecting words.
enum Word { kGehuwd = 53, kMet = 54, kOp = 88, kTe = 89, kAantekening = 90, kRelatie = 105 };

// One event of a record: which fields it reads and how its phrase starts.
// A phrase is the leading word, the joint, then T: the start text followed
// by the present pieces date, place, age, note and source.
template <typename Record>
struct EventDescription {
    int word = 0;                         // output text of the leading word
    const char* joint = " ";              // between the word and T
    Field<Record> noPubl = nullptr;       // not-public marker
    Field<Record> date = nullptr;
    Field<Record> place = nullptr;
    Field<Record> age = nullptr;
    Field<Record> note = nullptr;
    Field<Record> source = nullptr;
    std::string (*start)(const Record&) = nullptr;  // what T starts with
    Field<Record> wordField = nullptr;    // when present, its value replaces the leading word
};

std::string Value(std::string_view field) { return Trim(field); }

template <typename Record>
std::string Value(const Record& r, Field<Record> field) {
    return field ? Value(r.*field) : std::string();
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Religion(const recPersoon& p) {
    const std::string religion = Value(p.Religie);
    return religion.empty() ? religion : "(" + religion + ")";
}
std::string PersonNote(const recPersoon& p) { return ReplaceAll(Value(p.Aantekening), "\r\n", ", "); }
std::string Address(const recPersoon& p) {
    std::string address;
    for (const Field<recPersoon> part :
         {&recPersoon::Adres, &recPersoon::Postcode, &recPersoon::Woonplaats, &recPersoon::Land, &recPersoon::Telefoon}) {
        const std::string value = Value(p.*part);
        if (value.empty()) continue;
        if (!address.empty()) address += ", ";
        address += value;
    }
    return address;
}
std::string Occupation(const recPersoon& p) { return Value(p.Beroep); }
std::string Nationality(const recPersoon& p) { return Value(p.Nationaliteit); }
std::string EventType(const recPersoon& p) { return Value(p.GebeurtenisType); }
std::string FamilyNote(const recFamilie& f) { return ReplaceAll(Value(f.Aantekening), "\r\n", ""); }

using P = recPersoon;
using PersonDescription = EventDescription<recPersoon>;

// In the order of PersonEvent.
const std::array<PersonDescription, 18> kPersonEvents{{
    {.word = 91, .noPubl = &P::GeboorteNoPubl, .date = &P::GeboorteDatum, .place = &P::GeboortePlaats,
     .note = &P::GeboorteAantekening, .source = &P::GeboorteBron},
    {.word = 5, .noPubl = &P::DoopNoPubl, .date = &P::DoopDatum, .place = &P::DoopPlaats, .age = &P::DoopLeeftijd,
     .note = &P::DoopAantekening, .source = &P::DoopBron, .start = Religion},
    {.word = 8, .noPubl = &P::BapmNoPubl, .date = &P::BapmDatum, .place = &P::BapmPlaats, .age = &P::BapmLeeftijd,
     .note = &P::BapmAantekening, .source = &P::BapmBron},
    {.word = 11, .noPubl = &P::BaplNoPubl, .date = &P::BaplDatum, .place = &P::BaplPlaats, .age = &P::BaplLeeftijd,
     .note = &P::BaplAantekening, .source = &P::BaplBron},
    {.word = 16, .noPubl = &P::CommunieNoPubl, .date = &P::CommunieDatum, .place = &P::CommuniePlaats,
     .age = &P::CommunieLeeftijd, .note = &P::CommunieAantekening, .source = &P::CommunieBron},
    {.word = kAantekening, .joint = ": ", .noPubl = &P::AantekeningNoPubl, .start = PersonNote},
    {.word = 103, .joint = ": ", .noPubl = &P::AdresNoPubl, .source = &P::AdresBron, .start = Address},
    {.word = 18, .joint = ": ", .noPubl = &P::BeroepNoPubl, .date = &P::BeroepDatum, .place = &P::BeroepPlaats,
     .age = &P::BeroepLeeftijd, .note = &P::BeroepAantekening, .source = &P::BeroepBron, .start = Occupation},
    {.word = 22, .joint = ": ", .noPubl = &P::NationaliteitNoPubl, .date = &P::NationaliteitDatum,
     .place = &P::NationaliteitPlaats, .age = &P::NationaliteitLeeftijd, .note = &P::NationaliteitAantekening,
     .source = &P::NationaliteitBron, .start = Nationality},
    {.word = 93, .noPubl = &P::NaturalisatieNoPubl, .date = &P::NaturalisatieDatum, .place = &P::NaturalisatiePlaats,
     .age = &P::NaturalisatieLeeftijd, .note = &P::NaturalisatieAantekening, .source = &P::NaturalisatieBron},
    {.word = 94, .noPubl = &P::EmigratieNoPubl, .date = &P::EmigratieDatum, .place = &P::EmigratiePlaats,
     .age = &P::EmigratieLeeftijd, .note = &P::EmigratieAantekening, .source = &P::EmigratieBron},
    {.word = 95, .noPubl = &P::ImmigratieNoPubl, .date = &P::ImmigratieDatum, .place = &P::ImmigratiePlaats,
     .age = &P::ImmigratieLeeftijd, .note = &P::ImmigratieAantekening, .source = &P::ImmigratieBron},
    {.word = 96, .noPubl = &P::AdoptieNoPubl, .date = &P::AdoptieDatum, .place = &P::AdoptiePlaats,
     .age = &P::AdoptieLeeftijd, .note = &P::AdoptieAantekening, .source = &P::AdoptieBron},
    {.word = 92, .noPubl = &P::PensioenNoPubl, .date = &P::PensioenDatum, .place = &P::PensioenPlaats,
     .age = &P::PensioenLeeftijd, .note = &P::PensioenAantekening, .source = &P::PensioenBron},
    {.word = 104, .noPubl = &P::GebeurtenisNoPubl, .date = &P::GebeurtenisDatum, .place = &P::GebeurtenisPlaats,
     .age = &P::GebeurtenisLeeftijd, .note = &P::GebeurtenisAantekening, .source = &P::GebeurtenisBron,
     .start = EventType},
    {.word = 97, .noPubl = &P::OverlijdenNoPubl, .date = &P::OverlijdenDatum, .place = &P::OverlijdenPlaats,
     .age = &P::OverlijdenLeeftijd, .note = &P::OverlijdenAantekening, .source = &P::OverlijdenBron},
    {.word = 33, .noPubl = &P::BegrafenisNoPubl, .date = &P::BegrafenisDatum, .place = &P::BegrafenisPlaats,
     .age = &P::BegrafenisLeeftijd, .note = &P::BegrafenisAantekening, .source = &P::BegrafenisBron},
    {.word = 98, .noPubl = &P::CrematieNoPubl, .date = &P::CrematieDatum, .place = &P::CrematiePlaats,
     .age = &P::CrematieLeeftijd, .note = &P::CrematieAantekening, .source = &P::CrematieBron},
}};

using F = recFamilie;
using FamilyDescription = EventDescription<recFamilie>;

// In the order of FamilyEvent; the marriage records have their own
// description below, their row here is never read.
const std::array<FamilyDescription, 7> kFamilyEvents{{
    {.word = 99, .noPubl = &F::VerlovingNoPubl, .date = &F::VerlovingDatum, .place = &F::VerlovingPlaats,
     .note = &F::VerlovingAantekening, .source = &F::VerlovingBron},
    {.word = 100, .noPubl = &F::OndertrouwNoPubl, .date = &F::OndertrouwDatum, .place = &F::OndertrouwPlaats,
     .note = &F::OndertrouwAantekening, .source = &F::OndertrouwBron},
    {},
    {.word = 46, .noPubl = &F::KerkHuwelijkNoPubl, .date = &F::KerkHuwelijkDatum, .place = &F::KerkHuwelijkPlaats,
     .note = &F::KerkHuwelijkAantekening, .source = &F::KerkHuwelijkBron, .wordField = &F::KerkHuwelijkType},
    {.word = 48, .noPubl = &F::ScheidingNoPubl, .date = &F::ScheidingDatum, .place = &F::ScheidingPlaats,
     .note = &F::ScheidingAantekening, .source = &F::ScheidingBron},
    {.word = 51, .noPubl = &F::NietigverklaringNoPubl, .date = &F::NietigverklaringDatum,
     .place = &F::NietigverklaringPlaats, .note = &F::NietigverklaringAantekening, .source = &F::NietigverklaringBron},
    {.word = kAantekening, .joint = ": ", .noPubl = &F::AantekeningNoPubl, .start = FamilyNote},
}};

const EventDescription<recHuwelijk> kMarriageRecord{
    .word = kGehuwd, .noPubl = &recHuwelijk::NoPubl, .date = &recHuwelijk::Datum, .place = &recHuwelijk::Plaats,
    .note = &recHuwelijk::Aantekening, .source = &recHuwelijk::Bron};

// T of an event: empty when nothing is known or the event is not public.
template <typename Record>
std::string EventBody(const EventDescription<Record>& event, const Record& r) {
    if (event.noPubl && FlagSet(r.*event.noPubl) && !Opties().hdNoPubl) return {};
    std::string t = event.start ? event.start(r) : std::string();
    const auto add = [&t](std::string_view separator, const std::string& piece) {
        if (!t.empty()) t += separator;
        t += piece;
    };
    if (const std::string date = Value(r, event.date); !date.empty()) add(" ", UitvoerTekst(kOp) + " " + NormaliseDate(date));
    if (const std::string place = Value(r, event.place); !place.empty()) add(" ", UitvoerTekst(kTe) + " " + place);
    if (const std::string age = Value(r, event.age); !age.empty()) add(" ", "(" + age + ")");
    if (const std::string note = Value(r, event.note); !note.empty()) add(", ", UitvoerTekst(kAantekening) + ": " + note);
    if (const std::string source = Value(r, event.source); !source.empty()) add(" ", "[" + source + "]");
    return t;
}

template <typename Record>
std::string EventPhrase(const EventDescription<Record>& event, const Record& r) {
    const std::string t = EventBody(event, r);
    if (t.empty()) return t;
    std::string word = Value(r, event.wordField);
    if (word.empty()) word = UitvoerTekst(event.word);
    return word + event.joint + t;
}

// The marriage records, each with its type or "gehuwd", joined with "; ".
std::string MarriagesPhrase(const recFamilie& family, int position, bool several) {
    const std::string married = UitvoerTekst(kGehuwd);
    std::string phrase;
    for (int n = 1; n <= MaxHuwelijken; ++n) {
        const recHuwelijk& record = family.Huwelijken[n];
        const std::string t = EventBody(kMarriageRecord, record);
        if (t.empty()) continue;
        const std::string type = Value(record.Type);
        std::string sub;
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

}  // namespace

bool FlagSet(std::string_view value) { return UpperAscii(Trim(value)) == "TRUE"; }

std::string PersonPhrase(PersonEvent event, int person) {
    return EventPhrase(kPersonEvents[static_cast<std::size_t>(event)], PersonAt(person));
}

std::string FamilyPhrase(FamilyEvent event, int family, int position, bool several) {
    const recFamilie& f = FamilyAt(family);
    if (event == FamilyEvent::Marriages) return MarriagesPhrase(f, position, several);
    return EventPhrase(kFamilyEvents[static_cast<std::size_t>(event)], f);
}

std::string PersonEventText(int person, bool* shown) {
    const recPersoon& p = PersonAt(person);
    const bool hidden = (FlagSet(p.NoIndi) && !Opties().hdNoIndi) || (FlagSet(p.Levend) && !Opties().hdLiving);
    if (shown) *shown = !hidden;
    if (hidden) return {};
    std::string text;
    for (std::size_t e = 0; e < kPersonEvents.size(); ++e) {
        const std::string phrase = EventPhrase(kPersonEvents[e], p);
        if (phrase.empty()) continue;
        if (!text.empty()) text += "; ";
        text += phrase;
    }
    return text;
}

std::string MarriageLine(int family, int position, bool several, bool* shown) {
    const std::string relation = UitvoerTekst(kRelatie) + " " + UitvoerTekst(kMet);
    const bool hidden = FlagSet(FamilyAt(family).NoFam) && !Opties().hdNoFam;
    if (shown) *shown = !hidden;
    if (hidden) return relation;
    std::string line;
    for (const FamilyEvent event : {FamilyEvent::Engagement, FamilyEvent::MarriageLicence, FamilyEvent::Marriages,
                                    FamilyEvent::ChurchMarriage, FamilyEvent::Divorce, FamilyEvent::Annulment,
                                    FamilyEvent::Note}) {
        const std::string phrase = FamilyPhrase(event, family, position, several);
        if (phrase.empty()) continue;
        if (!line.empty())
            line += "; ";
        else if (event == FamilyEvent::Divorce || event == FamilyEvent::Annulment)
            line = UitvoerTekst(kGehuwd) + "; ";  // an ended marriage was a marriage first
        else if (event == FamilyEvent::Note)
            line = UitvoerTekst(kRelatie) + "; ";
        line += phrase;
    }
    return line.empty() ? relation : line;
}
