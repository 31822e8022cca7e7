// The four power-ups on real Classic boards restored from crafted saves, pressed on the panel
// as a player would: what each does to the grid, the volley, the stock and the saves, and what
// each refuses.

#include "support/classic/ClassicFixture.hpp"

#include "economy/QuestCounters.hpp"
#include "powerups/PowerUpEffects.hpp"
#include "powerups/PowerUps.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include <fstream>
#include <sstream>

namespace {

// Each test writes a crafted save, opens a real board on it and presses the panel through the
// touch dispatcher, so restore, charging, effect and saving all run together. The helpers read
// files and the store directly, which shows what was really written.
class ClassicPowerUpsTest : public ClassicFixture {
protected:
    /// Writes `save` as the current save and opens the board on it, aiming; false on failure.
    bool openSave(const ClassicSave& save) {
        // The board restores itself from this file. A restored board is not ready at once, since
        // its rows slide in first, so it has to settle before a press can count.
        save.writeFile(CURRENT);
        return createBoard() && settle() && board->getState() == AIMING;
    }

    PowerUps* panel() const { return board->getPowerUps()->getPanel(); }

    /// Taps the panel's button of `kind`.
    void press(PowerUpKind kind) {
        engine::Vec2 at = testing_support::screenCentreOf(*panel()->getButton(kind));
        // Both events go out with no frame between them, so a test can check the state right after
        // the press, before the effect has advanced.
        dispatcher()->dispatchTouchBegan(1, at);
        dispatcher()->dispatchTouchEnded(1, at);
    }

    /// Lifts a finger at the board point `point` (the hammer's target).
    void release(engine::Vec2 point) {
        touchDown(point);
        touchUp(point);
    }

    /// Runs frames until the power-up has played; true when the board aims again.
    bool played() {
        // Leaving POWER_UP is not enough: an effect that empties the board goes on to CLEARING,
        // and this then returns false. Tests that clear the board use settle() instead.
        return runUntil([this] { return board->getState() != POWER_UP; }, 600) && board->getState() == AIMING;
    }

    static std::string fileText(const char* name) {
        // A file that cannot be opened reads as empty text, so comparing the text before and after
        // also catches a save that appears where there was none.
        std::ifstream file(ClassicSave::pathOf(name));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static int stock(PowerUpKind kind) { return storeInt(PowerUpInfo::of(kind).stockKey); }
    static int used() { return QuestCounters::get(QuestCounter::POWER_UPS_USED); }

    /// The board the running screen shows (after an undo replaced the screen).
    ClassicGame* runningBoard() {
        auto* shown = dynamic_cast<GamePlayScene*>(engine::Director::getInstance()->getRunningScene());
        // The cast to ClassicGame is unchecked, so call this only while a Classic game is on
        // screen. Any other kind of scene gives null.
        return shown ? static_cast<ClassicGame*>(shown->GetGame()) : nullptr;
    }
};

TEST(QuakeLossTest, BlocksOfOneToTenLoseOneAndLargerOnesFiveToTenPercent) {
    const float lowest = PowerUpEffects::QUAKE_LOW_SHARE;
    // The largest share below the upper bound, the top of a range that leaves the bound itself
    // out.
    const float highest = std::nextafter(PowerUpEffects::QUAKE_HIGH_SHARE, 0.0f);
    for (int value = 1; value <= 10; ++value) {
        EXPECT_EQ(PowerUpEffects::quakeLoss(value, lowest), 1) << value;
        EXPECT_EQ(PowerUpEffects::quakeLoss(value, highest), 1) << value;
        // A source that rounds up to the upper bound takes no more.
        EXPECT_EQ(PowerUpEffects::quakeLoss(value, PowerUpEffects::QUAKE_HIGH_SHARE), 1) << value;
    }
    // The loss is a share of the value: 100 loses 5 at the low end, and a share just under the
    // high one still costs the full 10, not 9.
    EXPECT_EQ(PowerUpEffects::quakeLoss(100, lowest), 5);
    EXPECT_EQ(PowerUpEffects::quakeLoss(100, highest), 10);
    EXPECT_EQ(PowerUpEffects::quakeLoss(5, lowest), 1);
    EXPECT_EQ(PowerUpEffects::quakeLoss(5, highest), 1);
}

TEST_F(ClassicPowerUpsTest, QuakeWeakensEveryBlockAndItsSaveReloadsTheSameBoard) {
    std::map<std::pair<int, int>, int> values;
    // Row 3 holds 1, 2, 3 and so on. Each loses exactly one, so column 0 breaks and every other
    // column ends at its own index.
    for (int col = 0; col < ClassicGame::COLUMNS; ++col) values[{3, col}] = col + 1;
    values[{4, 0}] = 8;
    // 10 is the largest value that still loses exactly one.
    values[{4, 1}] = 10;
    values[{5, 3}] = 100;
    values[{6, 6}] = 5;
    ASSERT_TRUE(openSave(makeSave(20, 5, values)));
    press(PowerUpKind::QUAKE);
    EXPECT_EQ(board->getState(), POWER_UP);
    EXPECT_TRUE(screen->isEffectPlaying());
    tick(66); // 1.1 s: the ripple is over, the blocks not yet touched
    EXPECT_FALSE(screen->isEffectPlaying());
    EXPECT_EQ(board->getSquare(5, 3)->GetValue(), 100);
    ASSERT_TRUE(played());

    std::vector<std::vector<int>> grid = gridValues();
    EXPECT_EQ(grid[3][0], 0) << "a block of 1 breaks";
    for (int col = 1; col < ClassicGame::COLUMNS; ++col) EXPECT_EQ(grid[3][col], col) << col;
    EXPECT_EQ(grid[4][0], 7);
    EXPECT_EQ(grid[4][1], 9);
    // The share is random, so only the range is fixed: 100 loses 5 to 10 and ends between 90 and
    // 95.
    EXPECT_GE(grid[5][3], 90);
    EXPECT_LE(grid[5][3], 95);
    EXPECT_EQ(grid[6][6], 4);
    EXPECT_EQ(stock(PowerUpKind::QUAKE), 1);
    EXPECT_EQ(used(), 1);

    // A second board is built from the save the quake left. Comparing whole grids proves the
    // random losses were stored as they fell, not drawn again.
    ASSERT_TRUE(createBoard() && settle());
    EXPECT_EQ(gridValues(), grid);
}

TEST_F(ClassicPowerUpsTest, EraserOnTheLastBlocksClearsTheBoardAndTheNextAdvanceTakesACheckpoint) {
    // The last blocks stand in row 2: the game-over line shows until they go.
    ASSERT_TRUE(openSave(makeSave(9, 3, {{{2, 1}, 9}, {{2, 5}, 18}})));
    board->showGameOverLine();
    press(PowerUpKind::ERASER);
    // Long enough for the eraser to finish and short enough to catch the board still in CLEARING,
    // before settle() carries it on to the advance.
    tick(40);
    EXPECT_EQ(board->getState(), CLEARING);
    EXPECT_FALSE(board->GetGameOverLine()->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(blocksInRow(2), 0);
    // No checkpoint exists yet at this point, so the one found after settling was written by the
    // advance and not by the eraser.
    EXPECT_FALSE(ClassicSave::readFile(CHECKPOINT));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ClassicSave::readFile(CHECKPOINT));
    EXPECT_EQ(stock(PowerUpKind::ERASER), 1);
}

TEST_F(ClassicPowerUpsTest, EraserTakesOnlyTheLowestRowAndUndoInTheNextVolleyComesBackToIt) {
    // Rows count up from the bottom, so row 1 is the lowest and both its blocks go, while row 5
    // must stay.
    ASSERT_TRUE(openSave(makeSave(9, 3, {{{1, 1}, 9}, {{1, 4}, 9}, {{5, 2}, 18}})));
    press(PowerUpKind::ERASER);
    ASSERT_TRUE(played());
    std::vector<std::vector<int>> grid = gridValues();
    EXPECT_EQ(blocksInRow(1), 0);
    EXPECT_EQ(grid[5][2], 18);

    shoot(60.0f);
    tick();
    ASSERT_EQ(board->getState(), SHOOTING);
    board->Replay();
    // The undo replaces the running scene, so a few frames pass before the new board is looked up.
    tick(2);
    ClassicGame* reopened = runningBoard();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, board.get());
    // The fixture's helpers work on `board`, so it must point to the reopened game before settle()
    // and gridValues() are used.
    board = reopened;
    ASSERT_TRUE(settle());
    // The undo returns to the save written when the eraser ended, not to the one the test opened:
    // row 1 stays empty.
    EXPECT_EQ(gridValues(), grid);
}

TEST_F(ClassicPowerUpsTest, HammerWaitsForACellWithABlockAndBreaksItWithoutReleasingItsIcon) {
    // Blocks also in row 0 and column 0, under and beside the strips a plain conversion folds in.
    ClassicSave save = makeSave(9, 3, {{{3, 3}, 7}, {{5, 1}, 4}, {{0, 3}, 4}, {{4, 0}, 4}});
    // The double icon shares the cell of the block to be hit, so breaking that block has to deal
    // with the icon too.
    save.doubleItem = ClassicSave::Cell{3, 3};
    ASSERT_TRUE(openSave(save));
    ASSERT_EQ(cellHolding(board->getDoubleIcon()), (ClassicSave::Cell{3, 3}));
    press(PowerUpKind::HAMMER);
    ASSERT_TRUE(board->getPowerUps()->isHammerWaiting());
    // Taken after the press, so the later comparison covers everything the misses might write.
    std::string saved = fileText(CURRENT);

    // Off the grid (also the strips that truncation would fold into row 0 and column 0), then
    // on an empty cell: the hammer keeps waiting.
    for (engine::Vec2 point : {engine::Vec2(640.0f, 40.0f), engine::Vec2(4.0f, 900.0f), engine::Vec2(640.0f, 1650.0f),
                               board->CellToPixel(4, 4), board->CellToPixel(3, 2)}) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        release(point);
        // Gives a wrongly accepted hit time to play out and show itself.
        tick(40);
        EXPECT_TRUE(board->getPowerUps()->isHammerWaiting());
        EXPECT_EQ(board->getState(), POWER_UP);
    }
    EXPECT_EQ(fileText(CURRENT), saved);

    // Well off the point CellToPixel gives but still inside the cell: a hit anywhere in the cell
    // counts.
    release(board->CellToPixel(3, 3) + engine::Vec2(60.0f, -60.0f));
    EXPECT_FALSE(board->getPowerUps()->isHammerWaiting());
    ASSERT_TRUE(played());
    EXPECT_EQ(board->getSquare(3, 3)->GetValue(), 0);
    EXPECT_EQ(board->getSquare(5, 1)->GetValue(), 4);
    // The icon is hidden with its block but never set free: its tag stays positive, nothing is
    // pending collection, and the save no longer lists it.
    EXPECT_GT(board->getDoubleIcon()->getTag(), 0) << "not released to be collected";
    EXPECT_FALSE(board->getDoubleIcon()->isVisible());
    EXPECT_EQ(board->getPendingCollects(), 0);
    std::optional<ClassicSave> after = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(after);
    EXPECT_EQ(engine::valueInt(after->squares[3 * ClassicGame::COLUMNS + 3], "val"), 0);
    EXPECT_FALSE(after->doubleItem);
    EXPECT_EQ(stock(PowerUpKind::HAMMER), 1);
}

TEST_F(ClassicPowerUpsTest, AddBallsRaisesTheNextVolleyOnlyAndLeavesNoTrace) {
    struct Case {
        const char* name;
        float doubleTime;
        int afterOne;
        int afterTwo;
    };
    // Each use adds 2 to the base of 10, and the double ring doubles the sum: (10 + 2) * 2 = 24,
    // then (10 + 4) * 2 = 28.
    const Case cases[] = {{"plain", 0.0f, 12, 14}, {"double ring", 10.0f, 24, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicSave save = makeSave(20, 10, {{{5, 2}, 9}});
        save.doubleTime = c.doubleTime;
        ASSERT_TRUE(openSave(save));
        std::string saved = fileText(CURRENT);
        press(PowerUpKind::ADD_BALLS);
        ASSERT_TRUE(played());
        EXPECT_EQ(board->getVolleySize(), c.afterOne);
        press(PowerUpKind::ADD_BALLS);
        ASSERT_TRUE(played());
        EXPECT_EQ(board->getVolleySize(), c.afterTwo);
        EXPECT_EQ(board->getAddBallUses(), 2);
        EXPECT_EQ(board->getBaseBallCount(), 10);
        EXPECT_EQ(fileText(CURRENT), saved) << "no save is written";

        // Leaving and coming back: the plain volley.
        ASSERT_TRUE(createBoard() && settle());
        // The extra balls live only in the open board. The ring comes back from the untouched
        // save, so the base of 10 counts as 20 with it and 10 without.
        EXPECT_EQ(board->getVolleySize(), c.doubleTime > 0.0f ? 20 : 10);
        EXPECT_EQ(board->getAddBallUses(), 0);
    }
}

TEST_F(ClassicPowerUpsTest, ARefusedPowerUpChargesNothingAndWritesNothing) {
    struct Case {
        const char* name;
        PowerUpKind kind;
        ClassicSave save;
        // Both the stock set before the press and the stock expected after it, since a refusal
        // takes nothing.
        int stock;
        bool notice;
    };
    // The first three are refused for the state of the board although stock is at hand, and show
    // no popup. Only the last, with no stock and too few coins, brings up the notice.
    const Case cases[] = {
        {"add balls with one ball", PowerUpKind::ADD_BALLS, makeSave(9, 1, {{{4, 2}, 9}}), 2, false},
        {"eraser on an empty board", PowerUpKind::ERASER, makeSave(9, 4), 2, false},
        {"hammer on an empty board", PowerUpKind::HAMMER, makeSave(9, 4), 2, false},
        {"quake without stock or coins", PowerUpKind::QUAKE, makeSave(9, 4, {{{4, 2}, 9}}), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setIntegerForKey(PowerUpInfo::of(c.kind).stockKey, c.stock);
        ProfileTestAccess::setTotalCoin(50);
        ASSERT_TRUE(openSave(c.save));
        std::string saved = fileText(CURRENT);
        // The counter is compared with its value just before the press, so the check does not
        // depend on what earlier cases left in it.
        int usedBefore = used();
        press(c.kind);
        // 90 frames, 1.5 s, leave time for an effect, charge or save that starts late to be
        // noticed.
        tick(90);
        EXPECT_EQ(board->getState(), AIMING);
        EXPECT_FALSE(board->getPowerUps()->isHammerWaiting());
        EXPECT_FALSE(screen->isEffectPlaying());
        EXPECT_EQ(stock(c.kind), c.stock);
        EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), 50);
        EXPECT_EQ(used(), usedBefore);
        EXPECT_EQ(fileText(CURRENT), saved);
        EXPECT_EQ(screen->getChildByName(NotEnoughtPopup::NAME) != nullptr, c.notice);
    }
}

} // namespace
