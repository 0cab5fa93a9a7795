#pragma once
// Surname prefixes ("van der", "'t") and the small name-text services.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/result.h"

namespace brantovel {

constexpr int MaxVoorzetsels = 250;

// The prefix table: lower-case entries, first match wins.
const std::vector<std::string>& Voorzetsels();
// From Voorzetsels.txt in the first of the folders that holds it, else the
// 77 built-in. Gives the file in use, empty for the built-in list.
std::filesystem::path LoadPrefixes(const std::vector<std::filesystem::path>& folders);
// The options dialog's "Toevoegen": appends the prefix to the user's own
// userFolder/Voorzetsels.txt, which starts as a copy of the list in use when
// it is not there yet, and to the table; Failed with the message to show.
Result AddPrefix(const std::filesystem::path& userFolder, const std::string& prefix);

// (prefix, surname)
std::pair<std::string, std::string> SplitPrefix(std::string_view text);
std::string TextBetween(std::string_view text, char open, char close);
std::string RemoveEnclosed(std::string_view text, char open, char close);
std::string Initials(std::string_view text);
std::string Capitalise(std::string_view text, bool capitals);

// Letters a to z only, as the program compares names.
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
std::string Trim(std::string_view text);  // removes blanks and control characters (<= 32) at both ends
std::string_view TrimView(std::string_view text);  // the same, without a copy

// Letters a to z compared without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Every occurrence of `from` replaced by `to`, left to right, letters a to z
// compared without regard to case.
std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to);

}  // namespace brantovel
