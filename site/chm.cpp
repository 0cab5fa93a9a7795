/*
 * Writes the three HTML Help project files for the family sheets site: the project file with its
 * compiler options and the pages to compile, the index, and the table of contents. WriteChmProject
 * writes each one through WriteSiteFile. The project file and the index both read the contents
 * entries, and every site path they name goes through ProjectPath so that it resolves from the
 * project's base folder. The project file lists each sheet once, in sorted order, and adds the
 * picture pages and their pictures when pictures are shown. The contents file is fixed and points
 * to the introduction page and the 26 letter pages.
 */
#include "site/chm.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "site/html.h"
#include "site/site.h"
#include "text/encoding.h"
#include "text/files.h"
#include "text/names.h"
#include "text/output_texts.h"
#include "text/text_file.h"

namespace brantovel {

namespace {

// A path inside the site as the project files name it: from the project's
// base folder, with "\" between folders.
std::string ProjectPath(std::string_view inSite) {
    // For example "Afbeeldingen/J/p.htm" becomes "GezinsBladen\Afbeeldingen\J\p.htm"; only forward
    // slashes are replaced.
    std::string path = "GezinsBladen/" + std::string(inSite);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Sorts paths in the shared Dutch order, each key computed once.
void SortPaths(std::vector<std::string>& paths) {
    // Pairs sort by key first and by path when keys tie, so equal paths always end up side by
    // side, which the unique step in ProjectFile relies on. The paths are moved out of the vector
    // and moved back in sorted order.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(paths.size());
    for (std::string& path : paths) keyed.emplace_back(DutchSortKey(path), std::move(path));
    std::sort(keyed.begin(), keyed.end());
    paths.clear();
    for (auto& [key, path] : keyed) paths.push_back(std::move(path));
}

// Paths below the root as the site names them ("Afbeeldingen/J"), in the shared Dutch order.
std::vector<std::string> InSite(const std::filesystem::path& root, const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> inSite;
    // lexically_relative works on the path text alone without touching the disk, so root and the
    // listed paths must be spelled alike for the result to be a path below the root.
    for (const std::filesystem::path& path : paths) inSite.push_back(FromPath(path.lexically_relative(root)));
    SortPaths(inSite);
    return inSite;
}

// The picture pages and their pictures below Afbeeldingen, as paths inside the site.
std::vector<std::string> PicturePages(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> folders;
    // Only the first level of folders below Afbeeldingen is read, and each page found there is
    // listed together with its picture.
    ListSubfolders(root / "Afbeeldingen", folders);
    std::vector<std::string> pages;
    for (const std::string& folder : InSite(root, folders)) {
        std::vector<std::filesystem::path> files;
        ListFiles(root / ToPath(folder), "*", "htm", files);
        for (const std::string& file : InSite(root, files)) {
            // The folder's index page is left out, matched without regard to case.
            if (LowerAscii(FileNamePart(file)) == "index.htm") continue;
            pages.push_back(file);
            // The picture's name comes from swapping the page's extension for .jpg; this step does
            // not check that the file exists.
            pages.push_back(file.substr(0, file.size() - ExtensionPart(file).size()) + ".jpg");
        }
    }
    return pages;
}

void ProjectFile(const SiteRun& site, TextFile& file, const std::vector<ContentsEntry>& entries) {
    file.Line("[OPTIONS]");
    file.Line("Compatibility=1.1 or later");
    file.Line("Title=GezinsBladen");
    file.Line("Compiled file=GezinsBladen.chm");
    file.Line("Contents file=GezinsBladen.hhc");
    file.Line("Error log file=GezinsBladen.log");
    file.Line("Index file=GezinsBladen.hhk");
    file.Line("Default topic=GezinsBladen\\InhoudIndex.htm");
    file.Line("Display compile progress=Yes");
    file.Line("Language=0x413 Nederlands (Nederland)");
    file.Line();
    file.Line("[WINDOWS]");
    file.Line();
    // Everything from here to INFOTYPES is the list of files the compiler takes in, one project
    // path per line.
    file.Line("[FILES]");
    // Each sheet has two entries (husband and wife) but is listed once.
    std::vector<std::string> pages;
    for (const ContentsEntry& entry : entries) pages.push_back(entry.page);
    SortPaths(pages);
    // unique only drops adjacent copies, which is why the pages are sorted first.
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    for (const std::string& page : pages) file.Line(ProjectPath(page));
    // The picture pages are added only when the site shows pictures, after the sheets and in their
    // own sorted order per folder.
    if (site.options().AfbeeldingWeergeven)
        for (const std::string& page : PicturePages(site.root)) file.Line(ProjectPath(page));
    file.Line();
    file.Line("[INFOTYPES]");
}

void SitemapHead(TextFile& file) {
    file.Line("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">");
    file.Line("<HTML>");
    file.Line("<HEAD>");
    file.Line("<META NAME=\"Generator\" CONTENT=\"Brantovel van Quenvar\">");
    file.Line("<!-- Sitemap 1.0 -->");
    file.Line("</HEAD>");
    file.Line("<BODY>");
}

void SitemapEnd(TextFile& file) {
    // Closes the outer list that each caller opens after SitemapHead.
    file.Line("</UL>");
    file.Line("</BODY>");
    file.Line("</HTML>");
}

// The entries' texts come from the pages' meta lines and are escaped there
// already; the paths are file names and are escaped here.
void IndexFile(TextFile& file, const std::vector<ContentsEntry>& entries) {
    SitemapHead(file);
    file.Line("<OBJECT TYPE=\"text/site properties\">");
    file.Line("   <PARAM NAME=\"SiteType\" VALUE=\"index\">");
    file.Line("   <PARAM NAME=\"Font\" VALUE=\"Arial,9,0\">");
    file.Line("</OBJECT>");
    file.Line("<UL>");
    // previous holds the last surname that got a heading. Entries are expected in sorted order,
    // because a surname that returns after a different one starts a second heading.
    std::string previous;
    bool first = true;
    // An index item without a name is not valid (chmcmd even crashes on it):
    // a person known only by surname is listed as "onbekend" below it.
    const auto named = [](std::string text) { return text.empty() ? UitvoerTekst(kOnbekend) : text; };
    for (const ContentsEntry& entry : entries) {
        const std::string surname = named(EntrySurname(entry));
        // Surnames are compared case-insensitively in ASCII, so "Berg" and "BERG" share one
        // heading, shown in the spelling that came first. The first flag makes sure the opening
        // entry always gets a heading.
        if (first || UpperAscii(surname) != UpperAscii(previous)) {
            file.Line("   <LI><OBJECT TYPE=\"text/sitemap\">");
            file.Line("      <PARAM NAME=\"Name\" VALUE=\"" + surname + "\">");
            file.Line("      <PARAM NAME=\"See Also\" VALUE=\"" + surname + "\">");
            file.Line("   </OBJECT></LI>");
            previous = surname;
            first = false;
        }
        // Each person is a one-item list nested under the surname heading, and it links to the
        // entry's sheet.
        file.Line("   <UL>");
        file.Line("      <LI><OBJECT TYPE=\"text/sitemap\">");
        file.Line("         <PARAM NAME=\"Name\" VALUE=\"" + named(EntryRest(entry)) + "\">");
        file.Line("         <PARAM NAME=\"Local\" VALUE=\"" + HtmlAttribute(ProjectPath(entry.page)) + "\">");
        file.Line("      </OBJECT></LI>");
        file.Line("   </UL>");
    }
    SitemapEnd(file);
}

void ContentsFile(TextFile& file) {
    SitemapHead(file);
    file.Line("<OBJECT TYPE=\"text/site properties\">");
    file.Line("   <PARAM NAME=\"SiteType\" VALUE=\"toc\">");
    file.Line("   <PARAM NAME=\"Font\" VALUE=\"Arial,9,0\">");
    file.Line("   <PARAM NAME=\"Window Styles\" VALUE=\"0x800022\">");
    file.Line("   <PARAM NAME=\"ExWindow Styles\" VALUE=\"0x100\">");
    file.Line("</OBJECT>");
    file.Line("<UL>");
    file.Line("   <LI><OBJECT TYPE=\"text/sitemap\">");
    file.Line("      <PARAM NAME=\"Name\" VALUE=\"inleiding\">");
    file.Line("      <PARAM NAME=\"Local\" VALUE=\"GezinsBladen\\InhoudIndex.htm\">");
    file.Line("   </OBJECT>");
    file.Line("   <LI><OBJECT TYPE=\"text/sitemap\">");
    file.Line("      <PARAM NAME=\"Name\" VALUE=\"alfabet\">");
    file.Line("   </OBJECT>");
    file.Line("   <UL>");
    // The 26 letters link to the pages inhoudA.htm to inhoudZ.htm that WriteContentsPages writes.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string l(1, letter);
        file.Line("      <LI><OBJECT TYPE=\"text/sitemap\">");
        file.Line("         <PARAM NAME=\"Name\" VALUE=\"" + l + "\">");
        file.Line("         <PARAM NAME=\"Local\" VALUE=\"GezinsBladen\\inhoud" + l + ".htm\">");
        file.Line("      </OBJECT>");
    }
    file.Line("   </UL>");
    SitemapEnd(file);
}

}  // namespace

void WriteChmProject(const SiteRun& site, const std::filesystem::path& projectFolder,
                     const std::vector<ContentsEntry>& entries) {
    site.run.progress("CHM bestanden schrijven...");
    WriteSiteFile(projectFolder, "GezinsBladen.hhp", [&](TextFile& f) { ProjectFile(site, f, entries); });
    WriteSiteFile(projectFolder, "GezinsBladen.hhk", [&](TextFile& f) { IndexFile(f, entries); });
    // ContentsFile needs no data, so it is passed directly instead of through a lambda.
    WriteSiteFile(projectFolder, "GezinsBladen.hhc", ContentsFile);
}

}  // namespace brantovel
