#pragma once
// The running Dutch sentences of the family sheets (and the HLP topics): one
// per person listing the life events, one per family for the marriage.
// The texts are plain tree text; a page escapes them where it writes them.
#include <string>
#include <string_view>

#include "store/settings.h"
#include "store/store.h"

namespace brantovel {

// A flag stored as text ("TRUE"/"FALSE", or a NOPUBL value) is set when its
// trimmed, upper-cased value is "TRUE".
bool FlagSet(std::string_view value);

// All phrases of a person joined with "; ". Empty, and *shown false, for a
// person marked NOINDI or LIVING while the matching option is off. With
// BronNietVermelden no phrase ends in its "[source]".
std::string PersonEventText(const recPersoon& person, const Settings& options, bool* shown = nullptr);

// The family phrases joined with "; ", or "relatie met" when nothing is
// known. A family marked NOFAM while hdNoFam is off gives "relatie met" and
// *shown false.
std::string MarriageLine(const recFamilie& family, const Settings& options, int position, bool several,
                         bool* shown = nullptr);

}  // namespace brantovel
