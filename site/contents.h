#pragma once
// The frame set (banner, menu, introduction) and the 26 contents pages that
// list every head of a family sheet by surname, in four columns.
#include <string>
#include <vector>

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

// Each writes folder/fileName and returns false (after a message) when the
// file could not be made.
bool WriteFrameSet(const std::string& folder, const std::string& fileName);
bool WriteBannerPage(const std::string& folder, const std::string& fileName);
bool WriteMenuPage(const std::string& folder, const std::string& fileName, const std::string& caption);
bool WriteIntroPage(const std::string& folder, const std::string& fileName);

// Writes root/inhoudA.htm ... root/inhoudZ.htm from the sorted entries; a
// letter without entries gets the empty page. Entries that do not begin
// with a letter A ... Z, or that begin with "onbekend", are left out.
bool WriteContentsPages(const std::string& root, const std::vector<ContentsEntry>& entries);
bool WriteEmptyContentsPage(const std::string& root, char letter);
