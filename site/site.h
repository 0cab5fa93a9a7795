#pragma once
// The family sheets site (and, with ChmModus, the CHM project over it).
bool WriteFamilyPages();
bool WriteSiteFrame();

#include <string>

// R: UitvoerMap/BasisNaam/GezinsBladen, without a trailing separator.
std::string SiteRoot();

// index.htm in a folder of the site that sends a browser to the frame set;
// depth is 1, 2 or 3 folders below the site root.
bool WriteRedirectPage(int depth, const std::string& folder, const std::string& name);

#include <functional>
#include <string_view>

class TextFile;

// "Verwerking afgebroken omdat het bestand ... niet aangemaakt kon worden."
// for folder/name; the run goes on with the next file.
void ReportFileNotMade(const std::string& folder, const std::string& name);

// Creates folder/name, lets body write its lines and closes it; a file that
// cannot be made or written is reported as above and gives false.
bool WriteSiteFile(const std::string& folder, const std::string& name,
                   const std::function<void(TextFile&)>& body);

// A path inside the site ("Paginas/B/Berg/BergJ1.htm", with "/") as the
// value of an HREF or SRC: exactly the case of the file on disk, as a URL
// path (UrlPath) escaped for an attribute.
std::string SiteLink(std::string_view relativePath);

// The site's fixed files as links from the site root (their exact case);
// pages deeper down put "../" in front once per level.
inline constexpr char kScriptLink[] = "Tool/Script/genealogie.js";
inline constexpr char kStyleSheetLink[] = "Tool/Script/genealogie.css";
inline constexpr char kBackgroundLink[] = "Tool/Achtergrond/Achtergrond.jpg";
inline constexpr char kPhotoBackgroundLink[] = "Tool/Achtergrond/fotoAchtergrond.jpg";
inline constexpr char kBannerLink[] = "Tool/Image/Afbeelding.jpg";
inline constexpr char kPictureButtonLink[] = "Tool/Image/btnAfbeelding.gif";
