#pragma once
// The 115 numbered texts that outputs print around the data.
#include <string>

namespace brantovel {

constexpr int AantalUitvoerTeksten = 115;

bool LoadOutputTexts(const std::string& folder);  // from folder/UitvoerTekst.txt, else built-in
const std::string& UitvoerTekst(int n);  // n in 1 .. 115

}  // namespace brantovel
