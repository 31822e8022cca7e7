/*
 * Checks the 2D geometry helpers against values worked out by hand: transforms, rectangle tests
 * and fitting content into a frame. Transforms have y pointing up and positive angles turning
 * clockwise. Results that pass through sines and cosines are compared with a tolerance.
 */
#include "engine/base/Math.hpp"

#include <gtest/gtest.h>

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Math, ClockwiseRotationOnScreen) {
    // 90 degrees clockwise with y up turns +x into -y.
    Vec2 p = AffineTransform::rotation(90).apply(Vec2(1, 0));
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, -1.0f, 1e-6f);
}

TEST(Math, ConcatAndInverseRoundTrip) {
    AffineTransform t = AffineTransform::translation(10, 20)
                            .concat(AffineTransform::rotation(30))
                            .concat(AffineTransform::scaling(2, 3));
    Vec2 p(3, -4);
    Vec2 back = t.inverted().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // Scaling happens first, then rotation, then translation.
    Vec2 q = t.apply(Vec2(1, 0));
    // (1, 0) is scaled to (2, 0), turned to about (1.73, -1) and moved to (11.73, 19); another
    // order would end elsewhere.
    Vec2 expected = AffineTransform::rotation(30).apply(Vec2(2, 0)) + Vec2(10, 20);
    EXPECT_NEAR(q.x, expected.x, 1e-4f);
    EXPECT_NEAR(q.y, expected.y, 1e-4f);
}

TEST(Math, RectBoundsOfRotatedRect) {
    // A turned rectangle becomes its upright bounding box, so 4 by 2 turns into 2 by 4.
    Rect r = AffineTransform::rotation(90).apply(Rect(0, 0, 4, 2));
    EXPECT_NEAR(r.size.width, 2.0f, 1e-5f);
    EXPECT_NEAR(r.size.height, 4.0f, 1e-5f);
    // Points on the border count as inside, here even the corner at (10, 0).
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint(Vec2(10, 0)));
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersectsRect(Rect(11, 0, 1, 1)));
}

TEST(Math, LetterboxKeepsTheShapeAndCentresIt) {
    using engine::Size;
    struct Case {
        Size content, frame;
        Rect expected;
    };
    // The smaller of the two side ratios sets the scale. For 100x200 in 300x300 that is min(3,
    // 1.5) = 1.5, giving 150x300 with (300 - 150) / 2 = 75 on each side. An empty frame or content
    // gives an empty rectangle.
    for (const Case& c : {Case{{720, 1280}, {720, 1280}, {0, 0, 720, 1280}},       // the same size
                          Case{{720, 1280}, {1440, 2560}, {0, 0, 1440, 2560}},     // the same shape, larger
                          Case{{720, 1280}, {1000, 1280}, {140, 0, 720, 1280}},    // wider: bars left and right
                          Case{{100, 200}, {300, 300}, {75, 0, 150, 300}},         // square, enlarged
                          Case{{200, 100}, {200, 400}, {0, 150, 200, 100}},        // taller: bars above and below
                          Case{{720, 1280}, {0, 500}, {}},                          // a frame without room
                          Case{{0, 0}, {200, 400}, {}}}) {                          // nothing to show
        EXPECT_EQ(Rect::letterbox(c.content, c.frame), c.expected)
            << c.content.width << "x" << c.content.height << " in " << c.frame.width << "x" << c.frame.height;
    }
}
