/*
 * Follows a rewarded video on the desktop from showVideoAd() to its end, with the countdown screen
 * the platform lays over the scene. The video can end in three ways: the countdown runs out, the
 * close button is tapped, or the platform is told directly. The fixture collects rewards through
 * the manager's callback, so each test can check whether the player was paid and that it happened
 * only once. Time passes only through tick(), which makes the countdown repeatable.
 */
#include "DesktopPlatform.hpp"
#include "DesktopVideoScreen.hpp"

#include "support/TempFolder.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "support/EngineFixture.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/scene/Label.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::FRAME;

class DesktopVideoScreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _root = engine::FileUtils::getInstance()->getResourceRoot();
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        scene = runScene();
        // The callback writes into this fixture, so TearDown has to reset it before the fixture
        // object is destroyed.
        RewardedVideoAdsManager::getInstance()->setCallback(nullptr, [this](int amount) { rewards.push_back(amount); });
    }
    void TearDown() override {
        unregisterDesktopPlatform();
        RewardedVideoAdsManager::getInstance()->resetCallback();
        engine::FileUtils::getInstance()->setResourceRoot(_root);
        EngineFixture::TearDown();
    }

    DesktopPlatform& registerPlatform(bool showVideoScreen = true) {
        DesktopPlatformOptions options;
        options.dataFolder = _folder.path();
        options.showVideoScreen = showVideoScreen;
        return registerDesktopPlatform(options);
    }
    engine::Node* shownScreen() const { return scene->getChildByName(DesktopVideoScreen::NAME); }
    // Call this only while the screen is shown. A missing label gives a text that no expected
    // number matches, so the test fails with a readable message.
    std::string countdownText() const {
        auto* label = dynamic_cast<engine::Label*>(shownScreen()->getChildByName(DesktopVideoScreen::COUNTDOWN_LABEL_NAME));
        return label ? label->getString() : "(no label)";
    }
    static void tap(engine::Vec2 location) {
        director().getEventDispatcher()->dispatchTouchBegan(0, location);
        director().getEventDispatcher()->dispatchTouchEnded(0, location);
    }
    // Centre of the close button, in screen points.
    engine::Vec2 closeButtonCentre() const {
        engine::Node* button = shownScreen()->getChildByName(DesktopVideoScreen::CLOSE_BUTTON_NAME);
        engine::Size size = button->getContentSize();
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    engine::RefPtr<engine::Scene> scene;
    std::vector<int> rewards;
    TempFolder _folder;
    std::string _root;
};

} // namespace

TEST_F(DesktopVideoScreenTest, CountdownCompletesTheVideoWithItsReward) {
    DesktopPlatform& platform = registerPlatform();
    RewardedVideoAdsManager::getInstance()->showVideoAd();
    ASSERT_NE(shownScreen(), nullptr);
    EXPECT_EQ(shownScreen()->getLocalZOrder(), DesktopVideoScreen::Z_ORDER);
    EXPECT_EQ(countdownText(), "5");
    tick(90);
    // Seconds are rounded up: a started second still shows its full number, so "1" stays until the
    // time has run out.
    EXPECT_EQ(countdownText(), "4");

    // With 90 frames already spent, this stops about 6 frames before the end: 90 + (total - 96) =
    // total - 6. The video must still be pending there, without a reward.
    tick(static_cast<int>(DesktopVideoScreen::COUNTDOWN_SECONDS / FRAME) - 96);
    EXPECT_EQ(countdownText(), "1");
    EXPECT_TRUE(platform.getVideo().isPending());
    EXPECT_TRUE(rewards.empty());
    EXPECT_GT(platform.getVideoScreen()->getSecondsLeft(), 0.0f);

    // Twelve frames cover the 6 that are left and some spare ones for rounding in the frame count.
    tick(12);
    EXPECT_EQ(rewards, std::vector<int>{DesktopVideo::REWARD_AMOUNT});
    EXPECT_FALSE(platform.getVideo().isPending());
    EXPECT_EQ(shownScreen(), nullptr);
    // Keeps running after the end to catch a countdown that would pay a second time.
    tick(120);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(DesktopVideoScreenTest, CloseButtonEndsTheVideoWithoutReward) {
    DesktopPlatform& platform = registerPlatform();
    RewardedVideoAdsManager::getInstance()->showVideoAd();
    tick(30);
    ASSERT_NE(shownScreen(), nullptr);

    tap(closeButtonCentre());
    EXPECT_FALSE(platform.getVideo().isPending());
    EXPECT_EQ(shownScreen(), nullptr);
    // Waits well past the countdown: had closing only hidden the screen, the reward would arrive
    // now.
    tick(600);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(DesktopVideoScreenTest, SwallowsTouchesMeantForTheSceneBehind) {
    int sceneTouches = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so the listener is a real rival for it and a count of zero
    // means the screen took it first.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++sceneTouches;
        return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene.get());
    DesktopPlatform& platform = registerPlatform();
    RewardedVideoAdsManager::getInstance()->showVideoAd();

    engine::Size size = director().getVisibleSize();
    tap({size.width / 2, size.height / 2});
    EXPECT_EQ(sceneTouches, 0);
    // A tap beside the close button must not end the video either.
    EXPECT_TRUE(platform.getVideo().isPending());
}

TEST_F(DesktopVideoScreenTest, LeavesWhenTheScriptEndsTheVideo) {
    DesktopPlatform& platform = registerPlatform();
    RewardedVideoAdsManager::getInstance()->showVideoAd();
    ASSERT_TRUE(platform.completeVideo());
    EXPECT_EQ(rewards.size(), 1u);
    // The video was ended through the platform and not by the screen, so the screen gets one frame
    // to notice and leave.
    tick();
    EXPECT_EQ(shownScreen(), nullptr);
    // The rest of the old countdown must not bring a second reward.
    tick(600);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(DesktopVideoScreenTest, HeadlessVideoStaysPendingWithoutAScreen) {
    DesktopPlatform& platform = registerPlatform(false);
    RewardedVideoAdsManager::getInstance()->showVideoAd();
    // Without a screen nothing counts down, so the video waits, however long, until closeVideo()
    // or completeVideo() is called.
    tick(600);
    EXPECT_EQ(shownScreen(), nullptr);
    EXPECT_TRUE(platform.getVideo().isPending());
    EXPECT_TRUE(platform.closeVideo());
    EXPECT_TRUE(rewards.empty());
}
