// Import speed: the synthetic tree at the store's capacity in both character
// sets, and the larger real trees. Bytes per second are of the file as read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "tests/support/synthetic_tree.h"
#include "gedcom/import.h"
#include "store/store.h"
#include "text/names.h"

namespace {

namespace fs = std::filesystem;

void ImportEachIteration(benchmark::State& state, const std::string& name) {
    RunState& run = Run();
    run.InvoerMap = BenchFolder().string();
    run.InvoerBestand = name;
    run.VerschillenBestand = fs::path(name).stem().string() + "Verschillen.txt";
    const auto size = fs::file_size(BenchFolder() / name);
    for (auto _ : state) {
        fs::remove(BenchFolder() / run.VerschillenBestand);
        ImportGedCom();
    }
    state.SetBytesProcessed(std::int64_t(size) * std::int64_t(state.iterations()));
    state.counters["MB"] = double(size) / 1e6;
    state.counters["personen"] = TheStore().HoogstePersoonNr;
    state.counters["gezinnen"] = TheStore().HoogsteGezinNr;
}

void BM_ImportSyntheticTree(benchmark::State& state) {
    const bool ansi = state.range(0) == 1;
    const std::string name = ansi ? "synthetisch-ansi.ged" : "synthetisch-utf8.ged";
    if (!fs::exists(BenchFolder() / name))
        WriteSyntheticTree(BenchFolder() / name, MaxGezinnen, ansi ? SyntheticCharset::Windows1252 : SyntheticCharset::Utf8);
    state.SetLabel(ansi ? "Windows-1252" : "UTF-8");
    ImportEachIteration(state, name);
}
BENCHMARK(BM_ImportSyntheticTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportRealTree(benchmark::State& state, const char* name) {
    const fs::path source = fs::path(BRANTOVEL_SHARED_GEDCOM) / name;
    if (!fs::exists(source)) {
        state.SkipWithError("de map met echte stambomen (shared/gedcom) ontbreekt");
        return;
    }
    fs::copy_file(source, BenchFolder() / name, fs::copy_options::overwrite_existing);
    ImportEachIteration(state, name);
}
BENCHMARK_CAPTURE(BM_ImportRealTree, Queen, "Queen.ged")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportRealTree, pres2020, "pres2020.ged")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImportRealTree, royal92, "royal92.ged")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
