// Dates the import already stored as "dd-mm-yyyy" are read by position; a
// text of that shape that is no real date must come out as the general
// reading leaves it, and the short form must still drop the leading zeros.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "tests/support/test_support.h"
#include "text/dates.h"

namespace {

TEST(StoredDate, ShapeOfTheStoredFormIsNotEnough) {
    testing_support::ResetProgramState();
    struct Case {
        int option;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {1, "29-02-2000", "29-02-2000"},
        {2, "29-02-2000", "29-2-2000"},
        {1, "29-02-1900", "29-02-1900"},  // no such day
        {2, "29-02-1900", "29-02-1900"},
        {1, "00-05-1890", "00-05-1890"},
        {1, "05-13-1890", "05-13-1890"},
        {1, "05-00-1890", "05-00-1890"},
        {1, "01-01-0000", "01-01-0000"},  // no year 0
        {1, "07-03-0999", "07-03-0999"},
        {2, "07-03-0999", "7-3-0999"},
        {2, "10-10-2010", "10-10-2010"},
        {1, "07/03/1890", "07-03-1890"},
        {1, "07-03/1890", "07-03/1890"},
        {1, "07-03-189a", "07-03-189a"},
        {1, "07-03-18900", "07-03-18900"},
        {0, "07-03-1890", "07-03-1890"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormaliseDate(c.text, c.option), c.expected) << "option " << c.option << ", text \"" << c.text << '"';
    }
}

}  // namespace
