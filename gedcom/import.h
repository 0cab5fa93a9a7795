#pragma once
// Reads a GEDCOM file into the store, line by line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/settings.h"
#include "store/store.h"
#include "text/result.h"

namespace brantovel {

struct ImportFiles {
    std::filesystem::path input;        // the GEDCOM file
    std::filesystem::path differences;  // lists the lines that found no place; made on the first entry
    // Folders for the differences file, tried in turn when it cannot be made
    // or written beside the input.
    std::vector<std::filesystem::path> differencesElsewhere;
};

// A GEDCOM file with its differences file beside it: "boom.ged" gives
// "boomVerschillen.txt".
ImportFiles ImportFilesFor(const std::filesystem::path& input);

// What the user is to hear of an import besides its result.
struct ImportReport {
    int personsNotRead = 0;  // records that found no place in the store
    int familiesNotRead = 0;
    std::filesystem::path differences;  // where the differences file is; empty when none was made
    std::string whyElsewhere;           // why it is not beside the input, when it is not
};

// Clears the store and fills it from the file. Failed, with the message for
// the user, when a level is not a number (the message names the line), the
// file cannot be read or changes while it is read, it holds no INDI or FAM
// record, or no folder takes the differences file; the store then holds what
// was read. The store is the process-wide one: its texts live in its arena.
// A long file reports "GedCombestand inlezen..." now and then, so that a
// window can paint.
Result ImportGedCom(const ImportFiles& files, const Settings& settings, Store& store, const Progress& progress = {},
                    ImportReport* report = nullptr);

struct GedComLine {
    long long level = -1;
    std::string_view tag;
    std::string_view value;
};
// Splits a trimmed line; throws on a level that is not an integer.
GedComLine SplitGedComLine(std::string_view line);

// The decimal digits of an xref as a number; -1 when they do not fit 32 bits.
std::int64_t XrefNumber(std::string_view text);

}  // namespace brantovel
