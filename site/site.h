#pragma once
// The family sheets site (and, with ChmModus, the CHM project over it).
bool WriteFamilyPages();
bool WriteSiteFrame();

#include <string>

// R: UitvoerMap/BasisNaam/GezinsBladen, without a trailing separator.
std::string SiteRoot();

// index.htm in a folder of the site that sends a browser to the frame set;
// depth is 1, 2 or 3 folders below the site root.
bool WriteRedirectPage(int depth, const std::string& folder, const std::string& name);
