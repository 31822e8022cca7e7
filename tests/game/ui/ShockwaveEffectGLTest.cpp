// The game screen's shockwave drawn with OpenGL (SDL's offscreen driver): the pictures it makes,
// and that the board plays on at its place inside the effect node as it does headless.
#include "support/ui/ShockwaveFixture.hpp"

#include "engine/render/GLContext.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/NullRenderer.hpp"

#include <memory>

namespace {

constexpr engine::Size VIEW{360.0f, 640.0f};

class ShockwaveEffectGLTest : public ShockwaveFixture {
protected:
    void SetUp() override {
        ShockwaveFixture::SetUp();
        relaunchWithView(VIEW);
        engine::GLContext::Options options;
        options.title = "shockwave test";
        options.width = static_cast<int>(VIEW.width);
        options.height = static_cast<int>(VIEW.height);
        options.hidden = true;
        options.vsync = false;
        context = engine::GLContext::create(options);
        ASSERT_TRUE(context) << engine::GLContext::getLastError();
        renderer = engine::GLRenderer::create();
        ASSERT_TRUE(renderer) << "no GL 3.3 core context";
        int width = 0, height = 0;
        context->getDrawableSize(width, height);
        renderer->setDrawableSize(width, height);
    }

    void TearDown() override {
        ShockwaveFixture::TearDown();  // the screen goes while the context is still there
        renderer.reset();
        context.reset();
    }

    /// The frame drawn last.
    engine::Image lastFrame() { return renderer->readPixels(); }

    /// Pixels of `a` and `b` that differ by more than `tolerance` in a channel, within `area`
    /// (screen points, origin bottom-left; one point is one pixel here) or everywhere.
    static int differingPixels(const engine::Image& a, const engine::Image& b, int tolerance = 0,
                               std::optional<engine::Rect> area = std::nullopt) {
        int count = 0;
        for (int row = 0; row < a.height; ++row) {
            for (int x = 0; x < a.width; ++x) {
                if (area && !area->containsPoint(engine::Vec2(x + 0.5f, a.height - row - 0.5f))) continue;
                const uint8_t* p = a.pixelAt(x, row);
                const uint8_t* q = b.pixelAt(x, row);
                bool differs = false;
                for (int k = 0; k < 3; ++k) differs |= std::abs(p[k] - q[k]) > tolerance;
                count += differs;
            }
        }
        return count;
    }

    std::unique_ptr<engine::GLContext> context;
    std::unique_ptr<engine::GLRenderer> renderer;
};

TEST_F(ShockwaveEffectGLTest, AStillScreenRipplesMidwayAndIsItselfAgainAfterOneSecond) {
    ASSERT_TRUE(openDrawnScreen(*renderer));
    board->HideGuide(); // the hint's hand is the one thing that moves
    tick();
    const engine::Image before = lastFrame();
    tick(60);
    ASSERT_EQ(differingPixels(lastFrame(), before), 0) << "nothing on this screen moves by itself";

    screen->PlayEffect();
    tick(24); // 0.4 s
    const engine::Image midway = lastFrame();
    EXPECT_FALSE(screen->getEffectPasses()[0]->getProgram()->hasFailed())
        << screen->getEffectPasses()[0]->getProgram()->getErrorLog();
    EXPECT_GT(differingPixels(midway, before, 8), 2000) << "the ring displaces the board's picture";

    tick(35); // 0.98 s: the ring has all but died away, and the board is drawn where it always is
    ASSERT_TRUE(screen->isEffectPlaying());
    EXPECT_LT(differingPixels(lastFrame(), before, 3, screenRect(board)), 50);

    tick(4); // 1.05 s
    ASSERT_FALSE(screen->isEffectPlaying());
    EXPECT_EQ(differingPixels(lastFrame(), before), 0);
}

TEST_F(ShockwaveEffectGLTest, TheBoardPlaysOnAtItsPlaceWithTheSameCallsAsHeadless) {
    ASSERT_TRUE(openDrawnScreen(*renderer));
    const engine::Rect boardBefore = screenRect(board);
    const engine::Vec2 tapAt = worldCentre(target);
    const std::optional<engine::Vec2> before = tapTarget(tapAt);
    ASSERT_TRUE(before);
    tick();
    const engine::FrameStats plain = renderer->getFrameStats();

    startBoardDelay();
    screen->PlayEffect();
    tick(12);
    EXPECT_TRUE(sameRect(screenRect(board), boardBefore));
    std::optional<engine::Vec2> during = tapTarget(tapAt);
    ASSERT_TRUE(during) << "the touch reaches the board inside the effect node";
    EXPECT_NEAR(during->x, before->x, 0.01f);
    EXPECT_NEAR(during->y, before->y, 0.01f);

    const engine::FrameStats gl = renderer->getFrameStats();
    EXPECT_EQ(gl.targetSwitches, plain.targetSwitches + 1);
    EXPECT_EQ(gl.quads, plain.quads + 1);
    engine::NullRenderer headless;
    engine::Director::getInstance()->setRenderer(&headless);
    tick();
    engine::Director::getInstance()->setRenderer(renderer.get());
    EXPECT_EQ(headless.getFrameStats().drawCalls, gl.drawCalls);
    EXPECT_EQ(headless.getFrameStats().quads, gl.quads);
    EXPECT_EQ(headless.getFrameStats().targetSwitches, gl.targetSwitches);

    runUntilTheEffectEnds();
    EXPECT_TRUE(sameRect(screenRect(board), boardBefore));
    wait(0.3f);
    EXPECT_TRUE(delayEnded) << "the board's delay ran on through the effect";
}

} // namespace
