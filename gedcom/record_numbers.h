#pragma once
// Record numbers of persons and families. A record lives in the slot numbered
// by the digits of its cross-reference when that number lies from 1 to the
// table's capacity and no earlier record with another cross-reference holds
// it. Any other record (no digits, 0, too large, or a number already taken)
// gets a free number: the numbers after the highest one kept, in file order,
// then the lowest free ones. Links follow such a record by its
// cross-reference text.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/store.h"

namespace brantovel {

// The numbering of one kind of record (persons or families).
class NumberPlan {
public:
    static constexpr int kNoPlace = -1;  // every slot is taken

    explicit NumberPlan(int capacity) : capacity_(capacity) {}

    // The next record line of the file, in file order. True when the record
    // keeps the number of its cross-reference (also the same text again).
    bool Record(std::string_view xref);
    // After the last record line: the free numbers of the records that did not keep theirs.
    void Assign();

    // After Assign: whether a record or link with this cross-reference text
    // stands for a record that got a free number, and which (kNoPlace when
    // none was left). A record line without cross-reference takes the next
    // number of those records, in file order.
    bool Renumbered(std::string_view xref, int& number) const;
    int NextWithoutXref();

private:
    int capacity_;
    int highest_ = 0;                  // the highest number kept
    std::vector<std::string> holders_;  // the text that holds each number kept
    std::vector<std::string> pending_;  // texts that need a free number, in file order ("" each time)
    struct TextHash {  // looks texts up without copying them
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> renumbered_;
    std::vector<int> withoutXref_;
    std::size_t nextWithoutXref_ = 0;
};

// Both plans of a file, decided over all its record lines.
struct RecordNumbers {
    NumberPlan persons{MaxPersonen};
    NumberPlan families{MaxGezinnen};
};

// Reads every record line of the GEDCOM file and decides the numbers. A line
// whose level is not a number ends the reading there, as it ends the import.
RecordNumbers PlanRecordNumbers(const std::filesystem::path& input);

}  // namespace brantovel
