/*
 * Writes the framed index of the family sheets site: the frameset, the banner, the letter menu and
 * the introduction page, plus one contents page per initial from A to Z that lists persons under
 * their surnames. WriteContentsPages groups the sorted contents entries into surname blocks by
 * initial. It passes each letter's blocks to WriteFilledContentsPage, which spreads them over four
 * table columns, and a letter with no persons gets WriteEmptyContentsPage instead. The frame names
 * kopindex, menuindex and inhoudindex set in WriteFrameSet are the targets used by the other
 * pages' links and BASE lines. EntrySurname and EntryRest split each entry's content at its first
 * comma into a surname and the rest.
 */
#include "site/contents.h"

#include <array>
#include <string_view>
#include <utility>

#include "site/site.h"
#include "store/store.h"
#include "text/files.h"
#include "text/status.h"
#include "text/names.h"
#include "text/output_texts.h"
#include "text/text_file.h"

namespace brantovel {

namespace {

constexpr char kDocType[] = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 4.0//EN\">";
constexpr char kContentType[] = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">";
// Opens one column of a contents page; both the filled and the empty contents pages use it for
// every column.
constexpr char kTdOpen[] = "      <TD CLASS=\"inhoud\" WIDTH=\"222\" VALIGN=\"top\">";

std::string ScriptLine() {
    return std::string("<SCRIPT TYPE=\"text/javascript\" LANGUAGE=\"javascript\" SRC=\"") + kScriptLink +
           "\"></SCRIPT>";
}
std::string StyleSheetLine() {
    return std::string("<LINK REL=\"STYLESHEET\" TYPE=\"text/css\" HREF=\"") + kStyleSheetLink + "\">";
}
std::string BodyLine() { return std::string("<BODY BACKGROUND=\"") + kBackgroundLink + "\">"; }


// Writes the head only up to the style sheet and leaves it open, so each caller adds its TITLE and
// an optional BASE and then closes HEAD.
void FrameHead(TextFile& file) {
    file.Line(kDocType);
    file.Line("<HTML>");
    file.Line("<HEAD>");
    file.Line(kContentType);
    file.Line("<META NAME=\"keywords\" CONTENT=\"Quenvar,Genealogie,Software,Stamboom,Gezinsbladen,Brantovel\">");
    file.Line("<META NAME=\"description\" CONTENT=\"Quenvar voor Genealogie en Software\">");
    file.Line("<META NAME=\"robots\" CONTENT=\"index, follow\">");
    file.Line(ScriptLine());
    file.Line(StyleSheetLine());
}

// Only uppercase ASCII letters count, so callers uppercase the character first.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Persons without a usable surname stay off the contents pages.
bool Listed(const ContentsEntry& entry) {
    const std::string& c = entry.content;
    // The content's first character, uppercased, must be A to Z. Any content whose first eight
    // characters read "onbekend" in any case is left off, so such entries appear on no contents
    // page.
    return !c.empty() && IsLetter(UpperAscii(c.substr(0, 1))[0]) && LowerAscii(c.substr(0, 8)) != "onbekend";
}

void ContentsHead(TextFile& file, char letter, const std::string& surnames) {
    const std::string l(1, letter);
    file.Line(kDocType);
    file.Line("<HTML>");
    file.Line("<HEAD>");
    file.Line(kContentType);
    // surnames is either empty or a list where every item starts with a comma, so it extends the
    // keyword list directly.
    file.Line("<META NAME=\"keywords\" CONTENT=\"Quenvar,Genealogie" + surnames + "\">");
    file.Line("<META NAME=\"description\" CONTENT=\"inhoudpagina " + l + " van Quenvar Genealogie\">");
    file.Line("<META NAME=\"robots\" CONTENT=\"index, follow\">");
    file.Line("<META NAME=\"generator\" CONTENT=\"Brantovel van Quenvar\">");
    file.Line(ScriptLine());
    file.Line(StyleSheetLine());
    file.Line("<TITLE>inhoud" + l + "</TITLE>");
    file.Line("</HEAD>");
    file.Line();
    file.Line(BodyLine());
    file.Line();
    file.Line("   <H6 CLASS=\"kop\" ALIGN=\"center\">");
    file.Line("   " + UitvoerTekst(kKiesPagina));
    file.Line("   </H6><BR><BR>");
    file.Line();
}

// Closes a cell, the row and the table, and ends the page with the date.
void ContentsTrailer(const SiteRun& site, TextFile& file) {
    file.Line();
    file.Line("      </TD>");
    file.Line();
    file.Line("   </TR>");
    file.Line("   </TABLE>");
    file.Line();
    file.Line("   <HR>");
    file.Line("   <H6 CLASS=\"copyright\" ALIGN=\"right\">");
    // The date comes from the run's moment, so every page of one run shows the same date.
    file.Line("   " + UitvoerTekst(kLaatstBijgewerkt) + " : " + ShortDateText(site.run.moment) + "<BR>");
    file.Line("   </H6>");
    file.Line("   <BR>");
    file.Line();
    file.Line("</BODY>");
    file.Line();
    file.Line("</HTML>");
}

std::string ContentsFileName(char letter) { return std::string("inhoud") + letter + ".htm"; }

// The persons of one surname on a contents page.
struct SurnameBlock {
    std::string surname;
    std::vector<const ContentsEntry*> entries;
};

// How many blocks each of the first three columns takes before it closes;
// the fourth takes the rest. 0 never closes its column.
std::array<std::size_t, 3> ColumnLimits(std::size_t n) {
    // Each later column gets a rounded-down share of what is left, so the earlier columns take the
    // larger shares. For 10 blocks c4 = 2, c3 = 8 / 3 = 2 and c2 = 6 / 2 = 3, and the first column
    // gets the remaining 3. That gives limits {3, 3, 2}, with 2 left for the fourth. For 1 block
    // the limits are {1, 0, 0}.
    const std::size_t c4 = n / 4;
    const std::size_t c3 = (n - c4) / 3;
    const std::size_t c2 = (n - c4 - c3) / 2;
    return {n - c4 - c3 - c2, c2, c3};
}

// A link needs a text to be clicked: a person known only by surname is "onbekend" below it.
std::string LinkText(const ContentsEntry& entry) {
    std::string rest = EntryRest(entry);
    return rest.empty() ? UitvoerTekst(kOnbekend) : rest;
}

void WriteFilledContentsPage(const SiteRun& site, TextFile& file, char letter, const std::vector<SurnameBlock>& blocks) {
    std::string surnames;
    // Each block adds ",surname" to the page's keywords; for example, blocks A and B give ",A,B".
    for (const SurnameBlock& block : blocks) surnames += "," + block.surname;
    ContentsHead(file, letter, surnames);
    file.Line("   <TABLE BORDER=\"0\" ALIGN=\"center\">");
    file.Line("   <TR>");
    file.Line();
    file.Line(kTdOpen);
    file.Line();

    // In the CHM build the links carry no frame target. On the web site they open in the
    // inhoudindex frame set up by WriteFrameSet.
    const std::string target = site.chm ? "" : " TARGET=\"inhoudindex\"";
    const auto limits = ColumnLimits(blocks.size());
    std::size_t column = 0, inColumn = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        // After the last block, the separating BR and blank line are left out.
        const bool last = b + 1 == blocks.size();
        file.Line("         <B>" + blocks[b].surname + "</B><BR>");
        for (const ContentsEntry* entry : blocks[b].entries)
            file.Line("         <A CLASS=\"1\"" + target + " HREF=\"" + SiteLink(entry->page) + "\">" +
                      LinkText(*entry) + "</A><BR>");
        if (!last) file.Line("         <BR>");
        // When the current column's limit is above zero and its count reaches it, that cell closes
        // and the next one opens. After the third close, column equals limits.size(), and the
        // fourth cell takes all remaining blocks. A limit of 0 keeps its column open to the end,
        // so no later column opens. The trailer closes whichever cell is open last, even one just
        // opened and still empty.
        if (column < limits.size() && limits[column] > 0 && ++inColumn == limits[column]) {
            file.Line();
            file.Line("      </TD>");
            file.Line(kTdOpen);
            file.Line();
            ++column;
            inColumn = 0;
        }
        if (!last) file.Line();
    }
    ContentsTrailer(site, file);
}

}  // namespace

std::string EntrySurname(const ContentsEntry& entry) {
    // find returns npos when there is no comma, and substr then takes the whole content, so
    // content without a comma is all surname; for " A , B " the result is "A".
    return Trim(std::string_view(entry.content).substr(0, entry.content.find(',')));
}

std::string EntryRest(const ContentsEntry& entry) {
    const std::size_t comma = entry.content.find(',');
    // For " A , B " this gives "B". Without a comma it is empty, which LinkText and the CHM index
    // turn into the unknown-name text.
    return comma == std::string::npos ? std::string() : Trim(std::string_view(entry.content).substr(comma + 1));
}

void WriteFrameSet(const SiteRun& site, const std::filesystem::path& folder, const std::string& fileName) {
    WriteSiteFile(folder, fileName, [&](TextFile& file) {
        FrameHead(file);
        file.Line("<TITLE>Index</TITLE>");
        file.Line("</HEAD>");
        file.Line();
        // The top row of 125 pixels holds the banner. Below it, the menu column takes inCols and
        // the contents frame takes the rest.
        file.Line("<FRAMESET FRAMEBORDER=\"0\" FRAMESPACING=\"0\" BORDER=\"0\" ROWS=\"125,*\">");
        file.Line("   <FRAME NAME=\"kopindex\" SRC=\"KopIndex.htm\" SCROLLING=\"no\" NORESIZE>");
        file.Line("      <FRAMESET COLS=\"" + site.options().inCols + ",*\">");
        file.Line("         <FRAME NAME=\"menuindex\" SRC=\"MenuIndex.htm\" SCROLLING=\"auto\">");
        file.Line("         <FRAME NAME=\"inhoudindex\" SRC=\"InhoudIndex.htm\" SCROLLING=\"auto\">");
        file.Line("      </FRAMESET>");
        file.Line("   <NOFRAMES>");
        file.Line("      <BODY>");
        file.Line("         <P>Op deze pagina worden frames gebruikt, maar uw browser ondersteunt geen frames.</P>");
        file.Line("      </BODY>");
        file.Line("   </NOFRAMES>");
        file.Line("</FRAMESET>");
        file.Line();
        file.Line("</HTML>");
    });
}

void WriteBannerPage(const std::filesystem::path& folder, const std::string& fileName) {
    WriteSiteFile(folder, fileName, [](TextFile& file) {
        FrameHead(file);
        file.Line("<TITLE>KopIndex</TITLE>");
        file.Line("<BASE TARGET=\"kopindex\">");
        file.Line("</HEAD>");
        file.Line();
        file.Line(BodyLine());
        file.Line();
        file.Line("   <BR>");
        file.Line("   <P ALIGN=\"center\">");
        file.Line(std::string("   <IMG BORDER=\"0\" SRC=\"") + kBannerLink +
                  "\" ALT=\"GezinsBladen\" HSPACE=\"30\" WIDTH=\"600\" HEIGHT=\"60\">");
        file.Line("   </P>");
        file.Line();
        file.Line("</BODY>");
        file.Line();
        file.Line("</HTML>");
    });
}

void WriteMenuPage(const SiteRun& site, const std::filesystem::path& folder, const std::string& fileName,
                   const std::string& caption) {
    WriteSiteFile(folder, fileName, [&](TextFile& file) {
        FrameHead(file);
        file.Line("<TITLE>menuIndex</TITLE>");
        file.Line("<BASE TARGET=\"menuindex\">");
        file.Line("</HEAD>");
        file.Line();
        file.Line(BodyLine());
        file.Line();
        file.Line("   <TABLE BORDER=\"0\" WIDTH=\"100\" CELLSPACING=\"6\" CELLPADDING=\"0\">");
        file.Line("      <TR>");
        file.Line("         <TD WIDTH=\"100%\">");
        // The caption links back to the introduction page and opens it in the contents frame.
        file.Line("         <A TARGET=\"inhoudindex\" HREF=\"InhoudIndex.htm\">" + caption + "</A>");
        file.Line("         </TD>");
        file.Line("      </TR>");
        file.Line("   </TABLE>");
        file.Line("   <BR><BR>");
        file.Line("   <TABLE BORDER=\"1\" ALIGN=\"center\">");
        // Nine rows of three cells: the letters A to Z and one blank cell.
        for (char row = 0; row < 9; ++row) {
            file.Line("   <TR>");
            for (char cell = 0; cell < 3; ++cell) {
                // row * 3 + cell runs from 0 to 26. The value 26 gives the character after Z,
                // which IsLetter rejects, so the last cell is left blank.
                const char letter = static_cast<char>('A' + row * 3 + cell);
                file.Line("      <TD WIDTH=\"" + site.options().miWidth + "\" HEIGHT=\"" + site.options().miHeight +
                          "\" ALIGN=\"center\">");
                file.Line("      <H6 CLASS=\"standaard\">");
                file.Line(IsLetter(letter) ? "      <A CLASS=\"1\" TARGET=\"inhoudindex\" HREF=\"" +
                                                 ContentsFileName(letter) + "\"><B>" + letter + "</B></A>"
                                           : "      ");
                file.Line("      </H6>");
                file.Line("      </TD>");
            }
            file.Line("   </TR>");
        }
        file.Line("   </TABLE>");
        file.Line();
        file.Line("</BODY>");
        file.Line();
        file.Line("</HTML>");
    });
}

void WriteIntroPage(const std::filesystem::path& folder, const std::string& fileName) {
    WriteSiteFile(folder, fileName, [](TextFile& file) {
        FrameHead(file);
        file.Line("<TITLE>inhoudIndex</TITLE>");
        file.Line("<BASE TARGET=\"inhoudindex\">");
        file.Line();
        file.Line("</HEAD>");
        file.Line();
        file.Line(BodyLine());
        file.Line();
        // Two title and text pairs, each a pair of output text numbers, each written as its own
        // heading block.
        for (const auto& [title, text] : {std::pair{64, 65}, std::pair{1, 66}}) {
            file.Line("   <BR>");
            file.Line("   <H6 CLASS=\"standaard\">");
            file.Line("   <B>" + UitvoerTekst(title) + "</B>");
            file.Line("   <BR>");
            file.Line("   " + UitvoerTekst(text));
            file.Line("   </H6>");
            file.Line();
        }
        file.Line("</BODY>");
        file.Line();
        file.Line("</HTML>");
    });
}

void WriteEmptyContentsPage(const SiteRun& site, char letter) {
    // A letter with no persons still gets its page, so every menu link and every CHM contents link
    // finds a file.
    WriteSiteFile(site.root, ContentsFileName(letter), [&](TextFile& file) {
        ContentsHead(file, letter, "");
        file.Line("         <BR>");
        file.Line("         <B>" + UitvoerTekst(kGeenGegevens) + "</B>");
        file.Line();
        file.Line("   <TABLE BORDER=\"0\" ALIGN=\"center\">");
        file.Line("   <TR>");
        file.Line();
        for (int column = 0; column < 4; ++column) {
            file.Line(kTdOpen);
            file.Line();
            file.Line("      </TD>");
            if (column % 2 == 1) file.Line();
        }
        file.Line("   </TR>");
        file.Line("   </TABLE>");
        ContentsTrailer(site, file);
        file.Line();
    });
}

void WriteContentsPages(const SiteRun& site, const std::vector<ContentsEntry>& entries) {
    // The blocks of each initial, in the order of the sorted list.
    std::array<std::vector<SurnameBlock>, 26> pages;
    for (const ContentsEntry& entry : entries) {
        if (!Listed(entry)) continue;
        // The index is the uppercased first character minus 'A'. Listed has already ensured that
        // this character is A to Z, so the index stays within the 26 pages.
        auto& blocks = pages[static_cast<std::size_t>(UpperAscii(entry.content.substr(0, 1))[0] - 'A')];
        std::string surname = EntrySurname(entry);
        // A new block starts only when the surname differs exactly from the previous block's, so
        // entries of one surname must be adjacent. Unlike the CHM index, this comparison is
        // case-sensitive.
        if (blocks.empty() || blocks.back().surname != surname) blocks.push_back({std::move(surname), {}});
        // The blocks keep pointers into entries, which stays alive until every page has been
        // written at the end of this function.
        blocks.back().entries.push_back(&entry);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto& blocks = pages[static_cast<std::size_t>(letter - 'A')];
        if (blocks.empty()) {
            WriteEmptyContentsPage(site, letter);
            continue;
        }
        // A filled page is written through its own TextFile, so a failure to create or finish it
        // can be reported with the file's cause.
        TextFile file;
        if (file.Create(site.root / ToPath(ContentsFileName(letter)))) {
            WriteFilledContentsPage(site, file, letter, blocks);
            if (file.Close()) continue;
        }
        // The message names the page of the letter's last entry, together with the cause that the
        // TextFile reports.
        throw SiteFailure("Fout in bestand :\n\n" + blocks.back().entries.back()->page + "\n(" + file.Cause() + ")");
    }
}

}  // namespace brantovel
