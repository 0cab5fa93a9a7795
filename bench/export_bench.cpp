// Speed of the GEDCOM export and the two CSV tables on the synthetic tree at
// the store's capacity. The tree is imported once; each iteration writes a
// fresh file into an empty folder. Bytes per second are of the file written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/settings.h"
#include "bench/bench_folder.h"
#include "tests/support/synthetic_tree.h"
#include "gedcom/export.h"
#include "gedcom/import.h"
#include "reports/csv.h"
#include "store/store.h"
#include "text/names.h"
#include "text/output_texts.h"

namespace {

namespace fs = std::filesystem;

// The capacity tree in the store, read with the date setting of the run.
void ImportCapacityTree(int datumAanpassen) {
    static int loadedWith = -2;
    Opties().DatumAanpassen = datumAanpassen;
    if (loadedWith == datumAanpassen) return;
    const std::string name = "synthetisch.ged";
    if (!fs::exists(BenchFolder() / name)) WriteSyntheticTree(BenchFolder() / name, MaxGezinnen, SyntheticCharset::Windows1252);
    RunState& run = Run();
    run.InvoerMap = BenchFolder().string();
    run.InvoerBestand = name;
    run.VerschillenBestand = "synthetischVerschillen.txt";
    ImportGedCom();
    loadedWith = datumAanpassen;
}

void ExportEachIteration(benchmark::State& state, bool (*writer)(), const fs::path& written) {
    ImportCapacityTree(int(state.range(0)));
    UitvoerMap() = BenchFolder().string();
    Run().BasisNaam = "uit";
    Run().UitvoerTijdstip = std::chrono::system_clock::now();
    std::uintmax_t size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(BenchFolder() / "uit");
        state.ResumeTiming();
        if (!writer()) state.SkipWithError("de uitvoer is niet geschreven");
        state.PauseTiming();
        size = fs::file_size(BenchFolder() / "uit" / written);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(size) * std::int64_t(state.iterations()));
    state.counters["MB"] = double(size) / 1e6;
    state.SetLabel("DatumAanpassen " + std::to_string(state.range(0)));
}

void BM_ExportGedcom(benchmark::State& state) {
    ExportEachIteration(state, WriteGedComFile, fs::path("GedCom") / "uit.ged");
}
void BM_ExportCsvFull(benchmark::State& state) { ExportEachIteration(state, WriteCsvFull, fs::path("CSV") / "uit.csv"); }
void BM_ExportCsvShort(benchmark::State& state) {
    ExportEachIteration(state, WriteCsvShort, fs::path("CSVVerkort") / "uit.csv");
}

BENCHMARK(BM_ExportGedcom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCsvFull)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCsvShort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
