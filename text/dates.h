#pragma once
// Dates stay text everywhere: read with fixed Dutch regional settings,
// rewritten on request, turned back into GEDCOM words on export.
#include <string>
#include <string_view>

namespace brantovel {

std::string TranslateDateWords(std::string_view text);
// A stored date in the form the DatumAanpassen option asks for: 0 as stored,
// 1 the short date (d-m-yyyy), 2 the date with its month word.
std::string NormaliseDate(std::string_view text, int datumAanpassen);
// The same without a copy: the text itself when it keeps its form (nearly
// always), else the new form, kept in `room`.
std::string_view NormaliseDate(std::string_view text, int datumAanpassen, std::string& room);
std::string DateToGedcom(std::string_view text);

struct CalendarDate { int day = 0, month = 0, year = 0; };
// The general reader (numeric with - / or ., or day, Dutch month word, year).
bool ReadGeneralDate(std::string_view text, CalendarDate& date);
// The short-date reader: d-m-yyyy only.
bool ReadShortDate(std::string_view text, CalendarDate& date);
// Whether the text names one whole day in any form the readers take after
// TranslateDateWords, GEDCOM's "12 MAR 1890" included; "ca 1850", "MAR 1890"
// and "1890" do not.
bool ReadWholeDate(std::string_view text, CalendarDate& date);

}  // namespace brantovel
