#pragma once
// Writing the files of the HLP output safely: every file goes into a new
// temporary sibling and is renamed into place, without replacing anything,
// only once it is complete; on failure the temporary is removed and the
// result names the file and the cause. Paths are native.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/result.h"

namespace brantovel {

Result WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);
Result WriteFileSafely(const std::filesystem::path& path, const std::vector<std::string_view>& pieces);
Result CopyFileSafely(const std::filesystem::path& source, const std::filesystem::path& destination);

// The folder with its missing parents; an existing folder is fine.
Result MakeFolders(const std::filesystem::path& path);

// "Verwerking afgebroken omdat het bestand ... niet aangemaakt kon worden."
// with the cause of the system error number.
std::string FileNotMadeMessage(const std::filesystem::path& path, int error);

// Reads a whole file; false when it cannot.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace brantovel
