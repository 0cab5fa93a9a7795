#pragma once
// Writing the files of the HLP output safely: every file goes into a new
// temporary sibling and is renamed into place, without replacing anything,
// only once it is complete; on failure the temporary is removed and the
// result names the file and the cause. Paths are Windows-1252 texts.
#include <string>
#include <string_view>
#include <vector>

#include "text/result.h"

namespace brantovel {

Result WriteFileSafely(const std::string& path, std::string_view bytes);
Result WriteFileSafely(const std::string& path, const std::vector<std::string_view>& pieces);
Result CopyFileSafely(const std::string& source, const std::string& destination);

// The folder with its missing parents; an existing folder is fine.
Result MakeFolders(const std::string& path);

// "Verwerking afgebroken omdat het bestand ... niet aangemaakt kon worden."
// with the cause of the system error number.
std::string FileNotMadeMessage(const std::string& path, int error);

// Reads a whole file; false when it cannot.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace brantovel
