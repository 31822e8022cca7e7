/*
 * Drives the classic board through new games, generated rows and turn changes, and checks what
 * comes out. Random behaviour is judged by counting: a test empties the board, generates one row,
 * reads squares and pickup layers, repeats this many times and hands the share of hits to
 * agreesWith. Exact behaviour is judged by setting up a grid, taking a turn and comparing state,
 * level, grid, popups and the save file. Level and profile values live in the GameParams
 * singleton, so a test sets its level only after the board has been created and settled.
 */
#include "support/classic/ClassicFixture.hpp"

#include "ui/ClassicOverPopup.hpp"
#include "ui/CongratulationPopup.hpp"

#include <algorithm>
#include <cmath>

namespace {

using ClassicRowsTest = ClassicFixture;

/// Chance that a row of a table gets exactly `count` squares when it may hold at most `most`.
double chanceOfCount(const std::array<float, 6>& table, int most, int count) {
    // The product of the first `count` entries is the chance of getting at least that many
    // squares. Taking away the chance of going on to one more leaves exactly `count`. At count ==
    // most nothing further can be placed, so nothing is taken away. With two leading entries of
    // 1.0, count 2 gives 1 - table[2], and count 0 gives 1 - 1 = 0.
    double atLeast = 1.0;
    for (int k = 0; k < count; ++k) atLeast *= table[static_cast<size_t>(k)];
    double more = count < most ? atLeast * table[static_cast<size_t>(count)] : 0.0;
    return atLeast - more;
}

/// True when `hits` out of `trials` agrees with chance `p` within four standard deviations.
::testing::AssertionResult agreesWith(int hits, int trials, double p) {
    // Needs trials above zero: 0 of 0 gives NaN, which fails the comparison below. The cast keeps
    // the division from being done in integers.
    double observed = static_cast<double>(hits) / trials;
    // For p = 0.5 and 2000 trials this is 4 * 0.01118, about 0.045, so 911 to 1089 hits pass. For
    // p = 0 or 1 the root is zero and only the 1e-9 for rounding is left, so a single hit against
    // an impossible outcome fails.
    double tolerance = 4.0 * std::sqrt(p * (1.0 - p) / trials) + 1e-9;
    if (std::fabs(observed - p) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << hits << " of " << trials << " (" << observed << ") is not " << p
                                         << " within " << tolerance;
}

TEST_F(ClassicRowsTest, NewGameStartsAtLevelOneWithATrajectoryPickupAndNoExtraBall) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // A save left by the previous seed would be restored instead of a new game being started.
        engine::FileUtils::getInstance()->removeFile(ClassicSave::pathOf(CURRENT));
        // The seed has to be set before the board is created, because creation already draws the
        // first row.
        engine::setRandomSeed(seed);
        ASSERT_TRUE(createBoard());
        EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 1);
        EXPECT_EQ(board->getBaseBallCount(), 1);
        EXPECT_EQ(board->getVolleySize(), 1);
        EXPECT_EQ(board->getBallItemLayer()->getChildrenCount(), 0u);
        std::optional<ClassicSave::Cell> trajectory = cellHolding(board->getTrajectoryIcon());
        ASSERT_TRUE(trajectory);
        EXPECT_EQ(trajectory->row, ClassicGame::ROWS - 1);
        EXPECT_TRUE(board->getTrajectoryIcon()->isVisible());
        EXPECT_FALSE(board->isNewGamePending());
        // Two is the least a row can hold, since the first two squares are placed with certainty.
        EXPECT_GE(blocksInRow(ClassicGame::ROWS - 1), 2);
        EXPECT_EQ(GameParams::getInstance()->getLife(), 1);
    }
}

TEST_F(ClassicRowsTest, NewGameWithBonusStartsTwentyLevelsHigherWithTwentyMoreBalls) {
    ASSERT_TRUE(createBoard(20));
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 21);
    EXPECT_EQ(board->getBaseBallCount(), 21);
    EXPECT_EQ(board->getVolleySize(), 21);
    // Level 21 lies in the band where a block may be doubled but not yet worth five times the
    // level, so 105 must not turn up.
    for (int col = 0; col < ClassicGame::COLUMNS; ++col) {
        int value = board->getSquare(ClassicGame::ROWS - 1, col)->GetValue();
        EXPECT_TRUE(value == 0 || value == 21 || value == 42) << value;
    }
    // The new game is on disk before any turn is played. Its 21 balls at level 21 are the most a
    // save of that level may hold.
    std::optional<ClassicSave> save = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->level, 21);
    EXPECT_EQ(save->ball, 21);
}

TEST_F(ClassicRowsTest, TheFirstSlideEndsWithTheBoardAiming) {
    ASSERT_TRUE(createBoard());
    EXPECT_EQ(board->getState(), ADVANCING);
    // The layer starts above its resting place and slides down to 0, which is why the board isn't
    // aiming straight after creation.
    EXPECT_GT(board->GetBlocksLayer()->getPositionY(), 0.0f);
    tick(30);
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_FLOAT_EQ(board->GetBlocksLayer()->getPositionY(), 0.0f);
    EXPECT_TRUE(board->getRing()->isVisible());
}

// Over many rows: the coin never shares a column with the +1 ball (it moves one column to the
// right, wrapping), every row has both the ball and, half the time, a coin, and no square sits
// on either pickup.
TEST_F(ClassicRowsTest, TheCoinNeverTakesTheColumnOfTheExtraBall) {
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    const int rows = 2000;
    int withCoin = 0;
    for (int i = 0; i < rows; ++i) {
        // Emptying the board each time makes the layers hold the pickups of the new row alone, so
        // their sizes can be read as counts per row.
        clearBoard();
        board->generateRow();
        std::vector<ClassicSave::Cell> balls = pickupCells(board->getBallItemLayer());
        std::vector<ClassicSave::Cell> coins = pickupCells(board->getCoinLayer());
        ASSERT_EQ(balls.size(), 1u);
        ASSERT_LE(coins.size(), 1u);
        EXPECT_EQ(balls[0].row, ClassicGame::ROWS - 1);
        EXPECT_EQ(board->getSquare(ClassicGame::ROWS - 1, balls[0].col)->GetValue(), 0);
        // Rows without a coin still count as trials for the share checked after the loop.
        if (coins.empty()) continue;
        ++withCoin;
        EXPECT_NE(coins[0].col, balls[0].col);
        EXPECT_EQ(board->getSquare(ClassicGame::ROWS - 1, coins[0].col)->GetValue(), 0);
    }
    EXPECT_TRUE(agreesWith(withCoin, rows, 0.5));
}

// Pairs a level with the table it must use. The pointer is also compared by address, so it has to
// name the game's own table and not a copy.
struct SquareTableCase {
    int level;
    const std::array<float, 6>* table;

    friend void PrintTo(const SquareTableCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class SquaresPerRowTest : public ClassicFixture, public ::testing::WithParamInterface<SquareTableCase> {};

// The number of squares of a new row follows the level's table: the first two always, each
// further one with the table's chance as long as all before it were placed, at most five with
// a coin in the row and six without.
TEST_P(SquaresPerRowTest, FollowTheTableOfTheLevel) {
    const SquareTableCase& param = GetParam();
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    // Comparing addresses shows that the level selects this very table, even if two tables held
    // equal numbers.
    EXPECT_EQ(&ClassicGame::squareTableForLevel(param.level), param.table);
    // Set only after settling, so that the opening slide runs at the starting level and the rows
    // below use the table under test.
    GameParams::getInstance()->setCurrentLevel(param.level);
    const int rows = 3000;
    // Rows with and without a coin are counted apart because their upper limits differ. Seven
    // slots hold the counts 0 to 6.
    std::array<std::array<int, 7>, 2> counts{};  // [with coin][squares]
    std::array<int, 2> totals{};
    for (int i = 0; i < rows; ++i) {
        clearBoard();
        board->generateRow();
        int coin = board->getCoinLayer()->getChildrenCount() > 0 ? 1 : 0;
        ++counts[coin][blocksInRow(ClassicGame::ROWS - 1)];
        ++totals[coin];
    }
    for (int coin = 0; coin < 2; ++coin) {
        int most = coin ? ClassicGame::MAX_SQUARES_WITH_COIN : ClassicGame::MAX_SQUARES;
        for (int n = 0; n <= 6; ++n) {
            SCOPED_TRACE(testing::Message() << "coin " << coin << ", " << n << " squares");
            // chanceOfCount must not be asked for more than `most`: for six squares beside a coin
            // it would return the chance of at least six. Here that case gets chance 0, so one
            // such row fails the test.
            double p = n > most ? 0.0 : chanceOfCount(*param.table, most, n);
            EXPECT_TRUE(agreesWith(counts[coin][n], totals[coin], p));
        }
    }
}

// The levels stand on both sides of each change of table, 10 and 11, then 50 and 51, so a boundary
// moved by one level is noticed.
INSTANTIATE_TEST_SUITE_P(Levels, SquaresPerRowTest,
                         ::testing::Values(SquareTableCase{1, &ClassicGame::PROBABILITY_SQUARE_TUTORIAL},
                                           SquareTableCase{10, &ClassicGame::PROBABILITY_SQUARE_TUTORIAL},
                                           SquareTableCase{11, &ClassicGame::PROBABILITY_SQUARE_EASY},
                                           SquareTableCase{50, &ClassicGame::PROBABILITY_SQUARE_EASY},
                                           SquareTableCase{51, &ClassicGame::PROBABILITY_SQUARE},
                                           SquareTableCase{400, &ClassicGame::PROBABILITY_SQUARE}));

// What is left after both chances is the chance of a block worth exactly the level.
struct BlockValueCase {
    int level;
    double doubled;  ///< chance of twice the level
    double fivefold; ///< chance of five times the level

    friend void PrintTo(const BlockValueCase& c, std::ostream* os) {
        *os << "level " << c.level << ", doubled " << c.doubled << ", fivefold " << c.fivefold;
    }
};

class BlockValueTest : public ClassicFixture, public ::testing::WithParamInterface<BlockValueCase> {};

TEST_P(BlockValueTest, NewBlocksAreWorthTheLevelOrAMultiple) {
    const BlockValueCase& param = GetParam();
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    GameParams::getInstance()->setCurrentLevel(param.level);
    int blocks = 0;
    int doubled = 0;
    int fivefold = 0;
    // Counts blocks and not rows, since rows differ in size. The last row is finished even when it
    // passes 6000, so the chances below are measured against `blocks`, which may end as high as
    // 6005.
    while (blocks < 6000) {
        clearBoard();
        board->generateRow();
        for (int col = 0; col < ClassicGame::COLUMNS; ++col) {
            int value = board->getSquare(ClassicGame::ROWS - 1, col)->GetValue();
            if (value == 0) continue;
            ++blocks;
            // Any value other than one, two or five times the level ends the test at once.
            if (value == 2 * param.level) ++doubled;
            else if (value == 5 * param.level) ++fivefold;
            else ASSERT_EQ(value, param.level);
        }
    }
    EXPECT_TRUE(agreesWith(doubled, blocks, param.doubled));
    EXPECT_TRUE(agreesWith(fivefold, blocks, param.fivefold));
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockValueTest,
                         ::testing::Values(BlockValueCase{1, 0.0, 0.0}, BlockValueCase{10, 0.0, 0.0},
                                           BlockValueCase{11, 0.16, 0.0}, BlockValueCase{50, 0.16, 0.0},
                                           BlockValueCase{51, 0.25, 0.0}, BlockValueCase{199, 0.25, 0.0},
                                           BlockValueCase{200, 0.25 * (1.0 - 0.052), 0.052},
                                           BlockValueCase{1000, 0.25 * (1.0 - 0.052), 0.052}));

// `lost` and `lineShown` exclude each other: a lost game stops before the line is looked at.
struct LossCase {
    int row;
    bool lost;
    bool lineShown;

    friend void PrintTo(const LossCase& c, std::ostream* os) {
        *os << "row " << c.row << (c.lost ? " loses" : c.lineShown ? " shows the line" : " plays on");
    }
};

class LossTest : public ClassicFixture, public ::testing::WithParamInterface<LossCase> {};

// A block in row 1 at the turn change ends the game before anything moves; one in row 2 or 3
// only shows the game-over line, which stays while aiming and goes at the next shot.
TEST_P(LossTest, TheRowOfTheLowestBlockDecidesAtTheTurnChange) {
    const LossCase& param = GetParam();
    ASSERT_TRUE(createQuietBoard(param.row, 1000));
    // A second block in column 6. The shot goes straight up the middle and meets neither block, so
    // the grid can change only through the turn change.
    board->getSquare(6, 6)->InitialValue(1000);
    std::vector<std::vector<int>> before = gridValues();

    ASSERT_TRUE(settle());
    shoot(90.0f);
    ASSERT_TRUE(settle());
    if (param.lost) {
        EXPECT_EQ(board->getState(), STOPPED);
        // The level is still 1 and the grid untouched, so the loss must be decided before the
        // level is raised or a row moved.
        EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 1);
        EXPECT_EQ(gridValues(), before);
        EXPECT_TRUE(readFile(CURRENT).empty());
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_NE(screen->getChildByName(ClassicOverPopup::NAME), nullptr);
        return;
    }
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 2);
    // The game went on, so the block has come down by one row, for example from row 2 to row 1.
    EXPECT_EQ(board->getSquare(param.row - 1, 0)->GetValue(), 1000);
    EXPECT_EQ(board->GetGameOverLine()->isVisible(), param.lineShown);
    EXPECT_FALSE(readFile(CURRENT).empty());
    // Two seconds of aiming, to show that the line doesn't run out by itself.
    tick(120);
    EXPECT_EQ(board->GetGameOverLine()->isVisible(), param.lineShown);
    shoot(90.0f);
    EXPECT_FALSE(board->GetGameOverLine()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, LossTest,
                         ::testing::Values(LossCase{1, true, false}, LossCase{2, false, true}, LossCase{3, false, true},
                                           LossCase{4, false, false}));

TEST_F(ClassicRowsTest, TheTutorialEndsAfterLevelTenWithoutTheLossTest) {
    ASSERT_TRUE(createBoard(0, true));
    ASSERT_TRUE(settle());
    GameParams::getInstance()->setCurrentLevel(10);
    // In an ordinary game a block in row 1 would lose at this point. The end of the tutorial has
    // to be tested first for the congratulation to appear.
    board->getSquare(1, 0)->InitialValue(1000);
    std::vector<std::vector<int>> before = gridValues();
    // Taken before the call, to prove later that finishing the tutorial neither rewrites nor
    // removes the save.
    engine::ValueMap saved = readFile(CURRENT);
    board->nextLevel();
    EXPECT_EQ(board->getState(), STOPPED);
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 10);
    EXPECT_EQ(gridValues(), before);
    EXPECT_NE(screen->getChildByName(CongratulationPopup::NAME), nullptr);
    EXPECT_EQ(screen->getChildByName(ClassicOverPopup::NAME), nullptr);
    // Not a loss: the save of the game stays.
    EXPECT_EQ(readFile(CURRENT), saved);
}

TEST_F(ClassicRowsTest, EachAdvanceRaisesTheLevelAndTheBestLevel) {
    // The best level must be in the store before the relaunch, so that the new board finds it
    // there and doesn't start from nothing.
    store()->setIntegerForKey(GameParams::BEST_LEVEL_KEY, 2);
    store()->flush();
    relaunch();
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getBestLevel(), 2);
    for (int turn = 2; turn <= 4; ++turn) {
        ASSERT_TRUE(playTurn(90.0f));
        EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), turn);
        // Turn 2 only equals the stored best of 2; turns 3 and 4 raise it. Board, profile and
        // store have to agree after each turn.
        EXPECT_EQ(board->getBestLevel(), std::max(turn, 2));
        EXPECT_EQ(GameParams::getInstance()->getBestLevel(), std::max(turn, 2));
        EXPECT_EQ(storeInt(GameParams::BEST_LEVEL_KEY), std::max(turn, 2));
    }
}

TEST_F(ClassicRowsTest, TheDoubleAndTrajectoryPickupsSitInActiveSquaresAndNeverShareOne) {
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    int doubles = 0;
    int trajectories = 0;
    const int advances = 400;
    for (int i = 0; i < advances; ++i) {
        clearBoard();
        // Together with the two or more squares of the new row this gives at least three active
        // squares, so a pickup never fails for want of a place and the shares below show the bare
        // chance. It also offers a square outside the top row.
        board->getSquare(5, 2)->InitialValue(3);
        board->generateRow();
        bool placedDouble = board->randomDoubleItem();
        bool placedTrajectory = board->randomTrajectoryItem();
        std::optional<ClassicSave::Cell> doubleCell = cellHolding(board->getDoubleIcon());
        std::optional<ClassicSave::Cell> trajectoryCell = cellHolding(board->getTrajectoryIcon());
        // An icon still held by a square from the round before would show up here as a cell
        // without a placement.
        EXPECT_EQ(placedDouble, doubleCell.has_value());
        EXPECT_EQ(placedTrajectory, trajectoryCell.has_value());
        EXPECT_EQ(board->getDoubleIcon()->isVisible(), placedDouble);
        EXPECT_EQ(board->getTrajectoryIcon()->isVisible(), placedTrajectory);
        if (doubleCell) {
            EXPECT_GT(board->getSquare(doubleCell->row, doubleCell->col)->GetValue(), 0);
        }
        if (trajectoryCell) {
            EXPECT_GT(board->getSquare(trajectoryCell->row, trajectoryCell->col)->GetValue(), 0);
        }
        if (doubleCell && trajectoryCell) {
            EXPECT_FALSE(*doubleCell == *trajectoryCell);
        }
        doubles += placedDouble;
        trajectories += placedTrajectory;
    }
    EXPECT_TRUE(agreesWith(doubles, advances, ClassicGame::PROBABILITY_POWER_UP));
    // The trajectory is drawn after the double and has to avoid its square, yet its chance must
    // stay the same.
    EXPECT_TRUE(agreesWith(trajectories, advances, ClassicGame::PROBABILITY_POWER_UP));
}

} // namespace
