/*
 * Drives the game screen with a real Classic board through its pause popup: continuing, restarting
 * after a confirmation, and leaving for the menu. A test opens a screen, waits with untilAiming
 * where the board must be at rest, and reaches the popup through pause, which taps the header
 * button. Besides the scene and the board's state, the tests look at the save files in the
 * writable folder, since restarting and leaving differ in which of them survive. The last test
 * switches to the puzzle mode to show the opposite outcome for its save.
 */
#include "support/ui/ScreenFixture.hpp"

#include "modes/classic/ClassicGame.hpp"
#include "modes/classic/ClassicState.hpp"
#include "ui/ConfirmRestartPopup.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/PausePopup.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <cmath>

namespace {

// The game screen around a real Classic board: pausing, restarting and leaving a game.
class ClassicScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameParams::getInstance()->setGameType(GameMode::CLASSIC);
    }

    // Unchecked cast; the first test below proves the type with dynamic_cast.
    ClassicGame* game() const { return static_cast<ClassicGame*>(screen->GetGame()); }
    /// Runs frames until the board waits for an aim.
    bool untilAiming(int limit = 600) {
        for (int i = 0; i < limit && game()->getState() != AIMING; ++i) tick();
        return game()->getState() == AIMING;
    }
    /// Drags from the launcher up and to the right and lets go.
    void shoot() {
        engine::Vec2 from = game()->GetStartBall()->getPosition();
        // The ball's position is in the board's coordinates but touches are sent in world
        // coordinates, hence the conversion. An angle of 1.2 radians, about 69 degrees, puts the
        // finger roughly 145 to the right of the ball and 373 above it.
        engine::Vec2 point = game()->convertToWorldSpace(from + engine::Vec2(std::cos(1.2f), std::sin(1.2f)) * 400.0f);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, point);
        // A frame passes with the finger down before it is lifted.
        tick();
        dispatcher->dispatchTouchEnded(0, point);
    }
    static float timeScale() { return engine::Director::getInstance()->getScheduler()->getTimeScale(); }
    // The result is null if the tap opened no pause popup, so callers check it before use.
    PausePopup* pause() {
        tapNode(screen->GetHeader()->getPauseButton());
        return popup<PausePopup>(PausePopup::NAME);
    }
    std::string writable(const char* name) const { return engine::FileUtils::getInstance()->getWritablePath() + name; }
};

TEST_F(ClassicScreenTest, FactoriesBuildClassicBoardsForTheScreen) {
    ASSERT_NE(openClassicScreen(0), nullptr);
    ASSERT_NE(dynamic_cast<ClassicGame*>(screen->GetGame()), nullptr);
    EXPECT_FALSE(game()->isTutorial());
    EXPECT_EQ(game()->GetGamePlayScene(), screen.get());
    EXPECT_EQ(screenViews, std::vector<std::string>{"Classic Scene"});

    // The tutorial scene replaces the fixture's screen, so game() now returns the new scene's
    // board.
    screen = GamePlayScene::createTutorialScene();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(game()->isTutorial());
}

TEST_F(ClassicScreenTest, PausingAVolleyStopsItAndContinueRestoresFastForward) {
    ASSERT_NE(openClassicScreen(), nullptr);
    ASSERT_TRUE(untilAiming());
    shoot();
    ASSERT_EQ(game()->getState(), SHOOTING);
    game()->fastForwardClickEventListener();
    // The speed is remembered rather than assumed: continuing has to bring back this same value,
    // not just something above 1.
    float fast = timeScale();
    ASSERT_GT(fast, 1.0f);

    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    // The time scale belongs to the scheduler and not to the board, so pausing sets it back to 1
    // as well as stopping the board.
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(game()->isPaused());
    // Despite its name this holds the balls still to be fired. The same number 30 frames later
    // shows that the volley stands still.
    int fired = game()->getBallsLeftToFire();
    tick(30);
    EXPECT_EQ(game()->getBallsLeftToFire(), fired);

    tapNode(popup->getContinueButton());
    tick();
    EXPECT_FLOAT_EQ(timeScale(), fast);
    EXPECT_FALSE(game()->isPaused());
    EXPECT_EQ(this->popup(PausePopup::NAME), nullptr);
}

TEST_F(ClassicScreenTest, RestartAsksFirstAndCancelKeepsTheGame) {
    ASSERT_NE(openClassicScreen(), nullptr);
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getRestartButton(), nullptr);
    // Dividing by the panel height turns the position into a fraction, so the check does not
    // depend on the panel's size.
    EXPECT_NEAR(popup->getRestartButton()->getPositionY() / popup->getPanel()->getContentSize().height, 0.58f, 1e-4f);
    tapNode(popup->getRestartButton());
    auto* confirm = this->popup<ConfirmRestartPopup>(ConfirmRestartPopup::NAME);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(sentButton("pause popup", "reset game"));

    tapNode(confirm->getCancelButton());
    tick();
    EXPECT_EQ(this->popup(ConfirmRestartPopup::NAME), nullptr);
    // The confirmation lies over the pause popup, and cancelling takes away just the upper one.
    EXPECT_NE(this->popup(PausePopup::NAME), nullptr);
    EXPECT_TRUE(sentButton("restart game", "cancel"));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable("data.plist")));
}

TEST_F(ClassicScreenTest, AcceptedRestartDeletesBothSavesAndStartsAtLevelOne) {
    ASSERT_NE(openClassicScreen(5), nullptr);
    ASSERT_TRUE(untilAiming());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A checkpoint at level 40 is planted so that a restart that still read it would not begin at
    // level 1.
    ASSERT_TRUE(files->writeValueMapToFile(engine::ValueMap{{"level", engine::Value(40)}}, writable("checkpoint.plist")));
    ASSERT_TRUE(files->isFileExist(writable("data.plist")));
    // Opened with 5, the board stands at level 6 once it waits for an aim.
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 6);

    tapNode(pause()->getRestartButton());
    auto* confirm = popup<ConfirmRestartPopup>(ConfirmRestartPopup::NAME);
    ASSERT_NE(confirm, nullptr);
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    tapNode(confirm->getAcceptButton());
    EXPECT_TRUE(sentButton("restart game", "accept"));
    // Checked before the tick, so the checkpoint must be gone as part of the press, ahead of the
    // new scene.
    EXPECT_FALSE(files->isFileExist(writable("checkpoint.plist")));
    tick();

    engine::Scene* after = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(after, before);
    EXPECT_EQ(runningScene(), GamePlayScene::SCENE_NAME);
    // Level 1, rather than the 6 of the running game or the planted 40, shows that neither save
    // fed the new game.
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 1);
}

TEST_F(ClassicScreenTest, MainMenuKeepsAClassicSave) {
    ASSERT_NE(openClassicScreen(), nullptr);
    ASSERT_TRUE(untilAiming());
    engine::ValueMap saved = engine::FileUtils::getInstance()->getValueMapFromFile(writable("data.plist"));
    // An empty map here would make the size comparison at the end meaningless.
    ASSERT_FALSE(saved.empty());
    tapNode(pause()->getMainMenuButton());
    tick();
    EXPECT_EQ(runningScene(), "MenuScene");
    EXPECT_TRUE(sentButton("pause popup", "main menu"));
    // Compares the number of top-level entries, not their values.
    EXPECT_EQ(engine::FileUtils::getInstance()->getValueMapFromFile(writable("data.plist")).size(), saved.size());
}

TEST_F(ClassicScreenTest, MainMenuFromAPuzzleErasesTheStage) {
    // Overrides the Classic mode chosen in SetUp. It comes before the screen is opened, as does
    // the planted save below, so there is something to erase.
    GameParams::getInstance()->setGameType(GameMode::PUZZLE);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->writeValueMapToFile(engine::ValueMap{{"stage", engine::Value(3)}}, writable("puzzle_data.plist")));
    openScreen(GameMode::PUZZLE);
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    // The puzzle's pause popup has no restart button, so the getter returns null here.
    EXPECT_EQ(popup->getRestartButton(), nullptr);
    tapNode(popup->getMainMenuButton());
    tick();
    EXPECT_EQ(runningScene(), "MenuScene");
    EXPECT_TRUE(files->getValueMapFromFile(writable("puzzle_data.plist")).empty());
}

} // namespace
