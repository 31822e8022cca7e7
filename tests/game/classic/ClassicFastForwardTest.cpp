/*
 * Plays Classic volleys and checks when fast forward is offered, how it is started and what it
 * does to the time scale. A volley is sized with setBalls and fired with shoot; frames then run
 * until the board's trigger shows the button and the tap catcher, or speeds up by itself if the
 * automatic setting is on. A tap on the button or a double tap on the board starts it, and after a
 * while a next button can drop the balls still waiting. When the board advances, the time scale
 * goes back to 1.
 */
#include "support/classic/ClassicFixture.hpp"

#include "engine/ui/Button.hpp"

namespace {

class ClassicFastForwardTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        ASSERT_TRUE(createQuietBoard(6, 100000));
        // Drops what was logged while the board was being made, so that countOf sees the events of
        // the test itself.
        events.clear();
    }

    /// Taps the board point `point` (a touch down and up in the same place).
    void tapAt(engine::Vec2 point) {
        touchDown(point);
        touchUp(point);
    }

    engine::ui::Button* fastForward() const { return board->getFastForwardButton(); }
    engine::ui::Button* next() const { return board->getNextButton(); }
};

// A volley size and angle with the moment at which fast forward must be offered.
struct ThresholdCase {
    int volley;
    float degrees;
    int ballsLeft;     ///< balls still to fire when it is offered; -1: offered by time

    friend void PrintTo(const ThresholdCase& c, std::ostream* os) {
        *os << "volley " << c.volley << " at " << c.degrees << " degrees";
        if (c.ballsLeft >= 0) *os << ", offered with " << c.ballsLeft << " left";
        else *os << ", offered by time";
    }
};

class FastForwardThresholdTest : public ClassicFastForwardTest, public ::testing::WithParamInterface<ThresholdCase> {};

// Fast forward is offered half-way through a volley of 50 to 499 balls, after 250 balls of a
// volley of 500 or more, and 10 s of game time after the last ball of a smaller volley.
TEST_P(FastForwardThresholdTest, IsOfferedAtTheVolleysTrigger) {
    const ThresholdCase& param = GetParam();
    setBalls(param.volley);
    shoot(param.degrees);
    // Stays −1 until the last ball has left, so it can hold the first such frame and not a later
    // one.
    int lastShotFrame = -1;
    int frame = 0;
    // Ends at the offer, at the end of the volley or after two minutes of frames. The assertion
    // below tells the first from the other two.
    while (!fastForward()->isVisible() && board->getState() == SHOOTING && frame < 60 * 120) {
        tick();
        ++frame;
        if (board->getBallsLeftToFire() == 0 && lastShotFrame < 0) lastShotFrame = frame;
    }
    ASSERT_TRUE(fastForward()->isVisible());
    EXPECT_TRUE(board->getTapCatcher()->isVisible());
    EXPECT_EQ(board->getState(), SHOOTING);
    // The offer alone does not change the speed.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    if (param.ballsLeft >= 0) {
        // Below 500 the balls left are half the volley, rounded down: 51 leaves 25 and 499 leaves
        // 249. From 500 on it is the volley less 250, so 1000 leaves 750.
        EXPECT_EQ(board->getBallsLeftToFire(), param.ballsLeft);
    } else {
        // The delay is in seconds and frames run at 60 per second, so 10 s are 600 frames after
        // the last shot.
        EXPECT_EQ(frame - lastShotFrame, static_cast<int>(ClassicGame::FAST_FORWARD_DELAY * 60.0f));
    }
}

// The sizes sit on both sides of the limits at 50 and 500. The small volleys are shot at a flat 10
// degrees to stay in the air for more than 10 s, which a single ball shot straight up does not.
INSTANTIATE_TEST_SUITE_P(Volleys, FastForwardThresholdTest,
                         ::testing::Values(ThresholdCase{1, 10.0f, -1}, ThresholdCase{49, 10.0f, -1},
                                           ThresholdCase{50, 90.0f, 25}, ThresholdCase{51, 90.0f, 25},
                                           ThresholdCase{499, 90.0f, 249}, ThresholdCase{500, 90.0f, 250},
                                           ThresholdCase{1000, 90.0f, 750}));

TEST_F(ClassicFastForwardTest, AShortVolleyThatEndsWithinTenSecondsIsNeverOffered) {
    setBalls(1);
    shoot(90.0f);
    bool offered = false;
    // Looks at the button in each frame while waiting, since an offer that came and went would not
    // show at the end.
    ASSERT_TRUE(runUntil([&] {
        offered = offered || fastForward()->isVisible();
        return board->getState() == AIMING;
    }));
    EXPECT_FALSE(offered);
    // Runs 700 frames, more than the 600 of the delay, so a timer left over from the volley would
    // show the button here.
    tick(700);
    EXPECT_FALSE(fastForward()->isVisible());
}

TEST_F(ClassicFastForwardTest, TheAutomaticSettingSpeedsUpAtTheTriggerWithoutTheButton) {
    GameParams::getInstance()->enableAutoFastForward(true);
    setBalls(50);
    shoot(90.0f);
    // Half of the 50 balls have been fired, the same trigger at which the button would otherwise
    // appear.
    ASSERT_TRUE(runUntil([this] { return board->getBallsLeftToFire() == 25; }));
    EXPECT_TRUE(board->isFastForwardOn());
    EXPECT_FLOAT_EQ(timeScale(), ClassicGame::TIME_SCALE);
    EXPECT_FALSE(fastForward()->isVisible());
    EXPECT_FALSE(board->getTapCatcher()->isVisible());
    // The event belongs to the button, so an automatic start logs none.
    EXPECT_EQ(countOf({"game play scene", "action", "fast forward", 1}), 0);
    // The advance brings the time scale back.
    ASSERT_TRUE(settle());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(board->isFastForwardOn());
}

struct SkinSpeedCase {
    int skin;
    float scale;

    friend void PrintTo(const SkinSpeedCase& c, std::ostream* os) {
        *os << "skin " << c.skin << " at " << c.scale << "x";
    }
};

// Derives from ClassicFixture directly, because the skin has to be chosen before the board is made
// and ClassicFastForwardTest makes its board in SetUp.
class FastForwardSpeedTest : public ClassicFixture, public ::testing::WithParamInterface<SkinSpeedCase> {};

TEST_P(FastForwardSpeedTest, TheSkinsSpeedBonusRaisesTheFastScale) {
    GameParams::getInstance()->setCurrentOrbixType(GetParam().skin);
    ASSERT_TRUE(createBoard());
    EXPECT_FLOAT_EQ(board->getFastScale(), GetParam().scale);
}

// Compared with skin 1, skin 7 is 1.5 times as fast (4.5 / 3) and skin 19 is 2.3 times (6.9 / 3).
INSTANTIATE_TEST_SUITE_P(Skins, FastForwardSpeedTest,
                         ::testing::Values(SkinSpeedCase{1, 3.0f}, SkinSpeedCase{7, 4.5f}, SkinSpeedCase{19, 6.9f}));

TEST_F(ClassicFastForwardTest, TheButtonSpeedsUpAndTheNextButtonDropsTheBallsNotYetFired) {
    setBalls(500);
    shoot(90.0f);
    // For 500 balls the offer comes with 250 left to fire, the number used further down.
    ASSERT_TRUE(runUntil([this] { return fastForward()->isVisible(); }));
    tapAt(fastForward()->getPosition());
    EXPECT_TRUE(board->isFastForwardOn());
    EXPECT_FLOAT_EQ(timeScale(), board->getFastScale());
    EXPECT_FALSE(fastForward()->isVisible());
    EXPECT_EQ(countOf({"game play scene", "action", "fast forward", 1}), 1);

    // The next button comes 5 real seconds later.
    tick(299);
    EXPECT_FALSE(next()->isVisible());
    tick(1);
    ASSERT_TRUE(next()->isVisible());
    int left = board->getBallsLeftToFire();
    int out = board->getBallsNotReturned();
    // 150 balls have left during those 300 frames, so 100 of the 250 are still waiting.
    EXPECT_EQ(left, 250 - 150);
    tapAt(next()->getPosition());
    EXPECT_EQ(board->getBallsLeftToFire(), 0);
    // Balls that are never fired will not come back, so they are taken off the count as well;
    // otherwise the volley would wait for them and never end.
    EXPECT_EQ(board->getBallsNotReturned(), out - left);
    EXPECT_FALSE(next()->isVisible());
    EXPECT_FALSE(board->GetStartBall()->isVisible());
    EXPECT_EQ(countOf({"game play scene", "action", "next level", 1}), 1);

    ASSERT_TRUE(settle());
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 2);
    // Dropping balls costs the player none: the next turn has the full 500 again.
    EXPECT_EQ(board->getBaseBallCount(), 500);
    EXPECT_EQ(board->getVolleySize(), 500);
}

// With no ball left to fire there is nothing to take off the count, and the volley goes on until
// the balls in flight are back. The handler is called directly, without a tap on the button.
TEST_F(ClassicFastForwardTest, NextAfterTheLastBallLeftChangesNothing) {
    setBalls(3);
    shoot(90.0f);
    ASSERT_TRUE(runUntil([this] { return board->getBallsLeftToFire() == 0; }));
    int out = board->getBallsNotReturned();
    board->onNextButton();
    EXPECT_EQ(board->getBallsNotReturned(), out);
    EXPECT_EQ(board->getState(), SHOOTING);
}

struct DoubleTapCase {
    int gapFrames;
    bool starts;

    friend void PrintTo(const DoubleTapCase& c, std::ostream* os) {
        *os << "taps " << c.gapFrames << " frames apart" << (c.starts ? " start" : " do not start");
    }
};

// Gives the gap between two taps in frames and says whether they count as a double tap.
class DoubleTapTest : public ClassicFastForwardTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTapTest, TwoTapsWithinHalfASecondStartFastForward) {
    setBalls(60);
    shoot(90.0f);
    // Double taps are tried once the offer is out, when the tap catcher is visible.
    ASSERT_TRUE(runUntil([this] { return fastForward()->isVisible(); }));
    // The middle of the 1280 by 1720 board, so the taps go to the board and not to a chosen
    // button.
    engine::Vec2 centre(640.0f, 860.0f);
    tapAt(centre);
    tick(GetParam().gapFrames);
    tapAt(centre);
    EXPECT_EQ(board->isFastForwardOn(), GetParam().starts);
    EXPECT_FLOAT_EQ(timeScale(), GetParam().starts ? board->getFastScale() : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTapTest,
                         ::testing::Values(DoubleTapCase{5, true}, DoubleTapCase{29, true}, DoubleTapCase{36, false}));

} // namespace
