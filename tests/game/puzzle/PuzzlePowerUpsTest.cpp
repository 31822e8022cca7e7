// The power-ups on real Puzzle boards built from stages written here, pressed on the panel as a
// player would: squares, triangles and bricks under each effect, bombs set off, an emptied board,
// add balls over several turns, and the breaks a power-up leaves in the save. Stage row s stands
// on board row s + 1 when a fresh stage first aims; a shot straight up runs up column 4.

#include "support/puzzle/PuzzleFixture.hpp"

#include "board/BoardState.hpp"
#include "economy/QuestCounters.hpp"
#include "powerups/PowerUpEffects.hpp"
#include "powerups/PowerUpKind.hpp"
#include "powerups/PowerUps.hpp"

#include "engine/layout/LayoutReader.hpp"

namespace {

constexpr float UP = 90.0f;
// A block nobody reaches (column 0 of the top stage row) keeps a stage from being won.
const char* const FAR_ROW = "999 . . . . . . . .";

class PuzzlePowerUpsTest : public PuzzleFixture {
protected:
    PowerUpEffects* powerUps() const { return board->getPowerUps(); }

    /// Taps the panel's button of `kind`.
    void press(PowerUpKind kind) {
        engine::Vec2 at = testing_support::screenCentreOf(*powerUps()->getPanel()->getButton(kind));
        dispatcher()->dispatchTouchBegan(1, at);
        dispatcher()->dispatchTouchEnded(1, at);
    }
    /// Lifts a finger at the board point `point` (the hammer's target).
    void release(engine::Vec2 point) {
        engine::Vec2 at = board->convertToWorldSpace(point);
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
    }
    /// Runs frames until the power-up has played; true when the board aims again.
    bool played() {
        return runUntil([this] { return board->getState() != POWER_UP; }, 600) && settle() &&
               board->getState() == AIMING;
    }
    static int stock(PowerUpKind kind) { return storeInt(PowerUpInfo::of(kind).stockKey); }
    static int bbc() { return QuestCounters::get(QuestCounter::BLOCKS_BROKEN); }
};

// Stage row 3 (board row 4): a bomb, a square, an intact brick and a triangle; a square above the
// bomb; a square of 1 in column 4 for a shot to break.
StageGrid bombRowStage() {
    return stageOf({".", ".", ".", "b5 5 k3 t0:4 . . . . .", "7 . . . . . . . .", ". . . . 1", ".", FAR_ROW});
}

} // namespace

TEST_F(PuzzlePowerUpsTest, PanelShowsWhileAimingAtItsScaleAndGoesForTheShot) {
    useStages({stageOf({".", ".", ".", ". . . . 5", ".", ".", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    PowerUps* panel = powerUps()->getPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScale(), PuzzleGame::POWER_UP_PANEL_SCALE);
    shoot(UP);
    tick();
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(PuzzlePowerUpsTest, EraserSetsOffABombFreezesAnIntactBrickAndScoresItsBreaks) {
    useStages({bombRowStage()});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    press(PowerUpKind::ERASER);
    ASSERT_TRUE(played());
    for (auto [row, col] : {std::pair{4, 0}, {4, 1}, {4, 3}, {5, 0}}) {
        EXPECT_EQ(valueAt(row, col), 0) << row << "," << col;
    }
    EXPECT_EQ(board->getSquare(4, 0)->GetItem(), nullptr);
    Brick* brick = board->getBrick(4, 2);
    EXPECT_TRUE(brick->isFrozen());
    EXPECT_EQ(brick->GetValue(), 3);
    EXPECT_EQ(valueAt(6, 4), 1);
    EXPECT_EQ(board->GetCurrentBlock(), 4);
    EXPECT_EQ(board->getScore(), 10 + 20 + 30 + 40);
    EXPECT_EQ(stock(PowerUpKind::ERASER), 1);
    engine::ValueMap saved = saveFile();
    EXPECT_EQ(engine::valueInt(saved, "score"), 100);
    EXPECT_EQ(engine::valueInt(saved, "blockDestroy"), 4);
    EXPECT_EQ(engine::valueInt(saved, "blockDestroyTurn"), 0);
}

TEST_F(PuzzlePowerUpsTest, APowerUpsBreaksStayInTheTurnAfterAResume) {
    useStages({bombRowStage()});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    press(PowerUpKind::ERASER);
    ASSERT_TRUE(played());
    ASSERT_EQ(board->getScore(), 100);

    // A new visit (the undo opens one the same way) takes up the save written after the eraser.
    ASSERT_TRUE(openSettled(0));
    EXPECT_EQ(board->getScore(), 100);
    EXPECT_EQ(valueAt(4, 0), 0);
    ASSERT_TRUE(playTurn(UP));
    // The fifth block of the turn: 10 + 20 + 30 + 40 + 50, and all five go to "bbc".
    EXPECT_EQ(board->getScore(), 150);
    EXPECT_EQ(bbc(), 5);
    EXPECT_EQ(engine::valueInt(saveFile(), "blockDestroyTurn"), 5);
}

TEST_F(PuzzlePowerUpsTest, HammerSkipsAFrozenBrickAndIsRefusedWhenOnlyOneIsLeft) {
    useStages({stageOf({".", ".", ".", ". . . . k3", ".", ". . . . 5", ".", "."})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    press(PowerUpKind::HAMMER);
    ASSERT_TRUE(powerUps()->isHammerWaiting());
    release(board->CellToPixel(4, 4));
    ASSERT_TRUE(played());
    Brick* brick = board->getBrick(4, 4);
    EXPECT_TRUE(brick->isFrozen());
    EXPECT_EQ(brick->GetValue(), 3);

    press(PowerUpKind::HAMMER);
    ASSERT_TRUE(powerUps()->isHammerWaiting());
    release(board->CellToPixel(4, 4));
    tick(40);
    EXPECT_TRUE(powerUps()->isHammerWaiting()) << "a frozen brick takes no blow";
    release(board->CellToPixel(6, 4));
    ASSERT_TRUE(played());
    EXPECT_EQ(valueAt(6, 4), 0);
    EXPECT_EQ(stock(PowerUpKind::HAMMER), 0);

    // Only the frozen brick is left: the hammer would wait for ever, so it is not taken up.
    int coins = GameParams::getInstance()->getTotalCoin();
    press(PowerUpKind::HAMMER);
    tick(30);
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_FALSE(powerUps()->isHammerWaiting());
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coins);
    EXPECT_FALSE(board->getOutcome());
}

TEST_F(PuzzlePowerUpsTest, EmptyingTheBoardRunsTheTurnChange) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool won;
    };
    const Case cases[] = {
        // Two stage rows still to come: the next one enters.
        {"rows to come", {".", ".", ".", ". . . . 5", ".", ".", ".", ".", ".", "6"}, false},
        {"the last rows", {".", ".", ".", ". . . . 5", ".", ".", ".", "."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useStages({stageOf(c.rows)});
        skipTutorial();
        PuzzleSave::erase();
        ASSERT_TRUE(openSettled(0));
        int rowsLoaded = board->getRowsLoaded();
        int counted = bbc();
        press(PowerUpKind::ERASER);
        ASSERT_TRUE(runUntil([this] { return board->getState() != POWER_UP; }, 600));
        ASSERT_TRUE(settle());
        EXPECT_EQ(bbc() - counted, 1);
        if (c.won) {
            ASSERT_TRUE(board->getOutcome());
            EXPECT_TRUE(board->getOutcome()->won);
            EXPECT_EQ(board->getScore(), 10);
            EXPECT_FALSE(powerUps()->getPanel()->isVisible());
            continue;
        }
        EXPECT_FALSE(board->getOutcome());
        EXPECT_EQ(board->getRowsLoaded(), rowsLoaded + 1);
        EXPECT_EQ(valueAt(9, 0), 6);
        EXPECT_EQ(board->getState(), AIMING);
        EXPECT_EQ(engine::valueInt(saveFile(), "score"), 10);
        EXPECT_EQ(engine::valueInt(saveFile(), "blockDestroyTurn"), 1);
    }
}

TEST_F(PuzzlePowerUpsTest, AddBallsInLaterTurnsAddsAFifthOfTheBaseEachTime) {
    useStages({stageOf({".", ".", ".", ".", ".", ".", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    ASSERT_EQ(board->getVolleySize(), 50);
    press(PowerUpKind::ADD_BALLS);
    ASSERT_TRUE(played());
    EXPECT_EQ(board->getVolleySize(), 60);
    ASSERT_TRUE(playTurn(UP));
    EXPECT_EQ(board->getVolleySize(), 60) << "the raised volley stays";
    EXPECT_EQ(board->getAddBallUses(), 0);
    press(PowerUpKind::ADD_BALLS);
    ASSERT_TRUE(played());
    EXPECT_EQ(board->getVolleySize(), 70);
    EXPECT_EQ(board->getBaseBallCount(), 50);
    EXPECT_EQ(stock(PowerUpKind::ADD_BALLS), 0);
}

TEST_F(PuzzlePowerUpsTest, QuakeTakesTrianglesAndBricksBeforeSquares) {
    useStages({stageOf({".", ".", ".", "t0:1 k100 5 1", ".", ".", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    std::vector<Block*> order = board->quakeOrder();
    ASSERT_EQ(order.size(), size_t{3 * PuzzleGame::ROWS * PuzzleGame::COLUMNS});
    EXPECT_EQ(order[0], board->getTriangle(0, 0));
    EXPECT_EQ(order[1], board->getBrick(0, 0));
    EXPECT_EQ(order[2], board->getTriangle(0, 1));
    EXPECT_EQ(order[2 * PuzzleGame::ROWS * PuzzleGame::COLUMNS], board->getSquare(0, 0));
    press(PowerUpKind::QUAKE);
    ASSERT_TRUE(played());
    EXPECT_EQ(valueAt(4, 0), 0);
    int brick = board->getBrick(4, 1)->GetValue();
    EXPECT_TRUE(brick >= 90 && brick <= 95) << brick;
    EXPECT_EQ(valueAt(4, 2), 4);
    EXPECT_EQ(valueAt(4, 3), 0);
    int far = valueAt(8, 0);
    EXPECT_TRUE(far >= 899 && far <= 949) << far;
}

// The eraser freezes the intact brick of its row; the brick stays frozen through a resume (a
// second blow, or a hammer, takes nothing from it until the turn ends), and an eraser on a row
// holding only that frozen brick would break nothing: it is not taken up.
TEST_F(PuzzlePowerUpsTest, AFrozenBrickStaysFrozenThroughAResumeAndTakesNoEraser) {
    useStages({stageOf({".", ".", ".", ". . . . k3", ".", ".", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    press(PowerUpKind::ERASER);
    ASSERT_TRUE(played());
    ASSERT_TRUE(board->getBrick(4, 4)->isFrozen());
    ASSERT_EQ(stock(PowerUpKind::ERASER), 1);

    ASSERT_TRUE(openSettled(0));
    Brick* brick = board->getBrick(4, 4);
    EXPECT_TRUE(brick->isFrozen());
    EXPECT_FALSE(brick->IsBroken());
    EXPECT_EQ(brick->GetValue(), 3);
    EXPECT_FALSE(brick->getLabel()->isVisible());

    int64_t coins = GameParams::getInstance()->getTotalCoin();
    press(PowerUpKind::ERASER);
    tick(60);
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_EQ(stock(PowerUpKind::ERASER), 1);
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coins);
    EXPECT_TRUE(brick->isFrozen());

    // The turn's end breaks the shell: the brick is a plain block of its first value.
    ASSERT_TRUE(playTurn(UP));
    Brick* moved = board->getBrick(3, 4);
    EXPECT_TRUE(moved->IsBroken());
    EXPECT_FALSE(moved->isFrozen());
    EXPECT_EQ(moved->GetValue(), 3);
}

TEST_F(PuzzlePowerUpsTest, ThePanelStaysAwayFromTheTutorial) {
    useStages({stageOf({".", ".", ".", ". . . . 5", ".", ".", ".", FAR_ROW})});
    ASSERT_TRUE(openSettled(0));
    ASSERT_TRUE(board->isTutorial());
    EXPECT_FALSE(powerUps()->getPanel()->isVisible());
    ASSERT_TRUE(playTurn(41.25f));
    ASSERT_FALSE(board->getOutcome());
    EXPECT_FALSE(powerUps()->getPanel()->isVisible());
}

// A hammer taken up and never brought down (the game left through the pause popup) goes back
// to the stock.
TEST_F(PuzzlePowerUpsTest, AHammerLeftWaitingGoesBackToTheStock) {
    useStages({stageOf({".", ".", ".", ". . . . 5", ".", ".", ".", FAR_ROW})});
    skipTutorial();
    ASSERT_TRUE(openSettled(0));
    press(PowerUpKind::HAMMER);
    ASSERT_TRUE(powerUps()->isHammerWaiting());
    ASSERT_EQ(stock(PowerUpKind::HAMMER), 1);
    auto tapNamed = [this](const char* name) {
        engine::Node* node = engine::layout::find(engine::Director::getInstance()->getRunningScene(), name);
        ASSERT_NE(node, nullptr) << name;
        engine::Vec2 at = testing_support::screenCentreOf(*node);
        dispatcher()->dispatchTouchBegan(1, at);
        dispatcher()->dispatchTouchEnded(1, at);
        tick(30);
    };
    tapNamed("pause-button");
    tapNamed("main-menu-button");
    ASSERT_NE(engine::Director::getInstance()->getRunningScene()->getName(), GamePlayScene::SCENE_NAME);
    board = nullptr;
    screen = nullptr;
    tick();
    EXPECT_EQ(stock(PowerUpKind::HAMMER), 2);
}
