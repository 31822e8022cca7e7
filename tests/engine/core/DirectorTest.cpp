/*
 * Drives the director through scene changes, frames and resets, and checks the order of what
 * happens. Logging scenes write their enter, exit, cleanup and draw steps into one log, which a
 * test compares as a whole sequence. Scene changes wait for the next tick, so a test usually ticks
 * its starting scene in, clears the log and then makes the change it is about. Other tests move a
 * node with an action and read its position to see how much frame time reached it.
 */
#include "engine/actions/MoveBy.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerCustom.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "support/EngineFixture.hpp"
#include "support/LoggingScene.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using testing_support::EngineFixture;
using testing_support::LoggingScene;

namespace {

using Log = testing_support::SceneLog;

class DirectorTest : public EngineFixture {
protected:
    RefPtr<LoggingScene> scene(const std::string& name) { return LoggingScene::create(name, &log, true); }
    // One log for all scenes of a test, so the order between two scenes shows as well as the order
    // within one. The scenes get its address.
    Log log;
};

} // namespace

TEST_F(DirectorTest, SceneChangesTakeEffectAtTheNextTick) {
    RefPtr<LoggingScene> menu = scene("menu");
    director().runWithScene(menu);
    // The call has only queued the scene: nothing runs and nothing is logged before the tick.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_TRUE(log.empty());
    tick();
    EXPECT_EQ(director().getRunningScene(), menu.get());
    EXPECT_EQ(log, (Log{"menu enter", "menu entered"}));
}

TEST_F(DirectorTest, ReplaceExitsAndCleansUpTheOldSceneBeforeEnteringTheNew) {
    director().runWithScene(scene("menu"));
    tick();
    log.clear();
    director().replaceScene(scene("game"));
    tick();
    // The old scene leaves the stack for good, so it is cleaned up, and that is done before the
    // new one enters.
    EXPECT_EQ(log, (Log{"menu leaving", "menu exit", "menu cleanup", "game enter", "game entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(director().previousScene(), nullptr);
}

TEST_F(DirectorTest, PushSuspendsAndPopResumesTheSceneBelow) {
    RefPtr<LoggingScene> menu = scene("menu");
    director().runWithScene(menu);
    tick();
    log.clear();
    director().pushScene(scene("settings"));
    tick();
    // No "menu cleanup" here: the menu stays on the stack and must still be usable when the scene
    // above it is popped.
    EXPECT_EQ(log, (Log{"menu leaving", "menu exit", "settings enter", "settings entered"}));
    EXPECT_EQ(director().previousScene(), menu.get());
    EXPECT_FALSE(menu->isRunning());

    log.clear();
    director().popScene();
    tick();
    EXPECT_EQ(log, (Log{"settings leaving", "settings exit", "settings cleanup", "menu enter", "menu entered"}));
    EXPECT_EQ(director().getRunningScene(), menu.get());
    EXPECT_FALSE(director().isEnding());
}

TEST_F(DirectorTest, PreviousSceneIsNullWithOneSceneAndPoppingTheLastEnds) {
    director().runWithScene(scene("menu"));
    tick();
    EXPECT_EQ(director().previousScene(), nullptr);
    director().popScene();
    // Unlike a scene change, the end shows at once, without a tick.
    EXPECT_TRUE(director().isEnding());
    EXPECT_EQ(director().getSceneStackSize(), 0u);

    director().reset();
    director().runWithScene(scene("menu"));
    tick();
    // A next scene does not save the last pop: with nothing below it on the stack, the director
    // still ends.
    director().popScene(scene("unused"));
    EXPECT_TRUE(director().isEnding());
}

TEST_F(DirectorTest, PopWithANextSceneShowsItAndKeepsTheStack) {
    RefPtr<LoggingScene> menu = scene("menu");
    director().runWithScene(menu);
    tick();
    director().pushScene(scene("settings"));
    tick();
    log.clear();
    RefPtr<LoggingScene> shown = scene("shown");
    director().popScene(shown);
    tick();
    // The menu below logs nothing, because the given scene is shown in its place.
    EXPECT_EQ(log, (Log{"settings leaving", "settings exit", "settings cleanup", "shown enter", "shown entered"}));
    EXPECT_EQ(director().getRunningScene(), shown.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PopToRootCleansUpEverySceneAbove) {
    RefPtr<LoggingScene> root = scene("root");
    director().runWithScene(root);
    // Pushed before the first tick, so both the run and the push are pending when that tick comes.
    director().pushScene(scene("a"));
    tick();
    director().pushScene(scene("b"));
    tick();
    log.clear();
    director().popToRootScene();
    tick();
    // "a" was covered by "b" and not running, so it gets cleanup alone, without leaving or exit.
    // The running "b" goes through all three steps, and the root enters after both are gone.
    EXPECT_EQ(log, (Log{"a cleanup", "b leaving", "b exit", "b cleanup", "root enter", "root entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(director().getRunningScene(), root.get());
}

TEST_F(DirectorTest, TickRunsQueueThenSceneChangeThenUpdatesThenDraw) {
    NullRenderer renderer;
    director().setRenderer(&renderer);
    RefPtr<LoggingScene> menu = scene("menu");
    director().runWithScene(menu);
    // Queued after the scene was set, yet logged first: the order comes from the tick, not from
    // the order of these calls.
    director().getScheduler()->performFunctionInMainThread([&] { log.push_back("queued"); });
    // The fixture's address serves merely as the key for this update.
    director().getScheduler()->scheduleUpdate(this, 0, false, [&](float) { log.push_back("update"); });
    tick();
    EXPECT_EQ(log, (Log{"queued", "menu enter", "menu entered", "update", "menu draw"}));
    EXPECT_EQ(director().getTotalFrames(), 1u);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTheGame) {
    RefPtr<Scene> running = runScene();
    RefPtr<Node> ball = Node::create();
    running->addChild(ball);
    ball->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director().stopAnimation();
    // The action stays attached while frames are stopped and takes none of this time. The 30
    // frames after the restart therefore cover half of the one-second move, 30 of 60 units.
    tick(30);
    EXPECT_FLOAT_EQ(ball->getPositionX(), 0);
    EXPECT_FALSE(director().isAnimating());
    director().startAnimation();
    tick(30);
    EXPECT_NEAR(ball->getPositionX(), 30, 1e-3);
}

TEST_F(DirectorTest, TimeScaleAppliesToTheWholeFrame) {
    RefPtr<Scene> running = runScene();
    RefPtr<Node> ball = Node::create();
    running->addChild(ball);
    ball->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director().getScheduler()->setTimeScale(3.0f);
    // Ten frames at three times 1/60 s make 0.5 s, half of the move. The next ten complete the
    // second.
    tick(10);
    EXPECT_NEAR(ball->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(director().getDeltaTime(), 3.0f / 60.0f, 1e-6);
    tick(10);
    EXPECT_NEAR(ball->getPositionX(), 60, 1e-3);
    EXPECT_EQ(ball->getNumberOfRunningActions(), 0u) << "a one-second move ends after 20 frames at three times the speed";
}

TEST_F(DirectorTest, VisibleSizeAndFrameIntervalRejectNonsense) {
    EXPECT_EQ(director().getVisibleSize(), Size(720, 1280));
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.0f / 60.0f);
    // A valid size goes first, so the checks below can tell "keeps the last accepted size" from
    // "falls back to the default".
    director().setVisibleSize(Size(600, 1296));
    director().setVisibleSize(Size(0, 100));
    director().setAnimationInterval(-1.0f);
    EXPECT_EQ(director().getVisibleSize(), Size(600, 1296));
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.0f / 60.0f);
    // A new scene takes its size from the director's visible size at creation.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(600, 1296));
}

TEST_F(DirectorTest, ResetLeavesNothingBehind) {
    NullRenderer renderer;
    director().setRenderer(&renderer);
    director().setVisibleSize(Size(100, 100));
    RefPtr<LoggingScene> menu = scene("menu");
    director().runWithScene(menu);
    director().pushScene(scene("top"));
    tick();
    int calls = 0;
    RefPtr<Node> node = Node::create();
    menu->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(1, 0)));
    // This listener and the queued function below share one counter, which has to stay 0 if the
    // reset drops both before they run.
    director().getEventDispatcher()->addCustomEventListener("E", [&](EventCustom*) { ++calls; });
    director().getScheduler()->performFunctionInMainThread([&] { ++calls; });
    director().getScheduler()->setTimeScale(4.0f);
    director().getEventDispatcher()->setInputEnabled(false);
    director().end();

    log.clear();
    director().reset();
    // The running top scene exits in full. The menu beneath it was not running and gets cleanup
    // alone, after the scene above it.
    EXPECT_EQ(log, (Log{"top leaving", "top exit", "top cleanup", "menu cleanup"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 0u);
    EXPECT_EQ(director().getRenderer(), nullptr);
    EXPECT_FALSE(director().isEnding());
    EXPECT_EQ(director().getTotalFrames(), 0u);
    EXPECT_EQ(director().getVisibleSize(), Size(720, 1280));
    EXPECT_EQ(director().getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(director().getEventDispatcher()->isInputEnabled());
    EXPECT_EQ(director().getEventDispatcher()->getListenerCount(), 0u);
    // Cleaning up the menu reached its child. The test's own reference keeps the node alive so
    // that it can be asked.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The event and the tick would set off the old listener and the queued function if either had
    // survived.
    director().getEventDispatcher()->dispatchCustomEvent("E");
    tick();
    EXPECT_EQ(calls, 0);

    // Actions still run after a reset.
    RefPtr<Scene> next = runScene();
    RefPtr<Node> mover = Node::create();
    next->addChild(mover);
    // The move lasts exactly one frame, so a single tick must finish it.
    mover->runAction(MoveBy::create(1.0f / 60.0f, Vec2(1, 0)));
    tick();
    EXPECT_FLOAT_EQ(mover->getPositionX(), 1);
}
