#include "app/commands.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/run_state.h"
#include "app/settings.h"
#include "app/user_interface.h"
#include "gedcom/export.h"
#include "gedcom/import.h"
#include "hlp/hlp_output.h"
#include "reports/csv.h"
#include "reports/picture_folders.h"
#include "reports/search_reports.h"
#include "site/site.h"
#include "store/output_run.h"
#include "store/store.h"
#include "text/files.h"
#include "text/names.h"
#include "text/output_texts.h"
#include "text/status.h"

using namespace brantovel;

namespace fs = std::filesystem;

namespace {

enum class Stamp { None, Early, Late };

struct OutputCommandRow {
    Uitvoer output;
    const char* progress;
    Stamp stamp;
    bool repaint;
    Result (*writer)(const OutputRun&);  // nullptr while the core has no writer for it
};

const OutputCommandRow kOutputCommands[] = {
    {Uitvoer::GezinsBladen, "Gezinsbladen schrijven...", Stamp::Early, true,
     [](const OutputRun& run) { return WriteSite(run, false); }},
    {Uitvoer::HLPBestanden, "HLP bestanden schrijven...", Stamp::Early, true, WriteHlpFiles},
    {Uitvoer::CHMBestanden, "CHM bestanden schrijven...", Stamp::Early, true,
     [](const OutputRun& run) { return WriteSite(run, true); }},
    {Uitvoer::Zoeken, "", Stamp::None, false, nullptr},  // the search dialog
    {Uitvoer::CSVVerkort, "CSV bestand schrijven verkort...", Stamp::None, false, WriteCsvShort},
    {Uitvoer::CSVBestanden, "CSV bestand schrijven...", Stamp::None, false, WriteCsvFull},
    {Uitvoer::GedCom, "GedCom bestand schrijven...", Stamp::Late, false, WriteGedComFile},
};

const OutputCommandRow& RowOf(Uitvoer output) {
    for (const auto& row : kOutputCommands)
        if (row.output == output) return row;
    std::terminate();
}

// An error that no step handles ends the command at once: the panels keep the
// texts of the interrupted command, the message shows the error's own text.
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

void Placeholders() {
    SetStatusMessage("");
    SetStatusTime("");
}

// The one message of a step that was not done; a refusal also clears the
// panels, as the command did not start.
void ShowOutcome(const Result& result) {
    if (result.ok()) return;
    if (result.outcome == Result::Outcome::Refused)
        Placeholders();
    else
        SetStatusMessage("Uitvoer mislukt.");
    Ui().ShowMessage(result.message.empty() ? "Er is een onverklaarbare fout ontstaan bij de uitvoer." : result.message);
}

// The base name of the outputs: "GeenNaam" for a name that is empty or
// would lead out of the output folder ("." or "..").
std::string OutputBaseName(const std::string& name) {
    const std::string trimmed = Trim(name);
    if (trimmed.empty() || trimmed == "." || trimmed == ".." ||
        trimmed.find_first_of("/\\") != std::string::npos)
        return "GeenNaam";
    return name;
}

}  // namespace

RunState& Run() {
    static RunState run;
    return run;
}

void StartUp(const std::string& programFolder) {
    ClearStore(TheStore());
    Run().Ingelezen = false;
    Run().BasisNaam.clear();
    Run().ProgrammaMap = StripTrailingBackslashes(programFolder);
    LoadPrefixes(Run().ProgrammaMap);
    LoadOutputTexts(Run().ProgrammaMap);
    Placeholders();
    Run().InvoerMap.clear();
    Run().InvoerBestand.clear();
    ReadExtraSettings();
    ReadSettings();
}

void ImportCancelled() { Placeholders(); }

void AddPrefixCommand(std::string& fieldText) {
    if (Trim(fieldText).empty()) return;
    if (const Result added = AddPrefix(Run().ProgrammaMap, fieldText); !added) {
        Ui().ShowMessage(added.message);
        return;
    }
    fieldText.clear();
    Run().Ingelezen = false;
}

bool ImportCommand(const std::string& file) {
    // A file that fails part-way must not leave half a tree behind: the tree
    // loaded before, and the names the outputs use for it, stay.
    const RunState before = Run();
    Store previous = std::exchange(TheStore(), Store{});
    const bool read = Guarded([&] {
        const fs::path path = fs::absolute(file);  // a bare file name lies in the current folder
        RunState& run = Run();
        run.InvoerMap = StripTrailingBackslashes(FromPath(path.parent_path()));
        run.InvoerBestand = FromPath(path.filename());
        const std::string extension = FromPath(path.extension());
        const ImportFiles files = ImportFilesFor(FromPath(path));
        run.VerschillenBestand = FromPath(ToPath(files.differences).filename());
        std::error_code ec;
        fs::remove(ToPath(files.differences), ec);
        run.BasisNaam = extension.empty() ? std::string() : run.InvoerBestand.substr(0, run.InvoerBestand.find(extension));

        Placeholders();
        const std::uint32_t start = TickCount();
        SetStatusMessage("GedCombestand inlezen...");
        SetStatusTime(StartedAtText());
        Ui().SetBusy(true);
        const Result imported =
            ImportGedCom(files, Opties(), TheStore(), [](const std::string& text) { SetStatusMessage(text); });
        Ui().SetBusy(false);
        if (!imported) {
            Ui().ShowMessage(imported.message);
            return false;
        }
        run.Ingelezen = true;
        const Store& store = TheStore();
        SetStatusMessage("personen: " + std::to_string(store.HoogstePersoonNr) +
                         "; gezinnen: " + std::to_string(store.HoogsteGezinNr));
        SetStatusTime(FormatElapsed(TickCount() - start));
        return true;
    });
    if (!read) {
        TheStore() = std::move(previous);
        Run() = before;
    }
    return read;
}

bool OutputAvailable(Uitvoer output) { return RowOf(output).writer != nullptr || AsksWhatToRun(output); }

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
        RunState& state = Run();
        if (row.stamp == Stamp::Early) state.UitvoerTijdstip = std::chrono::system_clock::now();
        SetStatusMessage(row.progress);
        SetStatusTime(StartedAtText());
        if (row.repaint) Ui().Repaint();
        Ui().SetBusy(true);
        if (row.stamp == Stamp::Late) state.UitvoerTijdstip = std::chrono::system_clock::now();
        if (Trim(UitvoerMap()).empty()) UitvoerMap() = state.InvoerMap;
        state.BasisNaam = OutputBaseName(state.BasisNaam);
        const OutputRun run{TheStore(), Opties(), UitvoerMap(), state.BasisNaam, state.ProgrammaMap,
                            state.UitvoerTijdstip, [](const std::string& text) { SetStatusMessage(text); }};
        const Result result = row.writer(run);
        ShowOutcome(result);
        SetStatusTime(FormatElapsed(TickCount() - start));
        Ui().SetBusy(false);
        return result.ok();
    });
}

SearchParameters& ZoekParameters() {
    static SearchParameters parameters;
    return parameters;
}

bool SearchCommand(SearchOutput output, const SearchInput& input) {
    return Guarded([&] {
        if (Trim(UitvoerMap()).empty()) UitvoerMap() = Run().InvoerMap;
        Run().BasisNaam = OutputBaseName(Run().BasisNaam);
        if (const Result taken = TakeSearchInput(output, input, Opties(), ZoekParameters()); !taken) {
            Ui().ShowMessage(taken.message);
            return false;
        }
        // A report ends with both panels cleared and the number it found.
        const OutputRun run{TheStore(), Opties(), UitvoerMap(), Run().BasisNaam, Run().ProgrammaMap,
                            std::chrono::system_clock::now(), [](const std::string& found) {
                                Placeholders();
                                SetStatusMessage(found);
                            }};
        Ui().SetBusy(true);
        PlaceholderCount count;
        const bool folders = output == SearchOutput::Afbeeldingsmappen;
        const Result written = folders ? WritePictureFolders(run, count) : WriteSearchReport(output, run, ZoekParameters());
        Ui().SetBusy(false);
        if (folders) Ui().ShowMessage(PlaceholderCountText(count));  // also after an error
        if (!written) Ui().ShowMessage(written.message);
        return written.ok();
    });
}

bool SearchPageCommand(SearchPage page, int item, const SearchInput& input) {
    std::optional<SearchOutput> output;
    if (const Result chosen = ChooseSearchOutput(page, item, output); !chosen) {
        Ui().ShowMessage(chosen.message);
        return false;
    }
    return !output || SearchCommand(*output, input);
}
