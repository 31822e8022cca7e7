/*
 * Points the aiming guide of a test board along chosen angles and checks the dots and the contact
 * marker that it draws. Most tests follow one path: place squares, call Show through aim, run a
 * frame so the guide computes its preview, then read dots, marker, colour and lock state back.
 * Where the mode or the length changes between two aims, the guide is hidden first and given a
 * frame before it is shown again. One test fires a real ball along the same aim and compares its
 * first contact with the marker, which ties the preview to the physics.
 */
#include "BoardFixture.hpp"

#include "engine/scene/Sprite.hpp"

namespace {

constexpr float DEGREE = engine::PI / 180.0f;

} // namespace

class GuideLineTest : public BoardFixture {
protected:
    // Asks the board on each call, so no pointer is kept between tests. It can be null as far as
    // this helper knows, which is why the first test asserts on it.
    GuideLine* guide() { return board->GetGuide(); }

    /// Aims along `radians` and lets the guide compute its preview.
    void aim(float radians) {
        guide()->Show(direction(radians));
        tick();
    }

    /// The last visible dot, or null.
    engine::Sprite* lastVisibleDot() {
        engine::Sprite* last = nullptr;
        // The dots are stored in path order and hidden ones stay in the list, so the loop runs to
        // the end and the last visible one found is the furthest along the path.
        for (engine::Sprite* dot : guide()->getDots())
            if (dot->isVisible()) last = dot;
        return last;
    }
};

TEST_F(GuideLineTest, DotCountFollowsLengthAndMode) {
    ASSERT_NE(guide(), nullptr);
    aim(1.2f);
    // The 27 dots are half of a length of 55, rounded down, the length that the table below gives
    // for low levels.
    EXPECT_EQ(guide()->getVisibleDotCount(), 27);
    EXPECT_TRUE(guide()->isVisible());
    // The list holds the whole stock of 105 dots whatever the mode, so its size says nothing about
    // how many are shown.
    EXPECT_EQ(static_cast<int>(guide()->getDots().size()), 105);

    // Hide and a frame come before the next aim, so the new mode is picked up by a fresh preview
    // and not by one already on screen.
    guide()->Hide();
    guide()->SetTrajectory(true);
    tick();
    aim(1.2f);
    EXPECT_EQ(guide()->getVisibleDotCount(), 52);

    guide()->Hide();
    guide()->SetTrajectory(false);
    guide()->SetLength(25, 0.2f);
    tick();
    aim(1.2f);
    // Level 25 with an aim of 0.2 has length 64, and 64 / 2 = 32 dots.
    EXPECT_EQ(guide()->getVisibleDotCount(), 32);
}

// One row of the length table: the two arguments of SetLength and the length expected from them.
struct LengthCase {
    int level;
    float aim;
    int length;

    friend void PrintTo(const LengthCase& c, std::ostream* os) {
        *os << "level " << c.level << ", aim " << c.aim << ", length " << c.length;
    }
};

class GuideLengthTest : public GuideLineTest, public ::testing::WithParamInterface<LengthCase> {};

// Needs no frame, because the length and the dot count are read straight after SetLength. The
// division drops the remainder: length 55 gives 27 dots and length 13 gives 6.
TEST_P(GuideLengthTest, LengthFromLevelAndAim) {
    const LengthCase c = GetParam();
    guide()->SetLength(c.level, c.aim);
    EXPECT_EQ(guide()->getLength(), c.length);
    EXPECT_EQ(guide()->getDotCount(), c.length / 2);
}

// Levels 9 and 10 lie on either side of the first drop, from 55 to 54. Levels 400, 500 and 5000
// share the length 24, which shows that a higher level takes nothing more away once the limit is
// reached.
INSTANTIATE_TEST_SUITE_P(Levels, GuideLengthTest,
                         ::testing::Values(LengthCase{0, 0.0f, 55}, LengthCase{9, 0.0f, 55}, LengthCase{10, 0.0f, 54},
                                           LengthCase{25, 0.2f, 64}, LengthCase{399, 0.0f, 13},
                                           // The reduction stops at 1200 units.
                                           LengthCase{400, 0.2f, 24}, LengthCase{500, 0.2f, 24},
                                           LengthCase{5000, 0.2f, 24}));

// The first three dots stay at 255. From dot 3 the fade is computed: 225 × 19 = 4275, div 24 is
// 178, plus 30 is 208. For dot 22 the factor 27 − 5 − 22 is 0, so 30 remains, and the dots after
// it do not go lower.
TEST_F(GuideLineTest, DotsFadeFromFullToThirty) {
    aim(1.2f);
    const auto& dots = guide()->getDots();
    EXPECT_EQ(dots[0]->getOpacity(), 255);
    EXPECT_EQ(dots[2]->getOpacity(), 255);
    // (225 × (27 − 5 − 3)) div 24 + 30
    EXPECT_EQ(dots[3]->getOpacity(), 208);
    EXPECT_EQ(dots[22]->getOpacity(), 30);
    EXPECT_EQ(dots[26]->getOpacity(), 30);
    // Stops at 25 so that i + 1 is at most 26, the last of the 27 visible dots. Equal neighbours
    // are allowed because the tail stays at 30.
    for (int i = 3; i < 26; ++i) EXPECT_GE(dots[i]->getOpacity(), dots[i + 1]->getOpacity()) << i;
}

TEST_F(GuideLineTest, PreviewEndsWhereTheBallTouchesTheFirstBlock) {
    // Cell (3, 3) spans y 640 to 800 straight above the launcher at x 640.
    board->addSquare(3, 3, 10);
    tick();
    aim(engine::PI / 2.0f);
    engine::Sprite* marker = guide()->getContactMarker();
    ASSERT_TRUE(marker->isVisible());
    EXPECT_NEAR(marker->getPositionX(), 640.0f, 0.5f);
    // The marker stands for the centre of the ball at contact, one ball radius below the block's
    // lower edge at y 640.
    EXPECT_NEAR(marker->getPositionY(), 640.0f - board->getSkinRadius(), 2.0f);
    // The path is cut at the block, so far fewer dots show than the 27 of a free path.
    EXPECT_LT(guide()->getVisibleDotCount(), 12);
    ASSERT_NE(lastVisibleDot(), nullptr);
    EXPECT_LT(lastVisibleDot()->getPositionY(), marker->getPositionY());
    // Nothing on the board reacted to the preview.
    EXPECT_EQ(board->hits, 0);
    EXPECT_EQ(board->contacts, 0);
}

// The ghost flies the board's own sweep: where the preview marks the first block, off a wall on the
// way, is where a ball fired along the same aim first touches it.
TEST_F(GuideLineTest, PreviewMarksTheBlockWhereARealBallTouchesIt) {
    Square* square = board->addSquare(5, 5, 10);
    tick();
    aim(50.0f * DEGREE);
    engine::Sprite* marker = guide()->getContactMarker();
    ASSERT_TRUE(marker->isVisible());
    ASSERT_GT(marker->getPositionX(), 900.0f) << "the path goes off the right wall first";

    // Starts from the same point and direction as the guide, otherwise the two contact points
    // could not be compared.
    Ball* ball = board->launch(board->GetStartBall()->getPosition(), direction(50.0f * DEGREE));
    ASSERT_NE(ball, nullptr);
    engine::Node* touched = nullptr;
    // Steps the physics alone, one step at a time, and stops at the first block contact, so that
    // lastContactCentre still belongs to it. Contacts with walls are passed over by the tag check,
    // and 120 steps bound the loop if the ball misses.
    for (int step = 0; step < 120 && !touched; ++step) {
        board->fixedUpdate();
        if (board->lastContact.first == ball && board->lastContact.second->getTag() == TAG_BLOCK)
            touched = board->lastContact.second;
    }
    ASSERT_EQ(touched, square);
    // The contact centre is in physics metres while the marker is in points, so it is converted
    // first.
    engine::Vec2 where = BoardPhysics::toPoints(board->lastContactCentre);
    EXPECT_NEAR(where.x, marker->getPositionX(), 0.5f);
    EXPECT_NEAR(where.y, marker->getPositionY(), 0.5f);
}

TEST_F(GuideLineTest, TrajectoryPreviewBouncesOffBlocks) {
    board->addSquare(5, 4, 10);
    guide()->SetTrajectory(true);
    tick();
    aim(80.0f * DEGREE);
    engine::Sprite* marker = guide()->getContactMarker();
    EXPECT_TRUE(marker->isVisible());
    // Past the block the path comes back down: more dots than up to the block.
    ASSERT_NE(lastVisibleDot(), nullptr);
    // In this mode the marker stays at the contact with the block while the dots go on, ending
    // more than 400 points below it.
    EXPECT_LT(lastVisibleDot()->getPositionY(), marker->getPositionY() - 400.0f);
    EXPECT_GT(guide()->getVisibleDotCount(), 25);
}

// A ball ends where it lands: the preview never goes through the floor, in either mode.
TEST_F(GuideLineTest, PreviewEndsAtTheFloorWhereTheBallWouldLand) {
    board->addSquare(1, 3, 10);
    for (bool trajectory : {true, false}) {
        SCOPED_TRACE(trajectory);
        guide()->Hide();
        guide()->SetTrajectory(trajectory);
        tick();
        aim(80.0f * DEGREE);
        EXPECT_TRUE(guide()->getContactMarker()->isVisible());
        int shown = guide()->getVisibleDotCount();
        EXPECT_GT(shown, 0);
        // The bounce off the low square sends the trajectory down to the floor early, so fewer
        // than 20 dots show where a free path had 52.
        if (trajectory) {
            EXPECT_LT(shown, 20);
        }
        for (engine::Sprite* dot : guide()->getDots()) {
            if (!dot->isVisible()) continue;
            // A dot marks a ball centre, which cannot be lower than one radius above the floor.
            EXPECT_GE(dot->getPositionY(), board->getSkinRadius());
            EXPECT_GE(dot->getPositionX(), 0.0f);
            EXPECT_LE(dot->getPositionX(), BaseGame::GAME_AREA_SIZE.width);
        }
    }
    EXPECT_EQ(board->contacts, 0);
}

TEST_F(GuideLineTest, HoldingStillLocksOnceAndVibratesOnce) {
    aim(1.0f);
    // The frame inside aim counts too: with N frames to lock, 1 + N − 2 leaves the guide one frame
    // short, and the next 3 take it past the limit.
    tick(static_cast<int>(GuideLine::TIME_TO_LOCK * 60.0f) - 2);
    EXPECT_FALSE(guide()->IsLock());
    tick(3);
    EXPECT_TRUE(guide()->IsLock());
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(guide()->getDots()[0]->getColor(), (engine::Color3B{255, 255, 0}));
    // Three more seconds of holding still must not vibrate again.
    tick(180);
    EXPECT_EQ(vibrations, 1);
}

TEST_F(GuideLineTest, SmallTurnKeepsTheLockAndLargerOneUnlocksAfterAFifthOfASecond) {
    const float locked = 1.0f;
    aim(locked);
    tick(95);
    ASSERT_TRUE(guide()->IsLock());

    // A turn of 3 degrees is within the tolerance, so the guide keeps the locked direction and
    // ignores the new one.
    guide()->Show(direction(locked + 3.0f * DEGREE));
    tick();
    EXPECT_TRUE(guide()->IsLock());
    EXPECT_FLOAT_EQ(guide()->GetDirection().getAngle(), locked);

    guide()->Show(direction(locked + 5.0f * DEGREE));
    // After 6 frames, 0.1 s, the lock still holds; 8 more make 14 frames, about 0.23 s, which is
    // past the fifth of a second.
    tick(6);
    EXPECT_TRUE(guide()->IsLock());
    tick(8);
    EXPECT_FALSE(guide()->IsLock());
    EXPECT_EQ(guide()->getState(), GuideLine::STATE_SHOWN);
    // Unlocking alone does not turn the guide. The old direction stays until the next Show, made
    // below.
    EXPECT_FLOAT_EQ(guide()->GetDirection().getAngle(), locked);
    EXPECT_EQ(guide()->getDots()[0]->getColor(), (engine::Color3B{255, 255, 255}));

    aim(locked + 5.0f * DEGREE);
    EXPECT_NEAR(guide()->GetDirection().getAngle(), locked + 5.0f * DEGREE, 1e-5f);
}

TEST_F(GuideLineTest, HideTakesEveryDotAway) {
    board->addSquare(3, 3, 10);
    tick();
    aim(engine::PI / 2.0f);
    guide()->Hide();
    // The guide, its dots and the marker are gone at once, before a frame runs; the idle state is
    // checked one frame later.
    EXPECT_FALSE(guide()->isVisible());
    EXPECT_EQ(guide()->getVisibleDotCount(), 0);
    EXPECT_FALSE(guide()->getContactMarker()->isVisible());
    tick();
    EXPECT_EQ(guide()->getState(), GuideLine::STATE_IDLE);
}
