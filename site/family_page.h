#pragma once
// One family group sheet per family, with its picture pages.
#include <filesystem>
#include <string>
#include <vector>

#include "site/site.h"
#include "store/settings.h"
#include "store/store.h"

namespace brantovel {

// Writes the page of a family in use, after copying the pictures of the
// persons it names into the site; false, and nothing written, for a husband
// without surname. Throws SiteFailure when a file cannot be made.
bool WriteFamilyPage(const SiteRun& site, int family);

// "Berg, J.P. van, 12-03-1850": the sort name of the contents pages and,
// through FileKey, of the page files (then the prefix is title-cased and an
// unreadable date keeps only its digits). A withheld person keeps only
// surname and prefix, with the text that stands in for him after the comma
// (not in a file name); a date that is not public is passed over.
std::string PersonSortName(const recPersoon& person, const Settings& options, bool forFileName);
std::string PersonPageName(const recPersoon& person, const Settings& options, int family);  // without ".htm"

// The file names of the family pages, decided in family order before any
// page is written, so that every link names the file its page gets: a
// name that an earlier page in the same folder has is followed by "_" and
// the family number.
class PageNames {
public:
    PageNames(const Store& store, const Settings& options);
    // Without ".htm"; empty for a family without page.
    const std::string& Of(int family) const;

private:
    std::vector<std::string> names_;  // by family number
};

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
