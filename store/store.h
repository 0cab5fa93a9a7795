#pragma once
// The genealogy store: one imported family tree for the whole run. Persons
// and families live in the slot whose index is their record number; slot 0
// is never in use. The import is the only writer; outputs only read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/text.h"

namespace brantovel {

constexpr int MaxPersonen = 75000;
constexpr int MaxGezinnen = 25000;
constexpr int MaxInzenders = 5;
constexpr int MaxPartnerGezinnen = 6;
constexpr int MaxHuwelijken = 6;
constexpr int MaxKinderen = 25;

// One event of a person or family: the lines below its GEDCOM tag. Waarde is
// the value on the event's own line (the occupation of OCCU, the nationality
// of NATI); which of the optional fields an event has says its kind
// (store/event_kinds.h).
struct recGebeurtenis {
    Text Waarde, NoPubl, Type, Datum, Plaats, Leeftijd, Aantekening, Bron;
};
using recHuwelijk = recGebeurtenis;

// Arrays below are indexed from 1, as the links are counted; element 0 is unused.
struct recPersoon {
    std::int32_t PersoonNr = 0;
    Text Voornamen, Voorvoegsel, Achternaam, Roepnaam, Alias, Geslacht, Titel;
    Text NoIndi, Levend, IdIndi;
    recGebeurtenis Geboorte;
    Text Religie;
    recGebeurtenis Doop, Bapm, Bapl, Communie;
    Text Aantekening, AantekeningNoPubl;
    Text AdresNoPubl, Adres, Postcode, Woonplaats, Land, Telefoon, AdresBron;
    recGebeurtenis Beroep, Nationaliteit, Naturalisatie, Emigratie, Immigratie, Adoptie, Pensioen, Gebeurtenis;
    recGebeurtenis Overlijden, Begrafenis, Crematie;
    Text AfbeeldingNoPubl, AfbeeldingFormaat, AfbeeldingBestand;
    std::int32_t OudersGezinNr = 0;
    std::array<std::int32_t, MaxPartnerGezinnen + 1> PartnerGezinNr{};
    std::int32_t AantalHuwelijken = 0;
    std::int32_t AantalPartnerGezinnen = 0;
};

struct recFamilie {
    std::int32_t GezinNr = 0;
    std::int32_t ManNr = 0;
    std::int32_t VrouwNr = 0;
    Text NoFam, IdFam;
    recGebeurtenis Verloving, Ondertrouw;
    std::array<recHuwelijk, MaxHuwelijken + 1> Huwelijken{};
    std::int32_t HuwelijkTeller = 0;
    recGebeurtenis KerkHuwelijk, Scheiding, Nietigverklaring;
    Text Aantekening, AantekeningNoPubl;
    std::array<std::int32_t, MaxKinderen + 1> KindNr{};
    std::int32_t AantalKinderen = 0;
    Text Referentie, ReferentieNoPubl;
    Text WijzigingNoPubl, WijzigingDatum, WijzigingAantekening;
};

// A text field of a record, held by the record itself or by one of its
// events: tables of columns and fields name either kind the same way.
template <typename Record>
struct TextField {
    constexpr TextField(Text Record::*own) : own(own) {}
    constexpr TextField(recGebeurtenis Record::*event, Text recGebeurtenis::*field) : event(event), field(field) {}
    const Text& Of(const Record& r) const { return event ? r.*event.*field : r.*own; }
    Text& Of(Record& r) const { return event ? r.*event.*field : r.*own; }

    Text Record::*own = nullptr;
    recGebeurtenis Record::*event = nullptr;
    Text recGebeurtenis::*field = nullptr;
};

struct recSubmitter {
    std::int32_t InzenderNr = 0;
    Text Naam, Adres, Postcode, Plaats, Land, Telefoon;
};

struct recHeader {
    Text Systeem, SysteemVersie, SysteemNaam, SysteemBedrijf;
    Text BedrijfAdres, BedrijfPostcode, BedrijfPlaats, BedrijfLand;
    Text Bestand, Datum, Bestemming, Tekenset, GedcomVersie, GedcomVorm, Aantekening;
    std::array<recSubmitter, MaxInzenders + 1> Inzenders{};
};

// A table addressed by record number that holds memory only up to the highest
// slot opened so far, in fixed blocks that never move once made.
template <typename Record, int Capacity>
class RecordTable {
public:
    static constexpr int Slots = Capacity + 1;

    // Read access: a slot never opened reads as an empty record.
    const Record& operator[](int n) const {
        if (n < 0 || n >= Slots) return Empty();
        const auto b = static_cast<std::size_t>(n) / BlockSize;
        if (b >= blocks_.size() || !blocks_[b]) return Empty();
        return (*blocks_[b])[static_cast<std::size_t>(n) % BlockSize];
    }
    // Write access for the import; n must lie in 0 .. Capacity.
    Record& Open(int n) {
        const auto b = static_cast<std::size_t>(n) / BlockSize;
        if (b >= blocks_.size()) blocks_.resize(b + 1);
        if (!blocks_[b]) blocks_[b] = std::make_unique<Block>();
        return (*blocks_[b])[static_cast<std::size_t>(n) % BlockSize];
    }
    void Clear() { std::vector<std::unique_ptr<Block>>().swap(blocks_); }
    std::size_t BlocksHeld() const {
        std::size_t held = 0;
        for (const auto& b : blocks_) held += b != nullptr;
        return held;
    }
    static constexpr std::size_t BlockSize = 256;

private:
    using Block = std::array<Record, BlockSize>;
    static const Record& Empty() { static const Record empty{}; return empty; }
    std::vector<std::unique_ptr<Block>> blocks_;
};

using PersoonTabelType = RecordTable<recPersoon, MaxPersonen>;
using GezinTabelType = RecordTable<recFamilie, MaxGezinnen>;

// One tree with its texts. Moving a store moves its texts with it: an
// import that fails part-way puts back the tree it was to replace.
struct Store {
    PersoonTabelType PersoonTabel;
    GezinTabelType GezinTabel;
    recHeader Kop;
    std::int32_t HoogstePersoonNr = 0;
    std::int32_t LaagstePersoonNr = 0;
    std::int32_t HoogsteGezinNr = 0;
    std::int32_t LaagsteGezinNr = 0;
    std::vector<char> Teksten;  // the arena of every Text of this tree

    const recPersoon& Person(int n) const { return PersoonTabel[n]; }
    const recFamilie& Family(int n) const { return GezinTabel[n]; }
};

// The tree of this process: Text handles point into its arena.
inline Store& TheStore() {
    static Store store;
    return store;
}
inline std::vector<char>& TextArena() { return TheStore().Teksten; }

// Every table, counter and text empty again.
void ClearStore(Store& store);

inline bool IsInUse(const recPersoon& p) { return p.PersoonNr > 0; }
inline bool IsInUse(const recFamilie& f) { return f.GezinNr > 0; }
inline bool IsInUse(const recSubmitter& s) { return s.InzenderNr > 0; }

// The filled slots of a person's spouse families and of a family's children.
int CountSpouseFamilies(const recPersoon& person);
int CountChildren(const recFamilie& family);

}  // namespace brantovel
