/*
 * Checks the board as a physical and visual whole: the walls and floor, the fixed-step clock,
 * aiming, contact routing, hit and block tallies, the art made at set-up, and the ball pool. The
 * board tests start from the running scene that BoardFixture builds in SetUp, with one frame
 * already run. Frame-level behaviour is driven through tick, which honours the scheduler's time
 * scale, while tests that need exact control call update or fixedUpdate on the board directly.
 * Box2D works in metres, so values read from bodies are scaled by PTM_RATIO before they are
 * compared with design units.
 */
#include "BoardFixture.hpp"

#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

#include "engine/audio/NullAudio.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>

using BaseGameTest = BoardFixture;

namespace {

/// The bounds, in design units, of every fixture of the bodies owned by nodes of `tag`.
std::vector<b2AABB> boundsOfTag(b2World* world, int tag) {
    std::vector<b2AABB> bounds;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        // A body may have no owning node, so the null check must come before the tag is read.
        engine::Node* owner = BoardPhysics::ownerOf(body);
        if (!owner || owner->getTag() != tag) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // Index 0 is the first child shape; polygons and circles have just that one.
            b2AABB box = fixture->GetAABB(0);
            box.lowerBound *= BoardPhysics::PTM_RATIO;
            box.upperBound *= BoardPhysics::PTM_RATIO;
            bounds.push_back(box);
        }
    }
    return bounds;
}

/// Fixture bounds include the polygon skin of the physics engine.
constexpr float SKIN = b2_polygonRadius * BoardPhysics::PTM_RATIO + 0.01f;

} // namespace

TEST_F(BaseGameTest, WallsAndFloorLineTheBoardEdges) {
    std::vector<b2AABB> walls = boundsOfTag(board->GetWorld(), TAG_WALL);
    ASSERT_EQ(walls.size(), 3u);
    // The world lists bodies in its own order, so sorting by left edge is what gives the indices
    // below their meaning. It relies on the top wall starting between the left wall's -120 and the
    // right wall's 1280.
    std::sort(walls.begin(), walls.end(), [](const b2AABB& a, const b2AABB& b) { return a.lowerBound.x < b.lowerBound.x; });
    const b2AABB& left = walls[0];
    const b2AABB& top = walls[1];
    const b2AABB& right = walls[2];
    EXPECT_NEAR(left.upperBound.x, 0.0f, SKIN);
    EXPECT_NEAR(left.lowerBound.x, -120.0f, SKIN);
    EXPECT_NEAR(right.lowerBound.x, 1280.0f, SKIN);
    EXPECT_NEAR(top.lowerBound.y, 1720.0f, SKIN);
    // The top wall overhangs both sides and the left wall rises past 1720, so a ball finds no gap
    // at the corners.
    EXPECT_GT(top.upperBound.x, 1280.0f);
    EXPECT_LT(top.lowerBound.x, 0.0f);
    EXPECT_GT(left.upperBound.y, 1720.0f);

    std::vector<b2AABB> floor = boundsOfTag(board->GetWorld(), TAG_FLOOR);
    ASSERT_EQ(floor.size(), 1u);
    EXPECT_NEAR(floor[0].upperBound.y, 0.0f, SKIN);
    b2Body* floorBody = nullptr;
    for (b2Body* body = board->GetWorld()->GetBodyList(); body; body = body->GetNext()) {
        if (BoardPhysics::ownerOf(body) && BoardPhysics::ownerOf(body)->getTag() == TAG_FLOOR) floorBody = body;
    }
    ASSERT_NE(floorBody, nullptr);
    // A sensor reports contacts but does not push back, so a ball that reaches the floor is
    // noticed without bouncing. The single-fixture check above makes the first fixture the right
    // one to ask.
    EXPECT_TRUE(floorBody->GetFixtureList()->IsSensor());
    // Without gravity a ball keeps a straight line between contacts.
    EXPECT_EQ(board->GetWorld()->GetGravity(), b2Vec2(0.0f, 0.0f));
}

// Frame times handed to the board in order, with the total number of fixed steps they must
// produce.
struct FrameCase {
    std::vector<float> frames;
    int steps;

    // GoogleTest finds this overload by argument-dependent lookup and uses it to name the case in
    // failure output instead of dumping raw bytes.
    friend void PrintTo(const FrameCase& c, std::ostream* os) {
        *os << "frames";
        for (float dt : c.frames) *os << ' ' << dt;
        *os << " run " << c.steps << " steps";
    }
};

class FixedStepTest : public BoardFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FixedStepTest, RunsOneStepPerSixtiethHeld) {
    // SetUp has already run a frame, so the test compares the change in the counter, not its
    // absolute value.
    const int before = board->fixedSteps;
    for (float dt : GetParam().frames) board->update(dt);
    EXPECT_EQ(board->fixedSteps - before, GetParam().steps);
}

// Two frames of 0.01 s add up to 0.02 s, which pays for one step of about 0.0167 s and leaves
// 0.0033 s over. In the long frame and in the last case the total ends half a step past a whole
// number (120.5 and 2.5), so rounding cannot tip the count.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FrameCase{{1.0f / 60.0f}, 1}, FrameCase{{0.01f}, 0},
                                           // The remainder is carried to the next frame.
                                           FrameCase{{0.01f, 0.01f}, 1}, FrameCase{{0.1f}, 6},
                                           // No cap on the steps of one long frame.
                                           FrameCase{{2.0f + 0.5f / 60.0f}, 120}, FrameCase{{1.0f / 30.0f, 1.0f / 120.0f}, 2}));

TEST_F(BaseGameTest, FastForwardRunsMoreStepsPerFrame) {
    const int before = board->fixedSteps;
    setTimeScale(BaseGame::TIME_SCALE);
    tick(10);
    // Three steps a frame over ten frames make 30. One fewer is accepted because rounding in the
    // summed frame times can leave the last step just short.
    EXPECT_GE(board->fixedSteps - before, 29);
    EXPECT_LE(board->fixedSteps - before, 30);
}

// Local to this file: another test file of the same program has its own AimCase.
namespace {
// Angles are in radians from the positive x axis. The unnamed namespace gives the type internal
// linkage; two different global structs of one name would break the one-definition rule.
struct AimCase {
    float angle;
    bool valid;

    friend void PrintTo(const AimCase& c, std::ostream* os) {
        *os << "angle " << c.angle << (c.valid ? " valid" : " invalid");
    }
};
} // namespace

// Needs no board, because the angle check is a static function of the direction alone.
class AimAngleTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimAngleTest, BoundsAreExcluded) {
    EXPECT_EQ(BaseGame::isAimAngleValid(engine::Vec2::forAngle(GetParam().angle)), GetParam().valid);
}

// The bounds themselves are rejected, while 1e-4 rad inside them is accepted. Of the fixed angles,
// 1.5 is nearly straight up, 0 and 3.1 lie almost flat to the right and left, and -1 points down.
INSTANTIATE_TEST_SUITE_P(Angles, AimAngleTest,
                         ::testing::Values(AimCase{BaseGame::ANGLE_SHOT_MIN, false}, AimCase{BaseGame::ANGLE_SHOT_MAX, false},
                                           AimCase{BaseGame::ANGLE_SHOT_MIN + 1e-4f, true},
                                           AimCase{BaseGame::ANGLE_SHOT_MAX - 1e-4f, true}, AimCase{1.5f, true},
                                           AimCase{0.0f, false}, AimCase{-1.0f, false}, AimCase{3.1f, false}));

// A touch point in the same coordinates as the launcher's position, and whether it should yield an
// aim.
struct TouchCase {
    engine::Vec2 point;
    bool taken;

    friend void PrintTo(const TouchCase& c, std::ostream* os) {
        *os << "touch at " << c.point.x << ", " << c.point.y << (c.taken ? " aims" : " ignored");
    }
};

class AimTouchTest : public BoardFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(AimTouchTest, TouchBelowTheTopEdgeInsideTheBoundsAims) {
    // The launcher rests at (640, skin radius).
    const TouchCase c = GetParam();
    std::optional<engine::Vec2> aim = board->aimDirectionTo(c.point);
    ASSERT_EQ(aim.has_value(), c.taken);
    // An ignored touch has no direction to compare, and reading the empty optional below would be
    // undefined.
    if (!aim) return;
    engine::Vec2 expected = (c.point - board->GetStartBall()->getPosition()).getNormalized();
    EXPECT_NEAR(aim->x, expected.x, 1e-6f);
    EXPECT_NEAR(aim->y, expected.y, 1e-6f);
}

// The top edge is exclusive: 1719 aims and 1720 does not. A touch at (1280, 100) is 640 across
// from the launcher but less than 100 above it, under 9 degrees, which is too flat.
INSTANTIATE_TEST_SUITE_P(Touches, AimTouchTest,
                         ::testing::Values(TouchCase{{640.0f, 1000.0f}, true}, TouchCase{{100.0f, 500.0f}, true},
                                           TouchCase{{640.0f, 1719.0f}, true}, TouchCase{{640.0f, 1720.0f}, false},
                                           TouchCase{{640.0f, 1800.0f}, false},
                                           // Flatter than the bounds, or below the launcher.
                                           TouchCase{{1280.0f, 100.0f}, false}, TouchCase{{0.0f, 100.0f}, false},
                                           TouchCase{{640.0f, 10.0f}, false}));

TEST_F(BaseGameTest, AHitReachesTheBoardAsTheBallAndThePiece) {
    Square* square = board->addSquare(3, 3, 100);
    tick();
    Ball* ball = board->launch(square->getPosition() - engine::Vec2(0.0f, 140.0f), direction(engine::PI / 2.0f));
    // Stops at the first counted hit, so a later bounce cannot raise the contact count; the limit
    // of ten steps keeps a miss from looping forever.
    for (int step = 0; step < 10 && board->GetCurrentHit() == 0; ++step) board->fixedUpdate();
    EXPECT_EQ(board->contacts, 1);
    // The ball comes first and the piece second. The cast makes the pair's type match the recorded
    // one.
    EXPECT_EQ(board->lastContact, std::make_pair(ball, static_cast<engine::Node*>(square)));
    EXPECT_EQ(board->GetCurrentHit(), 1);
}

TEST_F(BaseGameTest, ContactBetweenTwoPiecesIsIgnored) {
    // A moving block (not a ball) against a wall.
    auto label = engine::Label::createWithTTF("0", GameParams::NUMBER_FONT_NAME, 60.0f);
    auto square = Square::create(board.get(), {160.0f, 160.0f}, label.get());
    board->GetBlocksLayer()->addChild(square);
    square->InitialValue(5);
    tick();
    // Box2D makes no contact between two bodies that are both non-dynamic, so the block must
    // become dynamic to touch the wall at all.
    square->getBody()->SetType(b2_dynamicBody);
    // With a half width of 80 the block's left side starts 10 units from the wall at x = 0, and
    // the velocity below carries it into the wall.
    square->getBody()->SetTransform(BoardPhysics::toMeters({90.0f, 900.0f}), 0.0f);
    square->getBody()->SetLinearVelocity(b2Vec2(-20.0f, 0.0f));
    board->launch({640.0f, 900.0f}, direction(engine::PI / 2.0f))->Break();
    for (int step = 0; step < 10; ++step) board->fixedUpdate();
    EXPECT_EQ(board->contacts, 0);
    EXPECT_EQ(square->GetValue(), 5);
}

TEST_F(BaseGameTest, BreaksCountBlocksAndPlayParticlesOnlyAtNormalSpeed) {
    const size_t children = board->getChildrenCount();
    board->AddParticle({640.0f, 900.0f});
    EXPECT_EQ(board->GetCurrentBlock(), 1);
    // At normal speed a break adds three nodes to the board; the fast-forward break below adds
    // none but still counts its block.
    EXPECT_EQ(board->getChildrenCount(), children + 3);

    setTimeScale(BaseGame::TIME_SCALE);
    board->AddParticle({640.0f, 900.0f});
    EXPECT_EQ(board->GetCurrentBlock(), 2);
    EXPECT_EQ(board->getChildrenCount(), children + 3);
}

TEST_F(BaseGameTest, HitsAreCountedAndReported) {
    board->AddHit();
    board->AddHit();
    EXPECT_EQ(board->GetCurrentHit(), 2);
    EXPECT_EQ(board->hits, 2);
}

TEST_F(BaseGameTest, LauncherMovesWithItsMarkersLabelAndGuide) {
    board->setBallPosition(300.0f, board->getSkinRadius());
    EXPECT_EQ(board->GetStartBall()->getPosition(), engine::Vec2(300.0f, board->getSkinRadius()));
    EXPECT_EQ(board->GetEndBall()->getPosition(), engine::Vec2(300.0f, board->getSkinRadius()));
    // The label takes the launcher's x but sits at y = -40, below the bottom edge of the play
    // area.
    EXPECT_EQ(board->GetBallCountLabel()->getPosition(), engine::Vec2(300.0f, -40.0f));
    engine::Sprite* light = board->GetLightEffect();
    // The light's position is relative to its own parent, so both points are converted to world
    // space before they are compared.
    engine::Vec2 lightOnScreen = light->getParent()->convertToWorldSpace(light->getPosition());
    engine::Vec2 launcherOnScreen = board->convertToWorldSpace(board->GetStartBall()->getPosition());
    EXPECT_NEAR(lightOnScreen.x, launcherOnScreen.x, 0.01f);
    EXPECT_NEAR(lightOnScreen.y, launcherOnScreen.y, 0.01f);
    // The guide aims from the new launch point.
    board->GetGuide()->Show(direction(engine::PI / 2.0f));
    tick();
    // A guide pointing straight up keeps the launcher's x, so the first dot shows where the guide
    // starts.
    EXPECT_NEAR(board->GetGuide()->getDots()[0]->getPositionX(), 300.0f, 0.01f);
}

TEST_F(BaseGameTest, SetUpBuildsTheBoardArt) {
    EXPECT_EQ(board->getContentSize(), BaseGame::GAME_AREA_SIZE);
    EXPECT_EQ(board->getColor(), (engine::Color3B{11, 10, 30}));
    EXPECT_EQ(board->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(GameParams::getInstance()->getBaseGame(), board.get());
    EXPECT_EQ(board->GetBallCountLabel()->getString(), "1");
    EXPECT_FALSE(board->GetEndBall()->isVisible());
    EXPECT_FALSE(board->GetGameOverLine()->isVisible());
    EXPECT_FALSE(board->GetClearBanner()->isVisible());
    // This is the centre of the 1280 by 1720 play area.
    EXPECT_EQ(board->GetClearBanner()->getPosition(), engine::Vec2(640.0f, 860.0f));
    // Ball::RADIUS is the radius at scale 1, so the scale is the wanted radius divided by it.
    EXPECT_FLOAT_EQ(board->GetStartBall()->getScale(), board->getSkinRadius() / Ball::RADIUS);
    EXPECT_FALSE(board->GetGuide()->isVisible());
    EXPECT_TRUE(board->GetGuideHint()->isVisible());
    EXPECT_GT(board->GetGuideHint()->getNumberOfRunningActions(), 0u);
}

TEST_F(BaseGameTest, GuideHintAndGameOverLine) {
    board->HideGuide();
    EXPECT_FALSE(board->GetGuideHint()->isVisible());
    EXPECT_EQ(board->GetGuideHint()->getNumberOfRunningActions(), 0u);

    board->showGameOverLine();
    EXPECT_TRUE(board->GetGameOverLine()->isVisible());
    // Half a second is enough for the running action to take the line below full opacity.
    tick(30);
    EXPECT_LT(board->GetGameOverLine()->getOpacity(), 255);
    board->hideGameOverLine();
    EXPECT_FALSE(board->GetGameOverLine()->isVisible());
    // Hiding also has to stop the action, or it would go on changing a line that is not shown.
    EXPECT_EQ(board->GetGameOverLine()->getNumberOfRunningActions(), 0u);
}

TEST_F(BaseGameTest, BlocksSoundTheirHitsAndBreaks) {
    auto* audio = engine::NullAudio::getInstalled();
    ASSERT_NE(audio, nullptr);
    // Forgets sounds played earlier, so the checks below see just those of this square.
    audio->clearPlayedEffects();
    Square* square = board->addSquare(3, 3, 2);
    square->Decrement();
    EXPECT_TRUE(audio->wasPlayed("Sounds/blop.ogg"));
    EXPECT_FALSE(audio->wasPlayed("Sounds/BrickCrash.ogg"));
    // The square started at 2, so this second hit takes it to zero and brings the crash sound.
    square->Decrement();
    EXPECT_TRUE(audio->wasPlayed("Sounds/BrickCrash.ogg"));
}

TEST_F(BaseGameTest, NewBoardEmptiesTheBallPool) {
    board->launch({640.0f, 900.0f}, direction(1.0f));
    ASSERT_EQ(BallsManager::getInstance()->getBalls().size(), 1u);
    // The second board is made while the first is still alive: creating it empties the shared pool
    // and makes it the registered board.
    auto second = TestBoard::create();
    EXPECT_TRUE(BallsManager::getInstance()->getBalls().empty());
    EXPECT_EQ(GameParams::getInstance()->getBaseGame(), second.get());
    second = nullptr;
    // Destroying the registered board leaves none registered; the older one does not return,
    // though the fixture still holds it.
    EXPECT_EQ(GameParams::getInstance()->getBaseGame(), nullptr);
}

TEST_F(BaseGameTest, PoolRemakesBallsWithTheCurrentSkin) {
    Ball* ball = board->launch({640.0f, 900.0f}, direction(1.0f));
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->getRadius(), board->getSkinRadius());
    // The factor applies to the board's skin radius, and the ball in flight is changed in place,
    // so the pointer taken at launch stays good.
    BallsManager::getInstance()->updateBallsSkin(0.8f);
    EXPECT_FLOAT_EQ(ball->getRadius(), board->getSkinRadius() * 0.8f);
    EXPECT_FLOAT_EQ(ball->getScale(), board->getSkinRadius() * 0.8f / Ball::RADIUS);
    // A ball that dies leaves the pool.
    ball->removeFromParent();
    EXPECT_TRUE(BallsManager::getInstance()->getBalls().empty());
}
