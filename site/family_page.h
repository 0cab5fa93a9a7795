#pragma once
// One family group sheet per family, with its picture pages.
#include <string>

// Writes the page of a family in use; false when no page was written
// (a husband without surname, or a file that could not be made).
bool WriteFamilyPage(int family);

// "Berg, J.P. van, 12-03-1850": the sort name of the contents pages and,
// through FileKey, of the page files (then the prefix is title-cased and an
// unreadable date keeps only its digits).
std::string PersonSortName(int person, bool forFileName);
std::string PersonPageName(int person, int family);  // without ".htm"

// The husband whose name a family's page carries, 0 when the family has no
// page (not in use, or a husband without surname): links go only to pages
// that exist.
int PageOwner(int family);

// The name of a person as a page shows it (HTML), linked to the page of
// family when pageOwner > 0, with the picture button when pictures are on.
std::string PersonHeading(int person, int family, int pageOwner, bool bold);

// A child with its events, and each of its marriages with the spouse and the
// spouse's events; HTML lines joined with CR LF.
std::string ChildEntry(int child);

// folder/key.htm, the popup that shows folder/key.jpg; only into an existing folder.
bool WritePicturePage(const std::string& folder, const std::string& key, const std::string& alt);
