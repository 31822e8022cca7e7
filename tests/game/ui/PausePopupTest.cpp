/*
 * Exercises the pause popup from the header's pause button to each way out of it: continue,
 * replay, the shop and the rewarded video. The helper sets the game type, opens a screen, taps
 * pause and hands back the popup found by name, and the tests then tap its buttons. Results are
 * read from the board's counters, the shared game parameters, the logged events, the played sounds
 * and the coin balance. Settings a popup reads as it appears, such as sound or video readiness,
 * are put in place before pausing.
 */
#include "support/ui/ScreenFixture.hpp"

#include "economy/ShopScene.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/PausePopup.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

namespace {

class PausePopupTest : public ScreenFixture {
protected:
    /// Opens a screen of game type `gameType` and pauses it from the header.
    PausePopup* pause(GameMode gameType = GameMode::CLASSIC) {
        // The shared parameters and the opened screen are given the same type, so the popup and
        // the board agree on which game is paused.
        GameParams::getInstance()->setGameType(gameType);
        openScreen(gameType);
        tapNode(screen->GetHeader()->getPauseButton());
        // Effects played up to here are dropped, so a test that counts sounds sees just those of
        // the popup's own buttons.
        audio()->clearPlayedEffects();
        return popup<PausePopup>(PausePopup::NAME);
    }
    /// Height of `button` as a share of the panel height.
    static float share(PausePopup* popup, engine::ui::Button* button) {
        // A button at height 740 in a panel 1000 high gives 0.74, which lets one expected number
        // serve panels of different heights.
        return button->getPositionY() / popup->getPanel()->getContentSize().height;
    }
};

TEST_F(PausePopupTest, ShowsTheButtonsOfTheGameType) {
    PausePopup* classic = pause(GameMode::CLASSIC);
    ASSERT_NE(classic, nullptr);
    EXPECT_NEAR(share(classic, classic->getContinueButton()), 0.74f, 1e-4f);
    EXPECT_EQ(classic->getReplayButton(), nullptr);

    // Pausing again opens another screen, so the earlier popup pointer is not used past this
    // point. No pointer here keeps its popup alive.
    PausePopup* hundred = pause(GameMode::HUNDRED_BALLS);
    ASSERT_NE(hundred, nullptr);
    EXPECT_NEAR(share(hundred, hundred->getContinueButton()), 0.68f, 1e-4f);
    EXPECT_EQ(hundred->getReplayButton(), nullptr);

    PausePopup* puzzle = pause(GameMode::PUZZLE);
    ASSERT_NE(puzzle, nullptr);
    ASSERT_NE(puzzle->getReplayButton(), nullptr);
    // With a replay button in the panel the pair is laid out anew, and 0.58 is the height of the
    // replay button, not of continue.
    EXPECT_NEAR(share(puzzle, puzzle->getReplayButton()), 0.58f, 1e-4f);
    EXPECT_EQ(puzzle->getContinueButton()->getTitleText(), "Continue");
    EXPECT_EQ(puzzle->getReplayButton()->getTitleText(), "Replay");
}

TEST_F(PausePopupTest, PanelStopsUnderTheHeaderOnNormalAndTallScreens) {
    // Each pair is a view size and the height of the header in design units, before scaling.
    for (auto [view, headers] : {std::pair{NORMAL_SIZE, 300.0f}, std::pair{TALL_SIZE, 400.0f}}) {
        relaunchWithView(view);
        PausePopup* popup = pause();
        ASSERT_NE(popup, nullptr);
        float s = 0.5625f;
        // The scaled header takes 300 × 0.5625 = 168.75 off the normal view and 400 × 0.5625 = 225
        // off the tall one; the panel gets all the height that is left.
        EXPECT_NEAR(popup->getPanel()->getContentSize().height, view.height - headers * s, 0.01f);
        EXPECT_FLOAT_EQ(popup->getPanel()->getContentSize().width, view.width);
        // The watch-video button stands on the panel's top-left corner.
        EXPECT_EQ(popup->getWatchVideoButton()->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(popup->getWatchVideoButton()->getPositionY(), popup->getPanel()->getContentSize().height);
    }
}

TEST_F(PausePopupTest, ContinueResumesTheBoardAndCloses) {
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(board->pauses, 1);
    tapNode(popup->getContinueButton());
    tick();
    EXPECT_EQ(board->resumes, 1);
    // The local variable hides the fixture's lookup of the same name, hence "this->". The lookup
    // finds nothing once the popup has closed.
    EXPECT_EQ(this->popup(PausePopup::NAME), nullptr);
    EXPECT_TRUE(sentButton("pause popup", "continue"));
    EXPECT_EQ(played("Sounds/HitBrick.ogg"), 1);
}

TEST_F(PausePopupTest, ReplayInAPuzzleErasesTheStageSaveAndReplays) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string save = files->getWritablePath() + GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME;
    // A save with content is written first; without it the empty map read back later would prove
    // nothing.
    ASSERT_TRUE(files->writeValueMapToFile(engine::ValueMap{{"stage", engine::Value(4)}}, save));
    PausePopup* popup = pause(GameMode::PUZZLE);
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getReplayButton());
    tick();
    // Erasing leaves the file in place with no entries in it, so both the content and the
    // existence are checked.
    EXPECT_TRUE(files->getValueMapFromFile(save).empty());
    EXPECT_TRUE(files->isFileExist(save));
    EXPECT_EQ(board->replays, 1);
    EXPECT_EQ(this->popup(PausePopup::NAME), nullptr);
    EXPECT_TRUE(sentButton("pause popup", "replay"));
}

TEST_F(PausePopupTest, SoundButtonSwitchesTheEffectsVolumeBothWays) {
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getSoundOnButton()->isVisible());
    EXPECT_FALSE(popup->getSoundOffButton()->isVisible());
    // The two buttons share one spot and exactly one of them is visible, so a switch looks like a
    // single button changing its face.
    EXPECT_EQ(popup->getSoundOnButton()->getPosition(), popup->getSoundOffButton()->getPosition());

    tapNode(popup->getSoundOnButton());
    EXPECT_FALSE(GameParams::getInstance()->getIsSoundOn());
    // Switched off, the effects volume is a tiny 0.001 and not zero.
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.001f);
    EXPECT_FALSE(popup->getSoundOnButton()->isVisible());
    EXPECT_TRUE(popup->getSoundOffButton()->isVisible());

    tapNode(popup->getSoundOffButton());
    EXPECT_TRUE(GameParams::getInstance()->getIsSoundOn());
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_TRUE(popup->getSoundOnButton()->isVisible());
    // Switching off and switching on log the same event with the same value 1, so two taps give a
    // count of two.
    EXPECT_EQ(count({"pause popup", "button", "music", 1}), 2);
}

// With G the scaled button width and H = (width − 3 G) ÷ 6: sound at 2 H + G ÷ 2, shop at 3 H + 3 G ÷ 2.
TEST_F(PausePopupTest, TheSoundAndShopButtonsSitOnTheirRowOfThePanel) {
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    const float width = popup->getPanel()->getContentSize().width;
    // The content size ignores the node's scale, so it is multiplied in to get the width as drawn.
    const float g = popup->getSoundOnButton()->getContentSize().width * popup->getSoundOnButton()->getScaleX();
    const float h = (width - 3.0f * g) / 6.0f;
    EXPECT_NEAR(popup->getSoundOnButton()->getPositionX(), 2.0f * h + 0.5f * g, 0.01f);
    // The terms in G cancel out: 3 × (width − 3 G) ÷ 6 + 3 G ÷ 2 is width ÷ 2, so the shop button
    // is centred whatever its size. With a width of 720 and G of 120, H is 60, sound stands at 180
    // and shop at 360.
    EXPECT_NEAR(popup->getShopButton()->getPositionX(), 3.0f * h + 1.5f * g, 0.01f);
    EXPECT_NEAR(share(popup, popup->getShopButton()), 0.2f, 1e-4f);
}

TEST_F(PausePopupTest, SoundOffShowsTheOffButtonInTheNextPopup) {
    // The setting is changed before the popup exists, so this checks the state it starts in and
    // not the switch made by a tap.
    GameParams::getInstance()->setIsSoundOn(false);
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getSoundOnButton()->isVisible());
    EXPECT_TRUE(popup->getSoundOffButton()->isVisible());
}

TEST_F(PausePopupTest, WatchVideoIsHiddenWithoutAVideo) {
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->getWatchVideoButton()->isVisible());
}

TEST_F(PausePopupTest, AVideoRewardArrivingOnceAddsOnce) {
    videoReady = true;
    setCoins(100);
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->getWatchVideoButton()->isVisible());
    tapNode(popup->getWatchVideoButton());
    EXPECT_EQ(videosShown, 1);
    EXPECT_TRUE(sentButton("pause popup", "watch video ads"));

    completeVideo();
    // One completed video pays 20 on top of the 100 set above, and the event and the header's
    // label must tell the same story.
    EXPECT_EQ(coins(), 120);
    EXPECT_EQ(played("Sounds/HitItems.ogg"), 1);
    EXPECT_EQ(count({"earn_virtual_currency", "rewarded video", "coins", 20}), 1);
    EXPECT_EQ(screen->GetHeader()->getCoinLabel()->getString(), "120");
}

TEST_F(PausePopupTest, VideoAmountGrowsWithTheLevelAndStopsWithThePopup) {
    videoReady = true;
    GameParams::getInstance()->setCurrentLevel(35);
    setCoins(0);
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    completeVideo();
    // Starting from 0 coins, the balance is the reward itself: 23 at level 35.
    EXPECT_EQ(coins(), 23);

    tapNode(popup->getContinueButton());
    tick();
    completeVideo();  // the popup that asked for it is gone
    EXPECT_EQ(coins(), 23);
}

// The shop screen goes over the game on its skins panel; back from it, the pause popup is where
// it was and takes the videos again, and the shop, gone, is never called.
TEST_F(PausePopupTest, ShopButtonPushesTheShopScreenAndBackReturnsToThePopup) {
    videoReady = true;
    PausePopup* popup = pause();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->getShopButton()->isVisible());
    tapNode(popup->getShopButton());
    tick();
    EXPECT_TRUE(sentButton("pause popup", "shop"));
    auto* shop = dynamic_cast<ShopScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPanel(), ShopHost::Panel::SKINS);
    // Reward reports go to one target at a time. The shop takes that place while it is on show,
    // and the popup has to take it back on return, or a finished video would no longer reach it.
    EXPECT_EQ(RewardedVideoAdsManager::getInstance()->getCallbackTarget(), shop);

    tapNode(shop->getBackButton());
    tick();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen.get());
    // The same object is expected, not a fresh popup: the game screen stayed alive below the shop.
    ASSERT_EQ(this->popup(PausePopup::NAME), popup);
    EXPECT_EQ(RewardedVideoAdsManager::getInstance()->getCallbackTarget(), popup);
    // This test sets no balance of its own, so the reward is measured as a difference.
    int64_t before = coins();
    completeVideo();
    EXPECT_EQ(coins(), before + GameParams::getInstance()->getWatchVideoAmount());
}

} // namespace
