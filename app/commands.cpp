#include "app/commands.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "app/settings.h"
#include "app/user_interface.h"
#include "gedcom/export.h"
#include "gedcom/import.h"
#include "hlp/hlp_output.h"
#include "reports/csv.h"
#include "site/site.h"
#include "store/store.h"
#include "text/files.h"
#include "text/names.h"
#include "text/output_texts.h"
#include "text/status.h"

namespace fs = std::filesystem;

namespace {

enum class Stamp { None, Early, Late };

void Placeholders() {
    SetStatusMessage("");
    SetStatusTime("");
}

bool WriteSite() { return WriteFamilyPages() && WriteSiteFrame(); }

bool WriteChm() {
    Run().ChmModus = true;
    struct Reset { ~Reset() { Run().ChmModus = false; } } reset;
    return WriteSite();
}

// The HLP writer on the loaded tree. A refusal shows its message and reports
// false (the frame adds its general message); a file that cannot be written
// is an error of the command, shown with its own text alone.
bool WriteHlp() {
    const OutputRun run{TheStore(), Opties(), UitvoerMap(), Run().BasisNaam, Run().ProgrammaMap,
                        Run().UitvoerTijdstip, [](const std::string& text) { SetStatusMessage(text); }};
    const Result result = WriteHlpFiles(run);
    if (result) return true;
    if (result.outcome == Result::Outcome::Failed) throw std::runtime_error(result.message);
    if (result.message != kHlpTemplateMissing) Placeholders();  // an earlier output is in the way
    Ui().ShowMessage(result.message);
    return false;
}

struct OutputCommandRow {
    Uitvoer output;
    const char* progress;
    Stamp stamp;
    bool repaint;
    bool (*writer)();  // nullptr while the core has no writer for it
    bool resultTested;
};

const OutputCommandRow kOutputCommands[] = {
    {Uitvoer::GezinsBladen, "Gezinsbladen schrijven...", Stamp::Early, true, WriteSite, true},
    {Uitvoer::HLPBestanden, "HLP bestanden schrijven...", Stamp::Early, true, WriteHlp, true},
    {Uitvoer::CHMBestanden, "CHM bestanden schrijven...", Stamp::Early, true, WriteChm, true},
    {Uitvoer::Zoeken, "", Stamp::None, false, nullptr, false},
    {Uitvoer::CSVVerkort, "CSV bestand schrijven verkort...", Stamp::None, false, WriteCsvShort, false},
    {Uitvoer::CSVBestanden, "CSV bestand schrijven...", Stamp::None, false, WriteCsvFull, false},
    {Uitvoer::GedCom, "GedCom bestand schrijven...", Stamp::Late, false, WriteGedComFile, false},
};

const OutputCommandRow& RowOf(Uitvoer output) {
    for (const auto& row : kOutputCommands)
        if (row.output == output) return row;
    std::terminate();
}

// An error inside a command ends it at once: the panels keep the texts of the
// interrupted command, the message shows the error's own text.
template <typename Body>
bool Guarded(Body body) {
    try {
        return body();
    } catch (const std::exception& e) {
        Ui().SetBusy(false);
        Ui().ShowMessage(e.what());
        return false;
    }
}

}  // namespace

void StartUp(const std::string& programFolder) {
    ClearStore();
    Run().Ingelezen = false;
    Run().BasisNaam.clear();
    Run().ProgrammaMap = StripTrailingBackslashes(programFolder);
    LoadPrefixes();
    LoadOutputTexts();
    Placeholders();
    Run().ChmModus = false;
    Run().InvoerMap.clear();
    Run().InvoerBestand.clear();
    ReadExtraSettings();
    ReadSettings();
}

void ImportCancelled() { Placeholders(); }

bool ImportCommand(const std::string& file) {
    // A file that fails part-way must not leave half a tree behind: the tree
    // loaded before, and the names the outputs use for it, stay.
    const RunState before = Run();
    SavedStore previous = TakeStore();
    const bool read = Guarded([&] {
        const fs::path path = fs::absolute(file);  // a bare file name lies in the current folder
        RunState& run = Run();
        run.InvoerMap = StripTrailingBackslashes(FromPath(path.parent_path()));
        run.InvoerBestand = FromPath(path.filename());
        const std::string extension = FromPath(path.extension());
        const std::string stem = run.InvoerBestand.substr(0, run.InvoerBestand.size() - extension.size());
        run.VerschillenBestand = stem + "Verschillen.txt";
        std::error_code ec;
        fs::remove(ToPath(run.InvoerMap + NativeSeparator() + run.VerschillenBestand), ec);
        run.BasisNaam = extension.empty() ? std::string() : run.InvoerBestand.substr(0, run.InvoerBestand.find(extension));

        Placeholders();
        const std::uint32_t start = TickCount();
        SetStatusMessage("GedCombestand inlezen...");
        SetStatusTime(StartedAtText());
        Ui().SetBusy(true);
        ImportGedCom();
        Ui().SetBusy(false);
        const Store& store = TheStore();
        SetStatusMessage("personen: " + std::to_string(store.HoogstePersoonNr) +
                         "; gezinnen: " + std::to_string(store.HoogsteGezinNr));
        SetStatusTime(FormatElapsed(TickCount() - start));
        return true;
    });
    if (!read) {
        PutBackStore(std::move(previous));
        Run() = before;
    }
    return read;
}

bool OutputAvailable(Uitvoer output) { return RowOf(output).writer != nullptr; }

bool OutputCommand(Uitvoer output) {
    const OutputCommandRow& row = RowOf(output);
    if (!row.writer) return false;
    return Guarded([&] {
        Placeholders();
        if (output == Uitvoer::HLPBestanden &&
            !Ui().AskYesNo("Deze uitvoer gaat op een zeer snelle machine\n8 tot 10 minuten duren per 50 gezinnen.\n\n"
                           "Wilt u toch doorgaan ?"))
            return false;
        const std::uint32_t start = TickCount();
        if (row.stamp == Stamp::Early) Run().UitvoerTijdstip = std::chrono::system_clock::now();
        SetStatusMessage(row.progress);
        SetStatusTime(StartedAtText());
        if (row.repaint) Ui().Repaint();
        Ui().SetBusy(true);
        if (row.stamp == Stamp::Late) Run().UitvoerTijdstip = std::chrono::system_clock::now();
        if (Trim(UitvoerMap()).empty()) UitvoerMap() = Run().InvoerMap;
        if (Trim(Run().BasisNaam).empty()) Run().BasisNaam = "GeenNaam";
        const bool written = row.writer();
        if (row.resultTested && !written) Ui().ShowMessage("Er is een onverklaarbare fout ontstaan bij de uitvoer.");
        SetStatusTime(FormatElapsed(TickCount() - start));
        Ui().SetBusy(false);
        return written;
    });
}
