#pragma once
// The running Dutch sentences of the family sheets (and the HLP topics): one
// per person listing the life events, one per family for the marriage.
// The texts are plain tree text; a page escapes them where it writes them.
#include <string>
#include <string_view>

#include "site/shown_person.h"
#include "store/settings.h"
#include "store/store.h"

namespace brantovel {

// All phrases of a person joined with "; ". Empty, and *shown false, for a
// person marked NOINDI or LIVING while the matching option is off. With
// BronNietVermelden no phrase names its source.
std::string PersonEventText(const recPersoon& person, const Settings& options, bool* shown = nullptr);

// The family phrases joined with "; ", or "relatie met" when nothing is
// known. A family marked NOFAM while hdNoFam is off gives "relatie met" and
// *shown false.
std::string MarriageLine(const recFamilie& family, const Settings& options, int position, bool several,
                         bool* shown = nullptr);

}  // namespace brantovel
