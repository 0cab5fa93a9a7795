#pragma once
// The user's options as one record, each named after its value in the
// per-user settings file. The program holds one (app/ reads and writes the
// file); the import and every output take the one they are given.
#include <cstdint>
#include <string>

namespace brantovel {

struct Settings {
    // OptiesAlgemeen
    std::string AfbeeldingBestanden;
    std::string BestandenPathUitvoer;
    std::string SjabloonRTFBestanden;
    // OptiesBijInlezen
    bool AlleenBestandsnaamAfbeeldingInlezen = false;
    bool ControleOpJPGbestanden = false;
    bool ControleOpBMPbestanden = false;
    // OptiesGedCom
    bool expGivnSpfxSurn = false;
    bool expNmr = false;
    bool expNchi = false;
    bool expNoIndi = false;
    bool expNoFam = false;
    bool expNoPubl = false;
    bool expLiving = false;
    bool NoIndiToevoegenBijNietOverledene = false;
    bool NoFamToevoegenBijNietOverledene = false;
    bool expIdIndiToevoegen = false;
    bool expIdFamToevoegen = false;
    bool AfbeeldingenPadToevoegen = false;
    bool AfbeeldingennaamInKleineLetters = false;
    // OptiesUitvoer
    bool hdNoIndi = false;
    bool hdNoFam = false;
    bool hdNoPubl = false;
    bool hdLiving = false;
    bool AfbeeldingWeergeven = false;
    bool BronNietVermelden = false;
    bool GeenVoetnootBijUitvoerNaarHLPbestanden = false;
    // OptiesWeergave
    std::int32_t DatumAanpassen = -1;
    bool AfblijvenGroot = false;
    bool RoepnaamGroot = false;
    bool VoornamenGroot = false;
    bool VoorzetselsGroot = false;
    bool AchternaamGroot = false;
    bool PlaatsnamenGroot = false;
    // OptiesExtra (read only, layout numbers of the site, kept as text)
    std::string miWidth = "40";
    std::string miHeight = "30";
    std::string inCols = "250";
    std::string bppWidth = "450";
    std::string bppHeight = "550";
};

}  // namespace brantovel
