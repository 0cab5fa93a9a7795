#pragma once
// The 115 numbered texts that outputs print around the data.
#include <filesystem>
#include <string>
#include <vector>

namespace brantovel {

constexpr int AantalUitvoerTeksten = 115;

// The output texts the program names, by their number; the leading words of
// the event sentences are in the table of event kinds.
enum UitvoerTekstNr : int {
    kGehuwd = 53, kMet = 54, kKinderen = 56, kOnbekend = 57, kBron = 58, kLaatstBijgewerkt = 60,
    kKiesPagina = 62, kGeenGegevens = 63, kGezinsblad = 67, kAfbeelding = 68, kOp = 88, kTe = 89, kAantekening = 90, kAdres = 103,
    kRelatie = 105, kNietOpgenomen = 106, kNogInLeven = 109, kBerichten = 110, kGestartOm = 111,
};

// From UitvoerTekst.txt in the first of the folders that holds it, else
// built-in; false when no folder holds it.
bool LoadOutputTexts(const std::vector<std::filesystem::path>& folders);
const std::string& UitvoerTekst(int n);  // n in 1 .. 115

}  // namespace brantovel
