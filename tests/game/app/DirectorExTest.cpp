/*
 * Checks how DirectorEx reads and pops the director's scene stack. Scenes are pushed through the
 * engine's own director, then the tests look below the top, go back with a transition, and pop the
 * last scene, which ends the game.
 */
#include "app/DirectorEx.hpp"

#include "support/EngineFixture.hpp"

#include "engine/scene/TransitionProgressHorizontal.hpp"

namespace {

class DirectorExTest : public testing_support::EngineFixture {};

} // namespace

TEST_F(DirectorExTest, PreviousSceneIsTheOneBelowTheTop) {
    EXPECT_EQ(DirectorEx::previousScene(), nullptr);
    engine::RefPtr<engine::Scene> menu = runScene();
    // A single scene has nothing below it, so the answer is null just as for an empty stack.
    EXPECT_EQ(DirectorEx::previousScene(), nullptr);

    engine::RefPtr<engine::Scene> settings = engine::Scene::create();
    director().pushScene(settings);
    tick();
    EXPECT_EQ(DirectorEx::previousScene(), menu.get());
}

TEST_F(DirectorExTest, PoppingWithATransitionGoesBackToTheSceneBelow) {
    engine::RefPtr<engine::Scene> menu = runScene();
    engine::RefPtr<engine::Scene> settings = engine::Scene::create();
    director().pushScene(settings);
    tick();
    ASSERT_TRUE(settings->isRunning());

    DirectorEx::popScene(engine::TransitionProgressHorizontal::create(0.4f, DirectorEx::previousScene()));
    // Forty frames, about 0.67 s at sixty a second, outlast the 0.4 s transition.
    tick(40);

    EXPECT_EQ(director().getRunningScene(), menu.get());
    EXPECT_TRUE(menu->isRunning());
    EXPECT_FALSE(settings->isRunning());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_FALSE(director().isEnding());
}

TEST_F(DirectorExTest, PoppingTheLastSceneEndsTheGame) {
    runScene();
    DirectorEx::popScene(nullptr);
    EXPECT_TRUE(director().isEnding());
    EXPECT_EQ(director().getSceneStackSize(), 0u);
}
