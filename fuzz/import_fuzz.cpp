// Any bytes as a GEDCOM file: the import must end with success or a
// std::runtime_error, and never crash, hang or trip a sanitizer.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/settings.h"
#include "gedcom/import.h"
#include "store/store.h"
#include "text/names.h"

namespace {

std::string Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/brantovel-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) abort();
        return std::string(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Run().ProgrammaMap = Folder();  // no Voorzetsels.txt there: the built-in prefixes
    LoadPrefixes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = Folder() + "/fuzz.ged";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) abort();
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    RunState& run = Run();
    run.InvoerMap = Folder();
    run.InvoerBestand = "fuzz.ged";
    run.VerschillenBestand = "fuzzVerschillen.txt";
    std::remove((Folder() + "/" + run.VerschillenBestand).c_str());

    // The options that change what the rows do, varied with the input.
    Settings& options = Opties();
    options.DatumAanpassen = int(size % 4) - 1;
    options.ControleOpJPGbestanden = size % 8 >= 4;
    options.ControleOpBMPbestanden = size % 16 >= 8;
    options.AlleenBestandsnaamAfbeeldingInlezen = size % 32 >= 16;
    options.AfbeeldingBestanden = size % 64 >= 32 ? Folder() : std::string();

    try {
        ImportGedCom();
    } catch (const std::runtime_error&) {
        // a clear error for the user: as good an end as success
    }
    return 0;
}
