// synthetic-tree FILE [FAMILIES] [utf8|ansi]: writes a synthetic tree.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/synthetic_tree.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "Gebruik: synthetic-tree BESTAND [GEZINNEN] [utf8|ansi]\n";
        return 2;
    }
    // Without a count the tree gets 25,000 families. atoi yields 0 for text that is not a number.
    const int families = argc > 2 ? std::atoi(argv[2]) : 25000;
    // Only the exact word "ansi" selects Windows-1252. Anything else, "utf8" included, writes
    // UTF-8.
    const bool ansi = argc > 3 && std::string(argv[3]) == "ansi";
    WriteSyntheticTree(argv[1], families, ansi ? SyntheticCharset::Windows1252 : SyntheticCharset::Utf8);
    return 0;
}
