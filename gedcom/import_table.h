#pragma once
// The GEDCOM dialect the import accepts: 281 tag paths of levels 0 to 4, each
// with the rule that stores its value and the store field it fills.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/store.h"

namespace brantovel {

enum class Rule : std::uint8_t {
    None,             // accepted; the value is ignored
    Assign,           // first value wins
    Date,             // first value wins, through NormaliseDate
    Upper,            // first value wins, upper-cased
    Flag,             // as Upper, then "TRUE" or "FALSE"
    Sex,              // as Upper, then "M", "F" or "U"
    Append,           // notes grow with every line
    AppendBlank,      // a blank, then the value
    Number,           // a count (NMR, NCHI): the digits of the value
    PersonLink,       // HUSB, WIFE: a person number
    FamilyLink,       // FAMC: a family number
    SpouseFamily,     // FAMS: the next of the person's spouse families
    Child,            // CHIL: the next child of the family
    Marriage,         // MARR: the next marriage of the family
    PersonRecord,     // 0 @I..@ INDI
    FamilyRecord,     // 0 @F..@ FAM
    SubmitterRecord,  // 0 @U..@ SUBM
    Name,             // INDI NAME: given names, prefix and surname
    Picture,          // INDI OBJE FILE: stored and looked for on disk
};

// The field a row fills; the member's record type says which current record
// it lives in (recHuwelijk alone: the family's current marriage).
template <typename Record>
struct EventField {
    recGebeurtenis Record::*event;
    Text recGebeurtenis::*field;
};
using Field = std::variant<std::monostate, Text recPersoon::*, Text recFamilie::*, Text recHuwelijk::*,
                           EventField<recPersoon>, EventField<recFamilie>, Text recHeader::*, Text recSubmitter::*,
                           std::int32_t recPersoon::*, std::int32_t recFamilie::*>;

struct TagPathRow {
    std::string path;  // the tags of levels 0, 1, ... separated by one blank
    Rule rule;
    Field field;
};

inline constexpr int TagPathRows = 281;

// Indexed by row number 1 .. 281; row 0 stands for "no match". The rows of
// the events come from the table of event kinds.
const std::vector<TagPathRow>& TagPathTable();

// Follows the tags of levels 0 to 4 line by line and gives the row that the
// whole stack matches, exactly and case-sensitively, without building strings.
class TagPathMatcher {
public:
    TagPathMatcher() { Clear(); }
    // A line of level 0 to 4: its tag replaces that level and clears the deeper ones.
    void Push(int level, std::string_view tag);
    // An empty line (or a negative level) clears every level.
    void Clear();
    // The row of the stack as it stands; 0 when no row matches.
    int Row() const { return row_; }

private:
    std::array<int, 5> node_{};  // node of the path of levels 0..n, -1 when that is no prefix of a row
    std::array<bool, 5> filled_{};
    int row_ = 0;
};

}  // namespace brantovel
