// The persons as semicolon-separated lines for a spreadsheet, sorted in the
// Dutch order. Values go out as stored: no header, no quoting.
#include "reports/csv.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/user_interface.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/files.h"
#include "text/names.h"
#include "text/status.h"
#include "text/text_file.h"

namespace fs = std::filesystem;

namespace {

using RowBuilder = void (*)(std::string& line, const recPersoon& p);

// Every column ends in ";"; the row drops the last one.
void Column(std::string& line, std::string_view value) {
    line += value;
    line += ';';
}

void DateColumn(std::string& line, const Text& date) {
    if (!date.empty()) line += NormaliseDate(date);
    line += ';';
}

// The partner in the first family as a spouse, by the person's own sex;
// none (the empty slot 0) when the sex is neither M nor F.
const recPersoon& FirstPartner(const recPersoon& p) {
    if (p.PartnerGezinNr[1] < 1) return PersonAt(0);
    const recFamilie& family = FamilyAt(p.PartnerGezinNr[1]);
    const std::string sex = UpperAscii(p.Geslacht);
    if (sex == "M") return PersonAt(family.VrouwNr);
    if (sex == "F") return PersonAt(family.ManNr);
    return PersonAt(0);
}

void FullRow(std::string& line, const recPersoon& p) {
    for (const Text* field : {&p.Roepnaam, &p.Voornamen, &p.Voorvoegsel, &p.Achternaam, &p.Geslacht, &p.Aantekening})
        Column(line, *field);
    DateColumn(line, p.GeboorteDatum);
    for (const Text* field : {&p.GeboortePlaats, &p.GeboorteAantekening, &p.GeboorteBron}) Column(line, *field);
    DateColumn(line, p.OverlijdenDatum);
    for (const Text* field : {&p.OverlijdenPlaats, &p.OverlijdenAantekening, &p.OverlijdenBron}) Column(line, *field);
    DateColumn(line, p.BegrafenisDatum);
    for (const Text* field : {&p.BegrafenisPlaats, &p.BegrafenisAantekening, &p.BegrafenisBron}) Column(line, *field);
    DateColumn(line, p.CrematieDatum);
    for (const Text* field : {&p.CrematiePlaats, &p.CrematieAantekening, &p.CrematieBron, &p.AfbeeldingBestand})
        Column(line, *field);
    const recPersoon& partner = FirstPartner(p);
    for (const Text* field :
         {&partner.Roepnaam, &partner.Voornamen, &partner.Voorvoegsel, &partner.Achternaam, &partner.Geslacht})
        Column(line, *field);
}

void ShortRow(std::string& line, const recPersoon& p) {
    for (const Text* field : {&p.Roepnaam, &p.Voornamen, &p.Voorvoegsel, &p.Achternaam, &p.Geslacht})
        Column(line, *field);
    DateColumn(line, p.GeboorteDatum);
    Column(line, p.GeboortePlaats);
    DateColumn(line, p.OverlijdenDatum);
    Column(line, p.OverlijdenPlaats);
}

bool WriteCsv(const char* folderName, RowBuilder row) {
    RunState& run = Run();
    if (Trim(run.BasisNaam).empty()) run.BasisNaam = "GeenNaam";
    const std::string sep = NativeSeparator();
    const std::string folder = UitvoerMap() + sep + run.BasisNaam + sep + folderName;
    const std::string file = folder + sep + run.BasisNaam + ".csv";

    std::error_code error;
    if (fs::exists(fs::symlink_status(ToPath(folder), error))) {
        SetStatusMessage("");
        SetStatusTime("");
        Ui().ShowMessage("De directorie " + folder +
                         " bestaat al.\nDeze moet eerst verwijderd of verplaatst worden,\n"
                         "voordat er weer een uitvoer kan plaatsvinden.");
        return false;
    }
    if (!fs::create_directories(ToPath(folder), error))
        throw std::runtime_error("De directorie " + folder + " kon niet aangemaakt worden.");

    // Every row goes into one buffer; the count shows also when an error
    // ends the export halfway.
    std::string text;
    struct Row {
        std::string key;
        std::size_t from, length;
    };
    std::vector<Row> rows;
    struct ShowCount {
        const std::vector<Row>& rows;
        ~ShowCount() { SetStatusMessage("personen: " + std::to_string(rows.size())); }
    } showCount{rows};
    const int last = TheStore().HoogstePersoonNr;
    for (int n = 1; n <= last; ++n) {
        if (const recPersoon& p = PersonAt(n); IsInUse(p)) {
            const std::size_t from = text.size();
            row(text, p);
            text.pop_back();
            rows.push_back({{}, from, text.size() - from});
        }
    }
    const auto line = [&](const Row& r) { return std::string_view(text).substr(r.from, r.length); };
    // One collation key per line, then a plain byte sort of the keys.
    for (Row& r : rows) r.key = DutchSortKey(line(r));
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });

    TextFile out;
    const bool created = out.Create(file);
    for (const Row& r : rows) out.Line(line(r));
    if (!out.Close() || !created)
        throw std::runtime_error("Het bestand\n" + file + "\nkon niet volledig geschreven worden.");
    return true;
}

}  // namespace

bool WriteCsvFull() { return WriteCsv("CSV", FullRow); }

bool WriteCsvShort() { return WriteCsv("CSVVerkort", ShortRow); }
