// Speed of the whole family sheets site (pages, frame set, contents pages
// and, for the CHM command, the project): the synthetic tree at the store's
// capacity and the real Queen.ged. The tree is imported once; each iteration
// writes a fresh site into an empty folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/settings.h"
#include "bench/bench_folder.h"
#include "tests/support/synthetic_tree.h"
#include "gedcom/import.h"
#include "site/site.h"
#include "store/store.h"
#include "text/names.h"
#include "text/output_texts.h"

namespace {

namespace fs = std::filesystem;

void Import(const std::string& name) {
    RunState& run = Run();
    run.InvoerMap = BenchFolder().string();
    run.InvoerBestand = name;
    run.VerschillenBestand = fs::path(name).stem().string() + "Verschillen.txt";
    ImportGedCom();
}

void WriteSiteEachIteration(benchmark::State& state, bool chm) {
    UitvoerMap() = BenchFolder().string();
    Run().BasisNaam = "site";
    Run().UitvoerTijdstip = std::chrono::system_clock::now();
    Run().ChmModus = chm;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(BenchFolder() / "site");
        state.ResumeTiming();
        if (!WriteFamilyPages() || !WriteSiteFrame()) state.SkipWithError("de site is niet geschreven");
    }
    Run().ChmModus = false;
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
