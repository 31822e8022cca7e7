/*
 * Calls the game's helper classes for ads, game services, analytics, links, vibration and saved
 * data, and checks what the desktop platform behind them does. Results are read from the
 * DesktopPlatform object or from the files it writes to its data folder. registerDesktopPlatform
 * connects the helpers and unregisterDesktopPlatform cuts them off again. Registering a second
 * time on the same folder plays the part of the next launch.
 */
#include "DesktopPlatform.hpp"

#include "support/TempFolder.hpp"
#include "platform/GameServicesHelper.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "platform/UtilityHelper.hpp"
#include "profile/SaveLocalDataHelper.hpp"

#include "engine/core/PlatformRegistry.hpp"
#include "engine/io/FileUtils.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DesktopPlatformTest : public testing::Test {
protected:
    // The registry is one object for the whole process, so entries left by an earlier test are
    // dropped first.
    void SetUp() override { engine::PlatformRegistry::getInstance().clear(); }
    void TearDown() override {
        unregisterDesktopPlatform();
        // The manager outlives the test, while a callback set in a test body may refer to that
        // body's local variables.
        RewardedVideoAdsManager::getInstance()->resetCallback();
    }

    // The folder belongs to the fixture, so a second call within one test finds the files of the
    // first.
    DesktopPlatform& registerInFolder(bool videoAvailable = true) {
        DesktopPlatformOptions options;
        options.videoAvailable = videoAvailable;
        options.dataFolder = _folder.path();
        return registerDesktopPlatform(options);
    }
    std::string analyticsLog() const {
        return engine::FileUtils::getInstance()->getStringFromFile(_folder.file(DesktopPlatform::ANALYTICS_FILE_NAME));
    }

    TempFolder _folder;
};

} // namespace

TEST_F(DesktopPlatformTest, RewardedVideoRunsThroughTheGamesManager) {
    DesktopPlatform& platform = registerInFolder();
    std::vector<int> rewards;
    auto* manager = RewardedVideoAdsManager::getInstance();
    manager->setCallback(nullptr, [&](int amount) { rewards.push_back(amount); });

    ASSERT_TRUE(manager->isVideoAdReady());
    manager->showVideoAd();
    // No other video is ready while one is showing.
    EXPECT_FALSE(manager->isVideoAdReady());
    EXPECT_TRUE(getDesktopPlatform()->completeVideo());
    EXPECT_EQ(rewards.size(), 1u);

    manager->showVideoAd();
    EXPECT_TRUE(platform.closeVideo());
    // Closing pays nothing: the count stays at the one reward from the completed video.
    EXPECT_EQ(rewards.size(), 1u);
    // Nothing is pending any more, so there is nothing to close.
    EXPECT_FALSE(platform.closeVideo());
}

TEST_F(DesktopPlatformTest, NoVideoOptionMeansNoVideoIsEverReady) {
    registerInFolder(false);
    EXPECT_FALSE(RewardedVideoAdsManager::getInstance()->isVideoAdReady());
    // Asking for a video although none is ready must not leave one pending.
    RewardedVideoAdsManager::getInstance()->showVideoAd();
    EXPECT_FALSE(getDesktopPlatform()->getVideo().isPending());
}

TEST_F(DesktopPlatformTest, LeaderboardsKeepTheBestScoreOfEachBoardInTheirFile) {
    DesktopPlatform& platform = registerInFolder();
    GameServicesHelper::submitHighScore("classic_level", 12);
    GameServicesHelper::submitHighScore("classic_level", 40);
    GameServicesHelper::submitHighScore("classic_level", 31);
    // Larger than 32 bits can hold, so the score has to stay 64 bits wide all the way into the
    // file.
    GameServicesHelper::submitHighScore("classic_hits", 5000000000LL);
    GameServicesHelper::showLeaderboards();

    EXPECT_EQ(platform.getLeaderboards().getBestScore("classic_level"), 40);
    EXPECT_EQ(platform.getLeaderboards().getShownCount(), 1);
    engine::ValueMap file =
        engine::FileUtils::getInstance()->getValueMapFromFile(_folder.file(DesktopPlatform::LEADERBOARDS_FILE_NAME));
    // Compares the whole file: one entry for each board that got a score, holding the best one. Of
    // 12, 40 and 31 only 40 remains.
    EXPECT_EQ(file, (engine::ValueMap{{"classic_level", engine::Value(40LL)},
                                      {"classic_hits", engine::Value(5000000000LL)}}));

    // The next launch starts from the file.
    DesktopPlatform& next = registerInFolder();
    // On an empty table 39 would become the best, so the 40 that stands shows the file was read
    // back.
    GameServicesHelper::submitHighScore("classic_level", 39);
    EXPECT_EQ(next.getLeaderboards().getBestScore("classic_level"), 40);
    // A board without a score answers nullopt, not 0.
    EXPECT_EQ(next.getLeaderboards().getBestScore("puzzle"), std::nullopt);
}

TEST_F(DesktopPlatformTest, AnalyticsAppendOneTabSeparatedLinePerReport) {
    registerInFolder();
    GoogleAnalyticsHelper::sendScreenView("MenuScene");
    // Tabs separate fields and line breaks separate reports, so both are turned into spaces inside
    // a field; otherwise this label would split into extra fields and an extra line.
    GoogleAnalyticsHelper::sendEvent("shop scene", "button", "open\tfacebook\npage", 1);
    GoogleAnalyticsHelper::logEarnVirtualCurrencyEvent("rewarded video", 21, "coins");
    // Registering again must append to the log: the three lines above have to survive.
    registerInFolder();
    GoogleAnalyticsHelper::logSpendVirtualCurrencyEvent("power-up quake", 80, "coins");

    // Currency reports use the layout of ordinary events. The currency takes the place of the
    // label and the amount comes last, although the helpers take the amount first.
    EXPECT_EQ(analyticsLog(), "screen\tMenuScene\n"
                              "event\tshop scene\tbutton\topen facebook page\t1\n"
                              "event\tearn_virtual_currency\trewarded video\tcoins\t21\n"
                              "event\tspend_virtual_currency\tpower-up quake\tcoins\t80\n");
}

TEST_F(DesktopPlatformTest, LinksAndVibrationAreRecorded) {
    DesktopPlatform& platform = registerInFolder();
    UtilityHelper::rateUs();
    EXPECT_TRUE(UtilityHelper::openSocialPage());
    UtilityHelper::vibrate();
    UtilityHelper::vibrate();

    const auto& links = platform.getDevice().getOpenedLinks();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], DesktopDevice::getRatingUrl());
    EXPECT_FALSE(links[1].empty());
    EXPECT_NE(links[1], links[0]);
    EXPECT_EQ(platform.getDevice().getVibrationCount(), 2);
    EXPECT_FLOAT_EQ(platform.getDevice().getLastVibrationSeconds(), 0.4f);
}

TEST_F(DesktopPlatformTest, CipherIsRegisteredForTheStore) {
    registerInFolder();
    auto encrypted = SaveLocalDataHelper::getInstance()->encryptGameData("200");
    ASSERT_TRUE(encrypted);
    // The text is filled up with semicolons to 16 characters before it is enciphered, 3 + 13 here,
    // and decrypt returns it with the filling still there.
    EXPECT_EQ(SaveLocalDataHelper::getInstance()->decrypt(*encrypted), "200;;;;;;;;;;;;;");
}

TEST_F(DesktopPlatformTest, AfterUnregisteringEveryCallIsANoOpAgain) {
    registerInFolder();
    unregisterDesktopPlatform();
    EXPECT_EQ(getDesktopPlatform(), nullptr);

    EXPECT_FALSE(RewardedVideoAdsManager::getInstance()->isVideoAdReady());
    GameServicesHelper::submitHighScore("classic_level", 1);
    GoogleAnalyticsHelper::sendScreenView("MenuScene");
    UtilityHelper::rateUs();
    UtilityHelper::vibrate();
    EXPECT_FALSE(UtilityHelper::openSocialPage());
    EXPECT_EQ(SaveLocalDataHelper::getInstance()->encryptGameData("200"), std::nullopt);
    // The folder still exists, so a missing file shows that the score went nowhere, and that
    // registering alone does not write one.
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(_folder.file(DesktopPlatform::LEADERBOARDS_FILE_NAME)));
    EXPECT_TRUE(analyticsLog().empty());
}
