/*
 * Puts the new-game popup on a plain screen and checks the levels it offers and how each button
 * starts a Classic game. The checkpoint is a dictionary file in the writable folder, so a test
 * that needs one writes it before the popup is created. The checkpoint button starts the game at
 * once, while the video button starts it twenty levels higher, and only after the reward has
 * arrived.
 */
#include "support/ui/ScreenFixture.hpp"

#include "ui/NewGamePopup.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"

namespace {

class NewGamePopupTest : public ScreenFixture {
protected:
    void writeCheckpoint(const engine::ValueMap& map) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->writeValueMapToFile(map, files->getWritablePath() + "checkpoint.plist"));
    }
    NewGamePopup* offer() {
        openScreen();
        engine::RefPtr<NewGamePopup> made = NewGamePopup::create();
        // Returns null if creation fails. Otherwise the screen keeps the popup alive after the
        // local reference ends, so the raw pointer is valid only while that screen holds it.
        if (!made) return nullptr;
        screen->addPopup(made);
        tick();
        return made.get();
    }
};

TEST_F(NewGamePopupTest, OffersTheCheckpointAndTwentyLevelsMore) {
    struct Case {
        const char* what;
        engine::ValueMap checkpoint;
        // Tells a missing file from one that exists with unusable content; both must fall back to
        // level 1.
        bool written;
        int level;
    };
    const Case cases[] = {
        {"no checkpoint", {}, false, 1},
        {"level 37", {{"level", engine::Value(37)}}, true, 37},
        {"no level", {{"ball", engine::Value(12)}}, true, 1},
        {"level as text", {{"level", engine::Value("37")}}, true, 1},
        {"level 0", {{"level", engine::Value(0)}}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Removes the file of the case before, which would otherwise stand in for "no checkpoint".
        files->removeFile(files->getWritablePath() + "checkpoint.plist");
        if (c.written) writeCheckpoint(c.checkpoint);
        NewGamePopup* popup = offer();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getCheckpointLevel(), c.level);
        EXPECT_EQ(popup->getCheckpointButton()->getTitleText(), "Level " + std::to_string(c.level));
        // Level 37 offers 57, and the fallback level 1 offers 21.
        EXPECT_EQ(popup->getVideoLevelLabel()->getString(), "Level " + std::to_string(c.level + 20));
    }
}

TEST_F(NewGamePopupTest, CheckpointButtonStartsAClassicGame) {
    NewGamePopup* popup = offer();
    ASSERT_NE(popup, nullptr);
    engine::Scene* before = screen.get();
    tapNode(popup->getCheckpointButton());
    tapNode(popup->getCheckpointButton());
    // Both taps are logged, although the game they start is the same single change of screen.
    EXPECT_EQ(count({"new game", "button", "checkpoint", 1}), 2);
    tick();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(runningScene(), GamePlayScene::SCENE_NAME);
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 1);
}

TEST_F(NewGamePopupTest, TheGameStartsTwentyLevelsHigherOnlyAfterTheReward) {
    videoReady = true;
    NewGamePopup* popup = offer();
    ASSERT_NE(popup, nullptr);
    engine::Scene* before = screen.get();
    tapNode(popup->getVideoButton());
    EXPECT_EQ(videosShown, 1);
    EXPECT_TRUE(sentButton("new game", "rewarded checkpoint"));
    // Showing the video is not enough: ten frames later the old screen must still be running.
    tick(10);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before);

    completeVideo();
    // The reward is only noted when the video completes; the frames that follow change the screen.
    EXPECT_TRUE(popup->isRewardArrived());
    tick(2);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(runningScene(), GamePlayScene::SCENE_NAME);
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 21);
    EXPECT_EQ(coins(), 200);  // the video pays levels, not coins
}

TEST_F(NewGamePopupTest, VideoButtonDoesNothingWithoutAVideo) {
    NewGamePopup* popup = offer();
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getVideoButton());
    tick(3);
    EXPECT_EQ(videosShown, 0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen.get());
}

} // namespace
