/*
 * Flies balls on the fixture's board and checks speed, wall correction, landing, the way home and
 * the end of a volley. A test sets up blocks or a ledge, sends a ball off with launch or shoot at
 * an angle in radians, then advances by fixedUpdate for single physics steps or by tick for
 * frames, after which drawn position, spin and rolling are checked. The board's counters tell what
 * happened in between. The parameterised tests need no board: they call Ball::straightenedVelocity
 * directly with a velocity in metres per second.
 */
#include "BoardFixture.hpp"

#include "board/BoardPhysics.hpp"

namespace {

// Ball::SPEED is in design units per second, while the velocities given to and returned by
// straightenedVelocity are in metres per second.
constexpr float SPEED_METRES = Ball::SPEED / BoardPhysics::PTM_RATIO;

} // namespace

using BallPhysicsTest = BoardFixture;

TEST_F(BallPhysicsTest, KeepsLaunchSpeedThroughAThousandStepsOfBounces) {
    // A full bottom row is a floor the ball cannot pass, so it bounces off walls and blocks.
    for (int col = 0; col < 7; ++col) board->addSquare(0, col, 1000000);
    // The counts are far above the number of hits a thousand steps can bring, so these blocks stay
    // in the way for the whole run.
    board->addSquare(4, 2, 1000000);
    board->addSquare(5, 5, 1000000);
    board->addSquare(3, 4, 1000000);
    tick();
    Ball* ball = board->launch({640.0f, 900.0f}, direction(1.1f));
    ASSERT_NE(ball, nullptr);

    // Both extremes start at the launch speed and can only move apart, so one step at a wrong
    // speed is still seen after the loop.
    float slowest = Ball::SPEED, fastest = Ball::SPEED;
    for (int step = 0; step < 1000; ++step) {
        board->fixedUpdate();
        slowest = std::min(slowest, speedOf(ball));
        fastest = std::max(fastest, speedOf(ball));
    }
    EXPECT_TRUE(ball->isFlying());
    EXPECT_NEAR(slowest, Ball::SPEED, 0.5f);
    EXPECT_NEAR(fastest, Ball::SPEED, 0.5f);
    // Without these two a ball that hardly touched anything would pass the speed checks, since it
    // is at the bounces that speed could be lost or gained.
    EXPECT_GT(board->hits, 10);
    EXPECT_GT(board->contacts, 25);
}

TEST_F(BallPhysicsTest, FlatPathBetweenSideWallsLeavesSecondWallAtAngleBias) {
    // The wall count goes to 1 at the first wall and back to 0 at the second, where the path is
    // corrected. Here 0.01 becomes PI - 0.01 by plain reflection, and the second wall sends the
    // ball off at 0.035 instead of 0.01.
    Ball* ball = board->launch({640.0f, 900.0f}, direction(0.01f));
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(runUntil([&] { return ball->getWallCount() == 1; }, 600));
    // The first wall only reflects.
    board->fixedUpdate();
    board->fixedUpdate();
    EXPECT_NEAR(angleOf(ball), engine::PI - 0.01f, 1e-4f);

    ASSERT_TRUE(runUntil([&] { return ball->getWallCount() == 0; }, 600));
    board->fixedUpdate();
    board->fixedUpdate();
    EXPECT_NEAR(angleOf(ball), Ball::ANGLE_BIAS, 1e-5f);
    EXPECT_NEAR(speedOf(ball), Ball::SPEED, 1e-2f);
}

struct StraightenCase {
    float angle;
    float expected;

    friend void PrintTo(const StraightenCase& c, std::ostream* os) { *os << c.angle << " to " << c.expected; }
};

class StraightenedVelocityTest : public ::testing::TestWithParam<StraightenCase> {};

TEST_P(StraightenedVelocityTest, TurnsNearHorizontalPathsToAngleBias) {
    const StraightenCase c = GetParam();
    // Any speed in: the launch speed out whenever the path is corrected.
    b2Vec2 velocity(20.0f * std::cos(c.angle), 20.0f * std::sin(c.angle));
    b2Vec2 out = Ball::straightenedVelocity(velocity);
    EXPECT_NEAR(std::atan2(out.y, out.x), c.expected, 1e-6f);
    // Equal angles mark a case that must be left alone, so its speed of 20 has to survive as well.
    float expectedSpeed = c.angle == c.expected ? 20.0f : SPEED_METRES;
    EXPECT_NEAR(out.Length(), expectedSpeed, 1e-4f);
}

// A flat path keeps its side and its up or down sense and is only made steeper: PI - 0.01 becomes
// PI - 0.035, and -0.02 becomes -0.035. The value 0.036 lies just outside the bias and must come
// back unchanged; exact zero has no up or down and goes down.
INSTANTIATE_TEST_SUITE_P(Ranges, StraightenedVelocityTest,
                         ::testing::Values(StraightenCase{0.01f, 0.035f}, StraightenCase{0.0f, -0.035f},
                                           StraightenCase{-0.02f, -0.035f},
                                           StraightenCase{engine::PI - 0.01f, engine::PI - 0.035f},
                                           StraightenCase{-engine::PI + 0.01f, -(engine::PI - 0.035f)},
                                           StraightenCase{0.5f, 0.5f}, StraightenCase{0.036f, 0.036f},
                                           StraightenCase{-1.5f, -1.5f}));

struct FlatPathCase {
    const char* what;
    b2Vec2 velocity;
    float expected;

    friend void PrintTo(const FlatPathCase& c, std::ostream* os) { *os << c.what; }
};

class FlatPathTest : public ::testing::TestWithParam<FlatPathCase> {};

// Exactly flat paths, which reach the wall again and again along the same line unless turned.
TEST_P(FlatPathTest, ExactlyHorizontalPathsTurnDownByAngleBias) {
    const FlatPathCase c = GetParam();
    b2Vec2 out = Ball::straightenedVelocity(c.velocity);
    EXPECT_NEAR(std::atan2(out.y, out.x), c.expected, 1e-6f);
    EXPECT_NEAR(out.Length(), SPEED_METRES, 1e-4f);
}

// The sign of a zero must not matter, although atan2 gives PI for a left path with 0.0 and -PI
// with -0.0. A ball standing still has no direction at all and is sent off to the right and down
// at launch speed.
INSTANTIATE_TEST_SUITE_P(Flat, FlatPathTest,
                         ::testing::Values(FlatPathCase{"right", {20.0f, 0.0f}, -Ball::ANGLE_BIAS},
                                           FlatPathCase{"right_negative_zero", {20.0f, -0.0f}, -Ball::ANGLE_BIAS},
                                           FlatPathCase{"left", {-20.0f, 0.0f}, -(engine::PI - Ball::ANGLE_BIAS)},
                                           FlatPathCase{"left_negative_zero", {-20.0f, -0.0f},
                                                        -(engine::PI - Ball::ANGLE_BIAS)},
                                           FlatPathCase{"standing_still", {0.0f, 0.0f}, -Ball::ANGLE_BIAS}));

TEST_F(BallPhysicsTest, WallsAloneDoNotKeepAVolleyGoingForEver) {
    // A solid ledge across the board: a ball going straight up and down between it and the top
    // wall touches walls only, a path no correction turns.
    auto ledge = engine::Node::create();
    ledge->setTag(TAG_WALL);
    board->addChild(ledge);
    b2Body* body = BoardPhysics::createStaticBody(board->GetWorld(), {640.0f, 200.0f}, ledge.get());
    b2PolygonShape shape = BoardPhysics::box({640.0f, 20.0f});
    b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape);
    body->CreateFixture(&fixture);
    Ball* ball = board->launch({640.0f, 400.0f}, direction(engine::PI / 2.0f));
    ASSERT_NE(ball, nullptr);

    // The loop stops one step short of the limit, so the single step after the checks proves the
    // exact step at which the volley is ended.
    for (int step = 1; step < BaseGame::PROGRESS_STEP_LIMIT; ++step) board->fixedUpdate();
    EXPECT_EQ(board->idleEnds, 0);
    // Wall touches keep the idle count low, so the idle limit would not end this volley; only the
    // count of steps without progress does.
    EXPECT_LT(board->getIdleSteps(), 100);
    EXPECT_GT(board->contacts, 50);
    board->fixedUpdate();
    EXPECT_EQ(board->idleEnds, 1);
    EXPECT_EQ(board->volleysEnded, 1);
    EXPECT_EQ(board->getStepsWithoutProgress(), 0);
}

TEST_F(BallPhysicsTest, BlockContactsAndLandingsCountAsProgress) {
    board->addSquare(6, 3, 1000);
    Ball* ball = board->launch({640.0f, 900.0f}, direction(engine::PI / 2.0f));
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(runUntil([&] { return board->hits == 1; }, 120));
    EXPECT_LT(board->getStepsWithoutProgress(), 2);
    // Straight down from the block to the floor without touching anything.
    ASSERT_TRUE(runUntil([&] { return !ball->isFlying(); }, 240));
    EXPECT_GT(board->contacts, 1);
    // The fall from above 900 at 25 units a step takes over thirty steps, so a count below 2 means
    // the landing itself has reset it.
    EXPECT_LT(board->getStepsWithoutProgress(), 2);
}

TEST_F(BallPhysicsTest, BallMovingUpThroughTheFloorIsNotLanded) {
    // At height 4 the ball already overlaps the floor. Being low is therefore not enough to land:
    // it must not be moving up.
    Ball* ball = board->launch({640.0f, 4.0f}, direction(1.0f));
    ASSERT_NE(ball, nullptr);
    for (int step = 0; step < 10; ++step) board->fixedUpdate();
    EXPECT_TRUE(ball->isFlying());
    EXPECT_EQ(board->markerPlacements, 0);
}

TEST_F(BallPhysicsTest, SunkenBallIsDrawnRestingOnTheFloor) {
    Ball* ball = board->launch({640.0f, 4.0f}, direction(1.0f));
    ASSERT_NE(ball, nullptr);
    tick();
    // A frame raises the centre by about 21 units at most (25 times the sine of 1), so the body is
    // still sunken while the node is drawn a full radius above the floor.
    ASSERT_LT(ball->getCentre().y * BoardPhysics::PTM_RATIO, ball->getRadius());
    EXPECT_FLOAT_EQ(ball->getPositionY(), ball->getRadius());
}

TEST_F(BallPhysicsTest, FirstBallDownPlacesMarkerAndGoesHomeAtOnce) {
    board->addSquare(6, 3, 1000);
    ASSERT_TRUE(board->shoot(direction(1.3f)));
    Ball* ball = nullptr;
    ASSERT_TRUE(runUntil([&] {
        // The first ball leaves some steps after shoot, so the list can be empty at first and the
        // pointer stays null until then.
        if (!BallsManager::getInstance()->getBalls().empty()) ball = BallsManager::getInstance()->getBalls().front();
        return ball && !ball->isFlying();
    }));
    EXPECT_EQ(board->markerPlacements, 1);
    EXPECT_TRUE(board->GetEndBall()->isVisible());
    EXPECT_FLOAT_EQ(board->GetEndBall()->getPositionX(), ball->getLandingPoint().x);
    EXPECT_FLOAT_EQ(board->GetEndBall()->getPositionY(), board->getSkinRadius());
    tick(2);
    EXPECT_EQ(board->ballsHome, 1);
    EXPECT_EQ(board->volleysEnded, 1);
    EXPECT_FALSE(ball->isVisible());
}

TEST_F(BallPhysicsTest, LaterBallRollsHomeAtLaunchSpeed) {
    // A marker set by hand takes the place of an earlier landing; the ball comes down at 640 and
    // has 300 units to roll.
    board->GetEndBall()->setPosition(340.0f, board->getSkinRadius());
    board->setBallsNotReturned(1);
    Ball* ball = board->launch({640.0f, 200.0f}, direction(-engine::PI / 2.0f));
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(runUntil([&] { return ball->getState() == Ball::STATE_GOING_HOME; }, 120));
    // 300 units at 1500 per second: 0.2 s, twelve frames.
    tick(10);
    EXPECT_EQ(board->ballsHome, 0);
    tick(4);
    EXPECT_EQ(board->ballsHome, 1);
    EXPECT_FLOAT_EQ(ball->getPositionX(), 340.0f);
}

TEST_F(BallPhysicsTest, VolleyEndsAfterThreeHundredIdleSteps) {
    Ball* ball = board->launch({640.0f, 900.0f}, direction(1.0f));
    ASSERT_NE(ball, nullptr);
    // A ball taken out of play never comes home and touches nothing that counts.
    ball->Break();
    // One step short of the limit again: the volley must still be open here and end on the next
    // step.
    for (int step = 1; step < BaseGame::IDLE_STEP_LIMIT; ++step) board->fixedUpdate();
    EXPECT_EQ(board->idleEnds, 0);
    board->fixedUpdate();
    EXPECT_EQ(board->idleEnds, 1);
    EXPECT_EQ(board->volleysEnded, 1);
    EXPECT_EQ(board->getIdleSteps(), 0);
}

TEST_F(BallPhysicsTest, VolleyOfHundredLeavesEverySixStepsAndAllComeHome) {
    for (int col = 1; col < 6; col += 2) board->addSquare(5, col, 50);
    board->setVolleySize(100);
    ASSERT_TRUE(board->shoot(direction(1.2f)));
    for (int step = 1; step <= 600; ++step) {
        board->fixedUpdate();
        // Integer division gives the balls due so far: none at step 5, one at step 6, and the
        // hundredth at step 600, the last step of this loop.
        ASSERT_EQ(board->shots, std::min(step / BaseGame::FIRE_INTERVAL_STEPS, 100)) << "step " << step;
    }
    EXPECT_EQ(board->getBallsLeftToFire(), 0);
    EXPECT_FALSE(board->GetStartBall()->isVisible());
    ASSERT_TRUE(runUntil([&] { return board->volleysEnded == 1; }));
    EXPECT_EQ(board->ballsHome, 100);
    EXPECT_EQ(board->idleEnds, 0);
    for (Ball* ball : BallsManager::getInstance()->getBalls()) EXPECT_FALSE(ball->isVisible());
}

TEST_F(BallPhysicsTest, SpinsOnlyWithoutFastForward) {
    Ball* ball = board->launch({640.0f, 900.0f}, direction(1.0f));
    tick(3);
    EXPECT_NE(ball->getRotation(), 0.0f);

    setTimeScale(BaseGame::TIME_SCALE);
    // The spin of the first flight is cleared and the ball shot anew, so a rotation other than
    // zero could only come from the fast-forward frames.
    ball->setRotation(0.0f);
    ball->Shoot(engine::Vec2(640.0f, 900.0f), direction(1.0f), 0);
    tick(3);
    EXPECT_EQ(ball->getRotation(), 0.0f);
}

TEST_F(BallPhysicsTest, CollectedBallGoesHomeFromWhereItIs) {
    board->GetEndBall()->setPosition(640.0f, board->getSkinRadius());
    Ball* ball = board->launch({340.0f, 900.0f}, direction(1.0f));
    ASSERT_NE(ball, nullptr);
    tick();
    engine::Vec2 where = ball->getPosition();
    ball->Collect();
    // Collect only marks the ball as landed at its present place in the air; the way home starts
    // with the next frame.
    EXPECT_EQ(ball->getState(), Ball::STATE_LANDED);
    EXPECT_EQ(ball->getLandingPoint(), where);
    tick();
    EXPECT_EQ(ball->getState(), Ball::STATE_GOING_HOME);
    // It flies no more: a step leaves it where it landed.
    b2Vec2 centre = ball->getCentre();
    board->fixedUpdate();
    EXPECT_EQ(ball->getCentre(), centre);
    ASSERT_TRUE(runUntil([&] { return board->ballsHome == 1; }, 120));
    EXPECT_EQ(ball->getPosition(), board->GetEndBall()->getPosition());
    // Collecting a ball that is not flying changes nothing.
    ball->Collect();
    EXPECT_EQ(ball->getState(), Ball::STATE_GOING_HOME);
}
