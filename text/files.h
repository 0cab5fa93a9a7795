#pragma once
// Files and folders. Texts inside the program are Windows-1252; ToPath
// turns such a text into a native path (UTF-8 on disk), FromPath back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "text/result.h"

namespace brantovel {

std::filesystem::path ToPath(std::string_view text);
std::string FromPath(const std::filesystem::path& path);
std::string NativeSeparator();  // "/" here: used where a path is built for the user

std::string StripTrailingBackslashes(std::string_view path);
std::string FolderToUrl(std::string_view text, std::string_view from, std::string_view to);
// Copies into a new file: fails when anything of that name is there.
Result CopyFile(const std::string& source, const std::string& destination);
void ListSubfolders(const std::string& folder, std::vector<std::string>& list);
bool ListFiles(const std::string& folder, const std::string& mask, const std::string& extension,
               std::vector<std::string>& list);
std::string MetaContent(std::string_view line);
std::string FileKey(std::string_view text);
// "Paginas/X/Key" of a sheet holder by surname, native separators.
std::string PersonFolder(std::string_view surname);

// For picture references that may carry Windows paths: both \ and / separate.
std::string FileNamePart(std::string_view reference);
std::string FolderPart(std::string_view reference);   // without the trailing separator
std::string ExtensionPart(std::string_view reference); // with the period, or empty

}  // namespace brantovel
