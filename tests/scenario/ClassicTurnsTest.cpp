// Whole Classic games played headless, turn after turn, with seeded random aims.

#include "support/classic/ClassicFixture.hpp"

#include "ui/ClassicOverPopup.hpp"

#include <cstdint>
#include <random>
#include <sstream>

namespace {

/// An aim between 10 and 170 degrees from a seeded generator whose sequence is the same on every
/// platform.
class Aims {
public:
    explicit Aims(uint32_t seed) : _random(seed) {}
    float next() { return 10.0f + static_cast<float>(_random() % 16000u) / 100.0f; }

private:
    std::mt19937 _random;
};

class ClassicTurnsTest : public ClassicFixture {
protected:
    /// Everything a player sees of the board: level, balls, the grid, the pickups and icons,
    /// the launcher.
    std::string snapshot() const {
        std::ostringstream out;
        out << "level " << GameParams::getInstance()->getCurrentLevel() << " balls " << board->getBaseBallCount()
            << " volley " << board->getVolleySize() << " launcher " << board->GetStartBall()->getPositionX() << "\n";
        for (const auto& row : gridValues()) {
            for (int value : row) out << value << " ";
            out << "\n";
        }
        for (engine::Node* layer : {board->getBallItemLayer(), board->getCoinLayer()}) {
            for (ClassicSave::Cell cell : pickupCells(layer)) out << "(" << cell.row << "," << cell.col << ")";
            out << "\n";
        }
        for (engine::Node* icon : {board->getDoubleIcon(), board->getTrajectoryIcon()}) {
            if (auto cell = cellHolding(icon)) out << "icon (" << cell->row << "," << cell->col << ")";
        }
        out << " coins " << GameParams::getInstance()->getTotalCoin();
        return out.str();
    }

    /// The current save holds the turn the board is waiting to play.
    void expectSaveMatchesBoard() const {
        std::optional<ClassicSave> save = ClassicSave::readFile(CURRENT);
        ASSERT_TRUE(save);
        EXPECT_EQ(save->level, GameParams::getInstance()->getCurrentLevel());
        EXPECT_EQ(save->ball, board->getBaseBallCount());
        EXPECT_FLOAT_EQ(save->startBallX, board->GetStartBall()->getPositionX());
        for (int row = 0; row < ClassicGame::ROWS; ++row) {
            for (int col = 0; col < ClassicGame::COLUMNS; ++col) {
                const engine::ValueMap& square = save->squares[static_cast<size_t>(row * ClassicGame::COLUMNS + col)];
                EXPECT_EQ(engine::valueInt(square, "val"), board->getSquare(row, col)->GetValue()) << row << "," << col;
            }
        }
        EXPECT_EQ(save->ballItems, pickupCells(board->getBallItemLayer()));
        EXPECT_EQ(save->coinItems, pickupCells(board->getCoinLayer()));
        EXPECT_EQ(save->doubleItem, cellHolding(board->getDoubleIcon()));
        EXPECT_EQ(save->trajectoryItem, cellHolding(board->getTrajectoryIcon()));
        // The rings ran down for the frame the board has been aiming.
        EXPECT_NEAR(save->doubleTime, board->getRing()->GetDoubleTime(), 0.1f);
        EXPECT_NEAR(save->trajectoryTime, board->getRing()->GetTranjectoryTime(), 0.1f);
    }

    /// Plays `turns` turns with aims from `seed`; a lost game is continued. The snapshot at the end.
    std::string play(int turns, uint32_t seed, bool checkEveryTurn) {
        Aims aims(seed);
        for (int turn = 0; turn < turns; ++turn) {
            SCOPED_TRACE(testing::Message() << "turn " << turn);
            int level = GameParams::getInstance()->getCurrentLevel();
            int balls = board->getBaseBallCount();
            shoot(aims.next());
            EXPECT_EQ(board->getState(), SHOOTING);
            EXPECT_TRUE(settle(60 * 60 * 10));
            if (board->getState() == STOPPED) {
                // Lost: the save is erased and the game-over popup is open; a paid continue empties
                // rows 1 and 2 and advances. The player is given just the coins it costs.
                EXPECT_TRUE(readFile(CURRENT).empty());
                EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), level);
                auto* popup = dynamic_cast<ClassicOverPopup*>(screen->getChildByName(ClassicOverPopup::NAME));
                if (!popup) {
                    ADD_FAILURE() << "no game-over popup";
                    break;
                }
                GameParams* profile = GameParams::getInstance();
                ProfileTestAccess::setTotalCoin(ClassicOverPopup::coinToContinue(profile->getLife()));
                ++continues;
                popup->menuContinueCallback();
                EXPECT_TRUE(settle());
            }
            if (!checkEveryTurn) continue;
            EXPECT_EQ(board->getState(), AIMING);
            EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), level + 1);
            EXPECT_GE(board->getBaseBallCount(), balls);
            EXPECT_EQ(blocksInRow(0), 0);
            EXPECT_GE(blocksInRow(ClassicGame::ROWS - 1), 2);
            expectSaveMatchesBoard();
            if (HasFailure()) break;
        }
        return snapshot();
    }

    int continues = 0;
};

TEST_F(ClassicTurnsTest, TwoHundredTurnsKeepTheRulesAfterEveryTurn) {
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    play(200, 4242, true);
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 201);
    EXPECT_GT(board->getBaseBallCount(), 1);
}

TEST_F(ClassicTurnsTest, TheSameSeedAndAimsPlayTheSameGame) {
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    std::string first = play(60, 99, false);
    int firstContinues = continues;

    engine::FileUtils::getInstance()->removeFile(ClassicSave::pathOf(CURRENT));
    engine::FileUtils::getInstance()->removeFile(ClassicSave::pathOf(CHECKPOINT));
    relaunch();
    ProfileTestAccess::setTotalCoin(200);
    engine::setRandomSeed(seed());
    continues = 0;
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    std::string second = play(60, 99, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(continues, firstContinues);
}

} // namespace
