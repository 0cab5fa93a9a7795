#pragma once
// The decisions about what the help file may publish, each asked of one
// small function so that the family sheets can share them: who is named,
// whether sources are printed, which pictures go out.
#include <filesystem>
#include <string>
#include <string_view>

#include "store/settings.h"
#include "store/store.h"

namespace brantovel {

// A marker field (NOINDI, LIVING, a NOPUBL field) is set when its trimmed,
// upper-cased value is "TRUE".
bool MarkerSet(std::string_view value);

// A person marked NOINDI or LIVING while the matching option is off: every
// text names him only by the standing text of WithheldText.
bool IsHidden(const Settings& settings, const recPersoon& person);

// The standing text of a hidden person: output text 106 when NOINDI hides
// him (tested first), else 109; nullptr for a person who is shown.
const std::string* WithheldText(const Settings& settings, const recPersoon& person);

// Data marked not public stays out unless hdNoPubl shows it.
bool NotPublic(const Settings& settings, std::string_view marker);

// "Bron niet vermelden" leaves out the family's reference and the sources of
// every event sentence.
bool EventSourcesShown(const Settings& settings);

// A person's picture may go out: pictures are on, the person is shown, the
// picture is not marked not public and a file is named.
bool PicturePublished(const Settings& settings, const recPersoon& person);

// Only a picture is copied: a regular file that starts with the BMP signature.
bool IsBmpPicture(const std::filesystem::path& file);

}  // namespace brantovel
