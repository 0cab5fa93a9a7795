#pragma once
// What the outputs may show of a person under the privacy options. A person
// marked NOINDI (while hdNoIndi is off) or LIVING (while hdLiving is off) is
// named only by surname and prefix: one text stands in for the given names,
// initials, dates and events, wherever the person is named. A piece marked
// NOPUBL (while hdNoPubl is off) is left out, its date too.
#include <string>
#include <string_view>

#include "store/settings.h"
#include "store/store.h"

namespace brantovel {

// A flag stored as text ("TRUE"/"FALSE", or a NOPUBL value) is set when its
// trimmed, upper-cased value is "TRUE".
bool FlagSet(std::string_view value);

// The text that stands in for a withheld person: "-- Deze persoon wenst niet
// opgenomen te worden --" for NOINDI (tested first), "-- Deze persoon is nog
// in leven --" for LIVING; nullptr when the person may be shown.
const std::string* WithheldPersonText(const recPersoon& person, const Settings& options);

// A piece whose NOPUBL field is set while hdNoPubl is off.
bool NotPublic(std::string_view noPubl, const Settings& options);

// The date of an event as far as it may be shown: empty when the event is not public.
std::string_view ShownDate(const recGebeurtenis& event, const Settings& options);

}  // namespace brantovel
