#include "hlp/hlp_rules.h"

#include <fstream>

#include "site/shown_person.h"
#include "text/names.h"

namespace brantovel {

bool EventSourcesShown(const Settings& settings) { return !settings.BronNietVermelden; }

bool PicturePublished(const Settings& settings, const recPersoon& person) {
    return settings.AfbeeldingWeergeven && !WithheldPersonText(person, settings) &&
           !NotPublic(person.AfbeeldingNoPubl, settings) && !TrimView(person.AfbeeldingBestand).empty();
}

bool IsBmpPicture(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    char signature[2] = {};
    return in.read(signature, 2) && signature[0] == 'B' && signature[1] == 'M';
}

}  // namespace brantovel
