// Speed of the search reports and the placeholder tree on the synthetic tree
// at the store's capacity (75,000 persons, 25,000 families, a picture for
// one person in four). The parameters list as much as they can: every year,
// every picture check, every age. Each iteration writes into an empty folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "gedcom/import.h"
#include "reports/picture_folders.h"
#include "reports/search_reports.h"
#include "store/output_run.h"
#include "store/store.h"
#include "tests/support/synthetic_tree.h"

using namespace brantovel;

namespace {

namespace fs = std::filesystem;

// Default options, shared by the one import and by every output run built in this file.
const Settings kOptions;

// The three benchmarks each call this, but the static flag imports the tree at most once per
// process. The generated file is reused while the per-process bench folder lasts.
void ImportCapacityTree() {
    static bool loaded = false;
    if (loaded) return;
    const std::string name = "synthetisch.ged";
    if (!fs::exists(BenchFolder() / name))
        WriteSyntheticTree(BenchFolder() / name, MaxGezinnen, SyntheticCharset::Windows1252);
    ImportBenchTree(name, kOptions);
    loaded = true;
}

// Parameters chosen to list as much as possible: WelkeUitvoer 0, years 1000 to 9999, and all four
// picture and code checks on, with pictures looked for under the bench folder.
SearchParameters Everything() {
    SearchParameters p;
    p.WelkeUitvoer = 0;
    p.BeginJaar = 1000;
    p.EindJaar = 9999;
    p.AfbeeldingPad = (BenchFolder() / "afbeeldingen").string();
    p.ControleSamenstelling = p.ControleJpg = p.ControleBmp = p.ControleCode = true;
    return p;
}

// The order matters: BM_SearchReport's DenseRange(0, 5) indexes this array, so 0 is Geboren and 5
// is ControleHuwelijk.
constexpr SearchOutput kReports[] = {SearchOutput::Geboren,      SearchOutput::Huwelijken,
                                     SearchOutput::Overleden,    SearchOutput::Afbeeldingen,
                                     SearchOutput::ControleOverlijden, SearchOutput::ControleHuwelijk};

// The callback parses the text after the first ':' as a count and adds it to found. For example,
// "Geboren: 120" adds 120. found is captured by reference, so it must outlive the returned run.
OutputRun MakeRun(int& found) {
    return OutputRun{TheStore(), kOptions, BenchFolder().string(), "uit", {}, {},
                     [&found](const std::string& text) { found += std::stoi(text.substr(text.find(':') + 1)); }};
}

// One report by its index in kReports.
void BM_SearchReport(benchmark::State& state) {
    ImportCapacityTree();
    const SearchOutput report = kReports[state.range(0)];
    const SearchParameters parameters = Everything();
    int found = 0;
    const OutputRun run = MakeRun(found);
    for (auto _ : state) {
        // Reset per iteration, so the counter reports one pass's items rather than a sum over all
        // iterations.
        found = 0;
        if (!WriteSearchReport(report, run, parameters).ok()) state.SkipWithError("het rapport is niet geschreven");
    }
    state.counters["items"] = found;
    state.SetLabel(std::string(ReportFileName(report)));
}

void BM_PictureFolders(benchmark::State& state) {
    ImportCapacityTree();
    int found = 0;
    const OutputRun run = MakeRun(found);
    PlaceholderCount count;
    for (auto _ : state) {
        state.PauseTiming();
        // The placeholder tree is removed untimed before each pass, so every iteration creates its
        // folders anew instead of finding them in place.
        fs::remove_all(BenchFolder() / "uit" / "Zoeken" / "Uitvoer");
        state.ResumeTiming();
        if (!WritePictureFolders(run, count).ok()) state.SkipWithError("de mappen zijn niet geschreven");
    }
    state.counters["placeholders"] = count.made;
}

// What the issue asks of: all six reports and the placeholder tree together.
void BM_AllSearchOutputs(benchmark::State& state) {
    ImportCapacityTree();
    const SearchParameters parameters = Everything();
    int found = 0;
    const OutputRun run = MakeRun(found);
    PlaceholderCount count;
    for (auto _ : state) {
        state.PauseTiming();
        // This clears the whole "uit" output, reports included, so the timed part writes
        // everything from an empty folder.
        fs::remove_all(BenchFolder() / "uit");
        found = 0;
        state.ResumeTiming();
        // A failed report marks the benchmark as errored, but the loop still runs the remaining
        // reports and the folders.
        for (const SearchOutput report : kReports)
            if (!WriteSearchReport(report, run, parameters).ok()) state.SkipWithError("een rapport is niet geschreven");
        if (!WritePictureFolders(run, count).ok()) state.SkipWithError("de mappen zijn niet geschreven");
    }
    state.counters["items"] = found;
    state.counters["placeholders"] = count.made;
}

// One benchmark instance for each of the six kReports entries.
BENCHMARK(BM_SearchReport)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PictureFolders)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AllSearchOutputs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
