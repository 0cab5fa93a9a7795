// Runs a libFuzzer target once over saved inputs, without libFuzzer: the
// same target source then builds with any compiler and runs as an ordinary
// test under the sanitizers of the test build.
//
//   import_fuzz_replay FOLDER_OR_FILE...
//
// Every file below each folder is one input, in name order. The name goes to
// stderr before the input runs, so a crash or a hang names its input. Fails
// when a folder holds no input at all (a moved or mistyped seed folder should
// not pass quietly).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak: a target need not define it.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// libFuzzer stops an input after -timeout=10 in run_fuzz.sh; the same here.
constexpr unsigned kSecondsPerInput = 10;

bool Collect(const fs::path& start, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_regular_file(start, error)) {
        inputs.push_back(start);
        return true;
    }
    if (!fs::is_directory(start, error)) {
        std::fprintf(stderr, "replay: %s is no file or folder\n", start.c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) found.push_back(it->path());
    }
    if (error) {
        std::fprintf(stderr, "replay: %s: %s\n", start.c_str(), error.message().c_str());
        return false;
    }
    if (found.empty()) {
        std::fprintf(stderr, "replay: %s holds no input\n", start.c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

bool Read(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void RunOne(const std::vector<std::uint8_t>& bytes) {
    // A buffer of exactly the input's size, as libFuzzer gives it, so that
    // AddressSanitizer sees a read one past the end.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    alarm(kSecondsPerInput);
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
    alarm(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "gebruik: %s MAP_OF_BESTAND...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> inputs;
    bool complete = true;
    for (int i = 1; i < argc; ++i) complete = Collect(argv[i], inputs) && complete;
    if (!complete) return 1;

    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

    // libFuzzer always tries the empty input first.
    std::fprintf(stderr, "replay: (empty input)\n");
    RunOne({});
    std::vector<std::uint8_t> bytes;
    for (const fs::path& input : inputs) {
        if (!Read(input, bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
            return 1;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", input.c_str(), bytes.size());
        RunOne(bytes);
    }
    std::fprintf(stderr, "replay: %zu inputs, all fine\n", inputs.size() + 1);
    return 0;
}
