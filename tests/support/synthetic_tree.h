#pragma once
// A made-up Dutch family tree of any size, for benchmarks and tests: names
// with prefixes and accents, every person and family event with dates,
// places, sources and notes over several CONC/CONT lines, and pictures.
// The same seed gives the same bytes.
#include <filesystem>
#include <string>

enum class SyntheticCharset { Utf8, Windows1252 };

// Three persons per family: husband, wife and one child of their own; the
// spouses are children of earlier families. At 25000 families the tree fills
// the store (75000 persons) and is about 30 MB.
std::string SyntheticTree(int families, SyntheticCharset charset);

void WriteSyntheticTree(const std::filesystem::path& file, int families, SyntheticCharset charset);
