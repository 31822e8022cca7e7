/*
 * Follows scene changes through the Director frame by frame and checks the order of life-cycle
 * events, the scene stack, the movement and the touch handling. Every LoggingScene writes its
 * events into one log shared with the fixture, so the log gives the order across scenes. A push,
 * pop or replace is requested first and carried out by the next tick, and tests must tick before
 * they look at the running scene. Once a transition has finished, one further tick makes the
 * target scene itself the running one.
 */
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionMoveInR.hpp"
#include "engine/scene/TransitionProgressHorizontal.hpp"
#include "support/EngineFixture.hpp"
#include "support/LoggingScene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineFixture;
using testing_support::LoggingScene;

namespace {

using Log = testing_support::SceneLog;

// Starts each test with the menu scene already running.
class TransitionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        menu = LoggingScene::create("menu", &log);
        director().runWithScene(menu);
        // This tick lets the menu enter; its events are then cleared, so the tests see only what
        // their own scene change causes.
        tick();
        log.clear();
    }
    RefPtr<LoggingScene> menu;
    Log log;
};

} // namespace

TEST_F(TransitionTest, PushWithMoveInSlidesTheNewSceneInFromTheRight) {
    RefPtr<LoggingScene> settings = LoggingScene::create("settings", &log);
    RefPtr<TransitionMoveInR> transition = TransitionMoveInR::create(0.26f, settings);
    director().pushScene(transition);
    tick();
    EXPECT_EQ(director().getRunningScene(), transition.get());
    EXPECT_EQ(transition->getOutScene(), menu.get());
    EXPECT_EQ(log, (Log{"menu leaving", "settings enter"}));
    float width = director().getVisibleSize().width;
    // Progress follows a square root, fast at first and then slowing. After one frame 1/60 / 0.26
    // = 0.064, whose root is 0.253, so the scene already stands at about 0.747 of the width.
    EXPECT_NEAR(settings->getPositionX(), width * (1.0f - std::sqrt(1.0f / 60.0f / 0.26f)), 1e-2);

    float last = settings->getPositionX();
    // Frame 15 is at 0.25 s, still short of 0.26 s, so the position must drop in each of these
    // frames.
    for (int frame = 2; frame <= 15; ++frame) {
        tick();
        EXPECT_LT(settings->getPositionX(), last) << "frame " << frame;
        last = settings->getPositionX();
    }
    EXPECT_GT(menu->updates, 15) << "the outgoing scene keeps running during the transition";
    EXPECT_GT(settings->updates, 0);
    tick();  // 16 frames: 0.267 s, past the end
    EXPECT_TRUE(transition->isFinished());
    EXPECT_FLOAT_EQ(settings->getPositionX(), 0);
    // The transition is finished but still the running scene; this extra tick hands over to the
    // settings scene.
    tick();
    EXPECT_EQ(director().getRunningScene(), settings.get());
    // There is no "menu cleanup": a pushed-over scene exits but stays on the stack, ready to come
    // back.
    EXPECT_EQ(log, (Log{"menu leaving", "settings enter", "menu exit", "settings entered"}));
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    EXPECT_EQ(director().previousScene(), menu.get());
    EXPECT_TRUE(menu->isVisible()) << "the covered scene is ready to be shown again";
}

TEST_F(TransitionTest, PopWithAHorizontalRevealGoesBackToTheSceneBelow) {
    RefPtr<LoggingScene> settings = LoggingScene::create("settings", &log);
    director().pushScene(settings);
    tick();
    log.clear();

    RefPtr<TransitionProgressHorizontal> back =
        TransitionProgressHorizontal::create(0.4f, RefPtr<Scene>(director().previousScene()));
    ASSERT_TRUE(back);
    director().popScene(back);
    // The stack shrinks at the call itself, before any tick; only the visible change waits.
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    // Twelve frames are 0.2 s, half of the 0.4 s, so half the width is revealed.
    tick(12);
    EXPECT_EQ(log, (Log{"settings leaving", "menu enter"}));
    Rect reveal = back->getRevealRect();
    EXPECT_NEAR(reveal.size.width, director().getVisibleSize().width * 0.5f, 1e-2);
    EXPECT_FLOAT_EQ(reveal.size.height, director().getVisibleSize().height);
    tick(12);  // exactly 0.4 s
    EXPECT_TRUE(back->isFinished());
    tick();
    EXPECT_EQ(director().getRunningScene(), menu.get());
    // The popped scene is cleaned up after its exit, and only once the menu has fully entered.
    EXPECT_EQ(log, (Log{"settings leaving", "menu enter", "settings exit", "menu entered", "settings cleanup"}));
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(TransitionTest, TransitionDrawsTheOutgoingSceneThenTheIncoming) {
    NullRenderer renderer;
    director().setRenderer(&renderer);
    RefPtr<LoggingScene> game = LoggingScene::create("game", &log);
    menu->logDraws = true;
    game->logDraws = true;
    director().replaceScene(TransitionMoveInR::create(1.0f, game));
    // The first tick applies the change and its events are cleared, so the log then holds the
    // draws of one plain transition frame.
    tick();
    log.clear();
    tick();
    // The incoming scene has to come second, since later drawing lies on top.
    EXPECT_EQ(log, (Log{"menu draw", "game draw"}));
}

TEST_F(TransitionTest, TouchesWaitUntilTheTransitionEnds) {
    RefPtr<LoggingScene> game = LoggingScene::create("game", &log);
    int touches = 0;
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // Returning false means the listener does not claim the touch; it merely counts that it was
    // asked.
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return false;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game.get());
    director().replaceScene(TransitionMoveInR::create(0.1f, game));
    // After this tick the game scene has already entered, so its listener is registered and only
    // the running transition keeps touches from it.
    tick();
    director().getEventDispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
    // Ending the touch frees id 0 for the second attempt below.
    director().getEventDispatcher()->dispatchTouchEnded(0, Vec2(10, 10));
    EXPECT_EQ(touches, 0);
    // Eleven frames in all make 0.183 s, enough for the 0.1 s transition and the hand-over.
    tick(10);
    director().getEventDispatcher()->dispatchTouchBegan(0, Vec2(10, 10));
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(log, (Log{"menu leaving", "game enter", "menu exit", "game entered", "menu cleanup"}));
}

TEST_F(TransitionTest, TransitionReplacedBeforeItEndsLeavesNoSceneRunning) {
    RefPtr<LoggingScene> game = LoggingScene::create("game", &log);
    director().replaceScene(TransitionMoveInR::create(1.0f, game));
    // Five frames are about 0.08 s of a one-second transition, so both of its scenes are still
    // active when the next replacement arrives.
    tick(5);
    RefPtr<LoggingScene> other = LoggingScene::create("other", &log);
    director().replaceScene(other);
    tick();
    EXPECT_EQ(director().getRunningScene(), other.get());
    EXPECT_FALSE(game->isRunning());
    EXPECT_FALSE(menu->isRunning());
    // The counts are taken after the replacement; if either scene were still scheduled, its count
    // would grow during the next five ticks.
    int gameUpdates = game->updates;
    int menuUpdates = menu->updates;
    tick(5);
    EXPECT_EQ(game->updates, gameUpdates);
    EXPECT_EQ(menu->updates, menuUpdates);
    // One tick applied the scene and five followed, which makes six updates.
    EXPECT_EQ(other->updates, 6) << "it runs from the frame it was applied in";
    EXPECT_EQ(log.back(), "other entered");
    // The interrupted transition never reaches its normal end, so input has to be enabled again
    // when it is torn down.
    EXPECT_TRUE(director().getEventDispatcher()->isInputEnabled());
}

TEST_F(TransitionTest, TransitionNeedsAScene) {
    EXPECT_EQ(TransitionMoveInR::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(TransitionProgressHorizontal::create(1.0f, nullptr), nullptr);
    // The base transition refuses a null scene just as the two derived ones do.
    EXPECT_EQ(TransitionScene::create(1.0f, nullptr), nullptr);
}

TEST_F(TransitionTest, TransitionToTheRunningSceneDoesNotEnterItTwice) {
    director().replaceScene(TransitionMoveInR::create(0.1f, menu));
    // Eight frames are 0.133 s, past the 0.1 s transition. The log shows no second "enter" and no
    // "exit", since the menu stays running throughout.
    tick(8);
    EXPECT_EQ(director().getRunningScene(), menu.get());
    EXPECT_TRUE(menu->isRunning());
    EXPECT_EQ(log, (Log{"menu entered"}));
}
