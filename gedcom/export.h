#pragma once
// Writes the store as a GEDCOM 5.5 file UitvoerMap/BasisNaam/GedCom/BasisNaam.ged.
#include <string>
#include <string_view>

class TextFile;

bool WriteGedComFile();

// The four sections of the file, in the order WriteGedComFile calls them.
// Each stops at the first failed write and returns false.
bool WriteHeader(TextFile& out, std::string_view filePath);
bool WriteIndividuals(TextFile& out);
bool WriteFamilies(TextFile& out);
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
