#pragma once
// The files of the HLP output, written inside its folder while that folder is
// still a temporary (it is put in place whole): each file is new, created
// exclusively and never through a link; a failure names the file and the
// cause. Paths are native.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/result.h"

namespace brantovel {

Result WriteNewFile(const std::filesystem::path& path, std::string_view bytes);
Result WriteNewFile(const std::filesystem::path& path, const std::vector<std::string_view>& pieces);
Result CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& destination);

// The folder with its missing parents; an existing folder is fine.
Result MakeFolders(const std::filesystem::path& path);

// "Verwerking afgebroken omdat het bestand ... niet aangemaakt kon worden."
// with the cause of the system error number.
std::string FileNotMadeMessage(const std::filesystem::path& path, int error);

// Reads a whole file; false when it cannot.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace brantovel
