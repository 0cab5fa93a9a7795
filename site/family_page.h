#pragma once
// One family group sheet per family, with its picture pages.
#include <string>

// Writes the page of a family in use; false when no page was written
// (a husband without surname, or a file that could not be made).
bool WriteFamilyPage(int family);

std::string PersonSortName(int person, bool forFileName);
std::string PersonPageName(int person, int family);  // without ".htm"
