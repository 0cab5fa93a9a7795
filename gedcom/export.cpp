// The export file as a whole: its place, the header, the trailer and the
// refusal to overwrite an earlier export.
#include "gedcom/export.h"

#include <string>

#include "gedcom/export_lines.h"
#include "store/store.h"
#include "text/dates.h"
#include "text/files.h"
#include "text/maker.h"
#include "text/names.h"
#include "text/numbers.h"
#include "text/staged_output.h"
#include "text/status.h"
#include "text/text_file.h"

namespace brantovel {

using namespace gedcom_export;

namespace {

// The moment the output run started, as a GEDCOM date: 07 MAR 2026.
std::string ExportDate(std::chrono::system_clock::time_point moment) {
    return UpperAscii(DateToGedcom(ShortDateText(moment)));
}

}  // namespace

bool WriteHeader(TextFile& out, const Store& store, std::string_view filePath,
                 std::chrono::system_clock::time_point moment) {
    return Section(out, [&] {
        const recSubmitter& inzender = store.Kop.Inzenders[1];
        out.Line("0 HEAD");
        out.Line("   1 SOUR BTV");
        out.Line("      2 VERS 6.02");
        out.Line("      2 NAME Brantovel");
        out.Line("      2 CORP Quenvar");
        Line(out, "         3 ADDR ", DoubleAtSign(MakerEmail));
        Line(out, "   1 FILE ", filePath);
        Line(out, "   1 DATE ", ExportDate(moment));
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

Result WriteGedComFile(const OutputRun& run) {
    const std::filesystem::path path = run.Folder("GedCom") / run.FileName(".ged");
    const std::string file = FromPath(path);  // as the user sees it, and as the header names it
    StagedOutput staged;
    if (Result begun = staged.Begin(path, StagedOutput::Kind::File, "Het bestand\n" + file + "\n"); !begun)
        return begun;
    TextFile out;
    // The temporary was made empty for us; it is written from the start.
    if (!out.Append(staged.WorkPath()))
        return Result::Failed("Het bestand\n" + file + "\nkon niet aangemaakt worden (" + out.Cause() + ").");
    const bool written = WriteHeader(out, run.store, file, run.moment) &&
                         WriteIndividuals(out, run.store, run.settings) &&
                         WriteFamilies(out, run.store, run.settings) && WriteTrailer(out);
    // The last lines reach the disk only now: a file is complete once it is closed.
    if (!out.Close() || !written)
        return Result::Failed("Het bestand\n" + file + "\nkon niet volledig geschreven worden (" + out.Cause() + ").");
    if (Result committed = staged.Commit(); !committed) return committed;
    run.progress("personen: " + std::to_string(run.store.HoogstePersoonNr) +
                 "; gezinnen: " + std::to_string(run.store.HoogsteGezinNr));
    return Result::Done();
}

}  // namespace brantovel
