#pragma once
// The frame set (banner, menu, introduction) and the 26 contents pages that
// list every head of a family sheet by surname, in four columns.
#include <filesystem>
#include <string>
#include <vector>

#include "site/site.h"

namespace brantovel {

// One line of the contents, read back from a family sheet's meta lines.
struct ContentsEntry {
    std::string content;  // the sort name as the page holds it, already escaped
    std::string page;     // the sheet's path inside the site root, "/" between folders
    std::string key;      // "m" husband, "v" wife, "k", or empty
};

// Surname: the content before its first ",", trimmed. Rest: what follows
// that comma, trimmed (initials, prefix, date).
std::string EntrySurname(const ContentsEntry& entry);
std::string EntryRest(const ContentsEntry& entry);

// Each writes folder/fileName; a file that cannot be made throws SiteFailure.
void WriteFrameSet(const SiteRun& site, const std::filesystem::path& folder, const std::string& fileName);
void WriteBannerPage(const std::filesystem::path& folder, const std::string& fileName);
void WriteMenuPage(const SiteRun& site, const std::filesystem::path& folder, const std::string& fileName,
                   const std::string& caption);
void WriteIntroPage(const std::filesystem::path& folder, const std::string& fileName);

// Writes inhoudA.htm ... inhoudZ.htm into the site root from the sorted
// entries; a letter without entries gets the empty page. Entries that do not
// begin with a letter A ... Z, or that begin with "onbekend", are left out.
void WriteContentsPages(const SiteRun& site, const std::vector<ContentsEntry>& entries);
void WriteEmptyContentsPage(const SiteRun& site, char letter);

}  // namespace brantovel
