#pragma once
// The user's options, one process-wide record named after the values of the
// per-user settings file. Loaded at start-up, written only by the options dialog.
#include <cstdint>
#include <filesystem>
#include <string>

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

Settings& Opties();

// $XDG_CONFIG_HOME/Quenvar/Brantovel/6.00.reg, or under ~/.config.
std::filesystem::path SettingsFile();

void ReadSettings();
void WriteSettings();
void ReadExtraSettings();

// Sets one option by its value name from text ("1"/"0", "true"/"false" or a
// number for booleans); false for an unknown name or an unreadable value.
bool SetOptionFromText(const std::string& name, const std::string& value);

// The output folder of the run is the BestandenPathUitvoer option itself.
inline std::string& UitvoerMap() { return Opties().BestandenPathUitvoer; }
