/*
 * Checks that saturatingAdd keeps its result between zero and the largest value of its integer
 * type, through a table of 64-bit cases and then for int and int16_t.
 */
#include "profile/SaturatingAdd.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t TOP = std::numeric_limits<int64_t>::max();
constexpr int64_t BOTTOM = std::numeric_limits<int64_t>::min();

struct AddCase {
    int64_t count;
    int64_t amount;
    int64_t expected;
};

class SaturatingAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(SaturatingAddTest, KeepsTheSumWithinZeroAndTheTop) {
    const AddCase c = GetParam();
    EXPECT_EQ(saturatingAdd(c.count, c.amount), c.expected);
}

// A negative count is not raised to zero before adding: -40 + 50 gives 10, not 50. BOTTOM + TOP is
// -1 and becomes 0.
INSTANTIATE_TEST_SUITE_P(Sums, SaturatingAddTest,
                         ::testing::Values(AddCase{200, 1, 201}, AddCase{200, -90, 110}, AddCase{90, -90, 0},
                                           AddCase{TOP, 1, TOP}, AddCase{TOP - 1, TOP, TOP}, AddCase{TOP, -TOP, 0},
                                           AddCase{5, -6, 0}, AddCase{-40, 10, 0}, AddCase{-40, 50, 10},
                                           AddCase{BOTTOM, -1, 0}, AddCase{BOTTOM, TOP, 0}));

TEST(SaturatingAddTest, WorksForEveryIntegerWidth) {
    EXPECT_EQ(saturatingAdd(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
    EXPECT_EQ(saturatingAdd(3, -4), 0);
    // 33000 is past the int16_t range, and static_assert also requires the function to be
    // constexpr.
    static_assert(saturatingAdd<int16_t>(32000, 1000) == 32767);
}

} // namespace
