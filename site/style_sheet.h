#pragma once
// genealogie.css and genealogie.js of the site, written from fixed tables.
#include <string>

// Both write folder/fileName and return true when the whole file was written;
// a file that cannot be made is reported and gives false.
bool WriteStyleSheet(const std::string& folder, const std::string& fileName);
bool WriteScript(const std::string& folder, const std::string& fileName);
