#pragma once
// Reads a GEDCOM file into the store, line by line.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/settings.h"
#include "store/store.h"
#include "text/result.h"

namespace brantovel {

struct ImportFiles {
    std::string input;        // the GEDCOM file
    std::string differences;  // lists the lines that found no place; made on the first entry
};

// A GEDCOM file with its differences file beside it: "boom.ged" gives
// "boomVerschillen.txt".
ImportFiles ImportFilesFor(const std::string& input);

// Clears the store and fills it from the file. Failed, with the message for
// the user, when a level is not a number, the file cannot be read or the
// differences file cannot be written; the store then holds what was read.
// The store is the process-wide one: its texts live in its arena. A long file
// reports "GedCombestand inlezen..." now and then, so that a window can paint.
Result ImportGedCom(const ImportFiles& files, const Settings& settings, Store& store, const Progress& progress = {});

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
