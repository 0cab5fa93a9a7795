/*
 * Tests the number and status helpers: fixed-width number text, elapsed-time text, MD5 digests as
 * upper-case hex, the counts of a person's spouse families and of a family's children read from
 * the shared store, and the start-time text and tick counter. The counter test opens records
 * through TheStore and clears the store afterwards, because the store is shared by every test.
 */
#include <gtest/gtest.h>

#include <regex>

#include "store/store.h"
#include "tests/support/test_support.h"
#include "text/numbers.h"
#include "text/status.h"

namespace {

TEST(PadNumber, PadsAndCuts) {
    // The last width digits are kept and shorter values are padded with zeros: 12345 at width 2
    // gives "45", and width 0 gives "". Values beyond 32 bits still work.
    const std::tuple<long long, int, const char*> cases[] = {
        {7, 2, "07"},   {12345, 2, "45"}, {12, 2, "12"},       {123, 2, "23"},
        {42, 5, "00042"}, {0, 1, "0"},    {5, 0, ""},          {2147483648LL, 12, "002147483648"},
    };
    for (const auto& [value, width, expected] : cases) EXPECT_EQ(PadNumber(value, width), expected) << value;
}

TEST(FormatElapsed, Fields) {
    // Milliseconds are split into days, hours, minutes and seconds, with the rest dropped. The
    // largest 32-bit value, 4,294,967,295 ms, is 4,294,967 s, which is 49 days, 17 h, 2 min and 47
    // s.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "00:00:00:00"},
        {86'400'000 + 3'600'000 + 60'000 + 1'000, "01:01:01:01"},
        {59'999, "00:00:00:59"},
        {3'599'999, "00:00:59:59"},
        {4'294'967'295u, "49:17:02:47"},
    };
    for (const auto& [ms, expected] : cases) EXPECT_EQ(FormatElapsed(ms), expected) << ms;
}

TEST(Md5Hex, Rfc1321Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Md5Hex(text), expected) << text;
    // Passing an explicit length keeps the zero byte and the "b" after it in the hashed input.
    EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), Md5Hex(std::string("a\0b", 3)));
    EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("a"));  // every byte counts, zeros included
}

TEST(Counters, SpouseFamiliesAndChildren) {
    testing_support::ResetProgramState();
    recPersoon& p = TheStore().PersoonTabel.Open(3);
    p.PersoonNr = 3;
    p.PartnerGezinNr = {9, 4, 0, 7, 0, 0, 2};  // element 0 is not a link
    recFamilie& f = TheStore().GezinTabel.Open(4);
    f.GezinNr = 4;
    f.KindNr[0] = 5;
    f.KindNr[1] = 3;
    f.KindNr[25] = 8;
    // Element 0 is skipped, and of 4, 0, 7, 0, 0, 2 the non-zero links are 4, 7 and 2, giving 3.
    EXPECT_EQ(CountSpouseFamilies(p), 3);
    // KindNr[25] holds 8 but is not counted, so only the two leading children count.
    EXPECT_EQ(CountChildren(f), 2);
    // Records that were never opened have no links and count 0.
    EXPECT_EQ(CountSpouseFamilies(TheStore().Person(1)), 0);
    EXPECT_EQ(CountChildren(TheStore().Family(99)), 0);
    ClearStore(TheStore());
}

TEST(Status, StartedAtAndTicks) {
    testing_support::ResetProgramState();
    const std::string started = StartedAtText();
    EXPECT_TRUE(std::regex_match(started, std::regex("gestart om ([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]")))
        << started;

    const std::uint32_t start = TickCount();
    // The cast keeps the unsigned difference correct even if the counter wraps between the two
    // calls.
    EXPECT_LT(static_cast<std::uint32_t>(TickCount() - start), 1000u);
}

}  // namespace
