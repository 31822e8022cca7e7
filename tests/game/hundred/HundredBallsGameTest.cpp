// The Hundred-balls board: its map, its one volley, the coins it shows, the pause, and the one
// settlement of its round however the round ends.

#include "modes/hundred/HundredBallsGame.hpp"

#include "support/hundred/HundredFixture.hpp"

#include "board/BoardPhysics.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/MenuScene.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/core/Scheduler.hpp"
#include "engine/scene/Label.hpp"

#include <charconv>

namespace {

// Plays rounds on real boards. With 1000 coins at the start, a round opened with 1 leaves 900 and
// one opened with 3 leaves 700, and the same number goes into `HundredRound::winnings`, so the
// expected balances below are built from these two parts.
class HundredBallsGameTest : public HundredFixture {
protected:
    /// The value of text row `k`, column `c` of map `map`: field 21 + 20k + c of its text, read by
    /// hand (0 for an empty field).
    static int textValue(int map, int k, int c) {
        std::vector<std::string> fields = HundredMaps::split(HundredMaps::MAPS[map], ',');
        // Row 2, column 3 is field 21 + 40 + 3 = 64. A text with too few fields throws here
        // instead of reading past the end.
        const std::string& field = fields.at(21 + 20 * k + c);
        int value = 0;
        // Parsing an empty field fails and leaves `value` untouched, so the zero set above is the
        // result.
        std::from_chars(field.data(), field.data() + field.size(), value);
        return value;
    }
    static float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }
};

// The text lists its rows in the opposite order to the board: text row 0 is board row 8 and text
// row 3 is board row 5. A block's hits may differ from the text by up to five either way, so 12
// allows 7 to 17, but an empty field must stay exactly empty.
TEST_F(HundredBallsGameTest, TextRowKFillsBoardRowEightMinusKWithinFiveHitsOfItsValue) {
    for (int map = 0; map < HundredMaps::COUNT; ++map) {
        SCOPED_TRACE(testing::Message() << "map " << map);
        HundredBallsGame* board = openRound(1, map);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getMapIndex(), map);
        for (int k = 0; k < HundredMaps::ROWS; ++k) {
            for (int c = 0; c < HundredMaps::COLUMNS; ++c) {
                int value = textValue(map, k, c);
                int hits = board->getSquare(8 - k, c)->GetValue();
                if (value == 0) {
                    EXPECT_EQ(hits, 0) << k << "," << c;
                } else {
                    EXPECT_GE(hits, value - 5) << k << "," << c;
                    EXPECT_LE(hits, value + 5) << k << "," << c;
                }
            }
        }
        // Closes this round before the loop opens one on the next map.
        HundredRound::settle();
    }
}

TEST_F(HundredBallsGameTest, TheBlocksSlideInThenTheBoardWaitsForItsAim) {
    HundredBallsGame* board = openRound(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getState(), ENTERING);
    EXPECT_STREQ(board->stateName(), "ENTERING");
    EXPECT_EQ(played(HundredBallsGame::NEW_TURN_SOUND), 1);
    // The blocks start above their resting place, by more than half a cell, and the layer comes
    // down to zero when the entry is over.
    EXPECT_GT(board->GetBlocksLayer()->getPositionY(), HundredBallsGame::CELL_SIZE / 2.0f);
    wait(HundredBallsGame::ENTER_SECONDS + 0.1f);
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_FLOAT_EQ(board->GetBlocksLayer()->getPositionY(), 0.0f);
    EXPECT_EQ(board->getVolleySize(), 100);
    // The ball is drawn scaled, so its real radius is the skin's times the scale. Its centre is
    // one radius above the floor, and it stays at least one unit clear of both side walls.
    float radius = board->getSkinRadius() * HundredBallsGame::BALL_SCALE;
    EXPECT_FLOAT_EQ(board->GetStartBall()->getPositionY(), radius);
    EXPECT_GE(board->GetStartBall()->getPositionX(), radius + 1.0f);
    EXPECT_LE(board->GetStartBall()->getPositionX(), BaseGame::GAME_AREA_SIZE.width - radius - 1.0f);
    // Cells are given as row, then column, while pixels are x, then y. Row 8, column 10 lies 10 ×
    // 114 = 1140 to the right and 8 × 114 = 912 up from the first cell. The way back keeps the row
    // in x, and a point 10 units off still belongs to the same cell.
    EXPECT_EQ(board->CellToPixel(8, 10), engine::Vec2(68.0f + 1140.0f, 558.0f + 912.0f));
    EXPECT_EQ(board->PixelToCell(board->CellToPixel(3, 7) + engine::Vec2(10.0f, 10.0f)), engine::Vec2(3.0f, 7.0f));
}

TEST_F(HundredBallsGameTest, AVolleyShowsItsCoinsAsItGoesAndPaysThemWhenItEnds) {
    HundredBallsGame* board = openRound(3, 9, 1000);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitForAim(board));
    EXPECT_EQ(coins(), 700);
    shoot(board, 63.0f);
    EXPECT_EQ(board->getState(), SHOOTING);
    // A volley counts as one shot, however many balls it fires.
    EXPECT_EQ(QuestCounters::get(QuestCounter::SHOTS), 1);
    ASSERT_TRUE(testing_support::tickUntil([board] { return board->GetCurrentHit() > 40; }, 2000));
    // The header's big number is the coins won so far.
    auto* gameScreen = static_cast<GamePlayScene*>(board->GetGamePlayScene() ? engine::Director::getInstance()->getRunningScene() : nullptr);
    ASSERT_NE(gameScreen, nullptr);
    EXPECT_EQ(gameScreen->GetHeader()->getValueLabel()->getString(), std::to_string(board->coinsSoFar()));
    EXPECT_EQ(gameScreen->GetHeader()->getCoinLabel()->getString(), "700");
    // The best is shown at every hit but written only with the record, once a second.
    EXPECT_EQ(gameScreen->GetHeader()->getHitLabel()->getString(), std::to_string(board->GetCurrentHit()));
    EXPECT_LT(store()->getIntegerForKey(GameParams::BEST_HUNDRED_BALLS_HIT_KEY, 0), board->GetCurrentHit());
    ASSERT_TRUE(finishVolley(board));
    int64_t won = HundredRound::winnings(3, board->GetCurrentHit(), board->GetCurrentBlock());
    EXPECT_TRUE(board->isRoundSettled());
    EXPECT_EQ(coins(), 700 + won);
    EXPECT_EQ(storedBalance(), 700 + won);
    EXPECT_EQ(store()->getIntegerForKey(GameParams::BEST_HUNDRED_BALLS_HIT_KEY, 0), board->GetCurrentHit());
    EXPECT_EQ(QuestCounters::get(QuestCounter::BLOCKS_BROKEN), board->GetCurrentBlock());
    // Map index 9 is reported as "map 10", counting from one. This event carries the coins for
    // hits and blocks alone; the "coin out" event below carries the amount paid, which also
    // depends on the 3 the round was opened with.
    EXPECT_EQ(count({"100 balls", "sumary", "map 10", HundredRound::coinsFor(board->GetCurrentHit(), board->GetCurrentBlock())}), 1);
    EXPECT_EQ(count({"100 balls", "sumary", "coin out", won}), 1);
    // The results come a second later, and show what was paid.
    EXPECT_EQ(popup("HundredBallsOverPopup"), nullptr);
    wait(HundredBallsGame::RESULTS_DELAY + 0.1f);
    auto* results = popup<HundredBallsOverPopup>("HundredBallsOverPopup");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getBonusLabel()->getString(), std::to_string(won));
    EXPECT_EQ(results->getBlocksLabel()->getString(), std::to_string(board->GetCurrentBlock()));
    EXPECT_EQ(coins(), 700 + won) << "the popup pays nothing more";
}

TEST_F(HundredBallsGameTest, AVolleyThatTouchesNothingFor300StepsEndsAsIfEveryBallWereHome) {
    HundredBallsGame* board = openRound(1, 9, 1000);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitForAim(board));
    shoot(board, 90.0f);
    // Lets at least six of the hundred balls out, so that some are in flight when they are
    // stopped.
    ASSERT_TRUE(testing_support::tickUntil([board] { return board->getBallsLeftToFire() < 95; }, 200));
    // The balls fired stop in mid-air; no more are fired.
    board->onNextButton();
    for (Ball* ball : BallsManager::getInstance()->getBalls()) {
        // The manager's list can also hold balls that are not on this board, and those are left
        // alone.
        if (ball->getParent() == board) ball->setVelocity(b2Vec2(0.0f, 0.0f));
    }
    // Taken before the idle wait: the payment must match these hits, since balls that stand still
    // add none.
    int hits = board->GetCurrentHit();
    // Checks both sides of the limit, five steps short of it and then five past it, so that a
    // small offset in when the counting starts does not matter.
    tick(BaseGame::IDLE_STEP_LIMIT - 5);
    EXPECT_EQ(board->getState(), SHOOTING);
    tick(10);
    EXPECT_EQ(board->getState(), FINISHED);
    EXPECT_TRUE(board->isRoundSettled());
    EXPECT_EQ(coins(), 900 + HundredRound::winnings(1, hits, board->GetCurrentBlock()));
}

TEST_F(HundredBallsGameTest, PauseHoldsTheWholeRoundAndContinueBringsFastForwardBack) {
    HundredBallsGame* board = openRound(1, 9, 1000);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitForAim(board));
    // An aim whose volley on this map is still flying when fast forward comes (about 30 s).
    shoot(board, 60.0f);
    wait(HundredBallsGame::FAST_FORWARD_DELAY + 0.2f);
    ASSERT_EQ(board->getState(), SHOOTING);
    EXPECT_TRUE(board->isFastForwardOn());
    EXPECT_FLOAT_EQ(timeScale(), board->getFastScale());

    board->Pause();
    // The time scale belongs to the scheduler that everything shares, so the pause sets it back to
    // normal and `Resume` has to restore the fast scale for this volley.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // The record is kept at the pause: a kill now pays what was played.
    EXPECT_EQ(HundredRound::open(), board->progress());
    int hits = board->GetCurrentHit();
    int out = board->getBallsNotReturned();
    wait(3.0f);
    EXPECT_EQ(board->GetCurrentHit(), hits);
    EXPECT_EQ(board->getBallsNotReturned(), out);
    board->Resume();
    EXPECT_FLOAT_EQ(timeScale(), board->getFastScale());

    // Between the end of the volley and the results, the pause holds the delay too.
    ASSERT_TRUE(finishVolley(board));
    board->Pause();
    // Waits longer than the whole delay while paused. If the delay ran on during the pause, the
    // results would appear here.
    wait(HundredBallsGame::RESULTS_DELAY + 1.0f);
    EXPECT_EQ(popup("HundredBallsOverPopup"), nullptr);
    board->Resume();
    wait(HundredBallsGame::RESULTS_DELAY + 0.1f);
    EXPECT_NE(popup("HundredBallsOverPopup"), nullptr);
}

// Leaving before the shot gives the entry price back, so the balance is 1000 again. After the shot
// the price is spent and the hits and breaks so far are paid: 700 plus the winnings. Balance and
// stored balance must agree in each case, and no round may stay open to be paid a second time.
TEST_F(HundredBallsGameTest, EveryWayOfLeavingSettlesTheRoundOnce) {
    enum class Leave { MID_VOLLEY, BEFORE_RESULTS, CLOSING, BEFORE_THE_SHOT };
    const std::pair<Leave, const char*> ways[] = {{Leave::MID_VOLLEY, "Main Menu mid-volley"},
                                                 {Leave::BEFORE_RESULTS, "Main Menu in the second before the results"},
                                                 {Leave::CLOSING, "the program closing mid-volley"},
                                                 {Leave::BEFORE_THE_SHOT, "Main Menu before the shot"}};
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        HundredBallsGame* board = openRound(3, 9, 1000);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(waitForAim(board));
        if (way != Leave::BEFORE_THE_SHOT) {
            shoot(board, 63.0f);
            ASSERT_TRUE(testing_support::tickUntil([board] { return board->GetCurrentHit() > 30; }, 2000));
        }
        if (way == Leave::BEFORE_RESULTS) {
            ASSERT_TRUE(finishVolley(board));
        }
        // Pausing first freezes the hits and breaks, so the progress copied next is exactly what
        // leaving should pay.
        board->Pause();
        HundredRound::Progress played = board->progress();
        if (way == Leave::CLOSING) {
            // Resetting the director stands for the program closing: the board goes away without
            // the menu being opened.
            engine::Director::getInstance()->reset();
        } else {
            ScreenNavigator::openMainMenu();
            // Gives the change of scene time to take place, since the settlement is checked right
            // after it.
            tick(2);
        }
        // The screen this pointed to was left behind above, so the fixture must not use it again.
        screen = nullptr;
        int64_t expected = way == Leave::BEFORE_THE_SHOT ? 1000 : 700 + HundredRound::winnings(3, played.hits, played.breaks);
        EXPECT_EQ(coins(), expected);
        EXPECT_EQ(storedBalance(), expected);
        EXPECT_FALSE(HundredRound::open());
        EXPECT_FALSE(HundredRound::settle()) << "nothing is left to pay";
        // Clears away the scene that is still running, so that the next way of leaving starts
        // afresh.
        engine::Director::getInstance()->reset();
        plain = nullptr;
    }
}

// Going to the background must write both the round's record and the best hit count at once, since
// the system may end the program there without any further call.
TEST_F(HundredBallsGameTest, TheBackgroundWritesTheRoundAsPlayedSoFar) {
    HundredBallsGame* board = openRound(1, 9, 1000);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(waitForAim(board));
    shoot(board, 63.0f);
    ASSERT_TRUE(testing_support::tickUntil([board] { return board->GetCurrentHit() > 10; }, 2000));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameParams::ENTER_BACKGROUND_EVENT);
    // Copied before the relaunch, after which the board can no longer be asked. No tick comes
    // between the event and this line, so the numbers are those that were written.
    HundredRound::Progress played = board->progress();
    // What the next launch finds, were the program killed now.
    relaunch();
    EXPECT_EQ(HundredRound::open(), played);
    EXPECT_EQ(store()->getIntegerForKey(GameParams::BEST_HUNDRED_BALLS_HIT_KEY, 0), played.hits);
}

} // namespace
