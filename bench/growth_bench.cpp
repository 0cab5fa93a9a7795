// Inputs that must cost in proportion to their size, each at two sizes a
// factor two apart: an import whose lines add to two texts in turn, the
// GEDCOM export of one very long note, and a settings file of many values.
// Time is per iteration; "piek MB" is the peak resident memory of the whole
// process so far, so it speaks for a size only when that size runs alone:
//   growth_bench --benchmark_filter='AlternatingNotes/16'
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "bench/bench_folder.h"
#include "gedcom/export.h"
#include "gedcom/import.h"
#include "store/store.h"

using namespace brantovel;

namespace {

namespace fs = std::filesystem;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// One person whose note and occupation grow line by line in turn: every
// line adds to the text that is not the last one stored.
void WriteAlternatingNotes(const fs::path& file, std::uintmax_t megabytes) {
    std::ofstream out(file, std::ios::binary);
    out << "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n1 NAME Jan /Smit/\r\n";
    const std::string piece(60, 'x');
    for (std::uintmax_t written = 0; written < (megabytes << 20); written += 2 * (piece.size() + 9))
        out << "1 NOTE " << piece << "\r\n1 OCCU " << piece << "\r\n";
    out << "0 TRLR\r\n";
}

void BM_ImportAlternatingNotes(benchmark::State& state) {
    const auto megabytes = std::uintmax_t(state.range(0));
    const std::string name = "afwisselend-" + std::to_string(megabytes) + ".ged";
    if (!fs::exists(BenchFolder() / name)) WriteAlternatingNotes(BenchFolder() / name, megabytes);
    const Settings options;
    for (auto _ : state)
        if (!ImportBenchTree(name, options)) state.SkipWithError("de stamboom is niet ingelezen");
    const auto size = fs::file_size(BenchFolder() / name);
    state.SetBytesProcessed(std::int64_t(size) * std::int64_t(state.iterations()));
    state.counters["MB"] = double(size) / 1e6;
    state.counters["tekst MB"] = double(TheStore().Teksten.size()) / 1e6;
    state.counters["piek MB"] = PeakMegabytes();
}
BENCHMARK(BM_ImportAlternatingNotes)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

// One person with a note of that many megabytes and no line break in it: the
// export cuts it into lines of sixty characters.
void BM_ExportLongNote(benchmark::State& state) {
    const auto megabytes = std::size_t(state.range(0));
    ClearStore(TheStore());
    recPersoon& p = TheStore().PersoonTabel.Open(1);
    p.PersoonNr = 1;
    p.Achternaam = "Smit";
    std::string note;
    for (std::size_t i = 0; note.size() < (megabytes << 20); ++i) note += "woord" + std::to_string(i % 1000) + " ";
    p.Aantekening = note;
    TheStore().HoogstePersoonNr = 1;
    const Settings options;
    const OutputRun run = BenchRun(options, "notitie");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(BenchFolder() / "notitie");
        state.ResumeTiming();
        if (!WriteGedComFile(run)) state.SkipWithError("de uitvoer is niet geschreven");
    }
    state.SetBytesProcessed(std::int64_t(note.size()) * std::int64_t(state.iterations()));
    state.counters["MB"] = double(note.size()) / 1e6;
    state.counters["piek MB"] = PeakMegabytes();
}
BENCHMARK(BM_ExportLongNote)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A settings file with that many values besides the options (a file that
// another program, or a hand, filled): reading the options at start-up, and
// writing them back as the options dialog does.
void WriteManyValues(const fs::path& file, int values) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "Windows Registry Editor Version 5.00\r\n\r\n"
           "[HKEY_CURRENT_USER\\Software\\Quenvar\\Brantovel\\6.00\\OptiesWeergave]\r\n"
           "\"DatumAanpassen\"=dword:00000001\r\n\r\n"
           "[HKEY_CURRENT_USER\\Software\\Quenvar\\Brantovel\\6.00\\Eigen]\r\n";
    for (int i = 0; i < values; ++i) out << "\"Waarde" << i << "\"=\"tekst " << i << "\"\r\n";
}

void SettingsEachIteration(benchmark::State& state, void (*run)()) {
    const int values = int(state.range(0));
    const fs::path config = BenchFolder() / ("instellingen-" + std::to_string(values));
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    WriteManyValues(SettingsFile(), values);
    const auto size = fs::file_size(SettingsFile());
    for (auto _ : state) run();
    if (Opties().DatumAanpassen != 1) state.SkipWithError("de instellingen zijn niet gelezen");
    state.SetBytesProcessed(std::int64_t(size) * std::int64_t(state.iterations()));
    state.counters["MB"] = double(size) / 1e6;
    state.counters["piek MB"] = PeakMegabytes();
}

void BM_ReadSettings(benchmark::State& state) { SettingsEachIteration(state, ReadSettings); }
void BM_WriteSettings(benchmark::State& state) {
    SettingsEachIteration(state, [] {
        ReadSettings();
        WriteSettings();
    });
}
BENCHMARK(BM_ReadSettings)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSettings)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
