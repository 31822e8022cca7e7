// The frame every power-up effect runs in on the Classic board: it starts only while aiming and
// once paid, holds the board (touches included) while it plays, and ends with a save and the aim
// again, or with the board-clear sequence when it left no block.

#include "support/classic/ClassicFixture.hpp"

namespace {

class ClassicPowerUpFrameTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        ASSERT_TRUE(createQuietBoard(KEEPER_ROW, 1000));
    }

    static constexpr int KEEPER_ROW = 6;
};

TEST_F(ClassicPowerUpFrameTest, StartsOnlyWhileAimingAndOncePaid) {
    bool asked = false;
    EXPECT_FALSE(board->beginPowerUp([&] {
        asked = true;
        return false;
    }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(board->getState(), AIMING);
    // The guide hint went all the same: the player has touched the panel.
    EXPECT_FALSE(board->GetGuideHint()->isVisible());

    ASSERT_TRUE(board->beginPowerUp([] { return true; }));
    EXPECT_EQ(board->getState(), POWER_UP);
    asked = false;
    EXPECT_FALSE(board->beginPowerUp([&] {
        asked = true;
        return true;
    }));
    EXPECT_FALSE(asked);
}

TEST_F(ClassicPowerUpFrameTest, HoldsTheBoardAndItsTouchesWhileItPlays) {
    ASSERT_TRUE(board->beginPowerUp([] { return true; }));
    // A drag and release that would fire while aiming fires nothing.
    shoot(60.0f);
    tick();
    EXPECT_EQ(board->getState(), POWER_UP);
    EXPECT_EQ(board->getBallsNotReturned(), 0);
    EXPECT_FALSE(board->GetGuide()->isVisible());
}

TEST_F(ClassicPowerUpFrameTest, EndsWithASaveAndTheAimWhenBlocksAreLeft) {
    board->getSquare(3, 2)->InitialValue(5);
    board->showGameOverLine();
    ASSERT_TRUE(board->beginPowerUp([] { return true; }));
    // The effect broke the block of row 3: the lowest left stands in row 6, far from the bottom.
    board->getSquare(3, 2)->Break(false);
    board->endPowerUp();
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_FALSE(board->GetGameOverLine()->isVisible());
    std::optional<ClassicSave> save = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(save);
    EXPECT_EQ(engine::valueInt(save->squares[3 * ClassicGame::COLUMNS + 2], "val"), 0);
    EXPECT_GT(engine::valueInt(save->squares[KEEPER_ROW * ClassicGame::COLUMNS], "val"), 0);
}

TEST_F(ClassicPowerUpFrameTest, KeepsTheGameOverLineWhileABlockStandsLow) {
    board->getSquare(2, 4)->InitialValue(5);
    board->showGameOverLine();
    ASSERT_TRUE(board->beginPowerUp([] { return true; }));
    board->endPowerUp();
    EXPECT_TRUE(board->GetGameOverLine()->isVisible());
    EXPECT_EQ(board->getState(), AIMING);
}

TEST_F(ClassicPowerUpFrameTest, AnEmptiedBoardIsClearedAndTheNextAdvanceTakesACheckpoint) {
    ASSERT_TRUE(board->beginPowerUp([] { return true; }));
    board->getSquare(KEEPER_ROW, 0)->Break(false);
    board->endPowerUp();
    EXPECT_EQ(board->getState(), CLEARING);
    EXPECT_TRUE(board->isSaveCheckpointPending());
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_TRUE(ClassicSave::readFile(CHECKPOINT));
}

} // namespace
