/*
 * Checks the text FormatWithCommas gives for 64-bit and 32-bit whole numbers, and that a call
 * leaves the global locale of C++ streams as it was.
 */
#include "economy/FormatWithCommas.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

struct Case {
    int64_t value;
    const char* text;
};

TEST(FormatWithCommas, GroupsThreeDigitsFromTheRight) {
    // The smallest int64_t has no positive counterpart, so a formatter that simply negates its
    // argument overflows on the last row.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {20000, "20,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {100000000, "100,000,000"},
        {-5, "-5"},
        {-1234, "-1,234"},
        {-999999, "-999,999"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatWithCommas(c.value), c.text) << c.value;
}

TEST(FormatWithCommas, TakesThirtyTwoBitValues) {
    EXPECT_EQ(FormatWithCommas(std::numeric_limits<int32_t>::max()), "2,147,483,647");
    EXPECT_EQ(FormatWithCommas(int32_t{-2000}), "-2,000");
}

TEST(FormatWithCommas, LeavesTheGlobalLocaleAlone) {
    // The result is dropped on purpose. A stream built afterwards copies the global locale, so a
    // grouping locale left behind would make it print separators.
    FormatWithCommas(1000000);
    std::ostringstream plain;
    plain << 1000000;
    EXPECT_EQ(plain.str(), "1000000");
}

} // namespace
