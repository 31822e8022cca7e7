#include "DesktopVideo.hpp"

#include "platform/RewardedVideoAdsManager.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DesktopVideoTest : public testing::Test {
protected:
    void SetUp() override {
        RewardedVideoAdsManager::getInstance()->setCallback(nullptr, [this](int amount) { rewards.push_back(amount); });
    }
    // The callback captures the fixture, so it must be gone from the singleton before the fixture
    // is destroyed.
    void TearDown() override { RewardedVideoAdsManager::getInstance()->resetCallback(); }

    std::vector<int> rewards;
};

} // namespace

TEST_F(DesktopVideoTest, CompletedVideoPaysOnceAndIsReadyAgain) {
    DesktopVideo video;
    ASSERT_TRUE(video.isReady());
    ASSERT_TRUE(video.show());
    EXPECT_TRUE(video.isPending());
    EXPECT_FALSE(video.isReady());
    EXPECT_FALSE(video.show());

    EXPECT_TRUE(video.complete());
    EXPECT_EQ(rewards, std::vector<int>{DesktopVideo::REWARD_AMOUNT});
    EXPECT_FALSE(video.isPending());
    EXPECT_TRUE(video.isReady());
    EXPECT_FALSE(video.complete());
    EXPECT_FALSE(video.close());
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(video.getShownCount(), 1);
}

TEST_F(DesktopVideoTest, ClosedVideoPaysNothing) {
    DesktopVideo video;
    ASSERT_TRUE(video.show());
    EXPECT_TRUE(video.close());
    // Closing ended the pending video, so a late completion finds nothing to pay for.
    EXPECT_FALSE(video.complete());
    EXPECT_TRUE(rewards.empty());
}

TEST_F(DesktopVideoTest, WithoutVideosNothingShowsOrPays) {
    DesktopVideo video(false);
    EXPECT_FALSE(video.isReady());
    EXPECT_FALSE(video.show());
    EXPECT_FALSE(video.isPending());
    EXPECT_FALSE(video.complete());
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(video.getShownCount(), 0);
}

TEST_F(DesktopVideoTest, RewardMayShowTheNextVideo) {
    DesktopVideo video;
    // Replaces the fixture's callback with one that calls back into the video while it is paying.
    RewardedVideoAdsManager::getInstance()->setCallback(nullptr, [&](int amount) {
        rewards.push_back(amount);
        video.show();
    });
    ASSERT_TRUE(video.show());
    ASSERT_TRUE(video.complete());
    // show() is refused while a video is pending, so complete() must clear that state before it
    // pays. Otherwise the count would stay at 1.
    EXPECT_TRUE(video.isPending());
    EXPECT_EQ(video.getShownCount(), 2);
}
