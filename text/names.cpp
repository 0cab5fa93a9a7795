/*
 * Keeps the table of surname prefixes that SplitPrefix matches against, and supplies the
 * ASCII-only case, trim and replace helpers used by the file code. PrefixTable and PrefixFileInUse
 * are function-local statics shared by every call. LoadPrefixes fills the table from the first
 * folder whose prefix file can be read, or else from the built-in list, and AddPrefix appends one
 * entry both to the user's own file and to the table. Until LoadPrefixes has run the table is
 * empty, so SplitPrefix finds no prefix.
 */
#include "text/names.h"

#include <filesystem>

#include "text/files.h"
#include "text/staged_output.h"
#include "text/text_file.h"

namespace brantovel {

namespace {

// Longer prefixes stand before the shorter ones that begin them: first match wins.
const char* const kBuiltInPrefixes[] = {
    "d'",      "l'",         "o'",      "'s ",      "'t ",       "ab ",       "aan den ",  "aan de ",
    "an de ",  "aen de ",    "auf 'm ", "bij de ",  "da ",       "de la ",    "de los ",   "del ",
    "den ",    "der ",       "des ",    "de ",      "die ",      "di ",       "du ",       "het ",
    "im ",     "in 't ",     "in den ", "in der ",  "in de ",    "in die ",   "in het ",   "in ",
    "la ",     "le ",        "mac ",    "mijn ",    "of the ",   "onder 't ", "onder de ", "onder ",
    "op 't ter ", "op 't ",  "op den ", "op der ",  "op de ",    "op gen ",   "op het ",   "op ten ",
    "op ",     "over de ",   "st. ",    "ten ",     "ter ",      "te ",       "the ",      "tho ",
    "uijt den ", "uit 't ",  "uit de ", "van d'",   "van 's ",   "van 't ",   "van den ",  "van der ",
    "van des ", "van de ",   "van het ", "van ter ", "van ",     "ver ",      "vom ",      "von den ",
    "von der ", "von ",      "voor 't ", "voor de ", "zum ",
};

// A function-local static is created on first use, so no order of static initialisation between
// files matters.
std::vector<std::string>& PrefixTable() {
    static std::vector<std::string> table;
    return table;
}

constexpr char kPrefixFileName[] = "Voorzetsels.txt";

std::filesystem::path& PrefixFileInUse() {
    static std::filesystem::path file;
    return file;
}

// Only ASCII letters change case; accented bytes pass through unchanged.
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Lower-case ASCII letters and the Windows-1252 range 0xE0–0xFE without 0xF7, each 0x20 above its
// capital.
bool IsTitleCaseLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7); }

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
    // at must not exceed the size of text, or the subtraction wraps around.
    return text.size() - at >= word.size() && EqualsIgnoringCase(text.substr(at, word.size()), word);
}

// A line of the prefix file as a table entry: lower case, and a closing
// blank unless the line ends with its first apostrophe or first period.
std::string PrefixEntry(std::string_view line) {
    std::string entry = LowerAscii(Trim(line));
    // Example: "Van Der" gives "van der "; "d'" and "st." end with their first apostrophe or
    // period and stay as they are, while "in 't" has its apostrophe before the end and gets its
    // blank. The blank lets "van " match only a whole word, so "Vandenberg" has no prefix.
    const auto endsWithFirst = [&](char c) { return entry.find(c) == entry.size() - 1; };
    if (!endsWithFirst('\'') && !endsWithFirst('.')) entry += ' ';
    return entry;
}

// Only a ';' in the very first column makes a comment; blank lines are skipped too, so PrefixEntry
// never sees an empty line.
bool IsCommentLine(std::string_view line) { return Trim(line).empty() || line.front() == ';'; }

}  // namespace

const std::vector<std::string>& Voorzetsels() { return PrefixTable(); }

std::filesystem::path LoadPrefixes(const std::vector<std::filesystem::path>& folders) {
    auto& table = PrefixTable();
    table.clear();
    PrefixFileInUse().clear();
    std::string bytes;
    for (const std::filesystem::path& folder : folders) {
        // The first folder whose file can be read is used even when that file holds no entries;
        // later folders are not looked at.
        if (!ReadSmallFile(folder / kPrefixFileName, bytes)) continue;
        PrefixFileInUse() = folder / kPrefixFileName;
        // A file beyond the maximum keeps its first entries; the rest is ignored.
        ForEachLine(bytes, [&](std::string_view line) {
            if (!IsCommentLine(line) && table.size() < MaxVoorzetsels) table.push_back(PrefixEntry(line));
        });
        return PrefixFileInUse();
    }
    // No file was read: the built-in list is used, and an empty path says so.
    table.assign(std::begin(kBuiltInPrefixes), std::end(kBuiltInPrefixes));
    return {};
}

Result AddPrefix(const std::filesystem::path& userFolder, const std::string& prefix) {
    auto& table = PrefixTable();
    // Checked before anything is written, so a full table leaves the file unchanged.
    if (table.size() >= MaxVoorzetsels)
        return Result::Failed("Het maximum van " + std::to_string(MaxVoorzetsels) + " voorzetsels is bereikt,\n" +
                              "waarschuw de maker van het programma.");
    const std::filesystem::path file = userFolder / kPrefixFileName;
    const auto failed = [&](const std::string& cause) {
        return Result::Failed("Toevoegen niet gelukt.\n" + FromPath(file) + " (" + cause + ")");
    };
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A folder or other non-file of that name is refused rather than written.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return failed("geen gewoon bestand");
    if (!std::filesystem::exists(status)) {
        // The user's own copy starts from the list in use.
        std::string start;
        // When the list in use came from a file, its bytes are copied as they are, comments
        // included; otherwise a comment header and every current entry are written.
        if (PrefixFileInUse().empty() || !ReadSmallFile(PrefixFileInUse(), start)) {
            start = "; Voorvoegsels van achternamen, een per regel. Het eerste dat past, telt:\r\n"
                    "; een langer voorvoegsel staat voor een korter dat er zo mee begint.\r\n";
            for (const std::string& entry : table) start += entry + "\r\n";
        }
        // A copied file whose last line has no line end gets one, so the new prefix starts its own
        // line.
        if (!start.empty() && start.back() != '\n') start += "\r\n";
        std::filesystem::create_directories(userFolder, ec);
        StagedOutput staged;
        TextFile out;
        if (const Result begun = staged.Begin(file, StagedOutput::Kind::File, "Het bestand " + FromPath(file) + " ");
            !begun)
            return failed(begun.message);
        if (out.Append(staged.WorkPath())) {  // made empty for us
            out.Write(start);
            out.Line(prefix);
        }
        if (!out.Close()) return failed(out.Cause());
        // Commit runs only after Close succeeded.
        if (const Result committed = staged.Commit(); !committed) return failed(committed.message);
    } else {
        // A last line without its line end must not be glued to the new entry.
        std::string old;
        // A failed read leaves old empty, and then no line end is added.
        ReadSmallFile(file, old);
        TextFile out;
        if (out.Append(file)) {
            if (!old.empty() && old.back() != '\n') out.Line();
            out.Line(prefix);
        }
        if (!out.Close()) return failed(out.Cause());
    }
    PrefixFileInUse() = file;
    // The new entry goes to the end of the table, so it is tried after every loaded one.
    table.push_back(prefix);
    return Result::Done();
}

std::pair<std::string, std::string> SplitPrefix(std::string_view text) {
    // Blank text gives two empty texts.
    if (Trim(text).empty()) return {};
    for (const std::string& entry : PrefixTable()) {
        // Entries are tried in table order and the first that starts the text wins: "Van der Berg"
        // matches "van der " before "van ", giving {"van der", "Berg"}; the prefix comes back
        // lower case without its blank.
        if (StartsWithIgnoringCase(text, 0, entry))
            return {Trim(LowerAscii(Trim(text.substr(0, entry.size())))), Trim(text.substr(entry.size()))};
    }
    // No prefix: an empty first part and the trimmed text.
    return {std::string(), Trim(text)};
}

std::string TextBetween(std::string_view text, char open, char close) {
    std::string_view last;
    bool inside = false;
    std::size_t start = 0;
    // Example: "a (b) c (d)" gives "d", the last enclosed part. An unclosed last part is ignored,
    // so "(x) (y" gives "x", and an empty pair "()" keeps the earlier result. When open and close
    // are the same character, each one also opens the next segment, so "'a'b'" gives "b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inside && text[i] == close) {
            if (i > start) last = text.substr(start, i - start);
            inside = open == close;  // the same character opens the next segment
            start = i + 1;
        } else if (!inside && text[i] == open) {
            inside = true;
            start = i + 1;
        }
    }
    return std::string(last);
}

std::string RemoveEnclosed(std::string_view text, char open, char close) {
    std::string result(text);
    // Each open is paired with the first close after it, without nesting, and the search resumes
    // where the removed part was; an open with no close ends the loop and is kept. "Jansen (van)"
    // gives "Jansen".
    for (std::size_t at = result.find(open); at != std::string::npos; at = result.find(open, at)) {
        const std::size_t end = result.find(close, at + 1);
        if (end == std::string::npos) break;
        result.erase(at, end - at + 1);
    }
    return Trim(result);
}

std::string Initials(std::string_view text) {
    if (text.empty()) return {};
    std::string result;
    bool afterSeparator = true;  // the blank put in front of the text
    // Example: "jan-peter van" gives "J.-P.V."; the hyphen is kept and every other separator is
    // dropped.
    for (const char c : text) {
        if (c == ' ' || c == '.' || c == '-') {
            if (c == '-') result += '-';
            afterSeparator = true;
        } else if (afterSeparator) {
            result += c;
            result += '.';
            afterSeparator = false;
        }
    }
    // A text ending in a separator gets a period that the ".." replacement then removes: "jan "
    // gives "j.." and then "J.".
    if (afterSeparator) result += '.';
    return UpperAscii(ReplaceIgnoringCase(result, "..", "."));
}

std::string Capitalise(std::string_view text, bool capitals) {
    if (Trim(text).empty()) return {};
    // Upper-cases ASCII letters only.
    if (capitals) return UpperAscii(text);
    // Everything is lowered first, then a letter is raised at the start and after a blank or
    // hyphen: "VAN DER BERG-smit" gives "Van Der Berg-Smit", and "'s gravenhage" gives "'s
    // Gravenhage" because the apostrophe uses up the start. Accented capitals are not lowered.
    std::string result = LowerAscii(text);
    bool raise = true;
    for (char& c : result) {
        if (raise && IsTitleCaseLetter(static_cast<unsigned char>(c))) c = char(c - 0x20);
        raise = c == ' ' || c == '-';
    }
    return result;
}

std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = UpperChar(c);
    return result;
}

std::string LowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = LowerChar(c);
    return result;
}

std::string_view TrimView(std::string_view text) {
    // Every byte up to 32 counts as blank, control characters included; bytes from 128 up never
    // do.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes must match, and only ASCII letters compare without regard to case.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
    // An empty from would never advance i, so the text is returned as it is.
    if (from.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Matches are replaced left to right without overlap, and the inserted text is not
        // searched again: "aXa" with "x" to "yy" gives "ayya".
        if (StartsWithIgnoringCase(text, i, from)) {
            result += to;
            i += from.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

}  // namespace brantovel
