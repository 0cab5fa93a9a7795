#include "text/names.h"

#include <filesystem>
#include <fstream>

#include "text/files.h"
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

std::vector<std::string>& PrefixTable() {
    static std::vector<std::string> table;
    return table;
}

std::string PrefixFile(const std::string& folder) { return folder + NativeSeparator() + "Voorzetsels.txt"; }

char UpperChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool IsTitleCaseLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7); }

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
    return text.size() - at >= word.size() && EqualsIgnoringCase(text.substr(at, word.size()), word);
}

// A line of the prefix file as a table entry: lower case, and a closing
// blank unless the line ends with its first apostrophe or first period.
std::string PrefixEntry(std::string_view line) {
    std::string entry = LowerAscii(Trim(line));
    const auto endsWithFirst = [&](char c) { return entry.find(c) == entry.size() - 1; };
    if (!endsWithFirst('\'') && !endsWithFirst('.')) entry += ' ';
    return entry;
}

bool IsCommentLine(std::string_view line) { return Trim(line).empty() || line.front() == ';'; }

}  // namespace

const std::vector<std::string>& Voorzetsels() { return PrefixTable(); }

bool LoadPrefixes(const std::string& folder) {
    auto& table = PrefixTable();
    table.clear();
    std::ifstream in(ToPath(PrefixFile(folder)), std::ios::binary);
    if (!in) {
        table.assign(std::begin(kBuiltInPrefixes), std::end(kBuiltInPrefixes));
        return true;
    }
    // A file beyond the maximum keeps its first entries; the rest is ignored.
    for (std::string line; std::getline(in, line) && table.size() < MaxVoorzetsels;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!IsCommentLine(line)) table.push_back(PrefixEntry(line));
    }
    return true;
}

Result AddPrefix(const std::string& folder, const std::string& prefix) {
    auto& table = PrefixTable();
    if (table.size() >= MaxVoorzetsels)
        return Result::Failed("Het maximum van " + std::to_string(MaxVoorzetsels) + " voorzetsels is bereikt,\n" +
                              "waarschuw de maker van het programma.");
    const std::string file = PrefixFile(folder);
    std::error_code ec;
    if (!std::filesystem::exists(ToPath(file), ec) || std::filesystem::is_directory(ToPath(file), ec))
        return Result::Failed("Het bestand " + file + " is niet aanwezig.");
    // A last line without its line end must not be glued to the new entry.
    bool needsLineEnd = false;
    if (std::ifstream in{ToPath(file), std::ios::binary | std::ios::ate}; in && in.tellg() > 0) {
        in.seekg(-1, std::ios::end);
        needsLineEnd = in.get() != '\n';
    }
    TextFile out;
    bool written = out.Append(file);
    if (written) {
        if (needsLineEnd) out.Line();
        out.Line(prefix);
    }
    written = out.Close() && written;
    if (!written) return Result::Failed("Toevoegen niet gelukt.");
    table.push_back(prefix);
    return Result::Done();
}

std::pair<std::string, std::string> SplitPrefix(std::string_view text) {
    if (Trim(text).empty()) return {};
    for (const std::string& entry : PrefixTable()) {
        if (StartsWithIgnoringCase(text, 0, entry))
            return {Trim(LowerAscii(Trim(text.substr(0, entry.size())))), Trim(text.substr(entry.size()))};
    }
    return {std::string(), Trim(text)};
}

std::string TextBetween(std::string_view text, char open, char close) {
    std::string_view last;
    bool inside = false;
    std::size_t start = 0;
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
    if (afterSeparator) result += '.';
    return UpperAscii(ReplaceIgnoringCase(result, "..", "."));
}

std::string Capitalise(std::string_view text, bool capitals) {
    if (Trim(text).empty()) return {};
    if (capitals) return UpperAscii(text);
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
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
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
