/*
 * Exercises the leaderboards view that the desktop platform lays over the running scene. Scores
 * and requests go in through GameServicesHelper once registerPlatform() has connected it to a
 * DesktopPlatform. The view is then looked up by name among the scene's children and driven by
 * touches and keys sent to the engine's event dispatcher. A test registers the platform itself, so
 * it can choose the options and put its own listeners on the scene beforehand.
 */
#include "DesktopLeaderboardsScreen.hpp"
#include "DesktopPlatform.hpp"

#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"
#include "platform/GameServicesHelper.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerKeyboard.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/io/FileUtils.hpp"

#include <gtest/gtest.h>

namespace {

class DesktopLeaderboardsScreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // FileUtils is shared by the whole process, so the old root is read before it is replaced,
        // and TearDown puts it back for later tests.
        _root = engine::FileUtils::getInstance()->getResourceRoot();
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        scene = runScene();
    }
    void TearDown() override {
        // The platform goes first, before the base fixture takes down what its own SetUp built.
        unregisterDesktopPlatform();
        engine::FileUtils::getInstance()->setResourceRoot(_root);
        EngineFixture::TearDown();
    }

    DesktopPlatform& registerPlatform(bool showScreen = true) {
        DesktopPlatformOptions options;
        options.dataFolder = _folder.path();
        options.showLeaderboardsScreen = showScreen;
        return registerDesktopPlatform(options);
    }
    engine::Node* shownScreen() const { return scene->getChildByName(DesktopLeaderboardsScreen::NAME); }
    static void tap(engine::Vec2 location) {
        director().getEventDispatcher()->dispatchTouchBegan(0, location);
        director().getEventDispatcher()->dispatchTouchEnded(0, location);
    }
    static void pressBack() {
        director().getEventDispatcher()->dispatchKeyPressed(engine::EventKeyboard::KeyCode::BACK);
        director().getEventDispatcher()->dispatchKeyReleased(engine::EventKeyboard::KeyCode::BACK);
    }
    // Call this only while the view is shown, since it looks the button up inside it. The middle
    // is taken in the button's own space, {40, 20} for a button of 80 by 40, and converted to the
    // world space that tap() sends.
    engine::Vec2 closeButtonCentre() const {
        engine::Node* button = shownScreen()->getChildByName(DesktopLeaderboardsScreen::CLOSE_BUTTON_NAME);
        engine::Size size = button->getContentSize();
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    engine::RefPtr<engine::Scene> scene;
    TempFolder _folder;
    std::string _root;
};

} // namespace

TEST_F(DesktopLeaderboardsScreenTest, ShowsTheBestOfEachLeaderboardOverTheScene) {
    DesktopPlatform& platform = registerPlatform();
    std::vector<DesktopLeaderboardsScreen::Board> boards = DesktopLeaderboardsScreen::boards();
    ASSERT_EQ(boards.size(), 3u);
    GameServicesHelper::submitHighScore(boards[0].id, 12);
    GameServicesHelper::submitHighScore(boards[1].id, 3456);
    // A lower score after a higher one must not replace it: the board still shows 3,456.
    GameServicesHelper::submitHighScore(boards[1].id, 99);

    GameServicesHelper::showLeaderboards();
    ASSERT_NE(shownScreen(), nullptr);
    EXPECT_EQ(shownScreen()->getLocalZOrder(), DesktopLeaderboardsScreen::Z_ORDER);
    // The order follows boards(). Thousands are separated by a comma, and the third board, which
    // got no score, shows the NO_SCORE text.
    const std::vector<std::string> scores{"12", "3,456", DesktopLeaderboardsScreen::NO_SCORE};
    EXPECT_EQ(platform.getLeaderboardsScreen()->getShownScores(), scores);
    EXPECT_EQ(platform.getLeaderboards().getShownCount(), 1);

    // Asked again while shown: one view, fresh.
    GameServicesHelper::showLeaderboards();
    int views = 0;
    // Counts by name because a lookup returns a single node and would not reveal a second view.
    // Each comparison adds 0 or 1.
    for (const auto& child : scene->getChildren()) views += child->getName() == DesktopLeaderboardsScreen::NAME;
    EXPECT_EQ(views, 1);
}

TEST_F(DesktopLeaderboardsScreenTest, TheCloseButtonAndTheBackKeyCloseItAndNothingBelowHearsThem) {
    int sceneTouches = 0;
    int sceneKeys = 0;
    auto touches = engine::EventListenerTouchOneByOne::create();
    // The count is raised before the comparison, so the result is true and the listener would
    // claim any touch that reached it.
    touches->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++sceneTouches > 0; };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene.get());
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode, engine::Event*) { ++sceneKeys; };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene.get());
    registerPlatform();

    GameServicesHelper::showLeaderboards();
    engine::Size size = director().getVisibleSize();
    tap({size.width / 2, size.height / 2});
    EXPECT_NE(shownScreen(), nullptr);
    tap(closeButtonCentre());
    EXPECT_EQ(shownScreen(), nullptr);
    // Covers both taps, the one in the middle and the one that closed the view.
    EXPECT_EQ(sceneTouches, 0);

    GameServicesHelper::showLeaderboards();
    // The scene listens for the release of the key, so a view that left on the press already could
    // let the release through to it.
    pressBack();
    EXPECT_EQ(shownScreen(), nullptr);
    EXPECT_EQ(sceneKeys, 0);
}

TEST_F(DesktopLeaderboardsScreenTest, ScriptRunsOnlyCountThem) {
    DesktopPlatform& platform = registerPlatform(false);
    GameServicesHelper::showLeaderboards();
    EXPECT_EQ(shownScreen(), nullptr);
    // The request is still counted although no view was made.
    EXPECT_EQ(platform.getLeaderboards().getShownCount(), 1);
}
