/*
 * Draws nodes through a GL context and checks the colours of the pixels read back. Each test
 * builds a node, passes it to frameOf, which visits it as one whole frame, and then probes the
 * returned image with coordinates counted from the bottom-left. The shockwave fixture adds a
 * second pass: the striped board goes into a RenderTexture first, and the sprite of that texture
 * is then drawn with the shader program. Its tests compare whole images instead of single points.
 */
#include "engine/render/ProgramState.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/ProgressTimer.hpp"
#include "engine/scene/RenderTexture.hpp"
#include "engine/scene/Sprite.hpp"
#include "support/GLTestContext.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using engine::AffineTransform;
using engine::Color4B;
using engine::Color4F;
using engine::Image;
using engine::Size;
using engine::Sprite;
using engine::Texture2D;

namespace {

// The label test needs this font file on the machine that runs it; if the label cannot be created,
// the test stops at its first assertion.
constexpr const char* FONT = "/usr/share/fonts/truetype/lato/Lato-Bold.ttf";

// Image rows run from the top down while the tests count y from the bottom, so y = 0 reads row
// height - 1.
Color4B pixel(const Image& image, int x, int y) {
    const uint8_t* p = image.pixelAt(x, image.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is left out of the comparison. The tolerance is inclusive and applies to each channel by
// itself, so with the default of 3 a red of 252 still matches 255.
bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult colourAt(const Image& image, int x, int y, Color4B expected) {
    const Color4B actual = pixel(image, x, y);
    if (near(actual, expected)) return ::testing::AssertionSuccess();
    // The casts to int make the channels print as numbers; a byte-sized channel would be streamed
    // as a character.
    return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): " << int(actual.r) << " " << int(actual.g)
                                         << " " << int(actual.b) << ", expected " << int(expected.r) << " "
                                         << int(expected.g) << " " << int(expected.b);
}

// Pixels of `image` inside [x0, x1) × [y0, y1) (points from the bottom-left) that are not black.
int litPixels(const Image& image, int x0, int y0, int x1, int y1) {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
        // With a tolerance of 20, a pixel is lit once a channel exceeds 20, so near-black edge
        // pixels do not count.
        for (int x = x0; x < x1; ++x) lit += !near(pixel(image, x, y), Color4B(0, 0, 0, 255), 20);
    }
    return lit;
}

class SceneDrawingTest : public test::GLTestContext {
protected:
    // Draws `node` as the whole frame on black and reads it back.
    Image frameOf(engine::Node& node, Color4F clear = Color4F(0, 0, 0, 1)) {
        renderer().beginFrame(Size(WIDTH, HEIGHT), clear);
        node.visit(renderer(), AffineTransform::IDENTITY, true);
        // The pixels are read while the frame is still open, before endFrame.
        Image image = renderer().readPixels();
        renderer().endFrame();
        return image;
    }

    // White is the neutral picture for tinting: multiplied by a sprite's colour it gives exactly
    // that colour, so tests can expect the tint itself.
    engine::RefPtr<Texture2D> white(int w, int h) {
        return Texture2D::createWithImage(test::solidImage(w, h, Color4B(255, 255, 255, 255)));
    }
};

TEST_F(SceneDrawingTest, TintedSpriteAppearsAtItsPlace) {
    auto sprite = Sprite::createWithTexture(white(20, 10));
    sprite->setColor({255, 0, 0});
    sprite->setPosition(40, 30); // centre; covers x 30..50, y 25..35
    Image frame = frameOf(*sprite);
    EXPECT_TRUE(colourAt(frame, 40, 30, Color4B(255, 0, 0, 255)));
    // This probe lies just inside the lower left corner of the sprite; the next two lie just
    // beyond its left edge at x = 30 and its top edge at y = 35.
    EXPECT_TRUE(colourAt(frame, 32, 26, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colourAt(frame, 28, 30, Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colourAt(frame, 40, 37, Color4B(0, 0, 0, 255)));

    sprite->setScale(2.0f); // x 20..60
    sprite->setOpacity(128);
    frame = frameOf(*sprite);
    // x = 22 was outside the unscaled sprite, so red here proves the scaling, and 255 × 128 / 255
    // over black gives 128 for the opacity.
    EXPECT_TRUE(colourAt(frame, 22, 30, Color4B(128, 0, 0, 255)));
}

TEST_F(SceneDrawingTest, LightEffectBlendBrightensWhatIsBehind) {
    auto root = engine::Node::create();
    auto back = Sprite::createWithTexture(white(64, 64));
    back->setColor({100, 50, 0});
    back->setAnchorPoint({0, 0});
    auto light = Sprite::createWithTexture(white(32, 64));
    light->setAnchorPoint({0, 0});
    // The light is white, so the blend gives 100 × 1 + 100 = 200 for red and 50 × 1 + 50 = 100 for
    // green. The light ends at x = 32, so the probe at x = 48 must show the back sprite unchanged.
    light->setBlendFunc({engine::BlendFactor::DST_COLOR, engine::BlendFactor::ONE});
    root->addChild(back);
    root->addChild(light);
    Image frame = frameOf(*root);
    EXPECT_TRUE(colourAt(frame, 16, 32, Color4B(200, 100, 0, 255))) << "dst × src + dst doubles it";
    EXPECT_TRUE(colourAt(frame, 48, 32, Color4B(100, 50, 0, 255)));
}

TEST_F(SceneDrawingTest, LabelDrawsItsText) {
    auto label = engine::Label::createWithTTF("88", FONT, 48);
    ASSERT_TRUE(label);
    label->setPosition(64, 64);
    const Size size = label->getContentSize();
    // Half the size is cut down to whole points, so the box can be slightly smaller than the
    // label, never larger.
    const int x0 = 64 - int(size.width / 2), x1 = 64 + int(size.width / 2);
    const int y0 = 64 - int(size.height / 2), y1 = 64 + int(size.height / 2);
    Image frame = frameOf(*label);
    const int inside = litPixels(frame, x0, y0, x1, y1);
    EXPECT_GT(inside, int(size.width * size.height * 0.1));
    // The whole frame contains the box, so equal counts mean that no lit pixel lies outside it.
    EXPECT_EQ(litPixels(frame, 0, 0, WIDTH, HEIGHT), inside) << "nothing is drawn outside the label";

    label->setString("");
    // Emptying the text must also remove the glyphs drawn before, so not one lit pixel may remain.
    EXPECT_EQ(litPixels(frameOf(*label), 0, 0, WIDTH, HEIGHT), 0);
}

TEST_F(SceneDrawingTest, GradientLayerRunsFromTopToBottomColour) {
    // The first colour belongs to the top edge and the second to the bottom edge.
    auto layer = engine::LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), WIDTH, HEIGHT);
    ASSERT_TRUE(layer);
    Image frame = frameOf(*layer);
    // The outermost rows are sampled half a pixel inside the edges, so the end colours are checked
    // with a margin rather than exactly. The middle probe expects about half of each colour and so
    // relies on row 64 being close to half of HEIGHT.
    const Color4B top = pixel(frame, 64, HEIGHT - 1), bottom = pixel(frame, 64, 0), middle = pixel(frame, 64, 64);
    EXPECT_GT(top.r, 245);
    EXPECT_LT(top.b, 10);
    EXPECT_GT(bottom.b, 245);
    EXPECT_LT(bottom.r, 10);
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_NEAR(middle.b, 128, 6);
}

TEST_F(SceneDrawingTest, RadialProgressCoversOnlyItsSector) {
    auto timer = engine::ProgressTimer::create(Sprite::createWithTexture(white(100, 100)));
    timer->setPosition(64, 64); // covers 14..114
    // A quarter of the full turn covers the upper right quarter of the sprite, 64..114 in both
    // directions. The probes sit 24 or 26 points from the centre lines, well away from the
    // sector's edges.
    timer->setPercentage(25);
    Image frame = frameOf(*timer);
    EXPECT_TRUE(colourAt(frame, 90, 90, Color4B(255, 255, 255, 255))) << "upper right: covered";
    EXPECT_TRUE(colourAt(frame, 40, 90, Color4B(0, 0, 0, 255))) << "upper left: not yet";
    EXPECT_TRUE(colourAt(frame, 90, 40, Color4B(0, 0, 0, 255))) << "lower right: not yet";
}

// The picture a shockwave pass makes of a striped board at `time` seconds.
class ShockwaveTest : public SceneDrawingTest {
protected:
    // Prepares the shader pass, the striped board and the off-screen target once per test. The
    // base set-up comes first because programs and textures need a current GL context.
    void SetUp() override {
        SceneDrawingTest::SetUp();
        const std::string shaders = std::string(ORBOLO_TEST_SOURCE_DIR) + "/content/shaders/";
        _pass = engine::ProgramState::create(
            engine::ShaderProgram::createWithFiles(shaders + "generic.vert", shaders + "shockwave.frag"));
        ASSERT_TRUE(_pass);
        _pass->setUniformFloat("u_aspectRatio", 1.0f);
        Image stripes = test::solidImage(WIDTH, HEIGHT, Color4B(0, 0, 0, 255));
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; x += 1) {
                // Columns come in bands of four: x 0..3 stay black, 4..7 turn white, 8..11 are
                // black again. Filling three bytes sets red, green and blue and leaves alpha at
                // 255. Upright stripes make a sideways shift of the picture show up as changed
                // pixels.
                if ((x / 4) % 2) std::fill_n(stripes.pixels.begin() + (size_t(y) * WIDTH + x) * 4, 3, 255);
            }
        }
        _board = Sprite::createWithTexture(Texture2D::createWithImage(stripes));
        // Anchored at its bottom-left corner, the board fills the target from (0, 0) without being
        // positioned.
        _board->setAnchorPoint({0, 0});
        _target = engine::RenderTexture::create(WIDTH, HEIGHT);
    }

    // Renders one frame in two passes, first the board into the target and then the target's
    // sprite through the shader with `u_time` set to `time`.
    Image shockwaveAt(float time) {
        _pass->setUniformFloat("u_time", time);
        renderer().beginFrame(Size(WIDTH, HEIGHT), Color4F(0, 0, 0, 1));
        _target->beginWithClear(renderer(), 0, 0, 0, 0);
        _board->visit(renderer(), AffineTransform::IDENTITY, true);
        // The target has to be ended before it is visited below: GL leaves the result undefined
        // when a texture is sampled while it is being drawn into.
        _target->end();
        _target->getSprite()->setProgramState(_pass.get());
        _target->visit(renderer(), AffineTransform::IDENTITY, true);
        Image image = renderer().readPixels();
        renderer().endFrame();
        // EXPECT does not stop the function, so a shader failure marks the test as failed with the
        // program's log and the image is still returned.
        EXPECT_FALSE(_pass->getProgram()->hasFailed()) << _pass->getProgram()->getErrorLog();
        return image;
    }

    // Pixels whose red differs by more than `tolerance` between `a` and `b`.
    static int differingPixels(const Image& a, const Image& b, int tolerance = 40) {
        int count = 0;
        // Steps of four bytes visit the red channel alone, which is enough for black and white
        // stripes. Both images must have the same size, because the loop bound comes from `a`
        // only.
        for (size_t i = 0; i < a.pixels.size(); i += 4) count += std::abs(a.pixels[i] - b.pixels[i]) > tolerance;
        return count;
    }

    engine::RefPtr<engine::ProgramState> _pass;
    engine::RefPtr<Sprite> _board;
    engine::RefPtr<engine::RenderTexture> _target;
};

TEST_F(ShockwaveTest, RippleDisturbsThePictureOnlyWithinItsSecond) {
    // The reference is drawn straight to the frame, without target or shader, so a difference of 0
    // also shows that the detour through the texture changes nothing.
    const Image plain = frameOf(*_board);
    struct Case {
        float time;
        bool disturbed;
    };
    // Both ends of the second are undisturbed: at 0.0 the ripple has not begun and at 1.0 it is
    // already over.
    const Case cases[] = {{0.0f, false}, {0.05f, true}, {0.2f, true}, {0.4f, true}, {0.8f, true},
                          {1.0f, false}, {1.05f, false}, {2.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.time << " s");
        // Tolerance 0 counts even a single step of red, so the undisturbed cases must match the
        // plain picture exactly in that channel.
        const int differing = differingPixels(shockwaveAt(c.time), plain, 0);
        if (c.disturbed) {
            EXPECT_GT(differing, 200) << "a ring of refraction while it runs";
        } else {
            EXPECT_EQ(differing, 0) << "the picture exactly as it is";
        }
    }
    // Two moments of the same ripple are compared with each other here, using the default
    // tolerance of 40, so the pixels must differ clearly.
    EXPECT_GT(differingPixels(shockwaveAt(0.2f), shockwaveAt(0.5f)), 200) << "the ring moves out";
}

} // namespace
