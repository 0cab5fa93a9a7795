/*
 * Two rules of the help output, each read from the settings and, for pictures, the person record;
 * neither keeps any state between calls.
 */
#include "hlp/hlp_rules.h"

#include "site/shown_person.h"
#include "text/names.h"

namespace brantovel {

bool EventSourcesShown(const Settings& settings) { return !settings.BronNietVermelden; }

bool PicturePublished(const Settings& settings, const recPersoon& person) {
    return settings.AfbeeldingWeergeven && !WithheldPersonText(person, settings) &&
           !NotPublic(person.AfbeeldingNoPubl, settings) && !TrimView(person.AfbeeldingBestand).empty();
}

}  // namespace brantovel
