#pragma once
// The 115 numbered texts that outputs print around the data.
#include <string>

constexpr int AantalUitvoerTeksten = 115;

bool LoadOutputTexts();                 // from ProgrammaMap/UitvoerTekst.txt, else built-in
const std::string& UitvoerTekst(int n);  // n in 1 .. 115
