// One FAM record per family.
#include <string>

#include "gedcom/export.h"
#include "gedcom/export_lines.h"
#include "store/event_kinds.h"
#include "text/names.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/numbers.h"

namespace brantovel {

using namespace gedcom_export;

namespace {

// Slots 1..MaxHuwelijken each get their own block under the same tag; empty slots are skipped.
void Marriages(TextFile& out, const FamilyEventKind& kind, const recFamilie& f, const Settings& options) {
    for (int slot = 1; slot <= MaxHuwelijken; ++slot) {
        const recHuwelijk& m = f.Huwelijken[slot];
        const Event event = EventOf(m);
        if (!event.Any()) continue;
        EventHead(out, kind);
        EventLines(out, event, TypeLine::AfterNoPubl, options);
    }
}

// With expNoPubl set and only ReferentieNoPubl filled, nothing at all is written.
void Reference(TextFile& out, const recFamilie& f, const Settings& options) {
    if (f.Referentie.empty() && f.ReferentieNoPubl.empty()) return;
    const std::string_view noPubl = options.expNoPubl ? std::string_view() : TrimView(f.ReferentieNoPubl);
    // Without a reference of its own the NOPUBL still needs its REFN line.
    if (!f.Referentie.empty())
        Line(out, "   1 REFN ", f.Referentie);
    else if (!noPubl.empty())
        out.Line("   1 REFN");
    LineIfAny(out, "      2 NOPUBL ", noPubl);
}

// The check uses the raw fields and note. A CHAN with only a NOPUBL still opens even when
// expNoPubl suppresses that NOPUBL.
void Change(TextFile& out, const recFamilie& f, const Settings& options) {
    const std::string_view note = TrimView(f.WijzigingAantekening);
    if (f.WijzigingNoPubl.empty() && f.WijzigingDatum.empty() && note.empty()) return;
    out.Line("   1 CHAN");
    if (!options.expNoPubl) LineIfAny(out, "      2 NOPUBL ", TrimView(f.WijzigingNoPubl));
    if (const std::string_view datum = TrimView(f.WijzigingDatum); !datum.empty())
        Line(out, "      2 DATE ", DateToGedcom(datum));
    if (!note.empty()) MultiLine(out, "      2 NOTE ", note, kBelowLevel2);
}

void Family(TextFile& out, const Store& store, const recFamilie& f, const Settings& opties) {
    FamilyRef(out, "0 ", f.GezinNr, " FAM");
    if (f.ManNr > 0) PersonRef(out, "   1 HUSB ", f.ManNr);
    if (f.VrouwNr > 0) PersonRef(out, "   1 WIFE ", f.VrouwNr);
    // A missing spouse reads as the empty slot 0, so counts as alive.
    const recPersoon& man = store.Person(f.ManNr);
    const recPersoon& vrouw = store.Person(f.VrouwNr);
    if (!opties.expNoFam) {
        const std::string_view noFam = TrimView(f.NoFam);
        // The family's own value wins. Otherwise "True" is written when the setting is on and
        // either partner lacks death, burial and cremation data.
        if (!noFam.empty())
            Line(out, "   1 NOFAM ", noFam);
        else if (opties.NoFamToevoegenBijNietOverledene && (WithoutDeath(man) || WithoutDeath(vrouw)))
            out.Line("   1 NOFAM True");
    }
    // Husband first, then wife; swapping them changes the hash.
    if (opties.expIdFamToevoegen) Line(out, "   1 IDFAM ", Md5Hex(IdentityText(man) + IdentityText(vrouw)));
    // The order of FamilyEventKinds is the order of output. A kind without a single event stands
    // for the numbered marriage slots.
    for (const FamilyEventKind& kind : FamilyEventKinds) {
        if (kind.event)
            EventBlock(out, kind, kind.Of(f), opties);
        else
            Marriages(out, kind, f, opties);
    }
    Note(out, f.Aantekening, f.AantekeningNoPubl, opties);
    for (int slot = 1; slot <= MaxKinderen; ++slot)
        if (f.KindNr[slot] > 0) PersonRef(out, "   1 CHIL ", f.KindNr[slot]);
    if (!opties.expNchi) {
        const int children = CountChildren(f);
        // NCHI is left out when there are no children.
        if (children >= 1) Line(out, "   1 NCHI ", std::to_string(children));
    }
    Reference(out, f, opties);
    Change(out, f, opties);
}

}  // namespace

// Numbers 1..HoogsteGezinNr; unused numbers are skipped, and the loop ends at the first failed
// write.
bool WriteFamilies(TextFile& out, const Store& store, const Settings& options) {
    return Section(out, [&] {
        const int last = store.HoogsteGezinNr;
        for (int n = 1; n <= last && !out.Failed(); ++n)
            if (const recFamilie& f = store.Family(n); IsInUse(f)) Family(out, store, f, options);
    });
}

}  // namespace brantovel
