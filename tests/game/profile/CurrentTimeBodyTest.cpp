/*
 * Runs CurrentTimeBody::read over a table of response bodies, each paired with a device clock, and
 * checks the verdict and the day number. The day is the count of seconds divided by 86400 with the
 * rest dropped, so 172799 is still day 1. Text without a leading number reads as day 0, while a
 * negative count, a day past 32 bits or one more than a day ahead of the device is rejected. A
 * body over 4096 bytes fails outright.
 */
#include "profile/CurrentTimeBody.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Verdict = CurrentTimeBody::Verdict;

// The device clock of most cases: day 20000 began at 1728000000.
constexpr int64_t DEVICE = 1'728'000'000;
// A device clock far ahead, so that only the 32-bit day limit stands in the way.
constexpr int64_t FAR_DEVICE = 1'000'000'000'000'000;

struct Case {
    const char* what;
    std::string body;
    int64_t device;
    Verdict verdict;
    int32_t day; // with Verdict::DAY
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; it
// makes a failing case print its description.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class CurrentTimeBodyTest : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(CurrentTimeBodyTest, ReadsTheDay) {
    const Case& c = GetParam();
    CurrentTimeBody::Reading reading = CurrentTimeBody::read(c.body, c.device);
    EXPECT_EQ(reading.verdict, c.verdict);
    // Rows with another verdict carry 0 only to fill the field, so their day is not compared.
    if (c.verdict == Verdict::DAY) {
        EXPECT_EQ(reading.day, c.day);
    }
}

// The 32-bit limit is 2147483648 * 86400 = 185542587187200, the first count refused. The size
// limit is met by 10 digits and 4086 blanks, 4096 bytes in all. The minus sign's literal is split
// from "86400" because a hex escape would otherwise take in the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Bodies, CurrentTimeBodyTest,
    testing::Values(
        Case{"the last second of day 0", "86399", DEVICE, Verdict::DAY, 0},
        Case{"the first second of day 1", "86400", DEVICE, Verdict::DAY, 1},
        Case{"the last second of day 1", "172799", DEVICE, Verdict::DAY, 1},
        Case{"zero", "0", DEVICE, Verdict::DAY, 0},
        Case{"words read as 0", "the time is now", DEVICE, Verdict::DAY, 0},
        Case{"an empty body reads as 0", "", DEVICE, Verdict::DAY, 0},
        Case{"a negative count", "-86400", DEVICE, Verdict::REJECTED, 0},
        Case{"a typographic minus is no number", "\xE2\x88\x92" "86400", DEVICE, Verdict::DAY, 0},
        Case{"a line end after the digits", "1728000000\n", DEVICE, Verdict::DAY, 20000},
        Case{"a fraction after the digits", "1728000000.5", DEVICE, Verdict::DAY, 20000},
        Case{"blanks and a plus before the digits", " \t+1728000000", DEVICE, Verdict::DAY, 20000},
        Case{"18 digits", "000000001728000000", DEVICE, Verdict::DAY, 20000},
        Case{"19 digits", "1000000000000000000", FAR_DEVICE, Verdict::REJECTED, 0},
        Case{"25 digits", "1728000000000000000000000", FAR_DEVICE, Verdict::REJECTED, 0},
        Case{"the last day that fits 32 bits", "185542587187199", FAR_DEVICE, Verdict::DAY, 2147483647},
        Case{"the first day past 32 bits", "185542587187200", FAR_DEVICE, Verdict::REJECTED, 0},
        Case{"16 digits overflowing the 32-bit day", "9999999999999999", FAR_DEVICE, Verdict::REJECTED, 0},
        Case{"one day past the device clock", "1728086400", DEVICE, Verdict::DAY, 20001},
        Case{"two days past the device clock", "1728172800", DEVICE, Verdict::REJECTED, 0},
        Case{"far future", "4102444800", DEVICE, Verdict::REJECTED, 0},
        Case{"4 KiB", "1728000000" + std::string(4086, ' '), DEVICE, Verdict::DAY, 20000},
        Case{"4 KiB and one byte", "1728000000" + std::string(4087, ' '), DEVICE, Verdict::FAILED, 0}));
