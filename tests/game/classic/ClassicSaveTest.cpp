/*
 * Checks how a classic save is turned from a dictionary into a ClassicSave and back, without a
 * board or a file. The tests start from one valid dictionary, change a single aspect and look at
 * whether fromValueMap yields a save or nothing. Missing required keys, wrong types and values out
 * of range refuse the whole save, while pickup entries without a proper cell are merely dropped.
 * Before writing, keepWithinReach brings an overgrown save back inside the same limits, so that
 * what is written can be read again.
 */
#include "modes/classic/ClassicSave.hpp"

#include "board/Block.hpp"
#include "board/Ring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

/// A complete save as a dictionary, as the game writes it.
ValueMap completeSave() {
    // The values must obey every limit, or a damage test would be refused for some reason other
    // than its own. Here 9 balls stay within level 17, blocks are worth 0 to 4, and no two pickups
    // share a cell.
    ValueVector squares;
    for (int i = 0; i < ClassicSave::CELLS; ++i) squares.emplace_back(ValueMap{{"val", i % 5}, {"init", i % 5}, {"type", 1}});
    // The double pickup is present and the trajectory pickup left out, which covers both states of
    // an optional pickup.
    return {
        {"startBallX", 321.5},
        {"level", 17},
        {"ball", 9},
        {"double", 4.5},
        {"trajectory", 0.0},
        {"square", squares},
        {"ballItem", ValueVector{Value(ValueMap{{"r", 3}, {"c", 4}})}},
        {"coinItem", ValueVector{Value(ValueMap{{"r", 6}, {"c", 0}}), Value(ValueMap{{"r", 7}, {"c", 6}})}},
        {"doubleItem", ValueMap{{"r", 2}, {"c", 1}}},
    };
}

TEST(ClassicSaveTest, ReadsEveryFieldOfACompleteSave) {
    std::optional<ClassicSave> save = ClassicSave::fromValueMap(completeSave());
    ASSERT_TRUE(save);
    EXPECT_FLOAT_EQ(save->startBallX, 321.5f);
    EXPECT_EQ(save->level, 17);
    EXPECT_EQ(save->ball, 9);
    EXPECT_FLOAT_EQ(save->doubleTime, 4.5f);
    EXPECT_FLOAT_EQ(save->trajectoryTime, 0.0f);
    // 56 cells are 8 rows of 7 columns. Entry 13 was written as 13 % 5 = 3.
    ASSERT_EQ(save->squares.size(), 56u);
    EXPECT_EQ(engine::valueInt(save->squares[13], "val"), 3);
    EXPECT_EQ(save->ballItems, (std::vector<ClassicSave::Cell>{{3, 4}}));
    EXPECT_EQ(save->coinItems, (std::vector<ClassicSave::Cell>{{6, 0}, {7, 6}}));
    ASSERT_TRUE(save->doubleItem);
    EXPECT_EQ(*save->doubleItem, (ClassicSave::Cell{2, 1}));
    EXPECT_FALSE(save->trajectoryItem);
}

TEST(ClassicSaveTest, WritesWhatItReads) {
    std::optional<ClassicSave> save = ClassicSave::fromValueMap(completeSave());
    ASSERT_TRUE(save);
    // The starting dictionary has no trajectory pickup, so one is added to take both optional
    // pickups through the round trip.
    save->trajectoryItem = ClassicSave::Cell{5, 5};
    ValueMap written = save->toValueMap();
    // The stored type matters, not just the number: a level written as a real would be refused on
    // the next read.
    EXPECT_EQ(written.at("startBallX").getType(), Value::Type::REAL);
    EXPECT_EQ(written.at("level").getType(), Value::Type::INTEGER);
    EXPECT_EQ(written.at("double").getType(), Value::Type::REAL);
    // The key is matched letter by letter, and the read below finds the pickup under this same
    // spelling.
    EXPECT_EQ(written.at("tranjectoryItem"), Value(ValueMap{{"r", 5}, {"c", 5}}));
    std::optional<ClassicSave> again = ClassicSave::fromValueMap(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toValueMap(), written);
}

class MissingKeyTest : public ::testing::TestWithParam<const char*> {};

// Every one of the eight required keys must be there before anything is read.
TEST_P(MissingKeyTest, ASaveWithoutARequiredKeyIsNoSave) {
    ValueMap map = completeSave();
    // Erasing exactly one entry proves that the key was there. A misspelt parameter would
    // otherwise test nothing.
    ASSERT_EQ(map.erase(GetParam()), 1u);
    EXPECT_FALSE(ClassicSave::fromValueMap(map));
}

// The two single pickups aren't listed, because a save without them is still complete.
INSTANTIATE_TEST_SUITE_P(Keys, MissingKeyTest,
                         ::testing::Values("startBallX", "level", "ball", "double", "trajectory", "square", "ballItem",
                                           "coinItem"));

// `what` is both the printed text and the suffix of the test name, so it has to be unique and made
// of letters, digits and underscores.
struct DamageCase {
    const char* what;
    const char* key;
    Value value;

    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }
};

class DamagedSaveTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSaveTest, ADamagedSaveIsNoSave) {
    ValueMap map = completeSave();
    // Replaces the whole value under one key and leaves the rest valid.
    map[GetParam().key] = GetParam().value;
    EXPECT_FALSE(ClassicSave::fromValueMap(map));
}

ValueVector squaresOf(int count, Value entry) {
    return ValueVector(static_cast<size_t>(count), entry);
}

// Several limits depend on the level in the same save. At level 17 a block may be worth up to 5 *
// 17 = 85, so 86 is refused, as are 18 balls. The coin at row 3, column 4 lands on the ball pickup
// of the starting dictionary. Values such as 1LL << 40 don't fit an int and must be caught before
// they are narrowed.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSaveTest,
    ::testing::Values(DamageCase{"level_as_text", "level", Value("17")},
                      DamageCase{"ball_as_a_list", "ball", Value(ValueVector{})},
                      DamageCase{"no_ball", "ball", Value(0)},
                      DamageCase{"square_as_a_number", "square", Value(3)},
                      DamageCase{"one_square_short", "square", Value(squaresOf(55, Value(ValueMap{{"val", 1}})))},
                      DamageCase{"a_square_not_a_dictionary", "square", Value(squaresOf(56, Value(7)))},
                      DamageCase{"coins_as_a_dictionary", "coinItem", Value(ValueMap{{"r", 1}, {"c", 1}})},
                      // Numbers beyond any game, which the board's sums and products would overflow.
                      DamageCase{"level_past_the_limit", "level", Value(ClassicSave::MAX_LEVEL + 1)},
                      DamageCase{"level_below_zero", "level", Value(-1)},
                      DamageCase{"ball_past_the_limit", "ball", Value(1LL << 40)},
                      DamageCase{"ball_as_a_huge_real", "ball", Value(1e30)},
                      DamageCase{"launcher_not_a_number", "startBallX", Value(std::nan(""))},
                      DamageCase{"double_time_infinite", "double", Value(std::numeric_limits<double>::infinity())},
                      DamageCase{"trajectory_time_beyond_a_float", "trajectory", Value(1e300)},
                      DamageCase{"a_block_past_the_limit", "square",
                                 Value(squaresOf(56, Value(ValueMap{{"val", 2147483647}})))},
                      // Numbers no game reaches (the save is at level 17).
                      DamageCase{"level_zero", "level", Value(0)},
                      DamageCase{"level_not_a_number", "level", Value(std::nan(""))},
                      DamageCase{"level_as_a_real", "level", Value(17.0)},
                      DamageCase{"more_balls_than_the_level", "ball", Value(18)},
                      DamageCase{"a_hundred_thousand_balls", "ball", Value(100000)},
                      DamageCase{"a_block_above_five_times_the_level", "square",
                                 Value(squaresOf(56, Value(ValueMap{{"val", 86}})))},
                      DamageCase{"double_ring_longer_than_it_runs", "double", Value(15.5)},
                      DamageCase{"trajectory_ring_longer_than_it_runs", "trajectory", Value(25.5)},
                      DamageCase{"two_coins_on_one_cell", "coinItem",
                                 Value(ValueVector(2, Value(ValueMap{{"r", 6}, {"c", 0}})))},
                      DamageCase{"a_coin_on_the_ball_pickup", "coinItem",
                                 Value(ValueVector{Value(ValueMap{{"r", 3}, {"c", 4}})})}),
    [](const auto& info) { return std::string(info.param.what); });

// The limits themselves still count as valid: the top level, as many balls as levels, the full
// time of both rings and blocks of the highest value.
TEST(ClassicSaveTest, ReadsNumbersUpToTheirReach) {
    ValueMap map = completeSave();
    const int level = ClassicSave::MAX_LEVEL;
    const int block = level * Block::SPECIAL_VALUE_FACTOR;
    map["level"] = level;
    map["ball"] = level;
    map["double"] = static_cast<double>(Ring::DOUBLE_MAX_TIME);
    map["trajectory"] = static_cast<double>(Ring::TRANJECTORY_MAX_TIME);
    map["square"] = squaresOf(56, Value(ValueMap{{"val", block}, {"init", block}}));
    std::optional<ClassicSave> save = ClassicSave::fromValueMap(map);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->level, ClassicSave::MAX_LEVEL);
    EXPECT_EQ(save->ball, ClassicSave::MAX_LEVEL);
}

// A game played past the top level writes a save that still reads back.
TEST(ClassicSaveTest, ASaveBeyondReachIsBroughtWithinItBeforeWriting) {
    std::optional<ClassicSave> save = ClassicSave::fromValueMap(completeSave());
    ASSERT_TRUE(save);
    // Each of these assignments breaks a limit by itself: level, balls, ring time, block value and
    // coin cells.
    save->level = ClassicSave::MAX_LEVEL + 3;
    save->ball = ClassicSave::MAX_LEVEL + 4;
    save->doubleTime = 1e6f;
    save->squares[5]["val"] = 2147483647;
    // The second coin at (6, 0) repeats the first and the one at (3, 4) lies on the ball pickup.
    // Both go, and the remaining coins keep their order.
    save->coinItems = {{6, 0}, {6, 0}, {3, 4}, {7, 6}};
    EXPECT_FALSE(save->isWithinReach());
    save->keepWithinReach();
    EXPECT_TRUE(save->isWithinReach());
    EXPECT_EQ(save->level, ClassicSave::MAX_LEVEL);
    EXPECT_EQ(save->ball, ClassicSave::MAX_LEVEL);
    EXPECT_FLOAT_EQ(save->doubleTime, Ring::DOUBLE_MAX_TIME);
    EXPECT_EQ(engine::valueInt(save->squares[5], "val"), ClassicSave::MAX_LEVEL * Block::SPECIAL_VALUE_FACTOR);
    EXPECT_EQ(save->coinItems, (std::vector<ClassicSave::Cell>{{6, 0}, {7, 6}}));
    // The final proof is a read, since fromValueMap applies the limits on its own.
    EXPECT_TRUE(ClassicSave::fromValueMap(save->toValueMap()));
}

TEST(ClassicSaveTest, TakesTheLauncherFromTheOlderStartBallKey) {
    ValueMap map = completeSave();
    map.erase("startBallX");
    // With startBallX gone, the launcher can only come from this nested dictionary. Writing the
    // save again uses the newer key alone.
    map["startBall"] = ValueMap{{"x", 812.25}};
    std::optional<ClassicSave> save = ClassicSave::fromValueMap(map);
    ASSERT_TRUE(save);
    EXPECT_FLOAT_EQ(save->startBallX, 812.25f);
    EXPECT_TRUE(save->toValueMap().count("startBallX"));
    EXPECT_FALSE(save->toValueMap().count("startBall"));
}

TEST(ClassicSaveTest, LeavesOutPickupEntriesWithoutACellOnTheGrid) {
    ValueMap map = completeSave();
    // In turn: no column, no row, neither, row 8 past the last row 7, column -1, the one good
    // cell, and a number in place of a dictionary. Only (1, 6) remains, and the save as a whole is
    // still accepted.
    map["ballItem"] = ValueVector{Value(ValueMap{{"r", 3}}), Value(ValueMap{{"c", 3}}), Value(ValueMap{}),
                                  Value(ValueMap{{"r", 8}, {"c", 0}}), Value(ValueMap{{"r", 0}, {"c", -1}}),
                                  Value(ValueMap{{"r", 1}, {"c", 6}}), Value(5)};
    // A single pickup without a column is treated as absent and doesn't spoil the save.
    map["tranjectoryItem"] = ValueMap{{"r", 4}};
    std::optional<ClassicSave> save = ClassicSave::fromValueMap(map);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->ballItems, (std::vector<ClassicSave::Cell>{{1, 6}}));
    EXPECT_FALSE(save->trajectoryItem);
}

} // namespace
