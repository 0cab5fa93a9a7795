// Import speed: the synthetic tree at the store's capacity in both character
// sets, and the larger real trees. Bytes per second are of the file as read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "gedcom/import.h"
#include "store/store.h"
#include "tests/support/synthetic_tree.h"
#include "text/names.h"

using namespace brantovel;

namespace {

namespace fs = std::filesystem;

void ImportEachIteration(benchmark::State& state, const std::string& name) {
    const Settings options;
    const auto size = fs::file_size(BenchFolder() / name);
    for (auto _ : state)
        if (!ImportBenchTree(name, options)) state.SkipWithError("de stamboom is niet ingelezen");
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

// The same tree as some online services write it, with ids of 13 digits
// and more: every record lies beyond the tables and gets a free number, so
// the file is read three times.
void BM_ImportTreeWithLongIds(benchmark::State& state) {
    const std::string name = "synthetisch-lange-nummers.ged";
    if (!fs::exists(BenchFolder() / name)) {
        std::string text = SyntheticTree(MaxGezinnen, SyntheticCharset::Windows1252), longIds;
        longIds.reserve(text.size() + text.size() / 8);
        for (std::size_t i = 0; i < text.size(); ++i) {
            longIds += text[i];
            if (text[i] == '@' && i + 1 < text.size() && (text[i + 1] == 'I' || text[i + 1] == 'F'))
                longIds.append(1, text[++i]).append("1000000000000");
        }
        std::ofstream(BenchFolder() / name, std::ios::binary) << longIds;
    }
    ImportEachIteration(state, name);
}
BENCHMARK(BM_ImportTreeWithLongIds)->Unit(benchmark::kMillisecond)->UseRealTime();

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
