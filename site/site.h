#pragma once
// The family sheets site, and with it, for the CHM output, the project of the
// HTML Help compiler. Both are written whole or not at all.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/output_run.h"
#include "text/result.h"

namespace brantovel {

class TextFile;
class PageNames;

// One run of the site writer: what it reads and the folder it writes.
struct SiteRun {
    const OutputRun& run;
    std::filesystem::path root;  // the site folder being written
    bool chm = false;  // the CHM output: contents links without a frame target
    // The file names of the family pages; WriteFamilyPages decides them
    // before the first page. Without them a page takes its plain name.
    const PageNames* pages = nullptr;

    const Store& store() const { return run.store; }
    const Settings& options() const { return run.settings; }
};

// UitvoerMap/BasisNaam/GezinsBladen, and with chm the project in
// UitvoerMap/BasisNaam/CHMBestanden beside it. Refused when either exists.
Result WriteSite(const OutputRun& run, bool chm);

// The two halves of the site, for WriteSite and the tests: the family pages
// (with their pictures), then the frame, contents and fixed files; with
// site.chm the project goes into chmFolder. Each throws SiteFailure.
// WriteFamilyPages gives the number of pages it wrote.
int WriteFamilyPages(const SiteRun& site);
void WriteSiteFrame(const SiteRun& site, const std::filesystem::path& chmFolder);

// A file of the site that could not be made or written: the run ends with this message.
struct SiteFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// index.htm in a folder of the site that sends a browser to the frame set;
// depth is 1, 2 or 3 folders below the site root. A name is a text of the
// program (ToPath makes it a file name).
void WriteRedirectPage(int depth, const std::filesystem::path& folder, const std::string& name);

// Creates folder/name, lets body write its lines and closes it; throws
// SiteFailure naming the file and the cause when it cannot.
void WriteSiteFile(const std::filesystem::path& folder, const std::string& name,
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

}  // namespace brantovel
