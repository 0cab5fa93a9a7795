#pragma once
// Windows-1252 inside the program; UTF-8 only at the edges (terminal,
// window texts, file names on disk).
#include <string>
#include <string_view>

namespace brantovel {

std::string Cp1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become "?"; *lost is set when that happened.
std::string Utf8ToCp1252(std::string_view text, bool* lost = nullptr);

// The shared case-insensitive Dutch order of every sorted list (ICU collation
// at secondary strength, bytes as the final tie-break): <0, 0, >0.
int CompareDutch(std::string_view a, std::string_view b);

// A key whose byte order (std::string's operator<) is the order of
// CompareDutch: for sorting many texts, compute each key once.
std::string DutchSortKey(std::string_view text);

// The first level of CompareDutch (the letters, not their accents or case),
// appended to out and closed by its only 0 byte: texts whose keys differ are
// in the order of their keys' bytes; for texts with equal keys CompareDutch
// itself decides. For sorting many texts that seldom differ in accents or
// case alone.
void AppendDutchPrimaryKey(std::string& out, std::string_view text);

}  // namespace brantovel
