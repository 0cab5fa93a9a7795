/*
 * Tests for the date text functions: NormaliseDate rewrites a date under a numeric option,
 * TranslateDateWords swaps English month and qualifier words for Dutch ones, DateToGedcom maps
 * Dutch dates back to GEDCOM words, and ReadGeneralDate and ReadShortDate parse text into a
 * CalendarDate. The NormaliseDate rows show a translated text being read as a date and then
 * rewritten. When that read fails, the translated text comes back, as with "31 OCT 18500" giving
 * "31 okt 18500". The fixture tests reset program state first, but the reader test at the end does
 * not.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "tests/support/test_support.h"
#include "text/dates.h"

namespace {

// Each TEST_F using this fixture starts from the state that ResetProgramState leaves, so settings
// changed by an earlier test cannot alter how dates come out.
class DatesTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProgramState(); }
};

// One row: the option passed as NormaliseDate's second argument, the input text and the exact
// expected output.
struct NormaliseCase {
    int option;
    const char* text;
    const char* expected;
};

// Option 1 pads the day and month to two digits and the year to four: "12 JUN 890" gives
// "12-06-0890". Option 2 drops the padding: "01-05-1890" gives "1-5-1890". Any other value shown
// (0, -1, 7, -5) returns the input unchanged, without translating words. Years are kept as
// written, so "5-1-29" gives year 0029 and not 1929. Year 0, an invalid day such as 29 February
// 1900, or a text that is not a full date ("1890", "MAR 1890") is never reformatted.
TEST_F(DatesTest, NormaliseDateUnderEachOption) {
    const NormaliseCase cases[] = {
        // Rewritten as dd-mm-yyyy
        {1, "12 MAR 1890", "12-03-1890"},
        {1, "1.5.1890", "01-05-1890"},
        {1, "1/5/1890", "01-05-1890"},
        {1, " 3 JAN 1900 ", "03-01-1900"},
        {1, "12 JUN 890", "12-06-0890"},
        {1, "29 FEB 1900", "29 FEB 1900"},  // no such day: left as translated
        {1, "29 FEB 2000", "29-02-2000"},
        {1, "1 May 1890", "01-05-1890"},
        {1, "7 August 1890", "07-08-1890"},
        {1, "7 augustus 1890", "07-08-1890"},
        {1, "12-maart-1890", "12-03-1890"},
        {1, "5-1-29", "05-01-0029"},  // years as written: no century is added
        {1, "5-1-30", "05-01-0030"},
        {1, "12 MAR 40", "12-03-0040"},
        {2, "1 JAN 125", "1-1-0125"},
        {1, "5-1-0", "5-1-0"},  // there is no year 0
        {1, "ABT 1850", "ca 1850"},
        {1, "BET 1850 AND 1860", "tussen 1850 AND 1860"},
        {1, "BEF. 1 JAN 1900", "voor 1 JAN 1900"},
        {1, "1890", "1890"},
        {1, "MAR 1890", "mrt 1890"},
        {1, "0-0-1890", "0-0-1890"},
        {1, "", ""},
        // Rewritten as d-m-yyyy
        {2, "12 MAR 1890", "12-3-1890"},
        {2, "01-05-1890", "1-5-1890"},
        {2, "31 DEC 2001", "31-12-2001"},
        {2, "1890", "1890"},
        {2, "ABT 1850", "ca 1850"},
        // Left alone, words included
        {0, "12 MAR 1890", "12 MAR 1890"},
        {0, "ABT 1850", "ABT 1850"},
        {-1, "ABT 1850", "ABT 1850"},
        {-1, "1.5.1890", "1.5.1890"},
        {7, "12 MAR 1890", "12 MAR 1890"},
        {-5, "ABT 1850", "ABT 1850"},
    };
    // EXPECT_EQ keeps going after a failure, so the streamed option and text name each failing
    // row.
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseDate(c.text, c.option), c.expected) << "option " << c.option << ", text \"" << c.text << '"';
    }
}

// GEDCOM's "12 MAR 1890" and the digit forms are read without translating;
// near misses must still come out as the translation leaves them.
TEST_F(DatesTest, NormaliseDateNearTheCommonForms) {
    // "1 MAR  1850" is read because the double blank is halved to one before reading. "1  2  1890"
    // only has its blanks halved, because digits separated by blanks are not a date form the
    // reader accepts. A trailing word such as " AND" also stops the read.
    const NormaliseCase cases[] = {
        {1, "1 mar 1850", "01-03-1850"},
        {1, "9 SEP 31", "09-09-0031"},
        {1, "1 OCT 5", "01-10-0005"},
        {2, "1 MAY 1890", "1-5-1890"},
        {1, "31 APR 1850", "31 APR 1850"},      // no such day
        {1, "31 OCT 18500", "31 okt 18500"},    // year too long
        {1, "123 MAR 1850", "123 mrt 1850"},    // day too long
        {1, "1 MARCH 1850", "01-03-1850"},
        {1, "1 MAR  1850", "01-03-1850"},       // the double blank is halved first
        {1, "1 MAR 1850 ", "01-03-1850"},
        {1, "1-MAR-1850", "01-03-1850"},
        {1, "1 ABC 1850", "1 ABC 1850"},
        {1, "12-03-1890", "12-03-1890"},
        {2, "12-03-1890", "12-3-1890"},
        {1, "31-04-1890", "31-04-1890"},        // no such day
        {1, "1-2-3", "01-02-0003"},
        {1, "12-03-1890 AND", "12-03-1890 AND"},
        {1, "1  2  1890", "1 2 1890"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseDate(c.text, c.option), c.expected) << "option " << c.option << ", text \"" << c.text << '"';
    }
}

// Words are replaced regardless of case and anywhere in the text, not only as whole words. CAL,
// EST and "rond" all become "ca". A dot after ABT, AFT or BET is dropped, and the dots between
// digits become dashes. Each run of blanks loses half its length per call: three blanks become
// two.
TEST_F(DatesTest, TranslateDateWordsRows) {
    const std::pair<const char*, const char*> cases[] = {
        {"12 MAR 1890", "12 mrt 1890"},
        {"1 JANUARY 1800", "1 januari 1800"},
        {"FEBRUARY", "februari"},
        {"march", "maart"},
        {"MAY JUNE JULY", "mei juni juli"},
        {"OCT OCTOBER", "okt oktober"},
        {"CAL 1800", "ca 1800"},
        {"EST 1800", "ca 1800"},
        {"rond 1800", "ca 1800"},
        {"AFT 1800", "na 1800"},
        {"ABT. 1800", "ca 1800"},
        {"AFT. 1800", "na 1800"},
        {"BET. 1800 AND 1810", "tussen 1800 AND 1810"},
        {"1.5.1890", "1-5-1890"},
        {"1  5", "1 5"},
        {"1   5", "1  5"},  // each run of blanks is halved once per call
        {"Marken", "mrtken"},  // "mar" anywhere in the text
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TranslateDateWords(text), expected) << text;
}

// Output fed back in comes out unchanged, so a Dutch word such as "augustus" is not translated
// again even though it begins with an English abbreviation. None of these inputs has a run of
// blanks, which a second pass would halve again.
TEST_F(DatesTest, TranslatingTwiceKeepsTheWords) {
    for (const char* text : {"7 AUG 1890", "7 August 1890", "ABT 1 MAR 1850", "BET JAN 1800 AND OCTOBER 1810",
                             "12 May 1890"}) {
        const std::string once = TranslateDateWords(text);
        EXPECT_EQ(TranslateDateWords(once), once) << text;
    }
    EXPECT_EQ(TranslateDateWords("7 augustus 1890"), "7 augustus 1890");
    EXPECT_EQ(TranslateDateWords("AUGUST"), "augustus");
}

// A d-m-y date becomes a two-digit day, an upper-case English month and a four-digit year:
// "1-5-1890" gives "01 MAY 1890", and "12-3-40" gives "12 MAR 0040". A date after a qualifier
// stays as it is ("voor 5-1-1900" gives "BEF 5-1-1900"), and text of only blanks gives "".
TEST_F(DatesTest, DateToGedcomRows) {
    const std::pair<const char*, const char*> cases[] = {
        {"12-03-1890", "12 MAR 1890"},
        {"1-5-1890", "01 MAY 1890"},
        {"9-10-1890", "09 OCT 1890"},
        {"3-1-1900", "03 JAN 1900"},
        {"12-3-40", "12 MAR 0040"},
        {"ca 1850", "ABT 1850"},
        {"rond 1850", "ABT 1850"},
        {"tussen 1850 AND 1860", "BET 1850 AND 1860"},
        {"voor 5-1-1900", "BEF 5-1-1900"},
        {"na 1900", "AFT 1900"},
        {"12 mrt 1890", "12 MAR 1890"},
        {"okt 1890", "OCT 1890"},
        {"12.03.1890", "12.03.1890"},  // only the short-date form is reformatted
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DateToGedcom(text), expected) << '"' << text << '"';
}

// This is a plain TEST, with no reset. ReadShortDate accepts only digits joined by dashes.
// ReadGeneralDate also accepts slashes, dots or single blanks with Dutch month names, but only one
// kind of separator per date. The day may have at most two digits and the year one to four digits,
// and the year may not be zero. The leap-year rule is applied to every year: 1600 and 4 are leap
// years, while 1900 and 100 are not.
TEST(DateReaders, GeneralAndShortForms) {
    struct Case {
        const char* text;
        bool general, shortForm;
        int day, month, year;
    };
    const Case cases[] = {
        {"1-5-1890", true, true, 1, 5, 1890},
        {"1/5/1890", true, false, 1, 5, 1890},
        {"1.5.1890", true, false, 1, 5, 1890},
        {"12 mrt 1890", true, false, 12, 3, 1890},
        {"12 JAN 1890", true, false, 12, 1, 1890},
        {"12-maart-1890", true, false, 12, 3, 1890},
        {"12 september 1890", true, false, 12, 9, 1890},
        {"  1-5-1890  ", true, true, 1, 5, 1890},
        {"1-5/1890", false, false, 0, 0, 0},   // mixed separators
        {"1-5", false, false, 0, 0, 0},        // no year: no date
        {"12 mrt", false, false, 0, 0, 0},
        {"1890", false, false, 0, 0, 0},
        {"12 MAR 1890", false, false, 0, 0, 0},  // English words only after translation
        {"31-4-1890", false, false, 0, 0, 0},
        {"29-2-1900", false, false, 0, 0, 0},
        {"29-2-1600", true, true, 29, 2, 1600},
        {"1-13-1890", false, false, 0, 0, 0},
        {"1-5-0000", false, false, 0, 0, 0},
        {"1-5-12345", false, false, 0, 0, 0},
        {"123-5-1890", false, false, 0, 0, 0},
        {"1-5-1890 x", false, false, 0, 0, 0},
        {"12  mrt 1890", false, false, 0, 0, 0},  // one blank between the parts
        {"1-5-7", true, true, 1, 5, 7},
        {"1-5-99", true, true, 1, 5, 99},
        {"12 mrt 40", true, false, 12, 3, 40},
        {"29-2-4", true, true, 29, 2, 4},     // a leap year of its own
        {"29-2-100", false, false, 0, 0, 0},  // the year 100 is none
    };
    for (const auto& c : cases) {
        // The parsed fields are checked only when the general reader succeeds, and the short
        // reader's output is never compared.
        CalendarDate general, shortForm;
        EXPECT_EQ(ReadGeneralDate(c.text, general), c.general) << c.text;
        EXPECT_EQ(ReadShortDate(c.text, shortForm), c.shortForm) << c.text;
        if (c.general) {
            EXPECT_EQ(general.day, c.day) << c.text;
            EXPECT_EQ(general.month, c.month) << c.text;
            EXPECT_EQ(general.year, c.year) << c.text;
        }
    }
}

}  // namespace
