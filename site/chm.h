#pragma once
// The project of the HTML Help compiler over the family sheets site:
// GezinsBladen.hhp, GezinsBladen.hhk and GezinsBladen.hhc.
#include <filesystem>
#include <string>
#include <vector>

#include "site/contents.h"
#include "site/site.h"

namespace brantovel {

// projectFolder: UitvoerMap/BasisNaam/CHMBestanden, a sibling of the site
// root. The paths inside the files name the site as "GezinsBladen". Throws
// SiteFailure when a file cannot be made.
void WriteChmProject(const SiteRun& site, const std::filesystem::path& projectFolder,
                     const std::vector<ContentsEntry>& entries);

}  // namespace brantovel
