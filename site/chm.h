#pragma once
// The project of the HTML Help compiler over the family sheets site:
// GezinsBladen.hhp, GezinsBladen.hhk and GezinsBladen.hhc.
#include <string>
#include <vector>

#include "site/contents.h"

// projectFolder: UitvoerMap/BasisNaam/CHMBestanden, a sibling of the site
// root. The paths inside the files name the site as "GezinsBladen".
bool WriteChmProject(const std::string& projectFolder, const std::vector<ContentsEntry>& entries);
