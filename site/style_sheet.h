#pragma once
// genealogie.css and genealogie.js of the site, written from fixed tables.
#include <filesystem>
#include <string>

namespace brantovel {

// Both write folder/fileName; a file that cannot be made throws SiteFailure.
void WriteStyleSheet(const std::filesystem::path& folder, const std::string& fileName);
void WriteScript(const std::filesystem::path& folder, const std::string& fileName);

}  // namespace brantovel
