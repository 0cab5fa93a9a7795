// The export file as a whole: its place, the header, the trailer and the
// refusal to overwrite an earlier export.
#include "gedcom/export.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/settings.h"
#include "gedcom/export_lines.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/files.h"
#include "text/names.h"
#include "text/numbers.h"
#include "text/status.h"

namespace fs = std::filesystem;
using namespace gedcom_export;

namespace {

// The maker's address on the CORP ADDR line of every exported file.
constexpr std::string_view kMakerAddress = "brantovel@quenvar.example";

// The moment the output run started, as a GEDCOM date: 07 MAR 2026.
std::string ExportDate() {
    const std::string date = ShortDateText(Run().UitvoerTijdstip);
    return UpperAscii(DateToGedcom(date));
}

}  // namespace

bool WriteHeader(TextFile& out, std::string_view filePath) {
    return Section(out, [&] {
        const recSubmitter& inzender = TheStore().Kop.Inzenders[1];
        out.Line("0 HEAD");
        out.Line("   1 SOUR BTV");
        out.Line("      2 VERS 6.02");
        out.Line("      2 NAME Brantovel");
        out.Line("      2 CORP Quenvar");
        Line(out, "         3 ADDR ", DoubleAtSign(kMakerAddress));
        Line(out, "   1 FILE ", filePath);
        Line(out, "   1 DATE ", ExportDate());
        out.Line("   1 DEST Andere genealogische programmatuur");
        out.Line("   1 CHAR ANSI");
        out.Line("   1 GEDC");
        out.Line("      2 VERS 5.5");
        out.Line("      2 FORM LINEAGE-LINKED");
        out.Line("   1 SUBM @SUB1@");
        out.Line("0 @SUB1@ SUBM");
        Line(out, "   1 NAME ", inzender.Naam);
        Line(out, "   1 ADDR ", inzender.Adres);
        Line(out, "      2 POST ", inzender.Postcode);
        Line(out, "      2 CITY ", inzender.Plaats);
        out.Write("      2 CONT ");
        out.Write(inzender.Postcode);
        out.Write(" ");
        out.Line(inzender.Plaats);
    });
}

bool WriteTrailer(TextFile& out) {
    return Section(out, [&] { out.Line("0 TRLR"); });
}

bool WriteGedComFile() {
    const std::string sep = NativeSeparator();
    const std::string& basisNaam = Run().BasisNaam;
    const std::string folder = UitvoerMap() + sep + basisNaam + sep + "GedCom";
    const std::string file = folder + sep + basisNaam + ".ged";

    if (RefuseExistingOutput(file, "Het bestand\n" + file + "\n")) return false;
    std::error_code error;
    fs::create_directories(ToPath(folder), error);
    TextFile out;
    if (!out.Create(file)) throw std::runtime_error("Het bestand\n" + file + "\nkon niet aangemaakt worden.");

    const bool written = WriteHeader(out, file) && WriteIndividuals(out) && WriteFamilies(out) && WriteTrailer(out);
    // The last lines reach the disk only now: a file is complete once it is closed.
    if (!out.Close() || !written)
        throw std::runtime_error("Het bestand\n" + file + "\nkon niet volledig geschreven worden.");
    const Store& store = TheStore();
    SetStatusMessage("personen: " + std::to_string(store.HoogstePersoonNr) +
                     "; gezinnen: " + std::to_string(store.HoogsteGezinNr));
    return true;
}
