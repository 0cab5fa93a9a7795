#include "text/dates.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "text/names.h"
#include "text/numbers.h"

namespace brantovel {

namespace {

struct WordRow {
    std::string_view found;
    std::string_view replacement;
};

// GEDCOM's English month names and qualifiers into Dutch, in this order.
constexpr WordRow kDutchDateWords[] = {
    {"January", "januari"}, {"February", "februari"}, {"March", "maart"}, {"May", "mei"},
    {"June", "juni"},       {"July", "juli"},         {"August", "augustus"}, {"October", "oktober"},
    {"mar", "mrt"},         {"oct", "okt"},           {"ABT ", "ca "},      {"CAL ", "ca "},
    {"EST ", "ca "},        {"ROND ", "ca "},         {"BEF ", "voor "},    {"AFT ", "na "},
    {"BET ", "tussen "},    {"ABT. ", "ca "},         {"CAL. ", "ca "},     {"EST. ", "ca "},
    {"BEF. ", "voor "},     {"AFT. ", "na "},         {"BET. ", "tussen "}, {"  ", " "},
};

// Dutch words back into GEDCOM keywords, in this order.
constexpr WordRow kGedcomDateWords[] = {
    {"mrt", "MAR"}, {"mei", "MAY"}, {"okt", "OCT"}, {"ca ", "ABT "},
    {"rond ", "ABT "}, {"voor ", "BEF "}, {"na ", "AFT "}, {"tussen ", "BET "},
};

constexpr const char* kMonthNames[] = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                                       "juli",    "augustus", "september", "oktober", "november", "december"};
constexpr const char* kMonthAbbreviations[] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                               "jul", "aug", "sep", "okt", "nov", "dec"};

constexpr char LowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (LowerAsciiChar(text[i]) != LowerAsciiChar(word[i])) return false;
    return true;
}

// The ASCII letters (either case) and the blank a text holds, one bit each:
// a word can only be found in a text that holds all of its characters, and
// most dates hold none of the words.
constexpr std::uint32_t CharactersOf(std::string_view text) {
    std::uint32_t set = 0;
    for (const char c : text) {
        const char lower = LowerAsciiChar(c);
        if (lower >= 'a' && lower <= 'z') set |= 1u << (lower - 'a');
        else if (c == ' ') set |= 1u << 26;
    }
    return set;
}

constexpr auto kDutchDateWordCharacters = [] {
    std::array<std::uint32_t, std::size(kDutchDateWords)> sets{};
    for (std::size_t i = 0; i < sets.size(); ++i) sets[i] = CharactersOf(kDutchDateWords[i].found);
    return sets;
}();

// Replaces every occurrence, ignoring case, but leaves a word that already is
// the replacement ("augustus" contains "August"), so translating twice is
// harmless. Returns whether it found the word.
bool ReplaceWord(std::string& text, std::string_view found, std::string_view replacement) {
    const auto first = [&](std::size_t from) {
        for (std::size_t i = from; i + found.size() <= text.size(); ++i)
            if (StartsWithIgnoringCase(std::string_view(text).substr(i), found)) return i;
        return std::string::npos;
    };
    std::size_t i = first(0);
    if (i == std::string::npos) return false;
    const bool guard = StartsWithIgnoringCase(replacement, found);
    std::string result(text, 0, i);
    while (i != std::string::npos) {
        const std::string_view rest = std::string_view(text).substr(i);
        const bool already = guard && StartsWithIgnoringCase(rest, replacement);
        result += already ? rest.substr(0, replacement.size()) : replacement;
        const std::size_t next = i + (already ? replacement.size() : found.size());
        i = first(next);
        result.append(text, next, (i == std::string::npos ? text.size() : i) - next);
    }
    text = std::move(result);
    return true;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A small reader over one date text.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    // One digit up to maximumDigits, and no digit after them.
    bool Number(int maximumDigits, int& value) {
        value = 0;
        int count = 0;
        while (at < text.size() && IsDigit(text[at]) && count < maximumDigits) {
            value = value * 10 + (text[at++] - '0');
            ++count;
        }
        return count >= 1 && !(at < text.size() && IsDigit(text[at]));
    }
    bool Take(char c) {
        if (at < text.size() && text[at] == c) return ++at, true;
        return false;
    }
    bool MonthWord(int& month) {
        std::size_t end = at;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view word = text.substr(at, end - at);
        for (int m = 0; m < 12; ++m) {
            if (EqualsIgnoringCase(word, kMonthNames[m]) || EqualsIgnoringCase(word, kMonthAbbreviations[m])) {
                month = m + 1;
                at = end;
                return true;
            }
        }
        return false;
    }
    bool AtEnd() const { return at == text.size(); }
};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A year stands as written, whatever its number of digits: trees of early
// history write the year 40 as "40", and genealogy data never abbreviates one.
bool MakeDate(int day, int month, int year, CalendarDate& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return false;
    date = {day, month, year};
    return true;
}

std::string_view TrimmedView(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool ReadNumericDate(std::string_view text, std::string_view separators, CalendarDate& date) {
    Cursor c{TrimmedView(text)};
    int day, month, year;
    if (!c.Number(2, day) || c.AtEnd()) return false;
    const char separator = c.text[c.at];
    if (std::find(separators.begin(), separators.end(), separator) == separators.end()) return false;
    ++c.at;
    if (!c.Number(2, month) || !c.Take(separator) || !c.Number(4, year) || !c.AtEnd()) return false;
    return MakeDate(day, month, year, date);
}

bool ReadWordDate(std::string_view text, CalendarDate& date) {
    Cursor c{TrimmedView(text)};
    int day, month, year;
    const auto separator = [&] { return c.Take(' ') || c.Take('-'); };
    if (!c.Number(2, day) || !separator() || !c.MonthWord(month) || !separator() ||
        !c.Number(4, year) || !c.AtEnd())
        return false;
    return MakeDate(day, month, year, date);
}

// Only a hand-edited settings file holds another value; it counts as 0.
int DateOption(int datumAanpassen) { return datumAanpassen == 1 || datumAanpassen == 2 ? datumAanpassen : 0; }

}  // namespace

bool ReadGeneralDate(std::string_view text, CalendarDate& date) {
    return ReadNumericDate(text, "-/.", date) || ReadWordDate(text, date);
}

bool ReadShortDate(std::string_view text, CalendarDate& date) { return ReadNumericDate(text, "-", date); }

std::string TranslateDateWords(std::string_view text) {
    std::string result(text);
    std::uint32_t present = CharactersOf(result);
    for (std::size_t i = 0; present != 0 && i < std::size(kDutchDateWords); ++i) {  // every word holds a letter or blank
        const std::uint32_t needed = kDutchDateWordCharacters[i];
        if ((needed & present) == needed && ReplaceWord(result, kDutchDateWords[i].found, kDutchDateWords[i].replacement))
            present = CharactersOf(result);
    }
    std::replace(result.begin(), result.end(), '.', '-');  // the one row that matches case-sensitively
    return result;
}

namespace {

constexpr std::string_view kGedcomMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// GEDCOM's own form "12 MAR 1890", read straight: the one form that needs
// the word table in nearly every tree. Anything else (blanks around it,
// other words, no such day) is left to the general reading.
bool ReadGedcomDate(std::string_view text, CalendarDate& date) {
    Cursor c{text};
    int day, year;
    if (!c.Number(2, day) || !c.Take(' ') || c.text.size() < c.at + 4 || c.text[c.at + 3] != ' ') return false;
    const std::string_view word = c.text.substr(c.at, 3);
    const auto month = std::find_if(std::begin(kGedcomMonths), std::end(kGedcomMonths),
                                    [&](std::string_view m) { return EqualsIgnoringCase(word, m); });
    if (month == std::end(kGedcomMonths)) return false;
    c.at += 4;
    return c.Number(4, year) && c.AtEnd() &&
           MakeDate(day, int(month - std::begin(kGedcomMonths)) + 1, year, date);
}

// The form the import stores under the date option, "dd-mm-yyyy", read by
// position: most dates an output shows are in it already.
bool ReadStoredDate(std::string_view text, CalendarDate& date) {
    constexpr std::string_view kShape = "00-00-0000";
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == '0' ? !IsDigit(text[i]) : text[i] != kShape[i]) return false;
    const auto number = [text](std::size_t from, std::size_t digits) {
        int n = 0;
        for (const char c : text.substr(from, digits)) n = n * 10 + (c - '0');
        return n;
    };
    return MakeDate(number(0, 2), number(3, 2), number(6, 4), date);
}

// Whether TranslateDateWords leaves the text as it is: every word it
// replaces holds a letter or is a double blank, and besides it turns "."
// into "-". True for the digit forms the import stores under the option.
bool HoldsNoDateWord(std::string_view text) {
    char previous = 0;
    for (const char c : text) {
        if (LowerAsciiChar(c) >= 'a' && LowerAsciiChar(c) <= 'z') return false;
        if (c == '.' || (c == ' ' && previous == ' ')) return false;
        previous = c;
    }
    return true;
}

// "00" to "99", for writing a date two digits at a time.
constexpr auto kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (int n = 0; n < 100; ++n) {
        digits[std::size_t(2 * n)] = char('0' + n / 10);
        digits[std::size_t(2 * n + 1)] = char('0' + n % 10);
    }
    return digits;
}();

// This runs for every date an output shows. A valid date has a day and
// month of two digits at most, a year of four.
std::string FormatDate(const CalendarDate& date, int width) {
    char text[10];
    char* end = text;
    const auto put = [&end](int n, bool twoDigits) {
        if (twoDigits || n >= 10) {
            std::memcpy(end, &kTwoDigits[std::size_t(2 * n)], 2);
            end += 2;
        } else {
            *end++ = char('0' + n);
        }
    };
    put(date.day, width == 2);
    *end++ = '-';
    put(date.month, width == 2);
    *end++ = '-';
    put(date.year / 100, true);
    put(date.year % 100, true);
    return std::string(text, end);
}

}  // namespace

std::string_view NormaliseDate(std::string_view text, int datumAanpassen, std::string& room) {
    const int option = DateOption(datumAanpassen);
    if (option == 0) return text;
    const int width = option == 1 ? 2 : 1;
    CalendarDate date;
    // The common forms first, without translating a copy.
    if (ReadStoredDate(text, date)) {
        if (width == 2) return text;  // as written
        return room = FormatDate(date, width);
    }
    if (ReadGedcomDate(text, date)) return room = FormatDate(date, width);
    if (HoldsNoDateWord(text)) return ReadGeneralDate(text, date) ? room = FormatDate(date, width) : text;
    room = TranslateDateWords(text);
    if (ReadGeneralDate(room, date)) room = FormatDate(date, width);  // it also reads every short date
    return room;
}

std::string NormaliseDate(std::string_view text, int datumAanpassen) {
    std::string room;
    return std::string(NormaliseDate(text, datumAanpassen, room));
}

std::string DateToGedcom(std::string_view text) {
    if (Trim(text).empty()) return {};
    std::string result(text);
    CalendarDate date;
    if (ReadShortDate(text, date))
        result = UpperAscii(PadNumber(date.day, 2) + " " + kMonthAbbreviations[date.month - 1] + " " +
                            PadNumber(date.year, 4));
    for (const auto& row : kGedcomDateWords) result = ReplaceIgnoringCase(result, row.found, row.replacement);
    return result;
}

bool ReadWholeDate(std::string_view text, CalendarDate& date) {
    if (ReadStoredDate(text, date) || ReadGedcomDate(text, date)) return true;
    if (HoldsNoDateWord(text)) return ReadGeneralDate(text, date);
    return ReadGeneralDate(TranslateDateWords(text), date);
}

}  // namespace brantovel
