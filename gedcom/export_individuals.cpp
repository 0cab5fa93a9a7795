// One INDI record per person.
#include <string>

#include "gedcom/export.h"
#include "gedcom/export_lines.h"
#include "store/event_kinds.h"
#include "store/store.h"
#include "text/files.h"
#include "text/names.h"
#include "text/numbers.h"

namespace brantovel {

using namespace gedcom_export;

namespace {

// G/P S/, with "onbekend" for a missing surname.
void Name(TextFile& out, const recPersoon& p) {
    // Example: "Jan", "van", "Dijk" give "1 NAME Jan/van Dijk/"; without a surname,
    // "Jan/onbekend/".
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

void Residence(TextFile& out, const recPersoon& p, const Settings& options) {
    const std::string_view noPubl = TrimView(p.AdresNoPubl), adres = TrimView(p.Adres),
                           postcode = TrimView(p.Postcode), woonplaats = TrimView(p.Woonplaats),
                           land = TrimView(p.Land), telefoon = TrimView(p.Telefoon), bron = TrimView(p.AdresBron);
    // All seven must be empty to skip RESI; NOPUBL counts even when expNoPubl later drops it.
    if (noPubl.empty() && adres.empty() && postcode.empty() && woonplaats.empty() && land.empty() &&
        telefoon.empty() && bron.empty())
        return;
    out.Line("   1 RESI ");
    if (!options.expNoPubl) LineIfAny(out, "      2 NOPUBL ", noPubl);
    // ADDR is always written, bare when there is no address, so the level-3 POST, CITY and CTRY
    // have a parent.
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

void Picture(TextFile& out, const recPersoon& p, const Settings& opties) {
    const std::string_view noPubl = TrimView(p.AfbeeldingNoPubl), formaat = TrimView(p.AfbeeldingFormaat),
                           bestand = TrimView(p.AfbeeldingBestand);
    if (noPubl.empty() && formaat.empty() && bestand.empty()) return;
    out.Line("   1 OBJE");
    if (!opties.expNoPubl) LineIfAny(out, "      2 NOPUBL ", noPubl);
    LineIfAny(out, "      2 FORM ", formaat);
    if (bestand.empty()) return;
    // The pictures of the exported tree lie in one folder per first letter.
    std::string file = opties.AfbeeldingenPadToevoegen
                           ? "Afbeeldingen" + NativeSeparator() + bestand.front() + NativeSeparator()
                           : std::string();
    // Example: "jan.jpg" with the path option gives "Afbeeldingen", separator, "j", separator,
    // "jan.jpg".
    file += bestand;
    // Lowering applies to the whole path, the folder names included.
    Line(out, "      2 FILE ", opties.AfbeeldingennaamInKleineLetters ? LowerAscii(file) : file);
}

void Individual(TextFile& out, const recPersoon& p, const Settings& opties) {
    PersonRef(out, "0 ", p.PersoonNr, " INDI");
    Name(out, p);
    // Level 2, so NICK and the GIVN/SPFX/SURN lines belong to the NAME line above.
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
        // The person's own value wins; otherwise "True" is written when the setting is on and no
        // death, burial or cremation data exist.
        if (!noIndi.empty())
            Line(out, "   1 NOINDI ", noIndi);
        else if (opties.NoIndiToevoegenBijNietOverledene && WithoutDeath(p))
            out.Line("   1 NOINDI True");
    }
    if (!opties.expLiving) LineIfAny(out, "   1 LIVING ", TrimView(p.Levend));
    if (opties.expIdIndiToevoegen) Line(out, "   1 IDINDI ", Md5Hex(IdentityText(p)));
    // Each kind's lead fixes where RELI, NOTE and RESI fall among the events; every kind then
    // writes its own event block.
    for (const PersonEventKind& kind : PersonEventKinds) {
        switch (kind.lead) {
            case EventLead::None:
                break;
            case EventLead::Religion:
                LineIfAny(out, "   1 RELI ", TrimView(p.Religie));
                break;
            case EventLead::NoteAndAddress:
                Note(out, p.Aantekening, p.AantekeningNoPubl, opties);
                Residence(out, p, opties);
                break;
        }
        EventBlock(out, kind, kind.Of(p), opties);
    }
    Picture(out, p, opties);
    // Number 0 means no parents' family.
    if (p.OudersGezinNr > 0) FamilyRef(out, "   1 FAMC ", p.OudersGezinNr);
    for (int slot = 1; slot <= MaxPartnerGezinnen; ++slot)
        if (p.PartnerGezinNr[slot] > 0) FamilyRef(out, "   1 FAMS ", p.PartnerGezinNr[slot]);
    if (!opties.expNmr) {
        // NMR is left out when the person has no spouse family.
        const int families = CountSpouseFamilies(p);
        if (families >= 1) Line(out, "   1 NMR ", std::to_string(families));
    }
}

}  // namespace

// Numbers 1..HoogstePersoonNr; unused numbers are skipped, and the loop ends at the first failed
// write.
bool WriteIndividuals(TextFile& out, const Store& store, const Settings& options) {
    return Section(out, [&] {
        const int last = store.HoogstePersoonNr;
        for (int n = 1; n <= last && !out.Failed(); ++n)
            if (const recPersoon& p = store.Person(n); IsInUse(p)) Individual(out, p, options);
    });
}

}  // namespace brantovel
