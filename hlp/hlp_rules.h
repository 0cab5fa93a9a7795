#pragma once
// The decisions about what the help file may publish beyond those it shares
// with the family sheets: whether sources are printed, which pictures go out.
#include <string>
#include <string_view>

#include "store/settings.h"
#include "store/store.h"

namespace brantovel {

// Who is named and which dates show are the site's rules (site/shown_person.h).

// "Bron niet vermelden" leaves out the family's reference (the event
// sentences leave out their sources by the same option themselves).
bool EventSourcesShown(const Settings& settings);

// A person's picture may go out: pictures are on, the person is shown, the
// picture is not marked not public and a file is named.
bool PicturePublished(const Settings& settings, const recPersoon& person);


}  // namespace brantovel
