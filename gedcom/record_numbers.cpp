/*
 * Plans record numbers in a first pass over the file. Each level-0 person and family line hands
 * its cross-reference to a NumberPlan. The plan keeps the number in the cross-reference when that
 * number is free and in range, and queues the rest. Assign then numbers the queue, and Renumbered
 * and NextWithoutXref give those numbers out.
 */
#include "gedcom/record_numbers.h"

#include <algorithm>
#include <stdexcept>

#include "gedcom/import.h"
#include "gedcom/import_reader.h"
#include "gedcom/import_table.h"
#include "text/names.h"

namespace brantovel {

bool NumberPlan::Record(std::string_view xref) {
    const std::int64_t n = XrefNumber(xref);
    // Keeps the cross-reference's own number when it lies in 1..capacity_ and no other
    // cross-reference holds it. A true result means the record keeps that number.
    if (!xref.empty() && n >= 1 && n <= capacity_) {
        const auto slot = static_cast<std::size_t>(n);
        if (slot >= holders_.size()) holders_.resize(slot + 1);
        std::string& holder = holders_[slot];
        if (holder.empty()) {
            holder.assign(xref);
            highest_ = std::max(highest_, int(n));
            return true;
        }
        if (holder == xref) return true;  // the same record again: it merges
    }
    // A record without cross-reference is a record of its own each time;
    // the same text again is the same record.
    if (xref.empty() || renumbered_.emplace(xref, kNoPlace).second) pending_.emplace_back(xref);
    return false;
}

// Pending records take numbers above the highest kept one, in file order, and then the gaps below
// it. With capacity 5 and numbers 2 and 5 kept, three pending records get 1, 3 and 4, and a fourth
// gets kNoPlace.
void NumberPlan::Assign() {
    int next = highest_ + 1, lowest = 1;
    const auto held = [&](int n) { return std::size_t(n) < holders_.size() && !holders_[std::size_t(n)].empty(); };
    for (const std::string& xref : pending_) {
        int number = kNoPlace;
        if (next <= capacity_) {
            number = next++;
        } else {
            // Everything above the highest number kept is given out already.
            while (lowest <= highest_ && held(lowest)) ++lowest;
            if (lowest <= highest_) number = lowest++;
        }
        // Records without a cross-reference get their numbers in the order they were recorded, and
        // NextWithoutXref gives them out again in that same order.
        if (xref.empty()) withoutXref_.push_back(number);
        else renumbered_[xref] = number;
    }
}

bool NumberPlan::Renumbered(std::string_view xref, int& number) const {
    if (renumbered_.empty()) return false;
    const auto found = renumbered_.find(xref);
    if (found == renumbered_.end()) return false;
    number = found->second;
    return true;
}

int NumberPlan::NextWithoutXref() {
    return nextWithoutXref_ < withoutXref_.size() ? withoutXref_[nextWithoutXref_++] : kNoPlace;
}

RecordNumbers PlanRecordNumbers(const std::filesystem::path& input) {
    RecordNumbers numbers;
    GedComReader reader(input);
    TagPathMatcher matcher;
    std::string_view raw;
    while (reader.Next(raw)) {
        GedComLine split;
        try {
            split = SplitGedComLine(TrimView(raw));
        } catch (const std::runtime_error&) {
            break;  // the import stops at this line too
        }
        const std::string_view tag = TrimView(split.tag);
        if (split.level != 0 || tag.empty()) continue;
        matcher.Push(0, tag);
        const Rule rule = TagPathTable()[std::size_t(matcher.Row())].rule;
        if (rule == Rule::PersonRecord) numbers.persons.Record(TrimView(split.value));
        else if (rule == Rule::FamilyRecord) numbers.families.Record(TrimView(split.value));
    }
    // All kept numbers are known only after the whole file is read, so no number given out here
    // can clash with a number kept later in the file.
    numbers.persons.Assign();
    numbers.families.Assign();
    return numbers;
}

}  // namespace brantovel
