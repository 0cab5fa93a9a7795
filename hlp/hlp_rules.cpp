#include "hlp/hlp_rules.h"

#include <fstream>

#include "text/names.h"
#include "text/output_texts.h"

namespace brantovel {

namespace {
}

bool MarkerSet(std::string_view value) { return EqualsIgnoringCase(TrimView(value), "TRUE"); }

const std::string* WithheldText(const Settings& settings, const recPersoon& person) {
    if (MarkerSet(person.NoIndi) && !settings.hdNoIndi) return &UitvoerTekst(kNietOpgenomen);
    if (MarkerSet(person.Levend) && !settings.hdLiving) return &UitvoerTekst(kNogInLeven);
    return nullptr;
}

bool IsHidden(const Settings& settings, const recPersoon& person) { return WithheldText(settings, person) != nullptr; }

bool NotPublic(const Settings& settings, std::string_view marker) { return MarkerSet(marker) && !settings.hdNoPubl; }

bool EventSourcesShown(const Settings& settings) { return !settings.BronNietVermelden; }

bool PicturePublished(const Settings& settings, const recPersoon& person) {
    return settings.AfbeeldingWeergeven && !IsHidden(settings, person) &&
           !NotPublic(settings, person.AfbeeldingNoPubl) && !TrimView(person.AfbeeldingBestand).empty();
}

bool IsBmpPicture(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    char signature[2] = {};
    return in.read(signature, 2) && signature[0] == 'B' && signature[1] == 'M';
}

}  // namespace brantovel
