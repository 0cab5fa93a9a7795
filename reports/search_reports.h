#pragma once
// The search reports: plain-text lists that help the genealogist find gaps
// and errors in the tree, each a file in UitvoerMap/BasisNaam/Zoeken. They
// read the store and never change it. They are working lists, never
// published, so they name every person, hidden or not.
#include <optional>
#include <string>
#include <string_view>

#include "reports/search_parameters.h"
#include "store/output_run.h"
#include "store/store.h"
#include "text/dates.h"

namespace brantovel {

// The file a report writes ("UitvoerGeboren.txt"); empty for the
// placeholder tree, which is no report.
std::string_view ReportFileName(SearchOutput report);

// Writes one of the six reports, replacing a report of the same name. When
// the whole report is written, run.progress gets "Gevonden items: N", N the
// entries written. Failed with the one message when the folder or the file
// cannot be made or written; the entries written so far stay in the file.
Result WriteSearchReport(SearchOutput report, const OutputRun& run, const SearchParameters& parameters);

class TextFile;

// Opens `file` anew for writing, replacing what stands there: a report of an
// earlier run, or a link, which is taken away and never written through.
// What a run wrote stays when it fails part-way. False when it cannot.
bool CreateReplacing(const std::string& file, TextFile& out);

// UitvoerMap/BasisNaam/Zoeken (and `below` it, when given), made with every
// missing folder. Nothing is written outside the output folder: a part
// below it that is a link, or a base name such as "..", fails.
Result MakeSearchFolder(const OutputRun& run, std::string_view below, std::string& folder);

// The year of the last four characters of a date ("ca 1850" 1850,
// "1850 ?" none): one to four digits, blanks before them allowed.
std::optional<int> YearAtEnd(std::string_view date);

// Whether the date's year lies within BeginJaar .. EindJaar.
bool YearInRange(std::string_view date, const SearchParameters& parameters);

// The day a date stands for in the age checks: the day itself when the date
// services read the date as one whole day (in any form they take, GEDCOM's
// "12 DEC 1677" included), else 1 January of the year at its end ("1890",
// "ca 1850", "MAR 1890"); none for an empty date or one without a year.
std::optional<CalendarDate> FullDate(std::string_view date);

// The proposed base name of a person's picture file: surname, initials,
// prefix and birth date as yyyymmdd, for example DamJPVan18900312.
std::string PictureCode(const recPersoon& person);

}  // namespace brantovel
