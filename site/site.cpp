/*
 * Writes the family-sheet site into a staged folder, and with chm also a staged CHM project,
 * committing both only when everything was written. Family pages come first, with their file names
 * decided up front by PageNames; the frame then adds the fixed folders, style sheet, script and
 * frame pages. After that it reads the contents meta lines back from the written pages to build
 * the sorted contents and the CHM project. Every file error is raised as SiteFailure and turned
 * into the run's failure message in WriteSite.
 */
#include "site/site.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "site/chm.h"
#include "site/contents.h"
#include "site/family_page.h"
#include "site/html.h"
#include "site/style_sheet.h"
#include "store/store.h"
#include "text/encoding.h"
#include "text/files.h"
#include "text/names.h"
#include "text/staged_output.h"
#include "text/text_file.h"

namespace brantovel {

namespace fs = std::filesystem;

namespace {

// A folder with a name of the program below it ("Tool/Script" included).
fs::path Join(const fs::path& folder, const std::string& name) { return folder / ToPath(name); }

// The error_code overload makes an unreadable path count as missing instead of throwing.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void MakeFolder(const fs::path& folder) {
    // create_directories gives false both when the folder already exists (ec clear) and on
    // failure; only a failure throws, so making a folder twice is harmless.
    std::error_code ec;
    if (!fs::create_directories(folder, ec) && ec)
        throw SiteFailure("De directorie " + FromPath(folder) + " kon niet aangemaakt worden (" +
                          FileErrorText(ec.value()) + ").");
}

std::string CountMessage(const SiteRun& site, int count) {
    return (site.chm ? "CHM bestanden : " : "GezinsBladen : ") + std::to_string(count);
}

// The fixed images beside the program, each with the folder of the site it goes to.
struct FixedImage {
    const char* folder;
    const char* name;
};

// Each folder text must equal one that WriteSiteFrame passes to CopyFixedImages, which compares
// the contents of the strings.
constexpr FixedImage kFixedImages[] = {
    {"Tool/Achtergrond", "Achtergrond.jpg"},
    {"Tool/Achtergrond", "fotoAchtergrond.jpg"},
    {"Tool/Image", "Afbeelding.jpg"},
    {"Tool/Image", "btnAfbeelding.gif"},
};

// Missing images are skipped without a word: the site works without them.
void CopyFixedImages(const SiteRun& site, const std::string& folder) {
    const fs::path tool = Join(site.run.programFolder, "Tool");
    for (const FixedImage& image : kFixedImages) {
        if (folder != image.folder) continue;
        const fs::path source = Join(tool, image.name);
        if (!Exists(source)) continue;
        if (const Result copied = CopyFile(source, Join(Join(site.root, folder), image.name)); !copied)
            throw SiteFailure(copied.message);
    }
}

// The kind of person a contents meta line names.
std::string EntryKey(std::string_view line) {
    // The search covers the whole untrimmed line without regard to case; the first match in this
    // order decides, and a line naming none gives "".
    const std::string lower = LowerAscii(line);
    if (lower.find("\"vinhoud\"") != std::string::npos) return "m";
    if (lower.find("\"minhoud\"") != std::string::npos) return "v";
    if (lower.find("\"kinhoud\"") != std::string::npos) return "k";
    return "";
}

void ReadEntries(const fs::path& root, const fs::path& page, std::vector<ContentsEntry>& entries) {
    std::ifstream in(page, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SiteFailure("Het bestand " + FromPath(page) + " kon niet gelezen worden.");
    // The entry's page is the path relative to the site root with "/" separators, e.g.
    // "Paginas/B/Berg/BergJ1.htm".
    const std::string inSite = FromPath(page.lexically_relative(root).generic_string());
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line = std::string_view(bytes).substr(start, end - start);
        // The step passes the LF; on a last line without one, start becomes size + 1 and ends the
        // loop.
        start = end + 1;
        const std::string trimmed = Trim(line);
        // The contents meta lines stand in the head of a page.
        if (trimmed.size() == 7 && UpperAscii(trimmed) == "</HEAD>") break;
        std::string content = MetaContent(trimmed);
        // An empty content means the line is not a contents meta line, so nothing is added.
        if (content.empty()) continue;
        entries.push_back({std::move(content), inSite, EntryKey(line)});
    }
}

// Every contents entry of the pages below the site root, sorted by content.
std::vector<ContentsEntry> GatherEntries(const fs::path& root) {
    std::vector<fs::path> folders;
    ListSubfolders(root, folders);
    std::vector<fs::path> pages;
    for (const fs::path& folder : folders) ListFiles(folder, "*", "htm", pages);
    std::vector<ContentsEntry> read;
    for (const fs::path& page : pages) ReadEntries(root, page, read);
    // Sorted by the shared Dutch order of the content, each key computed once.
    std::vector<std::pair<std::string, std::size_t>> order;
    order.reserve(read.size());
    // The Dutch sort key is computed once per entry here instead of twice in every comparison.
    for (std::size_t i = 0; i < read.size(); ++i) order.emplace_back(DutchSortKey(read[i].content), i);
    // Ties on the key are decided by page path, so the order does not depend on the order in which
    // the folders were listed; entries equal in both may come in any order.
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return read[a.second].page < read[b.second].page;
    });
    std::vector<ContentsEntry> entries;
    entries.reserve(read.size());
    for (const auto& [key, i] : order) entries.push_back(std::move(read[i]));
    return entries;
}

}  // namespace

void WriteSiteFile(const fs::path& folder, const std::string& name, const std::function<void(TextFile&)>& body) {
    TextFile file;
    // The body runs only after the file was created; a failed create or a failed close both end in
    // the same SiteFailure, with the cause the file reports.
    if (file.Create(Join(folder, name))) {
        body(file);
        if (file.Close()) return;
    }
    throw SiteFailure("Verwerking afgebroken omdat het bestand \n" + FromPath(Join(folder, name)) +
                      "\nniet aangemaakt kon worden (" + file.Cause() + ").");
}

// Encoding comes before attribute escaping: "A&B#1.htm" becomes "A&amp;B%231.htm", and the browser
// restores "A&B%231.htm" as the link.
std::string SiteLink(std::string_view relativePath) { return HtmlAttribute(UrlPath(relativePath)); }

void WriteRedirectPage(int depth, const fs::path& folder, const std::string& name) {
    // Depth 1 to 3 picks both the number of "../" and the function; a depth outside that range
    // indexes past this table.
    static const char* const kFunctions[] = {"indexeendir()", "indextweedir()", "indexdriedir()"};
    std::string up;
    for (int i = 0; i < depth; ++i) up += "../";
    WriteSiteFile(folder, name, [&](TextFile& file) {
        file.Line("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 4.0//EN\">");
        file.Line("<HTML>");
        file.Line("<HEAD>");
        file.Line("<SCRIPT TYPE=\"text/javascript\" LANGUAGE=\"javascript\" SRC=\"" + up + kScriptLink + "\"></SCRIPT>");
        file.Line("</HEAD>");
        // At depth 2, for example, the page loads "../../Tool/Script/genealogie.js" and calls
        // indextweedir(), which sends the browser to "../../index.htm".
        file.Line("<BODY BACKGROUND=\"" + up + kBackgroundLink + "\" ONLOAD=\"" + kFunctions[depth - 1] + "\">");
        file.Line("</BODY>");
        file.Line("</HTML>");
    });
}

int WriteFamilyPages(const SiteRun& site) {
    const fs::path pages = Join(site.root, "Paginas");
    MakeFolder(pages);
    WriteRedirectPage(1, pages, "index.htm");
    if (site.options().AfbeeldingWeergeven) {
        const fs::path pictures = Join(site.root, "Afbeeldingen");
        MakeFolder(pictures);
        WriteRedirectPage(1, pictures, "index.htm");
    }
    int counted = 0, written = 0;
    const Store& store = site.store();
    // The names are decided for all families before the first page is written; named carries a
    // pointer to them and is used only inside this function while they exist.
    const PageNames names(store, site.options());
    const SiteRun named{site.run, site.root, site.chm, &names};
    for (int family = 1; family <= store.HoogsteGezinNr; ++family) {
        if (!IsInUse(store.Family(family))) continue;
        // counted (families in use) is what the progress line reports, while written, which adds
        // each page's true as 1, is what the caller tests for zero.
        ++counted;
        written += WriteFamilyPage(named, family);
    }
    site.run.progress(CountMessage(site, counted));
    return written;
}

void WriteSiteFrame(const SiteRun& site, const fs::path& chmFolder) {
    const fs::path& root = site.root;
    const fs::path tool = Join(root, "Tool");
    MakeFolder(tool);
    WriteRedirectPage(1, tool, "index.htm");
    // The tool subfolders must exist before the style sheet and script are written into
    // Tool/Script.
    for (const char* folder : {"Tool/Achtergrond", "Tool/Image", "Tool/Script"}) {
        const fs::path path = Join(root, folder);
        MakeFolder(path);
        WriteRedirectPage(2, path, "index.htm");
        CopyFixedImages(site, folder);
    }
    const fs::path script = Join(root, "Tool/Script");
    WriteStyleSheet(script, "genealogie.css");
    WriteScript(script, "genealogie.js");

    WriteFrameSet(site, root, "index.htm");
    WriteBannerPage(root, "KopIndex.htm");
    WriteMenuPage(site, root, "MenuIndex.htm", "GezinsBladen");
    WriteIntroPage(root, "InhoudIndex.htm");

    site.run.progress("Inhoudpagina schrijven...");
    // The entries are read from the pages already on disk, so this must follow WriteFamilyPages.
    const std::vector<ContentsEntry> entries = GatherEntries(root);
    // The menu links to all 26 letters, so they are written even when no entry is usable.
    WriteContentsPages(site, entries);
    if (site.chm) WriteChmProject(site, chmFolder, entries);

    // Letter folders get their page last, when every surname folder exists;
    // a folder whose page is missing gets one that fits its depth.
    std::vector<fs::path> folders;
    ListSubfolders(Join(root, "Paginas"), folders);
    for (const fs::path& folder : folders) {
        const fs::path below = folder.lexically_relative(root);
        // The depth is the number of path parts below the root: "Paginas/B" is 2 and
        // "Paginas/B/Berg" is 3; anything deeper is clamped to 3 to stay within the redirect
        // functions.
        const auto depth = std::distance(below.begin(), below.end());
        if (!Exists(Join(folder, "index.htm")))
            WriteRedirectPage(static_cast<int>(std::min<long>(depth, 3)), folder, "index.htm");
    }
    // This reports the highest family number, which can differ from the count reported after the
    // family pages.
    site.run.progress(CountMessage(site, site.store().HoogsteGezinNr));
}

Result WriteSite(const OutputRun& run, bool chm) {
    StagedOutput siteFolder, chmFolder;
    const fs::path root = run.Folder("GezinsBladen");
    // Begin refuses a folder that already exists, so an earlier site is never written over.
    if (Result begun = siteFolder.Begin(root, StagedOutput::Kind::Folder, "De directorie " + FromPath(root) + " ");
        !begun)
        return begun;
    if (chm) {
        const fs::path project = run.Folder("CHMBestanden");
        if (Result begun =
                chmFolder.Begin(project, StagedOutput::Kind::Folder, "De directorie " + FromPath(project) + " ");
            !begun)
            return begun;
    }
    // Everything is written into the staged work folder, and only Commit puts it at root.
    const SiteRun site{run, siteFolder.WorkPath(), chm};
    try {
        // A site without a single sheet has nothing to show.
        if (WriteFamilyPages(site) == 0)
            return Result::Failed("Er is geen gezinsblad geschreven: geen gezin heeft een man met een achternaam.");
        WriteSiteFrame(site, chmFolder.WorkPath());
    } catch (const SiteFailure& failure) {
        // The message passes through the AsFinal of both staged folders before it becomes the
        // run's result.
        return Result::Failed(chmFolder.AsFinal(siteFolder.AsFinal(failure.what())));
    }
    // The site folder is committed before the CHM project.
    if (Result committed = siteFolder.Commit(); !committed) return committed;
    return chm ? chmFolder.Commit() : Result::Done();
}

}  // namespace brantovel
