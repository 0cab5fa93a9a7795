/*
 * Builds, on first use, the table of accepted tag paths and a tree of their tags, then matches
 * each line's tag stack against that tree. MakeTable lays out the rows record by record, takes the
 * event rows from the event-kind tables through AddEvent, and checks their count. PathTree splits
 * each row's path into tags, packs each tag into a key and links the keys parent to child in a
 * fixed hash of edges. TagPathMatcher keeps the node reached at each level, so each line costs one
 * edge lookup from the node of the level above.
 */
#include "gedcom/import_table.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "store/event_kinds.h"

namespace brantovel {

namespace {

using P = recPersoon;
using F = recFamilie;
using H = recHeader;
using S = recSubmitter;
using E = recGebeurtenis;
using enum Rule;

using Rows = std::vector<TagPathRow>;

// Appends the rows in the order given. A row's number is its place in the table, so the order of
// the Add calls sets the row numbers.
void Add(Rows& rows, std::initializer_list<TagPathRow> more) { rows.insert(rows.end(), more); }

// The rows of one event below its record tag: its own line, then NOPUBL,
// TYPE, DATE, PLAC, AGE, NOTE and SOUR, as far as the kind has them.
template <typename Record>
void AddEvent(Rows& rows, std::string_view record, const EventKind<Record>& kind) {
    const std::string path = std::string(record) + " " + std::string(kind.tag);
    const auto field = [&](Text E::*m) -> Field {
        if (!kind.event) return m;  // the marriages: the family's current one
        return EventField<Record>{kind.event, m};
    };
    // An empty sub gives the event's own line. Any other sub is added after a blank, so "DATE"
    // gives the event path, a blank and DATE.
    const auto row = [&](std::string_view sub, Rule rule, Text E::*m) {
        rows.push_back({sub.empty() ? path : path + " " + std::string(sub), rule, field(m)});
    };
    // A kind without an event member has no record field for its own line, so that line gets
    // Marriage and moves to the family's next marriage. With an event member, the line only opens
    // the event.
    switch (kind.value) {
        case EventValue::None:
            rows.push_back({path, kind.event ? None : Marriage, {}});
            break;
        case EventValue::Line:
            row("", Assign, &E::Waarde);
            break;
        case EventValue::Lines:
            row("", Append, &E::Waarde);
            row("CONC", Append, &E::Waarde);
            row("CONT", AppendBlank, &E::Waarde);
            break;
    }
    // Counting the rows: a kind with value None and neither TYPE nor AGE gets eight rows here and
    // above. Lines makes it ten, and TYPE and AGE add one row each.
    row("NOPUBL", Upper, &E::NoPubl);
    if (kind.hasType) row("TYPE", Assign, &E::Type);
    row("DATE", Date, &E::Datum);
    row("PLAC", Assign, &E::Plaats);
    if (kind.hasAge) row("AGE", Assign, &E::Leeftijd);
    row("NOTE", Append, &E::Aantekening);
    row("NOTE CONC", Append, &E::Aantekening);
    row("NOTE CONT", AppendBlank, &E::Aantekening);
    row("SOUR", Assign, &E::Bron);
}

Rows MakeTable() {
    // Row 0 keeps an empty path and is never put in the tree, so a line that matches nothing reads
    // this row and gets rule None.
    Rows rows{{"", None, {}}};  // row 0: no match
    // Header
    Add(rows, {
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
    });
    // Submitters
    Add(rows, {
        {"SUBM", SubmitterRecord, {}},
        {"SUBM NAME", Assign, &S::Naam},
        {"SUBM ADDR", Assign, &S::Adres},
        {"SUBM ADDR CONC", Append, &S::Adres},
        {"SUBM ADDR CONT", AppendBlank, &S::Adres},
        {"SUBM ADDR POST", Assign, &S::Postcode},
        {"SUBM ADDR CITY", Assign, &S::Plaats},
        {"SUBM ADDR CTRY", Assign, &S::Land},
        {"SUBM PHON", Assign, &S::Telefoon},
    });
    // Persons
    Add(rows, {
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
    });
    // Some kinds are led by fixed rows placed just before their own event rows: RELI for Religion,
    // and the person's note and residence rows for NoteAndAddress.
    for (const PersonEventKind& kind : PersonEventKinds) {
        switch (kind.lead) {
            case EventLead::None:
                break;
            case EventLead::Religion:
                Add(rows, {{"INDI RELI", Assign, &P::Religie}});
                break;
            case EventLead::NoteAndAddress:
                Add(rows, {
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
                });
                break;
        }
        AddEvent(rows, "INDI", kind);
    }
    Add(rows, {
        {"INDI OBJE", None, {}},
        {"INDI OBJE NOPUBL", Upper, &P::AfbeeldingNoPubl},
        {"INDI OBJE FORM", Assign, &P::AfbeeldingFormaat},
        {"INDI OBJE FILE", Picture, &P::AfbeeldingBestand},
        {"INDI FAMC", FamilyLink, &P::OudersGezinNr},
        {"INDI FAMS", SpouseFamily, {}},
        {"INDI NMR", Number, &P::AantalHuwelijken},
    });
    // Families
    Add(rows, {
        {"FAM", FamilyRecord, {}},
        {"FAM HUSB", PersonLink, &F::ManNr},
        {"FAM WIFE", PersonLink, &F::VrouwNr},
        {"FAM NOFAM", Flag, &F::NoFam},
        {"FAM IDFAM", Assign, &F::IdFam},
    });
    for (const FamilyEventKind& kind : FamilyEventKinds) AddEvent(rows, "FAM", kind);
    Add(rows, {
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
    });
    // Adding or dropping a row, including through a new event kind, changes this count and must be
    // matched in TagPathRows. Otherwise the first call of TagPathTable throws, and so does each
    // later call while the count stays wrong.
    if (rows.size() != TagPathRows + 1) throw std::logic_error("tag-path table has the wrong number of rows");
    return rows;
}

}  // namespace

// Built on the first call and kept for all later calls. PathTree reads this table while the tree
// itself is being built.
const std::vector<TagPathRow>& TagPathTable() {
    static const std::vector<TagPathRow> table = MakeTable();
    return table;
}

namespace {

// A tag of up to seven bytes packed with its length; longer tags match no row.
std::uint64_t TagKey(std::string_view tag) {
    if (tag.empty() || tag.size() > 7) return 0;
    // The length sits in the top byte, so a non-empty tag never gives 0, which marks a free edge.
    // Tags that differ only by trailing zero bytes also get different keys. "INDI" gives 4 in the
    // top byte and its four bytes in the lowest four.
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
    // Child stops at the first free slot, so free slots must remain: the number of distinct edges
    // must stay below 1024.
    static constexpr std::size_t kEdges = 1024;  // a power of two, well above the number of rows
    std::vector<int> rows{0};                    // row of each node; 0 for a node that only leads on
    std::vector<Edge> edges{kEdges};

    // Walks each row's path tag by tag from the root, adding a node and an edge for each tag not
    // yet below the current node. The row is stored at the node where the path ends. "INDI NAME
    // GIVN" reuses the nodes of "INDI" and "INDI NAME". A path given twice ends at one node and
    // keeps the later row.
    PathTree() {
        for (int row = 1; row <= TagPathRows; ++row) {
            int node = 0;
            std::string_view path = TagPathTable()[std::size_t(row)].path;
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

    // Mixes parent and key, then keeps the top ten bits of the 64-bit product, which picks one of
    // the 1024 slots.
    static std::size_t Slot(int parent, std::uint64_t key) {
        return std::size_t(((key ^ std::uint64_t(parent) * 0x9E3779B97F4A7C15ULL) * 0xBF58476D1CE4E5B9ULL) >> 54) &
               (kEdges - 1);
    }
    std::size_t Free(int parent, std::uint64_t key) const {
        std::size_t at = Slot(parent, key);
        while (edges[at].key != 0) at = (at + 1) & (kEdges - 1);
        return at;
    }
    // Probes like Free and stops at the first free slot. Edges are never removed, so no probe
    // chain breaks before its edge is reached. Returns -1 when the parent has no such child.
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

// With -1 at every level, any line above level 0 matches nothing until a level-0 line is pushed.
void TagPathMatcher::Clear() {
    node_.fill(-1);
    filled_.fill(false);
    row_ = 0;
}

void TagPathMatcher::Push(int level, std::string_view tag) {
    const PathTree& tree = Tree();
    // The level must be 0 to 4, the five entries of node_. Level 0 starts at the root. A deeper
    // level starts at the node of the level above, which is -1 when that line matched no prefix;
    // this level is then -1 too, as it is for a tag longer than seven bytes.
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
    // An empty tag falls back to the row of the level above: after 0 INDI, a level-1 line with no
    // tag still matches INDI. A node that only leads on to deeper tags gives row 0.
    const int node = top < 0 ? -1 : node_[std::size_t(top)];
    row_ = node < 0 ? 0 : tree.rows[std::size_t(node)];
}

}  // namespace brantovel
