#include "gedcom/import_table.h"

#include <vector>

namespace {

using P = recPersoon;
using F = recFamilie;
using M = recHuwelijk;
using H = recHeader;
using S = recSubmitter;
using enum Rule;

}  // namespace

const std::array<TagPathRow, TagPathRows + 1> TagPathTable = {{
    {"", Rule::None, {}},  // no match
    // Header
    {"HEAD", None, {}},
    {"HEAD SOUR", Assign, &H::Systeem},
    {"HEAD SOUR VERS", Assign, &H::SysteemVersie},
    {"HEAD SOUR NAME", Assign, &H::SysteemNaam},
    {"HEAD SOUR CORP", Assign, &H::SysteemBedrijf},
    {"HEAD SOUR CORP ADDR", Assign, &H::BedrijfAdres},
    {"HEAD SOUR CORP ADDR CONC", Append, &H::BedrijfAdres},
    {"HEAD SOUR CORP ADDR CONT", AppendBlank, &H::BedrijfAdres},
    {"HEAD SOUR CORP ADDR POST", Assign, &H::BedrijfPostcode},
    {"HEAD SOUR CORP ADDR CITY", Assign, &H::BedrijfPlaats},
    {"HEAD SOUR CORP ADDR CTRY", Assign, &H::BedrijfLand},
    {"HEAD FILE", Assign, &H::Bestand},
    {"HEAD DATE", Date, &H::Datum},
    {"HEAD DEST", Assign, &H::Bestemming},
    {"HEAD CHAR", Assign, &H::Tekenset},
    {"HEAD GEDC", None, {}},
    {"HEAD GEDC VERS", Assign, &H::GedcomVersie},
    {"HEAD GEDC FORM", Assign, &H::GedcomVorm},
    {"HEAD NOTE", Append, &H::Aantekening},
    {"HEAD NOTE CONC", Append, &H::Aantekening},
    {"HEAD NOTE CONT", AppendBlank, &H::Aantekening},
    {"HEAD SUBM", None, {}},
    // Submitters
    {"SUBM", SubmitterRecord, {}},
    {"SUBM NAME", Assign, &S::Naam},
    {"SUBM ADDR", Assign, &S::Adres},
    {"SUBM ADDR CONC", Append, &S::Adres},
    {"SUBM ADDR CONT", AppendBlank, &S::Adres},
    {"SUBM ADDR POST", Assign, &S::Postcode},
    {"SUBM ADDR CITY", Assign, &S::Plaats},
    {"SUBM ADDR CTRY", Assign, &S::Land},
    {"SUBM PHON", Assign, &S::Telefoon},
    // Persons
    {"INDI", PersonRecord, {}},
    {"INDI NAME", Name, {}},
    {"INDI NAME NICK", Assign, &P::Roepnaam},
    {"INDI NAME GIVN", Assign, &P::Voornamen},
    {"INDI NAME SPFX", Assign, &P::Voorvoegsel},
    {"INDI NAME SURN", Assign, &P::Achternaam},
    {"INDI ALIA", Assign, &P::Alias},
    {"INDI SEX", Sex, &P::Geslacht},
    {"INDI TITL", Assign, &P::Titel},
    {"INDI NOINDI", Flag, &P::NoIndi},
    {"INDI LIVING", Flag, &P::Levend},
    {"INDI IDINDI", Assign, &P::IdIndi},
    {"INDI BIRT", None, {}},
    {"INDI BIRT NOPUBL", Upper, &P::GeboorteNoPubl},
    {"INDI BIRT DATE", Date, &P::GeboorteDatum},
    {"INDI BIRT PLAC", Assign, &P::GeboortePlaats},
    {"INDI BIRT NOTE", Append, &P::GeboorteAantekening},
    {"INDI BIRT NOTE CONC", Append, &P::GeboorteAantekening},
    {"INDI BIRT NOTE CONT", AppendBlank, &P::GeboorteAantekening},
    {"INDI BIRT SOUR", Assign, &P::GeboorteBron},
    {"INDI RELI", Assign, &P::Religie},
    {"INDI CHR", None, {}},
    {"INDI CHR NOPUBL", Upper, &P::DoopNoPubl},
    {"INDI CHR DATE", Date, &P::DoopDatum},
    {"INDI CHR PLAC", Assign, &P::DoopPlaats},
    {"INDI CHR AGE", Assign, &P::DoopLeeftijd},
    {"INDI CHR NOTE", Append, &P::DoopAantekening},
    {"INDI CHR NOTE CONC", Append, &P::DoopAantekening},
    {"INDI CHR NOTE CONT", AppendBlank, &P::DoopAantekening},
    {"INDI CHR SOUR", Assign, &P::DoopBron},
    {"INDI BAPM", None, {}},
    {"INDI BAPM NOPUBL", Upper, &P::BapmNoPubl},
    {"INDI BAPM DATE", Date, &P::BapmDatum},
    {"INDI BAPM PLAC", Assign, &P::BapmPlaats},
    {"INDI BAPM AGE", Assign, &P::BapmLeeftijd},
    {"INDI BAPM NOTE", Append, &P::BapmAantekening},
    {"INDI BAPM NOTE CONC", Append, &P::BapmAantekening},
    {"INDI BAPM NOTE CONT", AppendBlank, &P::BapmAantekening},
    {"INDI BAPM SOUR", Assign, &P::BapmBron},
    {"INDI BAPL", None, {}},
    {"INDI BAPL NOPUBL", Upper, &P::BaplNoPubl},
    {"INDI BAPL DATE", Date, &P::BaplDatum},
    {"INDI BAPL PLAC", Assign, &P::BaplPlaats},
    {"INDI BAPL AGE", Assign, &P::BaplLeeftijd},
    {"INDI BAPL NOTE", Append, &P::BaplAantekening},
    {"INDI BAPL NOTE CONC", Append, &P::BaplAantekening},
    {"INDI BAPL NOTE CONT", AppendBlank, &P::BaplAantekening},
    {"INDI BAPL SOUR", Assign, &P::BaplBron},
    {"INDI FCOM", None, {}},
    {"INDI FCOM NOPUBL", Upper, &P::CommunieNoPubl},
    {"INDI FCOM DATE", Date, &P::CommunieDatum},
    {"INDI FCOM PLAC", Assign, &P::CommuniePlaats},
    {"INDI FCOM AGE", Assign, &P::CommunieLeeftijd},
    {"INDI FCOM NOTE", Append, &P::CommunieAantekening},
    {"INDI FCOM NOTE CONC", Append, &P::CommunieAantekening},
    {"INDI FCOM NOTE CONT", AppendBlank, &P::CommunieAantekening},
    {"INDI FCOM SOUR", Assign, &P::CommunieBron},
    {"INDI NOTE", Append, &P::Aantekening},
    {"INDI NOTE CONC", Append, &P::Aantekening},
    {"INDI NOTE CONT", AppendBlank, &P::Aantekening},
    {"INDI NOTE NOPUBL", Upper, &P::AantekeningNoPubl},
    {"INDI RESI", None, {}},
    {"INDI RESI NOPUBL", Upper, &P::AdresNoPubl},
    {"INDI RESI ADDR", Assign, &P::Adres},
    {"INDI RESI ADDR CONC", Append, &P::Adres},
    {"INDI RESI ADDR CONT", AppendBlank, &P::Adres},
    {"INDI RESI ADDR POST", Assign, &P::Postcode},
    {"INDI RESI ADDR CITY", Assign, &P::Woonplaats},
    {"INDI RESI ADDR CTRY", Assign, &P::Land},
    {"INDI RESI PHON", Assign, &P::Telefoon},
    {"INDI RESI SOUR", Assign, &P::AdresBron},
    {"INDI OCCU", Append, &P::Beroep},
    {"INDI OCCU CONC", Append, &P::Beroep},
    {"INDI OCCU CONT", AppendBlank, &P::Beroep},
    {"INDI OCCU NOPUBL", Upper, &P::BeroepNoPubl},
    {"INDI OCCU DATE", Date, &P::BeroepDatum},
    {"INDI OCCU PLAC", Assign, &P::BeroepPlaats},
    {"INDI OCCU AGE", Assign, &P::BeroepLeeftijd},
    {"INDI OCCU NOTE", Append, &P::BeroepAantekening},
    {"INDI OCCU NOTE CONC", Append, &P::BeroepAantekening},
    {"INDI OCCU NOTE CONT", AppendBlank, &P::BeroepAantekening},
    {"INDI OCCU SOUR", Assign, &P::BeroepBron},
    {"INDI NATI", Assign, &P::Nationaliteit},
    {"INDI NATI NOPUBL", Upper, &P::NationaliteitNoPubl},
    {"INDI NATI DATE", Date, &P::NationaliteitDatum},
    {"INDI NATI PLAC", Assign, &P::NationaliteitPlaats},
    {"INDI NATI AGE", Assign, &P::NationaliteitLeeftijd},
    {"INDI NATI NOTE", Append, &P::NationaliteitAantekening},
    {"INDI NATI NOTE CONC", Append, &P::NationaliteitAantekening},
    {"INDI NATI NOTE CONT", AppendBlank, &P::NationaliteitAantekening},
    {"INDI NATI SOUR", Assign, &P::NationaliteitBron},
    {"INDI NATU", None, {}},
    {"INDI NATU NOPUBL", Upper, &P::NaturalisatieNoPubl},
    {"INDI NATU DATE", Date, &P::NaturalisatieDatum},
    {"INDI NATU PLAC", Assign, &P::NaturalisatiePlaats},
    {"INDI NATU AGE", Assign, &P::NaturalisatieLeeftijd},
    {"INDI NATU NOTE", Append, &P::NaturalisatieAantekening},
    {"INDI NATU NOTE CONC", Append, &P::NaturalisatieAantekening},
    {"INDI NATU NOTE CONT", AppendBlank, &P::NaturalisatieAantekening},
    {"INDI NATU SOUR", Assign, &P::NaturalisatieBron},
    {"INDI EMIG", None, {}},
    {"INDI EMIG NOPUBL", Upper, &P::EmigratieNoPubl},
    {"INDI EMIG DATE", Date, &P::EmigratieDatum},
    {"INDI EMIG PLAC", Assign, &P::EmigratiePlaats},
    {"INDI EMIG AGE", Assign, &P::EmigratieLeeftijd},
    {"INDI EMIG NOTE", Append, &P::EmigratieAantekening},
    {"INDI EMIG NOTE CONC", Append, &P::EmigratieAantekening},
    {"INDI EMIG NOTE CONT", AppendBlank, &P::EmigratieAantekening},
    {"INDI EMIG SOUR", Assign, &P::EmigratieBron},
    {"INDI IMMI", None, {}},
    {"INDI IMMI NOPUBL", Upper, &P::ImmigratieNoPubl},
    {"INDI IMMI DATE", Date, &P::ImmigratieDatum},
    {"INDI IMMI PLAC", Assign, &P::ImmigratiePlaats},
    {"INDI IMMI AGE", Assign, &P::ImmigratieLeeftijd},
    {"INDI IMMI NOTE", Append, &P::ImmigratieAantekening},
    {"INDI IMMI NOTE CONC", Append, &P::ImmigratieAantekening},
    {"INDI IMMI NOTE CONT", AppendBlank, &P::ImmigratieAantekening},
    {"INDI IMMI SOUR", Assign, &P::ImmigratieBron},
    {"INDI ADOP", None, {}},
    {"INDI ADOP NOPUBL", Upper, &P::AdoptieNoPubl},
    {"INDI ADOP DATE", Date, &P::AdoptieDatum},
    {"INDI ADOP PLAC", Assign, &P::AdoptiePlaats},
    {"INDI ADOP AGE", Assign, &P::AdoptieLeeftijd},
    {"INDI ADOP NOTE", Append, &P::AdoptieAantekening},
    {"INDI ADOP NOTE CONC", Append, &P::AdoptieAantekening},
    {"INDI ADOP NOTE CONT", AppendBlank, &P::AdoptieAantekening},
    {"INDI ADOP SOUR", Assign, &P::AdoptieBron},
    {"INDI RETI", None, {}},
    {"INDI RETI NOPUBL", Upper, &P::PensioenNoPubl},
    {"INDI RETI DATE", Date, &P::PensioenDatum},
    {"INDI RETI PLAC", Assign, &P::PensioenPlaats},
    {"INDI RETI AGE", Assign, &P::PensioenLeeftijd},
    {"INDI RETI NOTE", Append, &P::PensioenAantekening},
    {"INDI RETI NOTE CONC", Append, &P::PensioenAantekening},
    {"INDI RETI NOTE CONT", AppendBlank, &P::PensioenAantekening},
    {"INDI RETI SOUR", Assign, &P::PensioenBron},
    {"INDI EVEN", None, {}},
    {"INDI EVEN NOPUBL", Upper, &P::GebeurtenisNoPubl},
    {"INDI EVEN TYPE", Assign, &P::GebeurtenisType},
    {"INDI EVEN DATE", Date, &P::GebeurtenisDatum},
    {"INDI EVEN PLAC", Assign, &P::GebeurtenisPlaats},
    {"INDI EVEN AGE", Assign, &P::GebeurtenisLeeftijd},
    {"INDI EVEN NOTE", Append, &P::GebeurtenisAantekening},
    {"INDI EVEN NOTE CONC", Append, &P::GebeurtenisAantekening},
    {"INDI EVEN NOTE CONT", AppendBlank, &P::GebeurtenisAantekening},
    {"INDI EVEN SOUR", Assign, &P::GebeurtenisBron},
    {"INDI DEAT", None, {}},
    {"INDI DEAT NOPUBL", Upper, &P::OverlijdenNoPubl},
    {"INDI DEAT DATE", Date, &P::OverlijdenDatum},
    {"INDI DEAT PLAC", Assign, &P::OverlijdenPlaats},
    {"INDI DEAT AGE", Assign, &P::OverlijdenLeeftijd},
    {"INDI DEAT NOTE", Append, &P::OverlijdenAantekening},
    {"INDI DEAT NOTE CONC", Append, &P::OverlijdenAantekening},
    {"INDI DEAT NOTE CONT", AppendBlank, &P::OverlijdenAantekening},
    {"INDI DEAT SOUR", Assign, &P::OverlijdenBron},
    {"INDI BURI", None, {}},
    {"INDI BURI NOPUBL", Upper, &P::BegrafenisNoPubl},
    {"INDI BURI DATE", Date, &P::BegrafenisDatum},
    {"INDI BURI PLAC", Assign, &P::BegrafenisPlaats},
    {"INDI BURI AGE", Assign, &P::BegrafenisLeeftijd},
    {"INDI BURI NOTE", Append, &P::BegrafenisAantekening},
    {"INDI BURI NOTE CONC", Append, &P::BegrafenisAantekening},
    {"INDI BURI NOTE CONT", AppendBlank, &P::BegrafenisAantekening},
    {"INDI BURI SOUR", Assign, &P::BegrafenisBron},
    {"INDI CREM", None, {}},
    {"INDI CREM NOPUBL", Upper, &P::CrematieNoPubl},
    {"INDI CREM DATE", Date, &P::CrematieDatum},
    {"INDI CREM PLAC", Assign, &P::CrematiePlaats},
    {"INDI CREM AGE", Assign, &P::CrematieLeeftijd},
    {"INDI CREM NOTE", Append, &P::CrematieAantekening},
    {"INDI CREM NOTE CONC", Append, &P::CrematieAantekening},
    {"INDI CREM NOTE CONT", AppendBlank, &P::CrematieAantekening},
    {"INDI CREM SOUR", Assign, &P::CrematieBron},
    {"INDI OBJE", None, {}},
    {"INDI OBJE NOPUBL", Upper, &P::AfbeeldingNoPubl},
    {"INDI OBJE FORM", Assign, &P::AfbeeldingFormaat},
    {"INDI OBJE FILE", Picture, &P::AfbeeldingBestand},
    {"INDI FAMC", FamilyLink, &P::OudersGezinNr},
    {"INDI FAMS", SpouseFamily, {}},
    {"INDI NMR", Number, &P::AantalHuwelijken},
    // Families
    {"FAM", FamilyRecord, {}},
    {"FAM HUSB", PersonLink, &F::ManNr},
    {"FAM WIFE", PersonLink, &F::VrouwNr},
    {"FAM NOFAM", Flag, &F::NoFam},
    {"FAM IDFAM", Assign, &F::IdFam},
    {"FAM ENGA", None, {}},
    {"FAM ENGA NOPUBL", Upper, &F::VerlovingNoPubl},
    {"FAM ENGA DATE", Date, &F::VerlovingDatum},
    {"FAM ENGA PLAC", Assign, &F::VerlovingPlaats},
    {"FAM ENGA NOTE", Append, &F::VerlovingAantekening},
    {"FAM ENGA NOTE CONC", Append, &F::VerlovingAantekening},
    {"FAM ENGA NOTE CONT", AppendBlank, &F::VerlovingAantekening},
    {"FAM ENGA SOUR", Assign, &F::VerlovingBron},
    {"FAM MARL", None, {}},
    {"FAM MARL NOPUBL", Upper, &F::OndertrouwNoPubl},
    {"FAM MARL DATE", Date, &F::OndertrouwDatum},
    {"FAM MARL PLAC", Assign, &F::OndertrouwPlaats},
    {"FAM MARL NOTE", Append, &F::OndertrouwAantekening},
    {"FAM MARL NOTE CONC", Append, &F::OndertrouwAantekening},
    {"FAM MARL NOTE CONT", AppendBlank, &F::OndertrouwAantekening},
    {"FAM MARL SOUR", Assign, &F::OndertrouwBron},
    {"FAM MARR", Marriage, {}},
    {"FAM MARR NOPUBL", Upper, &M::NoPubl},
    {"FAM MARR TYPE", Assign, &M::Type},
    {"FAM MARR DATE", Date, &M::Datum},
    {"FAM MARR PLAC", Assign, &M::Plaats},
    {"FAM MARR NOTE", Append, &M::Aantekening},
    {"FAM MARR NOTE CONC", Append, &M::Aantekening},
    {"FAM MARR NOTE CONT", AppendBlank, &M::Aantekening},
    {"FAM MARR SOUR", Assign, &M::Bron},
    {"FAM MARB", None, {}},
    {"FAM MARB NOPUBL", Upper, &F::KerkHuwelijkNoPubl},
    {"FAM MARB TYPE", Assign, &F::KerkHuwelijkType},
    {"FAM MARB DATE", Date, &F::KerkHuwelijkDatum},
    {"FAM MARB PLAC", Assign, &F::KerkHuwelijkPlaats},
    {"FAM MARB NOTE", Append, &F::KerkHuwelijkAantekening},
    {"FAM MARB NOTE CONC", Append, &F::KerkHuwelijkAantekening},
    {"FAM MARB NOTE CONT", AppendBlank, &F::KerkHuwelijkAantekening},
    {"FAM MARB SOUR", Assign, &F::KerkHuwelijkBron},
    {"FAM DIV", None, {}},
    {"FAM DIV NOPUBL", Upper, &F::ScheidingNoPubl},
    {"FAM DIV DATE", Date, &F::ScheidingDatum},
    {"FAM DIV PLAC", Assign, &F::ScheidingPlaats},
    {"FAM DIV NOTE", Append, &F::ScheidingAantekening},
    {"FAM DIV NOTE CONC", Append, &F::ScheidingAantekening},
    {"FAM DIV NOTE CONT", AppendBlank, &F::ScheidingAantekening},
    {"FAM DIV SOUR", Assign, &F::ScheidingBron},
    {"FAM ANUL", None, {}},
    {"FAM ANUL NOPUBL", Upper, &F::NietigverklaringNoPubl},
    {"FAM ANUL DATE", Date, &F::NietigverklaringDatum},
    {"FAM ANUL PLAC", Assign, &F::NietigverklaringPlaats},
    {"FAM ANUL NOTE", Append, &F::NietigverklaringAantekening},
    {"FAM ANUL NOTE CONC", Append, &F::NietigverklaringAantekening},
    {"FAM ANUL NOTE CONT", AppendBlank, &F::NietigverklaringAantekening},
    {"FAM ANUL SOUR", Assign, &F::NietigverklaringBron},
    {"FAM NOTE", Append, &F::Aantekening},
    {"FAM NOTE CONC", Append, &F::Aantekening},
    {"FAM NOTE CONT", AppendBlank, &F::Aantekening},
    {"FAM NOTE NOPUBL", Upper, &F::AantekeningNoPubl},
    {"FAM CHIL", Child, {}},
    {"FAM NCHI", Number, &F::AantalKinderen},
    {"FAM REFN", Assign, &F::Referentie},
    {"FAM REFN NOPUBL", Upper, &F::ReferentieNoPubl},
    {"FAM CHAN", None, {}},
    {"FAM CHAN NOPUBL", Upper, &F::WijzigingNoPubl},
    {"FAM CHAN DATE", Date, &F::WijzigingDatum},
    {"FAM CHAN NOTE", Append, &F::WijzigingAantekening},
    {"FAM CHAN NOTE CONC", Append, &F::WijzigingAantekening},
    {"FAM CHAN NOTE CONT", AppendBlank, &F::WijzigingAantekening},
    {"TRLR", None, {}},
}};

namespace {

// A tag of up to seven bytes packed with its length; longer tags match no row.
std::uint64_t TagKey(std::string_view tag) {
    if (tag.empty() || tag.size() > 7) return 0;
    std::uint64_t key = std::uint64_t(tag.size()) << 56;
    for (std::size_t i = 0; i < tag.size(); ++i) key |= std::uint64_t(static_cast<unsigned char>(tag[i])) << (8 * i);
    return key;
}

// The table as a tree of tags keyed by level; node 0 is the root above level
// 0. The edges live in one small open-addressing hash: a line costs one probe.
struct PathTree {
    struct Edge {
        std::uint64_t key = 0;  // 0: free
        int parent = 0, child = 0;
    };
    static constexpr std::size_t kEdges = 1024;  // a power of two, well above the number of rows
    std::vector<int> rows{0};                    // row of each node; 0 for a node that only leads on
    std::vector<Edge> edges{kEdges};

    PathTree() {
        for (int row = 1; row <= TagPathRows; ++row) {
            int node = 0;
            std::string_view path = TagPathTable[std::size_t(row)].path;
            while (!path.empty()) {
                const std::size_t blank = path.find(' ');
                const std::uint64_t key = TagKey(path.substr(0, blank));
                path = blank == std::string_view::npos ? std::string_view() : path.substr(blank + 1);
                int next = Child(node, key);
                if (next < 0) {
                    next = int(rows.size());
                    rows.push_back(0);
                    Edge& e = edges[Free(node, key)];
                    e = {key, node, next};
                }
                node = next;
            }
            rows[std::size_t(node)] = row;
        }
    }

    static std::size_t Slot(int parent, std::uint64_t key) {
        return std::size_t(((key ^ std::uint64_t(parent) * 0x9E3779B97F4A7C15ULL) * 0xBF58476D1CE4E5B9ULL) >> 54) &
               (kEdges - 1);
    }
    std::size_t Free(int parent, std::uint64_t key) const {
        std::size_t at = Slot(parent, key);
        while (edges[at].key != 0) at = (at + 1) & (kEdges - 1);
        return at;
    }
    int Child(int parent, std::uint64_t key) const {
        for (std::size_t at = Slot(parent, key); edges[at].key != 0; at = (at + 1) & (kEdges - 1))
            if (edges[at].key == key && edges[at].parent == parent) return edges[at].child;
        return -1;
    }
};

const PathTree& Tree() {
    static const PathTree tree;
    return tree;
}

}  // namespace

void TagPathMatcher::Clear() {
    node_.fill(-1);
    filled_.fill(false);
    row_ = 0;
}

void TagPathMatcher::Push(int level, std::string_view tag) {
    const PathTree& tree = Tree();
    const int parent = level == 0 ? 0 : node_[std::size_t(level - 1)];
    const std::uint64_t key = TagKey(tag);
    node_[std::size_t(level)] = parent < 0 || key == 0 ? -1 : tree.Child(parent, key);
    filled_[std::size_t(level)] = !tag.empty();
    for (std::size_t d = std::size_t(level) + 1; d < node_.size(); ++d) {
        node_[d] = -1;
        filled_[d] = false;
    }
    // A row has no gaps, so the deepest filled level decides.
    int top = level;
    while (top >= 0 && !filled_[std::size_t(top)]) --top;
    const int node = top < 0 ? -1 : node_[std::size_t(top)];
    row_ = node < 0 ? 0 : tree.rows[std::size_t(node)];
}
