#pragma once
// One family group sheet per family, with its picture pages.
#include <filesystem>
#include <string>

#include "site/site.h"
#include "store/store.h"

namespace brantovel {

// Writes the page of a family in use, after copying the pictures of the
// persons it names into the site; false, and nothing written, for a husband
// without surname. Throws SiteFailure when a file cannot be made.
bool WriteFamilyPage(const SiteRun& site, int family);

// "Berg, J.P. van, 12-03-1850": the sort name of the contents pages and,
// through FileKey, of the page files (then the prefix is title-cased and an
// unreadable date keeps only its digits).
std::string PersonSortName(const recPersoon& person, bool forFileName);
std::string PersonPageName(const recPersoon& person, int family);  // without ".htm"

// The husband whose name a family's page carries, 0 when the family has no
// page (not in use, or a husband without surname): links go only to pages
// that exist.
int PageOwner(const Store& store, int family);

// The name of a person as a page shows it (HTML), linked to the page of
// family when pageOwner > 0, with the picture button when the person's
// picture is in the site.
std::string PersonHeading(const SiteRun& site, int person, int family, int pageOwner, bool bold);

// A child with its events, and each of its marriages with the spouse and the
// spouse's events; HTML lines joined with CR LF.
std::string ChildEntry(const SiteRun& site, int child);

// folder/key.htm, the popup that shows folder/key.jpg.
void WritePicturePage(const std::filesystem::path& folder, const std::string& key, const std::string& alt);

}  // namespace brantovel
