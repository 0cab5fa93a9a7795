/*
 * Turns what the search dialog or the command line gives into an operation and its parameters.
 * PageOf maps each operation to the page it starts from; ChooseSearchOutput picks the operation
 * from a page and its chosen item; TakeSearchInput then copies only that page's fields into
 * SearchParameters and checks them. The fields are stored before they are checked, so a Failed
 * result still leaves the new values in the parameters.
 */
#include "reports/search_parameters.h"

#include <charconv>

#include "text/names.h"

namespace brantovel {

namespace {

// A year field read as a whole number, blanks around it allowed.
std::optional<int> ReadYear(std::string_view text) {
    const std::string_view digits = TrimView(text);
    int year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    // A text that is only partly a number is rejected: "18a0" stops at 'a', so end falls short and
    // the result is empty.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return year;
}

// Written back as a decimal number, exactly four characters, all digits.
bool HasFourDigits(std::optional<int> year) { return year && *year >= 1000 && *year <= 9999; }

// "iedereen" and "zonder plaats" select by year; the other two modes neither
// check nor use the years.
bool SelectsByYear(int welkeUitvoer) { return welkeUitvoer == 0 || welkeUitvoer == 2; }

}  // namespace

SearchPage PageOf(SearchOutput output) {
    switch (output) {
        case SearchOutput::Geboren:
        case SearchOutput::Huwelijken:
        case SearchOutput::Overleden:
            return SearchPage::Naar;
        case SearchOutput::Afbeeldingen:
            return SearchPage::Afbeelding;
        case SearchOutput::ControleOverlijden:
        case SearchOutput::ControleHuwelijk:
            return SearchPage::Controle;
        case SearchOutput::Afbeeldingsmappen:
            break;
    }
    // Afbeeldingsmappen breaks out of the switch to reach this line, as does any value the switch
    // does not name.
    return SearchPage::Uitvoer;
}

Result ChooseSearchOutput(SearchPage page, int item, std::optional<SearchOutput>& output) {
    // Cleared first, so a Failed result or an unchecked box leaves no operation from an earlier
    // call.
    output.reset();
    switch (page) {
        case SearchPage::Naar: {
            constexpr SearchOutput kZoekenNaar[] = {SearchOutput::Geboren, SearchOutput::Huwelijken,
                                                    SearchOutput::Overleden};
            // An item out of range, such as -1, falls back to the first operation, Geboren.
            output = item >= 0 && item < int(std::size(kZoekenNaar)) ? kZoekenNaar[item] : kZoekenNaar[0];
            break;
        }
        case SearchPage::Afbeelding:
            output = SearchOutput::Afbeeldingen;
            break;
        case SearchPage::Controle:
            if (item == 0) output = SearchOutput::ControleOverlijden;
            else if (item == 1) output = SearchOutput::ControleHuwelijk;
            else return Result::Failed(std::string(kNoCheckChosen));
            break;
        case SearchPage::Uitvoer:
            // Item 0 leaves output empty and still returns Done: there is nothing to run.
            if (item != 0) output = SearchOutput::Afbeeldingsmappen;
            break;
    }
    return Result::Done();
}

Result TakeSearchInput(SearchOutput output, const SearchInput& input, const Settings& settings,
                       SearchParameters& parameters) {
    switch (PageOf(output)) {
        case SearchPage::Naar: {
            parameters.WelkeUitvoer = input.WelkeUitvoer;
            const std::optional<int> begin = ReadYear(input.BeginJaar), end = ReadYear(input.EindJaar);
            // A year that cannot be read is stored as 0; modes 1 and 3 keep that 0 without
            // complaint.
            parameters.BeginJaar = begin.value_or(0);
            parameters.EindJaar = end.value_or(0);
            if (SelectsByYear(input.WelkeUitvoer) && !(HasFourDigits(begin) && HasFourDigits(end)))
                return Result::Failed(std::string(kYearOfFourDigits));
            break;
        }
        case SearchPage::Afbeelding:
            parameters.AfbeeldingPad =
                TrimView(input.AfbeeldingPad).empty() ? settings.AfbeeldingBestanden : input.AfbeeldingPad;
            parameters.ControleSamenstelling = input.ControleSamenstelling;
            parameters.ControleJpg = input.ControleJpg;
            parameters.ControleBmp = input.ControleBmp;
            parameters.ControleCode = input.ControleCode;
            parameters.CodeToevoeging = Trim(input.CodeToevoeging);
            if (TrimView(parameters.AfbeeldingPad).empty()) return Result::Failed(std::string(kPicturePathMissing));
            break;
        case SearchPage::Controle:
            parameters.AlleenAfwijkingen = input.AlleenAfwijkingen;
            break;
        case SearchPage::Uitvoer:
            break;
    }
    return Result::Done();
}

}  // namespace brantovel
