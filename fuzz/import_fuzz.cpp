// Any bytes as a GEDCOM file: the import must end with success or a failure
// with its message, and never crash, hang or trip a sanitizer.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gedcom/import.h"
#include "text/names.h"

using namespace brantovel;

namespace {

// Made once, kept to the end of the process (so the clean-up at exit can
// still read it), then removed.
const std::string& Folder() {
    static const std::string* folder = [] {
        char pattern[] = "/tmp/brantovel-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });  // leave nothing behind in /tmp
        return new std::string(pattern);
    }();
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadPrefixes({Folder()});  // no Voorzetsels.txt there: the built-in prefixes
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ImportFiles files{Folder() + "/fuzz.ged", Folder() + "/fuzzVerschillen.txt", {}};
    std::FILE* out = std::fopen(files.input.c_str(), "wb");
    if (!out) abort();
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    unlink(files.differences.c_str());

    // The options that change what the rows do, varied with the input.
    Settings options;
    options.DatumAanpassen = int(size % 4) - 1;
    options.ControleOpJPGbestanden = size % 8 >= 4;
    options.ControleOpBMPbestanden = size % 16 >= 8;
    options.AlleenBestandsnaamAfbeeldingInlezen = size % 32 >= 16;
    options.AfbeeldingBestanden = size % 64 >= 32 ? Folder() : std::string();
    ImportGedCom(files, options, TheStore());
    return 0;
}
