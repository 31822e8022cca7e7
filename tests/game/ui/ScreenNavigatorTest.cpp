// The screen navigator: the screens that replace the running one, and the ones pushed over it.
#include "ui/ScreenNavigator.hpp"

#include "support/ui/ScreenFixture.hpp"

#include "modes/classic/ClassicGame.hpp"
#include "modes/hundred/HundredBallsGame.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "ui/MenuScene.hpp"

#include "engine/scene/TransitionMoveInR.hpp"
#include "engine/scene/TransitionProgressHorizontal.hpp"

namespace {

class ScreenNavigatorTest : public ScreenFixture {
protected:
    static engine::Director& director() { return *engine::Director::getInstance(); }
    /// A plain scene, running.
    static engine::RefPtr<engine::Scene> runPlainScene() {
        // The caller gets a counted reference, so the scene can still be compared or asked about
        // after another one has replaced it.
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        director().runWithScene(scene);
        tick();
        return scene;
    }
    /// The board of the game screen on show, or null.
    static ClassicGame* classicOnShow() {
        // Both casts may fail, so the result is null for a screen that is no game and for a board
        // of another mode.
        auto* screen = dynamic_cast<GamePlayScene*>(director().getRunningScene());
        return screen ? dynamic_cast<ClassicGame*>(screen->GetGame()) : nullptr;
    }
};

TEST_F(ScreenNavigatorTest, TheMenuAndTheGamesReplaceTheRunningScreenAtOnce) {
    runPlainScene();
    ScreenNavigator::openMainMenu();
    tick();
    EXPECT_EQ(runningScene(), MenuScene::SCENE_NAME);
    // A stack of one shows that the menu took the plain scene's place and was not laid over it.
    EXPECT_EQ(director().getSceneStackSize(), 1u);

    struct Case {
        const char* name;
        GameStart start;
        int level;
        bool tutorial;
    };
    // The second value of a start is added to level 1, so 20 gives level 21. The tutorial is an
    // ordinary Classic start with its flag set.
    const Case cases[] = {
        {"a new Classic game", {GameMode::CLASSIC}, 1, false},
        {"a new Classic game 20 levels up", {GameMode::CLASSIC, 20}, 21, false},
        {"the tutorial", {GameMode::CLASSIC, 0, true}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ScreenNavigator::openGame(c.start));
        tick();
        ClassicGame* board = classicOnShow();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), c.level);
        EXPECT_EQ(board->isTutorial(), c.tutorial);
        EXPECT_EQ(director().getSceneStackSize(), 1u);
        // The save is removed after each case, so no case starts with a game left over from the
        // one before.
        ClassicSave::erase(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
    }
}

TEST_F(ScreenNavigatorTest, HundredBallsOpensItsBoardAtTheProfilesBet) {
    runPlainScene();
    // The bet is not part of the start request. It is read from the profile, so it has to be set
    // before the game opens.
    GameParams::getInstance()->setHundredBallsBetType(3);
    ASSERT_TRUE(ScreenNavigator::openGame({GameMode::HUNDRED_BALLS}));
    tick();
    auto* board = dynamic_cast<HundredBallsGame*>(BaseGame::current());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBet(), 3);
    EXPECT_EQ(board->getScene(), director().getRunningScene());
}

TEST_F(ScreenNavigatorTest, APuzzleGameOpensItsStageAndAStageThatCannotLoadOpensNothing) {
    engine::RefPtr<engine::Scene> running = runPlainScene();
    // No stage has index −1, so the call must report failure and leave the running scene alone,
    // with no half-built screen put in its place.
    EXPECT_FALSE(ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .stage = -1}));
    tick();
    EXPECT_EQ(director().getRunningScene(), running.get());
    ASSERT_TRUE(ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .bonus = 4, .stage = 2}));
    tick();
    auto* screen = dynamic_cast<GamePlayScene*>(director().getRunningScene());
    auto* board = screen ? dynamic_cast<PuzzleGame*>(screen->GetGame()) : nullptr;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getStage(), 2);
    // The four bonus balls come on top of the base number in the first volley.
    EXPECT_EQ(board->getVolleySize(), PuzzleGame::BASE_BALLS + 4);
}

TEST_F(ScreenNavigatorTest, TheSettingsScreenMovesInFromTheRightAndGoesBackWithAProgress) {
    engine::RefPtr<engine::Scene> menu = runPlainScene();
    engine::RefPtr<engine::Scene> settings = engine::Scene::create();

    ScreenNavigator::pushSettings(settings);
    tick();
    // During the change the transition is itself the running scene, and the pushed screen is found
    // inside it.
    auto* in = dynamic_cast<engine::TransitionMoveInR*>(director().getRunningScene());
    ASSERT_NE(in, nullptr);
    EXPECT_FLOAT_EQ(in->getDuration(), ScreenNavigator::SETTINGS_IN_SECONDS);
    EXPECT_EQ(in->getInScene(), settings.get());
    // A tenth of a second beyond the duration makes sure the transition has ended and handed over
    // to the settings screen.
    wait(ScreenNavigator::SETTINGS_IN_SECONDS + 0.1f);
    EXPECT_EQ(director().getRunningScene(), settings.get());
    // The screen below is kept, which is what going back relies on.
    EXPECT_EQ(director().getSceneStackSize(), 2u);

    ScreenNavigator::popSettings();
    tick();
    auto* back = dynamic_cast<engine::TransitionProgressHorizontal*>(director().getRunningScene());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), ScreenNavigator::SETTINGS_BACK_SECONDS);
    EXPECT_EQ(back->getInScene(), menu.get());
    wait(ScreenNavigator::SETTINGS_BACK_SECONDS + 0.1f);
    EXPECT_EQ(director().getRunningScene(), menu.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    // The test's own reference keeps the popped screen alive, so it can still be asked whether it
    // runs.
    EXPECT_FALSE(settings->isRunning());
}

TEST_F(ScreenNavigatorTest, OtherPushedScreensComeAndGoPlainly) {
    engine::RefPtr<engine::Scene> game = runPlainScene();
    engine::RefPtr<engine::Scene> shop = engine::Scene::create();

    ScreenNavigator::pushScreen(shop);
    tick();
    // One tick is enough: the shop itself is running already, with no transition in between.
    EXPECT_EQ(director().getRunningScene(), shop.get());
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    // The covered game stays on the stack but stops running until the shop is popped.
    EXPECT_FALSE(game->isRunning());

    ScreenNavigator::popScreen();
    tick();
    EXPECT_EQ(director().getRunningScene(), game.get());
    EXPECT_EQ(director().getSceneStackSize(), 1u);
}

// Popping the only screen would end the program: a new menu takes its place instead.
TEST_F(ScreenNavigatorTest, APushedScreenWithNothingBelowGivesWayToAMenu) {
    // Both ways back are called through a function pointer, as they must act alike when the stack
    // holds a single scene.
    for (void (*back)() : {&ScreenNavigator::popSettings, &ScreenNavigator::popScreen}) {
        runPlainScene();
        back();
        // Thirty ticks leave time for a program end or a late scene change to show before the
        // checks.
        tick(30);
        EXPECT_FALSE(director().isEnding());
        EXPECT_EQ(runningScene(), MenuScene::SCENE_NAME);
        EXPECT_EQ(director().getSceneStackSize(), 1u);
    }
}

} // namespace
