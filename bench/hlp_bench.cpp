// Speed of the whole HLP output (family documents, overviews, picture
// topics, contents and project files) for the synthetic tree at the store's
// capacity: 25,000 families and 75,000 persons. The tree is imported once;
// each iteration writes a fresh HLP folder. Reports the bytes written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "gedcom/import.h"
#include "hlp/hlp_output.h"
#include "store/output_run.h"
#include "store/store.h"
#include "tests/support/synthetic_tree.h"

using namespace brantovel;

namespace {

namespace fs = std::filesystem;

std::uintmax_t FolderSize(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) bytes += entry.file_size();
    return bytes;
}

void BM_HlpSyntheticTree(benchmark::State& state) {
    const std::string name = "synthetisch.ged";
    if (!fs::exists(BenchFolder() / name))
        WriteSyntheticTree(BenchFolder() / name, MaxGezinnen, SyntheticCharset::Windows1252);
    Settings settings;
    ImportBenchTree(name, settings);

    const fs::path templ = BenchFolder() / "Sjabloon.rtf";
    std::ofstream(templ) << "{\\rtf1\\ansi\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1417}";
    settings.SjabloonRTFBestanden = templ.string();
    settings.GeenVoetnootBijUitvoerNaarHLPbestanden = state.range(0) == 0;
    const OutputRun run{TheStore(), settings, BenchFolder().string(), "hlp", BenchFolder().string(),
                        std::chrono::system_clock::now()};
    const fs::path folder = BenchFolder() / "hlp" / "HLPBestanden";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
        if (const Result result = WriteHlpFiles(run); !result) state.SkipWithError(result.message.c_str());
    }
    const std::uintmax_t bytes = FolderSize(folder);
    state.SetBytesProcessed(std::int64_t(bytes) * state.iterations());
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["gezinnen"] = TheStore().HoogsteGezinNr;
}
BENCHMARK(BM_HlpSyntheticTree)
    ->ArgName("voetnoten")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
