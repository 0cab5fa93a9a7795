// Speed of the whole family sheets site (pages, frame set, contents pages
// and, for the CHM command, the project): the synthetic tree at the store's
// capacity and the real Queen.ged. The tree is imported once; each iteration
// writes a fresh site into an empty folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_folder.h"
#include "gedcom/import.h"
#include "site/site.h"
#include "store/store.h"
#include "tests/support/synthetic_tree.h"
#include "text/names.h"
#include "text/output_texts.h"

using namespace brantovel;

namespace {

namespace fs = std::filesystem;

const Settings kOptions;

void Import(const std::string& name) { ImportBenchTree(name, kOptions); }

void WriteSiteEachIteration(benchmark::State& state, bool chm) {
    const OutputRun run = BenchRun(kOptions, "site");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(BenchFolder() / "site");
        state.ResumeTiming();
        if (!WriteSite(run, chm)) state.SkipWithError("de site is niet geschreven");
    }
    state.counters["gezinnen"] = TheStore().HoogsteGezinNr;
}

void BM_SiteSyntheticTree(benchmark::State& state) {
    const std::string name = "synthetisch.ged";
    if (!fs::exists(BenchFolder() / name)) WriteSyntheticTree(BenchFolder() / name, MaxGezinnen, SyntheticCharset::Windows1252);
    Import(name);
    WriteSiteEachIteration(state, state.range(0) == 1);
}
BENCHMARK(BM_SiteSyntheticTree)->ArgName("chm")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SiteQueen(benchmark::State& state) {
    const fs::path source = fs::path(BRANTOVEL_SHARED_GEDCOM) / "Queen.ged";
    if (!fs::exists(source)) {
        state.SkipWithError("de map met echte stambomen (shared/gedcom) ontbreekt");
        return;
    }
    fs::copy_file(source, BenchFolder() / "Queen.ged", fs::copy_options::overwrite_existing);
    Import("Queen.ged");
    WriteSiteEachIteration(state, false);
}
BENCHMARK(BM_SiteQueen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
