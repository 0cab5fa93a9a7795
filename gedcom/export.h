#pragma once
// Writes the store as a GEDCOM 5.5 file UitvoerMap/BasisNaam/GedCom/BasisNaam.ged.
#include <chrono>
#include <string>
#include <string_view>

#include "store/output_run.h"
#include "text/result.h"

namespace brantovel {

class TextFile;

// The whole file or none: refused when it exists.
Result WriteGedComFile(const OutputRun& run);

// The four sections of the file, in the order WriteGedComFile calls them.
// Each stops at the first failed write and returns false.
bool WriteHeader(TextFile& out, const Store& store, std::string_view filePath,
                 std::chrono::system_clock::time_point moment);
bool WriteIndividuals(TextFile& out, const Store& store, const Settings& options);
bool WriteFamilies(TextFile& out, const Store& store, const Settings& options);
bool WriteTrailer(TextFile& out);

// The trimmed text with its first "@" doubled, unless it already holds "@@".
std::string DoubleAtSign(std::string_view text);

// Long values go out as one line plus CONT lines (at a line break) and CONC
// lines (inside a word) of at most 60 characters each.
// How many characters of the text fit on one line without a CONC line
// beginning or ending with a blank; 60 when no such position exists.
int FindBreakPoint(std::string_view text);
// Cuts the next piece off the rest; true when it starts a new line (CONT).
bool NextPiece(std::string_view& rest, std::string_view& piece);

}  // namespace brantovel
