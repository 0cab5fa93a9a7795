/*
 * Keeps the numbered output texts in one process-wide table. The table is filled with the built-in
 * words at first use and replaced by LoadOutputTexts from a file of "number, text" lines.
 * UitvoerTekst reads the table by number, so texts asked for before loading get the built-in
 * words. Loading clears the table first. It falls back to the built-in texts when no folder holds
 * the file, when a line cannot be read, or when the lines loaded do not number exactly as many as
 * there are texts.
 */
#include "text/output_texts.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "text/files.h"
#include "text/names.h"

namespace brantovel {

namespace {

// Entry n of the table is element n - 1.
const char* const kBuiltInTexts[AantalUitvoerTeksten] = {
    "GezinsBladen", "geboorte", "geb.", "*", "gedoopt", "ged.", "~", "gedoopt 8", "ged.8", "~",
    "gedoopt LDS", "ged.LDS", "~", "adoptie", "adop.", "communie", "com.", "beroep", "ber.", "pensioen",
    "pens.", "nationaliteit", "nati.", "naturalisatie", "natu.", "emigratie", "emi.", "immigratie", "immi.",
    "overlijden",
    "overl.", "+", "begraven", "begr.", "[]", "crematie", "crem.", "!", "verloving", "verl.",
    "ondertrouw", "otr.", "huwelijk", "tr.", "oo", "gehuwd kerkelijk", "tr.kk.", "ontbonden", "ontb.", "o/o",
    "nietigverklaring", "ntgv.", "gehuwd", "met", "aantekening bij", "kinderen", "onbekend", "bron",
    "copyright", "laatst bijgewerkt",
    "gebruiker", "Maak hier de keuze welke pagina u wilt bekijken.",
    "Voor deze pagina zijn geen gegevens aanwezig.", "Inleiding",
    "Geef hier met eigen woorden weer wat de INLEIDING zou moeten zijn.",
    "Geef hier met eigen woorden weer wat u verstaat onder GEZINSBLADEN.", "gezinsblad", "Afbeelding",
    "Overzicht van gezinsbladdragers man (gesorteerd)", "Overzicht van gezinsbladdragers vrouw (gesorteerd)",
    "Overzicht van personen met afbeelding (gesorteerd)", "ca.", "voor", "na", "tussen", "januari", "februari",
    "maart", "april", "mei",
    "juni", "juli", "augustus", "september", "oktober", "november", "december", "op", "te", "aantekening",
    "geboren", "gepensioneerd", "genaturaliseerd", "ge\xEBmigreerd", "ge\xEFmmigreerd", "geadopteerd",
    "overleden", "gecremeerd", "verloofd", "ondertrouwd",
    "man", "vrouw", "adres", "gebeurtenis", "relatie", "-- Deze persoon wenst niet opgenomen te worden --",
    "Het maximale aantal personen is bereikt.", "Het maximale aantal relaties is bereikt.",
    "-- Deze persoon is nog in leven --", "berichten",
    "gestart om", "persoon", "geslacht ontbreekt bij:", "beiden hebben hetzelfde geslacht:",
    "afbeelding ontbreekt bij:",
};

using TextTable = std::array<std::string, AantalUitvoerTeksten + 1>;

// Index 0 of the table stays empty, so text n sits at index n.
void InstallBuiltIn(TextTable& table) {
    for (int n = 1; n <= AantalUitvoerTeksten; ++n) table[std::size_t(n)] = kBuiltInTexts[n - 1];
}

// Built-in until the start-up loads the file, so early status texts have their words.
TextTable& Table() {
    // Initialised once, on the first call; loading and every lookup share this one table.
    static TextTable table = [] {
        TextTable t;
        InstallBuiltIn(t);
        return t;
    }();
    return table;
}

// Accepts an optional leading '+' and then only a whole decimal number. "+7" gives 7, while "7a",
// " 7", an empty text or a value too big for long long fail.
bool ParseNumber(std::string_view text, long long& number) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool LoadOutputTexts(const std::vector<std::filesystem::path>& folders) {
    auto& table = Table();
    // Cleared first, so no entry of an earlier load survives into this one.
    table.fill(std::string());
    std::string bytes;
    // The first folder whose file can be read is used, and the folders after it are not tried.
    const auto found = std::find_if(folders.begin(), folders.end(), [&](const std::filesystem::path& folder) {
        return ReadSmallFile(folder / "UitvoerTekst.txt", bytes);
    });
    if (found == folders.end()) {
        InstallBuiltIn(table);
        return false;
    }
    int loaded = 0;
    bool invalid = false;
    ForEachLine(bytes, [&](std::string_view line) {
        // Blank lines and lines whose very first character is ';' are skipped, and they do not
        // count as invalid.
        if (Trim(line).empty() || line.front() == ';') return;
        const std::size_t comma = line.find(',');
        long long number = 0;
        if (comma == std::string::npos || !ParseNumber(Trim(line.substr(0, comma)), number)) {
            invalid = true;
            return;
        }
        // A readable line whose number lies outside 1 .. 115 is ignored: it is neither loaded nor
        // invalid.
        if (number < 1 || number > AantalUitvoerTeksten) return;
        // For "12 , geboren" the trimmed number 12 receives the trimmed text "geboren".
        table[std::size_t(number)] = Trim(line.substr(comma + 1));
        ++loaded;
    });
    // The file counts only as a whole: any doubt and the built-in texts apply.
    if (loaded != AantalUitvoerTeksten || invalid) InstallBuiltIn(table);
    // True whenever a file was found, even when its texts were rejected for the built-in ones.
    return true;
}

const std::string& UitvoerTekst(int n) {
    static const std::string none;
    // An out-of-range number gets a reference to one static empty text, which stays valid for the
    // caller.
    return n >= 1 && n <= AantalUitvoerTeksten ? Table()[std::size_t(n)] : none;
}

}  // namespace brantovel
