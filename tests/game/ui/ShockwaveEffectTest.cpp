// The game screen's shockwave, headless: the null renderer draws every frame through the effect
// node as the GL one would, so these are the same calls a player's frames make.
#include "support/ui/ShockwaveFixture.hpp"

#include "engine/render/NullRenderer.hpp"
#include "engine/scene/LayerColor.hpp"

namespace {

class ShockwaveEffectTest : public ShockwaveFixture {
protected:
    // A member of the test object, so it is still there when the fixture's TearDown runs; members
    // are destroyed after that.
    engine::NullRenderer renderer;
};

TEST_F(ShockwaveEffectTest, PlaysForOneSecondThenPutsTheBoardBackInTheRoot) {
    ASSERT_TRUE(openDrawnScreen(renderer));
    engine::LayerColor* root = screen->getRoot();
    const size_t rootChildren = root->getChildrenCount();
    EXPECT_FALSE(screen->isEffectPlaying());

    screen->PlayEffect();
    ASSERT_TRUE(screen->isEffectPlaying());
    PostEffectNode* effect = screen->getEffectNode();
    EXPECT_EQ(board->getParent(), effect);
    EXPECT_EQ(effect->getParent(), root);
    EXPECT_EQ(effect->getLocalZOrder(), GamePlayScene::BOARD_Z);
    // The board leaves the root and the effect node takes its place at the same z order, so the
    // number of children stays as it was.
    EXPECT_EQ(root->getChildrenCount(), rootChildren);
    EXPECT_TRUE(effect->getPostEffectsEnabled());
    EXPECT_FALSE(effect->getStaticDrawing());
    EXPECT_EQ(effect->getShaderPasses(), screen->getEffectPasses());
    engine::ProgramState* pass = screen->getEffectPasses()[0].get();

    tick(24);
    // 24 frames of 1/60 s make 0.4 s. The uniform must carry the same time as the screen, since it
    // is what the shader sees.
    EXPECT_NEAR(screen->getEffectTime(), 0.4f, 1e-4f);
    EXPECT_NEAR(pass->getUniformFloat(GamePlayScene::SHOCKWAVE_TIME_UNIFORM), 0.4f, 1e-4f);
    EXPECT_EQ(renderer.getFrameStats().targetSwitches, 1u) << "one pass a frame";

    // 24 + 35 = 59 frames, one short of a second. The two frames after that make 61, so rounding
    // in the summed time cannot leave the effect just short of its end.
    tick(35);
    EXPECT_TRUE(screen->isEffectPlaying()) << "still at 59 frames";
    tick(2);
    EXPECT_FALSE(screen->isEffectPlaying()) << "over after one second";
    EXPECT_EQ(screen->getEffectNode(), nullptr);
    EXPECT_EQ(screen->getEffectTime(), 0.0f);
    EXPECT_EQ(board->getParent(), root);
    EXPECT_EQ(board->getLocalZOrder(), GamePlayScene::BOARD_Z);
    EXPECT_EQ(board->getScale(), 1.0f);
    EXPECT_EQ(root->getChildrenCount(), rootChildren);
    // With the board back in the root, the frame is drawn without the detour through the effect's
    // render target.
    EXPECT_EQ(renderer.getFrameStats().targetSwitches, 0u);
}

TEST_F(ShockwaveEffectTest, TheBoardsRectTouchesAndDelayAreUnchangedThroughTheEffect) {
    for (engine::Size view : {NORMAL_SIZE, TALL_SIZE}) {
        SCOPED_TRACE(testing::Message() << view.width << " x " << view.height);
        relaunchWithView(view);
        ASSERT_TRUE(openDrawnScreen(renderer));
        const engine::Rect boardBefore = screenRect(board);
        const engine::Rect targetBefore = screenRect(target);
        const engine::Vec2 tapAt = worldCentre(target);
        // The place where the target receives the touch without the effect; the taps during and
        // after it are held against this point.
        const std::optional<engine::Vec2> before = tapTarget(tapAt);
        ASSERT_TRUE(before);
        // The first view leaves the flag true, which would spoil the check of the second.
        delayEnded = false;

        startBoardDelay();
        screen->PlayEffect();
        tick(24);
        ASSERT_TRUE(screen->isEffectPlaying());
        EXPECT_TRUE(sameRect(screenRect(board), boardBefore));
        EXPECT_TRUE(sameRect(screenRect(target), targetBefore));
        std::optional<engine::Vec2> during = tapTarget(tapAt);
        ASSERT_TRUE(during) << "the touch reaches the board inside the effect node";
        EXPECT_NEAR(during->x, before->x, 0.01f);
        EXPECT_NEAR(during->y, before->y, 0.01f);

        runUntilTheEffectEnds();
        // The delay starts with the effect, is still running when the effect ends and must be over
        // 0.3 s later. Moving the board between parents must therefore neither stop its timers nor
        // start them again.
        EXPECT_FALSE(delayEnded) << "the delay outlasts the effect";
        EXPECT_TRUE(sameRect(screenRect(board), boardBefore));
        std::optional<engine::Vec2> after = tapTarget(tapAt);
        ASSERT_TRUE(after);
        EXPECT_NEAR(after->x, before->x, 0.01f);
        wait(0.3f);
        EXPECT_TRUE(delayEnded) << "the board's delay ran on through the effect";
    }
}

TEST_F(ShockwaveEffectTest, ASecondCallRestartsTheTime) {
    ASSERT_TRUE(openDrawnScreen(renderer));
    screen->PlayEffect();
    tick(30);
    PostEffectNode* effect = screen->getEffectNode();
    screen->PlayEffect();
    // Checked before any tick: the call itself has to set both the time and the uniform back, or
    // the next frame would be drawn with the old ring.
    EXPECT_EQ(screen->getEffectTime(), 0.0f);
    EXPECT_EQ(screen->getEffectPasses()[0]->getUniformFloat(GamePlayScene::SHOCKWAVE_TIME_UNIFORM), 0.0f);
    EXPECT_EQ(screen->getEffectNode(), effect) << "the same node plays on";
    // 30 + 59 = 89 frames after the first call, well past its second, so the effect is playing on
    // the time of the second call.
    tick(59);
    EXPECT_TRUE(screen->isEffectPlaying()) << "one second from the second call";
    runUntilTheEffectEnds();
    EXPECT_EQ(board->getParent(), screen->getRoot());
}

TEST_F(ShockwaveEffectTest, WithoutAWorkingPassPlayEffectChangesNothing) {
    struct Case {
        const char* name;
        GameMode mode;
        bool breakTheProgram;
    };
    const Case cases[] = {{"Hundred Balls has no pass", GameMode::HUNDRED_BALLS, false},
                          {"a program that failed to build", GameMode::CLASSIC, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunchWithView(NORMAL_SIZE);
        ASSERT_TRUE(openDrawnScreen(renderer, c.mode));
        // Marks the program as failed by hand, so the case needs no real build error.
        if (c.breakTheProgram) screen->getEffectPasses()[0]->getProgram()->setFailed("no GPU for it");
        const engine::Rect boardBefore = screenRect(board);
        screen->PlayEffect();
        EXPECT_FALSE(screen->isEffectPlaying());
        EXPECT_EQ(board->getParent(), screen->getRoot());
        tick();
        // A frame has passed, so this also shows that no timer was left counting for an effect
        // that did not start.
        EXPECT_EQ(screen->getEffectTime(), 0.0f);
        EXPECT_TRUE(sameRect(screenRect(board), boardBefore));
        EXPECT_EQ(renderer.getFrameStats().targetSwitches, 0u);
    }
}

TEST_F(ShockwaveEffectTest, TheEffectAddsOnePassAndOneQuadToTheFrame) {
    ASSERT_TRUE(openDrawnScreen(renderer));
    tick();
    // The statistics are those of the frame drawn last, so each set is copied right after its own
    // tick.
    const engine::FrameStats plain = renderer.getFrameStats();
    screen->PlayEffect();
    tick();
    const engine::FrameStats effect = renderer.getFrameStats();
    EXPECT_EQ(effect.targetSwitches, plain.targetSwitches + 1);
    EXPECT_EQ(effect.quads, plain.quads + 1);
    // The one extra quad is made of two triangles.
    EXPECT_EQ(effect.triangles, plain.triangles + 2);
}

} // namespace
