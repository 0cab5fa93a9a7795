// One INDI record per person.
#include <string>

#include "app/settings.h"
#include "gedcom/export.h"
#include "gedcom/export_lines.h"
#include "store/store.h"
#include "text/files.h"
#include "text/names.h"
#include "text/numbers.h"

using namespace gedcom_export;

namespace {

// The six fields of a person's event, by name; leeftijd is null for the
// birth, which has no age.
struct PersonEvent {
    using Field = Text recPersoon::*;
    std::string_view line;
    Field noPubl, datum, plaats, leeftijd, aantekening, bron;

    Event Of(const recPersoon& p) const {
        return {TrimView(p.*noPubl), {}, TrimView(p.*datum), TrimView(p.*plaats),
                leeftijd ? TrimView(p.*leeftijd) : std::string_view(), TrimView(p.*aantekening), TrimView(p.*bron)};
    }
};

#define PERSON_EVENT(TAG, FIELD)                                                                          \
    PersonEvent {                                                                                         \
        "   1 " TAG, &recPersoon::FIELD##NoPubl, &recPersoon::FIELD##Datum, &recPersoon::FIELD##Plaats,      \
            &recPersoon::FIELD##Leeftijd, &recPersoon::FIELD##Aantekening, &recPersoon::FIELD##Bron          \
    }

const PersonEvent kBirth{"   1 BIRT",
                         &recPersoon::GeboorteNoPubl,
                         &recPersoon::GeboorteDatum,
                         &recPersoon::GeboortePlaats,
                         nullptr,
                         &recPersoon::GeboorteAantekening,
                         &recPersoon::GeboorteBron};
const PersonEvent kChurchEvents[] = {PERSON_EVENT("CHR", Doop), PERSON_EVENT("BAPM", Bapm),
                                     PERSON_EVENT("BAPL", Bapl), PERSON_EVENT("FCOM", Communie)};
const PersonEvent kOccupation = PERSON_EVENT("OCCU", Beroep);
const PersonEvent kNationality = PERSON_EVENT("NATI", Nationaliteit);
const PersonEvent kMigrationEvents[] = {PERSON_EVENT("NATU", Naturalisatie), PERSON_EVENT("EMIG", Emigratie),
                                        PERSON_EVENT("IMMI", Immigratie), PERSON_EVENT("ADOP", Adoptie),
                                        PERSON_EVENT("RETI", Pensioen)};
const PersonEvent kOtherEvent = PERSON_EVENT("EVEN", Gebeurtenis);
const PersonEvent kEndOfLifeEvents[] = {PERSON_EVENT("DEAT", Overlijden), PERSON_EVENT("BURI", Begrafenis),
                                        PERSON_EVENT("CREM", Crematie)};

#undef PERSON_EVENT

void EventBlock(TextFile& out, const recPersoon& p, const PersonEvent& row) {
    const Event event = row.Of(p);
    if (!event.Any()) return;
    out.Line(row.line);
    EventLines(out, event);
}

// G/P S/, with "onbekend" for a missing surname.
void Name(TextFile& out, const recPersoon& p) {
    const std::string_view given = TrimView(p.Voornamen), prefix = TrimView(p.Voorvoegsel),
                           surname = TrimView(p.Achternaam);
    out.Write("   1 NAME ");
    out.Write(given);
    out.Write("/");
    if (!prefix.empty()) {
        out.Write(prefix);
        out.Write(" ");
    }
    out.Write(surname.empty() ? "onbekend" : surname);
    out.Line("/");
}

void Residence(TextFile& out, const recPersoon& p) {
    const std::string_view noPubl = TrimView(p.AdresNoPubl), adres = TrimView(p.Adres),
                           postcode = TrimView(p.Postcode), woonplaats = TrimView(p.Woonplaats),
                           land = TrimView(p.Land), telefoon = TrimView(p.Telefoon), bron = TrimView(p.AdresBron);
    if (noPubl.empty() && adres.empty() && postcode.empty() && woonplaats.empty() && land.empty() &&
        telefoon.empty() && bron.empty())
        return;
    out.Line("   1 RESI ");
    if (!Opties().expNoPubl) LineIfAny(out, "      2 NOPUBL ", noPubl);
    if (adres.empty())
        out.Line("      2 ADDR");
    else
        MultiLine(out, "      2 ADDR ", adres, kBelowLevel2);
    LineIfAny(out, "         3 POST ", postcode);
    LineIfAny(out, "         3 CITY ", woonplaats);
    LineIfAny(out, "         3 CTRY ", land);
    LineIfAny(out, "      2 PHON ", telefoon);
    LineIfAny(out, "      2 SOUR ", bron);
}

void Occupation(TextFile& out, const recPersoon& p) {
    const std::string_view beroep = TrimView(p.Beroep);
    const Event event = kOccupation.Of(p);
    if (beroep.empty() && !event.Any()) return;
    if (beroep.empty())
        out.Line("   1 OCCU");
    else
        MultiLine(out, "   1 OCCU ", beroep, kBelowLevel1);
    EventLines(out, event);
}

void Nationality(TextFile& out, const recPersoon& p) {
    const std::string_view nationaliteit = TrimView(p.Nationaliteit);
    const Event event = kNationality.Of(p);
    if (nationaliteit.empty() && !event.Any()) return;
    Line(out, "   1 NATI ", nationaliteit);
    EventLines(out, event);
}

void OtherEvent(TextFile& out, const recPersoon& p) {
    Event event = kOtherEvent.Of(p);
    event.type = TrimView(p.GebeurtenisType);
    if (!event.Any()) return;
    out.Line("   1 EVEN");
    EventLines(out, event, TypeLine::BeforeNoPubl);
}

void Picture(TextFile& out, const recPersoon& p) {
    const std::string_view noPubl = TrimView(p.AfbeeldingNoPubl), formaat = TrimView(p.AfbeeldingFormaat),
                           bestand = TrimView(p.AfbeeldingBestand);
    if (noPubl.empty() && formaat.empty() && bestand.empty()) return;
    const Settings& opties = Opties();
    out.Line("   1 OBJE");
    if (!opties.expNoPubl) LineIfAny(out, "      2 NOPUBL ", noPubl);
    LineIfAny(out, "      2 FORM ", formaat);
    if (bestand.empty()) return;
    // The pictures of the exported tree lie in one folder per first letter.
    std::string file = opties.AfbeeldingenPadToevoegen
                           ? "Afbeeldingen" + NativeSeparator() + bestand.front() + NativeSeparator()
                           : std::string();
    file += bestand;
    Line(out, "      2 FILE ", opties.AfbeeldingennaamInKleineLetters ? LowerAscii(file) : file);
}

void Individual(TextFile& out, const recPersoon& p) {
    const Settings& opties = Opties();
    PersonRef(out, "0 ", p.PersoonNr, " INDI");
    Name(out, p);
    LineIfAny(out, "      2 NICK ", TrimView(p.Roepnaam));
    if (!opties.expGivnSpfxSurn) {
        LineIfAny(out, "      2 GIVN ", TrimView(p.Voornamen));
        LineIfAny(out, "      2 SPFX ", TrimView(p.Voorvoegsel));
        LineIfAny(out, "      2 SURN ", TrimView(p.Achternaam));
    }
    LineIfAny(out, "   1 ALIA ", TrimView(p.Alias));
    LineIfAny(out, "   1 SEX ", TrimView(p.Geslacht));
    LineIfAny(out, "   1 TITL ", TrimView(p.Titel));
    if (!opties.expNoIndi) {
        const std::string_view noIndi = TrimView(p.NoIndi);
        if (!noIndi.empty())
            Line(out, "   1 NOINDI ", noIndi);
        else if (opties.NoIndiToevoegenBijNietOverledene && WithoutDeath(p))
            out.Line("   1 NOINDI True");
    }
    if (!opties.expLiving) LineIfAny(out, "   1 LIVING ", TrimView(p.Levend));
    if (opties.expIdIndiToevoegen) Line(out, "   1 IDINDI ", Md5Hex(IdentityText(p)));
    EventBlock(out, p, kBirth);
    LineIfAny(out, "   1 RELI ", TrimView(p.Religie));
    for (const PersonEvent& row : kChurchEvents) EventBlock(out, p, row);
    Note(out, p.Aantekening, p.AantekeningNoPubl);
    Residence(out, p);
    Occupation(out, p);
    Nationality(out, p);
    for (const PersonEvent& row : kMigrationEvents) EventBlock(out, p, row);
    OtherEvent(out, p);
    for (const PersonEvent& row : kEndOfLifeEvents) EventBlock(out, p, row);
    Picture(out, p);
    if (p.OudersGezinNr > 0) FamilyRef(out, "   1 FAMC ", p.OudersGezinNr);
    for (int slot = 1; slot <= MaxPartnerGezinnen; ++slot)
        if (p.PartnerGezinNr[slot] > 0) FamilyRef(out, "   1 FAMS ", p.PartnerGezinNr[slot]);
    if (!opties.expNmr) {
        const int families = CountSpouseFamilies(p.PersoonNr);
        if (families >= 1) Line(out, "   1 NMR ", std::to_string(families));
    }
}

}  // namespace

bool WriteIndividuals(TextFile& out) {
    return Section(out, [&] {
        const int last = TheStore().HoogstePersoonNr;
        for (int n = 1; n <= last && !out.Failed(); ++n)
            if (const recPersoon& p = PersonAt(n); IsInUse(p)) Individual(out, p);
    });
}
