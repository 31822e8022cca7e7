/*
 * Checks the progress timer through the vertices it builds: a fan that sweeps round the sprite for
 * the radial type, a quad cut to size for the bar. Each test sets a type, direction or percentage
 * on the fixture's timer and then asks for the vertices, or draws them and counts the triangles.
 */
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/ProgressTimer.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::ProgressTimer;
using engine::Size;
using engine::Vec2;
using engine::Vertex;

namespace {

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At 100 by 100 points, a percentage of a side equals its length in points, which keeps
        // the expected values easy to read.
        auto texture = engine::Texture2D::createWithImage(test::solidImage(100, 100, {255, 255, 255, 255}));
        _timer = ProgressTimer::create(engine::Sprite::createWithTexture(texture));
        ASSERT_TRUE(_timer);
    }

    engine::RefPtr<ProgressTimer> _timer;
};

TEST_F(ProgressTimerTest, PercentageIsLimitedAndSizeIsTheSprites) {
    // Without a sprite there is nothing to show, so creation gives null.
    EXPECT_FALSE(ProgressTimer::create(nullptr));
    EXPECT_EQ(_timer->getContentSize(), Size(100, 100));
    EXPECT_EQ(_timer->getType(), ProgressTimer::Type::RADIAL);
    for (auto [set, expected] : {std::pair{-5.0f, 0.0f}, {42.5f, 42.5f}, {100.0f, 100.0f}, {250.0f, 100.0f}}) {
        _timer->setPercentage(set);
        EXPECT_FLOAT_EQ(_timer->getPercentage(), expected) << set;
    }
    _timer->setPercentage(0);
    EXPECT_TRUE(_timer->makeVertices().empty());
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    struct Case {
        float percent;
        Vec2 end;        // last rim point, node points
        size_t vertices; // centre, start, corners passed, end
    };
    // The end point lies where the sweep angle meets the sprite's edge, not on a circle. At 10
    // percent the angle is 36 degrees, so x is 50 + 50 * tan(36°) = 86.327. Passing a corner adds
    // one vertex, which keeps the outline square.
    const Case cases[] = {
        {10, {86.327f, 100}, 3},  // 36° along the top edge
        {25, {100, 50}, 4},     // 3 o'clock, past the top-right corner
        {50, {50, 0}, 5},       // 6 o'clock
        {75, {0, 50}, 6},       // 9 o'clock
        {100, {50, 100}, 7},    // back at 12 o'clock, every corner passed
    };
    for (const Case& c : cases) {
        _timer->setPercentage(c.percent);
        std::vector<Vertex> fan = _timer->makeVertices();
        // Fatal, so that the indexing below cannot run past the fan.
        ASSERT_EQ(fan.size(), c.vertices) << c.percent;
        EXPECT_EQ(fan[0].position, Vec2(50, 50)) << "centre";
        EXPECT_EQ(fan[1].position, Vec2(50, 100)) << "starts at 12 o'clock";
        EXPECT_NEAR(fan.back().position.x, c.end.x, 1e-3f) << c.percent;
        EXPECT_NEAR(fan.back().position.y, c.end.y, 1e-3f) << c.percent;
    }
    _timer->setReverseDirection(true);
    _timer->setPercentage(25);
    EXPECT_NEAR(_timer->makeVertices().back().position.x, 0, 1e-3f) << "reversed: 9 o'clock at a quarter";
}

TEST_F(ProgressTimerTest, BarGrowsFromTheLeftByDefault) {
    _timer->setType(ProgressTimer::Type::BAR);
    EXPECT_EQ(_timer->getMidpoint(), Vec2(0, 0.5f));
    _timer->setPercentage(30);
    // 30 percent of a width of 100 gives a bar from 0 to 30 at full height.
    std::vector<Vertex> bar = _timer->makeVertices();
    ASSERT_EQ(bar.size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : bar) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 30);
    EXPECT_FLOAT_EQ(minY, 0);
    EXPECT_FLOAT_EQ(maxY, 100);
    EXPECT_FLOAT_EQ(bar[1].texCoord.x, 0.3f) << "the picture is cut, not squeezed";

    // The midpoint is where growth starts and the change rate picks the axis: 50 percent of the
    // height, spread evenly about the middle, runs from 25 to 75.
    _timer->setMidpoint(Vec2(0.5f, 0.5f));
    _timer->setBarChangeRate(Vec2(0, 1));
    _timer->setPercentage(50);
    bar = _timer->makeVertices();
    EXPECT_FLOAT_EQ(bar[0].position.y, 25) << "vertical from the middle";
    EXPECT_FLOAT_EQ(bar[2].position.y, 75);
}

TEST_F(ProgressTimerTest, DrawsTheCoveredPartOnly) {
    engine::NullRenderer renderer;
    // A fan of n vertices makes n - 2 triangles: 4 vertices at a quarter give 2, and 7 when full
    // give 5. At zero there are no vertices and nothing is drawn.
    for (auto [percent, triangles] : {std::pair{0.0f, 0u}, {25.0f, 2u}, {100.0f, 5u}}) {
        _timer->setPercentage(percent);
        renderer.beginFrame(Size(200, 200), engine::Color4F());
        _timer->visit(renderer, engine::AffineTransform::IDENTITY, true);
        renderer.endFrame();
        EXPECT_EQ(renderer.getFrameStats().triangles, triangles) << percent;
    }
}

} // namespace
