/*
 * NewPerson and NewFamily open a numbered record in the global store, set its number and raise the
 * store's highest number, so the writers' loops reach the record. FillTree builds a three-person
 * tree from them. Written captures one writer's output in a temporary file, and Record cuts one
 * record out of those lines. The helpers add to whatever the store holds, so the tests reset it
 * first.
 */
#pragma once
// A small tree filled straight into the store, and helpers that run one
// writer and hand back the lines it wrote.
#include <algorithm>
#include <string>
#include <vector>

#include "store/store.h"
#include "tests/support/test_support.h"
#include "text/text_file.h"

namespace export_fixture {

// Setting PersoonNr is what separates a made person from a slot only opened, which the export
// skips.
inline recPersoon& NewPerson(int n) {
    Store& store = TheStore();
    recPersoon& p = store.PersoonTabel.Open(n);
    p.PersoonNr = n;
    // max keeps a higher number already stored, so records can be made in any order.
    store.HoogstePersoonNr = std::max(store.HoogstePersoonNr, n);
    return p;
}

inline recFamilie& NewFamily(int n) {
    Store& store = TheStore();
    recFamilie& f = store.GezinTabel.Open(n);
    f.GezinNr = n;
    store.HoogsteGezinNr = std::max(store.HoogsteGezinNr, n);
    return f;
}

// A note of 75 characters and a line break: one NOTE, one CONC and one CONT line.
inline constexpr const char* kLongNote =
    "Hij voer als stuurman op de Oostzee en later als kapitein naar Archangelsk.\r\nZie ook het logboek.";

// Person 1 has a value in every field the export writes; 2 is his wife
// (buried), 3 their son (alive). Family 1 has every block; family 2 is the
// son's, without a wife.
inline void FillTree() {
    recPersoon& jan = NewPerson(1);
    jan.Voornamen = "Jan Pieter";
    jan.Voorvoegsel = "van der";
    jan.Achternaam = "Berg";
    jan.Roepnaam = "Piet";
    jan.Alias = "de Lange";
    jan.Geslacht = "M";
    jan.Titel = "Mr.";
    // NoIndi, Levend and the family's NoFam are stored flags; the export repeats them unless an
    // option leaves them out.
    jan.NoIndi = "FALSE";
    jan.Levend = "TRUE";
    jan.IdIndi = "OUD-ID";
    jan.Geboorte.NoPubl = "Y";
    jan.Geboorte.Datum = "12-03-1890";
    jan.Geboorte.Plaats = "Utrecht";
    jan.Geboorte.Aantekening = "thuis geboren";
    jan.Geboorte.Bron = "Geboorteakte 112";
    jan.Religie = "RK";
    jan.Doop.Datum = "ca 1890";
    jan.Doop.Plaats = "Utrecht, Domkerk";
    jan.Doop.Leeftijd = "5d";
    jan.Bapm.Datum = "1891";
    jan.Bapl.Plaats = "Salt Lake City";
    jan.Communie.Datum = "voor 1900";
    jan.Communie.Bron = "Parochieboek";
    jan.Aantekening = kLongNote;
    jan.AantekeningNoPubl = "N";
    jan.AdresNoPubl = "Y";
    jan.Adres = "Oudegracht 12";
    jan.Postcode = "3511 AB";
    jan.Woonplaats = "Utrecht";
    jan.Land = "Nederland";
    jan.Telefoon = "030-1234567";
    jan.AdresBron = "Adresboek 1920";
    jan.Beroep.Waarde = "stuurman";
    jan.Beroep.Datum = "tussen 1910 AND 1920";
    jan.Beroep.Plaats = "Rotterdam";
    jan.Nationaliteit.Waarde = "Nederlandse";
    jan.Nationaliteit.Bron = "Paspoort";
    jan.Naturalisatie.Datum = "1-5-1925";
    jan.Emigratie.Datum = "mei 1926";
    jan.Emigratie.Plaats = "Antwerpen";
    jan.Immigratie.Plaats = "New York";
    jan.Adoptie.Aantekening = "geen";
    jan.Pensioen.Datum = "na 1955";
    jan.Gebeurtenis.NoPubl = "Y";
    jan.Gebeurtenis.Type = "Militaire dienst";
    jan.Gebeurtenis.Datum = "1910";
    jan.Gebeurtenis.Leeftijd = "20";
    jan.Overlijden.Datum = "3-10-1960";
    jan.Overlijden.Plaats = "Brooklyn";
    jan.Overlijden.Leeftijd = "70";
    jan.Overlijden.Aantekening = "na een kort ziekbed";
    jan.Overlijden.Bron = "Overlijdensakte";
    jan.Begrafenis.Plaats = "Green-Wood";
    jan.Crematie.NoPubl = "Y";
    jan.AfbeeldingFormaat = "jpg";
    jan.AfbeeldingBestand = "JanPieter.JPG";
    // Family 7 and family 4 are never made, and partner slot 2 stays empty between filled ones.
    jan.OudersGezinNr = 7;
    jan.PartnerGezinNr[1] = 1;
    jan.PartnerGezinNr[3] = 4;
    // These stored counts disagree with the filled slots. The NMR line for this person comes out
    // as 2, one for each filled partner slot.
    jan.AantalHuwelijken = 9;
    jan.AantalPartnerGezinnen = 3;

    recPersoon& marie = NewPerson(2);
    marie.Voornamen = "Marie";
    marie.Achternaam = "Jansen";
    marie.Geslacht = "F";
    marie.Geboorte.Datum = "1-1-1892";
    marie.Geboorte.Plaats = "Delft";
    marie.Begrafenis.Plaats = "Delft";
    marie.PartnerGezinNr[1] = 1;

    recPersoon& kees = NewPerson(3);
    kees.Voornamen = "Kees";
    kees.Geslacht = "M";
    kees.OudersGezinNr = 1;
    kees.PartnerGezinNr[1] = 2;

    recFamilie& gezin = NewFamily(1);
    gezin.ManNr = 1;
    gezin.VrouwNr = 2;
    gezin.NoFam = "FALSE";
    gezin.IdFam = "OUD-GEZIN";
    gezin.Verloving.Datum = "1-2-1914";
    gezin.Verloving.Plaats = "Delft";
    gezin.Ondertrouw.NoPubl = "Y";
    gezin.Ondertrouw.Bron = "Ondertrouwregister";
    gezin.Huwelijken[1].NoPubl = "N";
    gezin.Huwelijken[1].Type = "burgerlijk mei";
    gezin.Huwelijken[1].Datum = "12-05-1914";
    gezin.Huwelijken[1].Plaats = "Delft";
    gezin.Huwelijken[1].Aantekening = "getuigen: twee broers";
    gezin.Huwelijken[1].Bron = "Huwelijksakte 31";
    gezin.Huwelijken[3].Plaats = "Las Vegas";
    gezin.HuwelijkTeller = 3;
    gezin.KerkHuwelijk.NoPubl = "Y";
    gezin.KerkHuwelijk.Type = "kerkelijk mei";
    gezin.KerkHuwelijk.Datum = "13-05-1914";
    gezin.Scheiding.Datum = "1930";
    gezin.Nietigverklaring.Aantekening = "nooit uitgesproken";
    gezin.Aantekening = "Een gezin.";
    gezin.AantekeningNoPubl = "Y";
    // Child slots 1, 2 and 5 are filled and only person 3 exists. NCHI comes out as 3, the number
    // of filled slots, not AantalKinderen.
    gezin.KindNr[1] = 3;
    gezin.KindNr[2] = 5;
    gezin.KindNr[5] = 6;
    gezin.AantalKinderen = 12;
    gezin.Referentie = "REF-1";
    gezin.ReferentieNoPubl = "Y";
    gezin.WijzigingNoPubl = "N";
    gezin.WijzigingDatum = "7-3-2001";
    gezin.WijzigingAantekening = "bijgewerkt";

    recFamilie& keesAlleen = NewFamily(2);
    // A family with only a husband, who is alive; it is used by the option that adds NOFAM.
    keesAlleen.ManNr = 3;
}

// Runs one writer into a file of its own and returns what it wrote.
template <typename Writer>
std::vector<std::string> Written(Writer writer) {
    // The directory lives only for this call, so the lines are read before it goes. Results of
    // Create and Close are ignored here; tests that care check the writer's result inside the
    // lambda.
    testing_support::TempDir dir;
    const auto file = dir / "uit.ged";
    TextFile out;
    out.Create(file);
    writer(out);
    out.Close();
    return testing_support::ReadLines(file);
}

// The lines of one record: from its level-0 line up to the next one.
inline std::vector<std::string> Record(const std::vector<std::string>& lines, const std::string& first) {
    auto begin = std::find(lines.begin(), lines.end(), first);
    if (begin == lines.end()) return {};
    // The search starts past the first line, so the record's own level-0 line does not end it. A
    // missing first line gives an empty result.
    auto end = std::find_if(begin + 1, lines.end(), [](const std::string& l) { return l.starts_with("0 "); });
    return {begin, end};
}

}  // namespace export_fixture
