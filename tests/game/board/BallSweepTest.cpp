// The sweep against the world it replaces: one ball thrown at one piece, flown by the sweep and
// by a b2World holding it as a dynamic body, must end in the same place with the same velocity
// after touching the same piece; and the sensors' entries, the push-out and the bound on impacts.

#include "board/BallSweep.hpp"
#include "board/BoardPhysics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int STEPS = 60;
/// How far the sweep's ball may end from the world's, metres (about 1.3 design units: Box2D
/// stops a ball a few linear slops into a piece at an impact and corrects the overlap later), and
/// how far its velocity may point away, radians.
constexpr float POSITION_TOLERANCE = 0.04f;
constexpr float ANGLE_TOLERANCE = 0.01f;

/// One piece, as the board makes its pieces (static, friction 0, restitution 1).
struct Piece {
    std::function<void(b2Body*)> addShape;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
};

b2Body* addPiece(b2World& world, const Piece& piece) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = piece.position;
    def.angle = piece.angle;
    b2Body* body = world.CreateBody(&def);
    piece.addShape(body);
    return body;
}

std::function<void(b2Body*)> polygon(std::vector<b2Vec2> points, bool sensor = false) {
    return [points, sensor](b2Body* body) {
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int>(points.size()));
        b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape, sensor);
        body->CreateFixture(&fixture);
    };
}

std::function<void(b2Body*)> box(float halfWidth, float halfHeight) {
    return polygon({{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}});
}

std::function<void(b2Body*)> circle(float radius, bool sensor = false) {
    return [radius, sensor](b2Body* body) {
        b2CircleShape shape;
        shape.m_radius = radius;
        b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape, sensor);
        body->CreateFixture(&fixture);
    };
}

/// Counts what the sweep reports.
struct Reports : BallSweep::Listener {
    std::vector<b2Fixture*> pieces;
    bool touched(b2Fixture* piece) override {
        pieces.push_back(piece);
        return true;
    }
};

/// Counts what the world reports.
struct WorldReports : b2ContactListener {
    int begun = 0;
    void BeginContact(b2Contact*) override { ++begun; }
};

struct ThrowCase {
    std::string name;
    Piece piece;
    b2Vec2 start;
    /// Metres per second.
    b2Vec2 velocity;
    float radius = 0.875f;
};

void PrintTo(const ThrowCase& c, std::ostream* out) {
    *out << c.name;
}

class BallSweepVersusWorldTest : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(BallSweepVersusWorldTest, EndsWhereTheWorldLeavesTheBall) {
    const ThrowCase& c = GetParam();

    b2World reference(b2Vec2(0.0f, 0.0f));
    WorldReports worldReports;
    reference.SetContactListener(&worldReports);
    addPiece(reference, c.piece);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = c.start;
    b2Body* body = reference.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = c.radius;
    b2FixtureDef fixture = BoardPhysics::ballFixture(&shape);
    body->CreateFixture(&fixture);
    body->SetLinearVelocity(c.velocity);

    b2World pieces(b2Vec2(0.0f, 0.0f));
    b2Body* piece = addPiece(pieces, c.piece);
    BallSweep sweep(&pieces);
    BallMotion ball{c.start, c.velocity, c.radius, {}};
    Reports reports;

    for (int step = 0; step < STEPS; ++step) {
        reference.Step(STEP, 8, 3);
        sweep.advance(ball, STEP, reports);
    }
    ASSERT_EQ(worldReports.begun, 1) << "the case must bounce once in the world";
    ASSERT_EQ(reports.pieces.size(), 1u);
    EXPECT_EQ(reports.pieces[0], piece->GetFixtureList());
    EXPECT_NEAR(ball.centre.x, body->GetPosition().x, POSITION_TOLERANCE);
    EXPECT_NEAR(ball.centre.y, body->GetPosition().y, POSITION_TOLERANCE);
    b2Vec2 v = body->GetLinearVelocity();
    EXPECT_NEAR(std::atan2(b2Cross(ball.velocity, v), b2Dot(ball.velocity, v)), 0.0f, ANGLE_TOLERANCE);
    // Restitution 1, friction 0: the speed is kept exactly by the sweep.
    EXPECT_NEAR(ball.velocity.Length(), c.velocity.Length(), 1e-3f);
}

const float SPEED = 1500.0f / 32.0f;

INSTANTIATE_TEST_SUITE_P(
    Throws, BallSweepVersusWorldTest,
    ::testing::Values(
        ThrowCase{"BoxFace", {box(2.5f, 2.5f), {0.0f, 8.0f}}, {-2.0f, 0.0f}, {SPEED * 0.3f, SPEED * 0.954f}},
        ThrowCase{"BoxCorner", {box(2.5f, 2.5f), {0.0f, 8.0f}}, {-3.2f, 0.0f}, {0.0f, SPEED}},
        ThrowCase{"TriangleSlope", {polygon({{-2.5f, -2.5f}, {2.5f, -2.5f}, {2.5f, 2.5f}}), {0.0f, 8.0f}},
                  {0.5f, 12.0f}, {0.0f, -SPEED}},
        ThrowCase{"RotatedTriangle", {polygon({{-2.5f, -2.5f}, {2.5f, -2.5f}, {2.5f, 2.5f}}), {0.0f, 8.0f}, 0.4f},
                  {-4.0f, 14.0f}, {SPEED * 0.3f, -SPEED * 0.954f}},
        ThrowCase{"Circle", {circle(1.5f), {0.0f, 8.0f}}, {-0.8f, 0.0f}, {0.0f, SPEED}},
        ThrowCase{"ShallowWall", {box(40.0f, 1.0f), {0.0f, 8.0f}}, {-20.0f, 5.0f},
                  {SPEED * std::cos(0.05f), SPEED * std::sin(0.05f)}},
        // A thin bar the ball would cross within one step if it were only tested where it stops.
        ThrowCase{"FastBallThinBar", {box(3.0f, 0.02f), {0.0f, 4.0f}}, {0.0f, 0.0f}, {0.0f, 110.0f}, 0.2f}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

TEST(BallSweepTest, ASensorReportsOnceForEachEntry) {
    b2World pieces(b2Vec2(0.0f, 0.0f));
    b2Body* sensor = addPiece(pieces, {circle(1.0f, true), {0.0f, 5.0f}});
    // A wall above sends the ball back through the sensor.
    addPiece(pieces, {box(5.0f, 0.5f), {0.0f, 12.0f}});
    BallSweep sweep(&pieces);
    BallMotion ball{{0.0f, 0.0f}, {0.0f, SPEED * 0.25f}, 0.875f, {}};
    Reports reports;
    auto fly = [&](int steps) {
        for (int i = 0; i < steps; ++i) sweep.advance(ball, STEP, reports);
    };
    // Into the sensor: several steps inside it report one entry.
    fly(20);
    ASSERT_GT(ball.centre.y, 3.0f);
    ASSERT_LT(ball.centre.y, 7.0f);
    EXPECT_EQ(reports.pieces, (std::vector<b2Fixture*>{sensor->GetFixtureList()}));
    // Out, off the wall, and back through it: one more.
    fly(100);
    ASSERT_LT(ball.centre.y, 0.0f);
    ASSERT_EQ(reports.pieces.size(), 3u);
    EXPECT_EQ(reports.pieces[2], sensor->GetFixtureList());
}

TEST(BallSweepTest, ManySensorsAtOnceAllReport) {
    b2World pieces(b2Vec2(0.0f, 0.0f));
    for (int i = 0; i < 3 * BallSweep::MAX_EVENTS; ++i) addPiece(pieces, {circle(0.5f, true), {0.0f, 3.0f}});
    BallSweep sweep(&pieces);
    BallMotion ball{{0.0f, 0.0f}, {0.0f, SPEED}, 0.875f, {}};
    Reports reports;
    for (int i = 0; i < 10; ++i) sweep.advance(ball, STEP, reports);
    EXPECT_EQ(reports.pieces.size(), static_cast<size_t>(3 * BallSweep::MAX_EVENTS));
}

TEST(BallSweepTest, ABallInsideAPieceIsPushedOutAndReported) {
    b2World pieces(b2Vec2(0.0f, 0.0f));
    // A bar turned into the ball: its centre 0.3 m inside the bar's upper face.
    b2Body* bar = addPiece(pieces, {box(3.0f, 0.5f), {0.0f, 0.0f}});
    BallSweep sweep(&pieces);
    BallMotion ball{{1.0f, 0.2f}, {SPEED, 0.0f}, 0.875f, {}};
    Reports reports;
    sweep.advance(ball, STEP, reports);
    ASSERT_EQ(reports.pieces, (std::vector<b2Fixture*>{bar->GetFixtureList()}));
    // Out above the bar, and flying on as it was (it was not moving into the bar).
    EXPECT_GE(ball.centre.y, 0.5f + 0.875f - BallSweep::PUSH_OUT_DEPTH);
    EXPECT_FLOAT_EQ(ball.velocity.x, SPEED);
    EXPECT_FLOAT_EQ(ball.velocity.y, 0.0f);
    EXPECT_NEAR(ball.centre.x, 1.0f + SPEED * STEP, 1e-4f);
}

TEST(BallSweepTest, AStepEndsAfterTheLastImpactItAllows) {
    // A ball in a gap just wider than itself bounces from side to side more often in one step
    // than the sweep allows: the step ends at the last impact, the ball still between the walls.
    b2World pieces(b2Vec2(0.0f, 0.0f));
    addPiece(pieces, {box(0.5f, 5.0f), {-1.5f, 0.0f}});
    addPiece(pieces, {box(0.5f, 5.0f), {1.5f, 0.0f}});
    BallSweep sweep(&pieces);
    BallMotion ball{{0.0f, 0.0f}, {120.0f, 0.0f}, 0.9f, {}};
    Reports reports;
    sweep.advance(ball, STEP, reports);
    EXPECT_EQ(reports.pieces.size(), static_cast<size_t>(BallSweep::MAX_EVENTS));
    EXPECT_LT(std::fabs(ball.centre.x), 0.11f);
    EXPECT_NEAR(ball.velocity.Length(), 120.0f, 1e-3f);
}

} // namespace
