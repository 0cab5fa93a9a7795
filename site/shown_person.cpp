/*
 * Applies the privacy options to what the outputs may show, reading each flag from its stored
 * text; the withheld-person text comes from the program's output texts.
 */
#include "site/shown_person.h"

#include "text/names.h"
#include "text/output_texts.h"

namespace brantovel {

bool FlagSet(std::string_view value) { return UpperAscii(Trim(value)) == "TRUE"; }

const std::string* WithheldPersonText(const recPersoon& p, const Settings& o) {
    // NOINDI is tested before LIVING, so a person marked both gets the NOINDI text.
    if (FlagSet(p.NoIndi) && !o.hdNoIndi) return &UitvoerTekst(kNietOpgenomen);
    if (FlagSet(p.Levend) && !o.hdLiving) return &UitvoerTekst(kNogInLeven);
    return nullptr;
}

bool NotPublic(std::string_view noPubl, const Settings& o) { return FlagSet(noPubl) && !o.hdNoPubl; }

std::string_view ShownDate(const recGebeurtenis& event, const Settings& o) {
    return NotPublic(event.NoPubl, o) ? std::string_view() : event.Datum.view();
}

}  // namespace brantovel
