#pragma once
// Reads the GEDCOM file InvoerMap/InvoerBestand into the store, line by line.
#include <cstdint>
#include <string>
#include <string_view>

// True when the whole file was read. Errors (a level that is not a number,
// a file that cannot be read or a differences file that cannot be written)
// are thrown as std::runtime_error with the text to show the user.
bool ImportGedCom();

struct GedComLine {
    long long level = -1;
    std::string_view tag;
    std::string_view value;
};
// Splits a trimmed line; throws on a level that is not an integer.
GedComLine SplitGedComLine(std::string_view line);

// The decimal digits of an xref as a number; -1 when they do not fit 32 bits.
std::int64_t XrefNumber(std::string_view text);
