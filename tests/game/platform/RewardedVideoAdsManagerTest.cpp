/*
 * Tests how a reward travels from the native callback through RewardedVideoAdsManager to the one
 * receiver registered at that moment. The manager holds a reference to the receiver's target until
 * resetCallback() or another registration, so the tests watch both the rewards that arrive and the
 * time the target is freed. The manager is a shared instance, and the fixture resets it after each
 * test.
 */
#include "platform/IronSourceHelper.hpp"
#include "platform/RewardedVideoAdsManager.hpp"

#include "engine/base/RefPtr.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen that offers a video and counts the rewards it receives.
class VideoScreen : public engine::Ref {
public:
    // `freed` may be null. Otherwise it must outlive the screen, because the destructor writes to
    // it.
    explicit VideoScreen(bool* freed = nullptr) : _freed(freed) {}
    ~VideoScreen() override {
        if (_freed) *_freed = true;
    }
    void onWatchVideoCallback(int amount) { rewards.push_back(amount); }
    // Plays a screen that leaves while it handles its reward. The pointer is copied before the
    // reset because the reset may destroy this object, and the result goes into a static member so
    // that no member of the object is touched afterwards.
    void onRewardThenLeave(int amount) {
        rewards.push_back(amount);
        bool* freed = _freed;
        RewardedVideoAdsManager::getInstance()->resetCallback();
        freedDuringCall = *freed;
    }

    std::vector<int> rewards;
    static inline bool freedDuringCall = false;

private:
    bool* _freed;
};

class RewardedVideoCallback : public testing::Test {
protected:
    // A receiver may capture a test's local variables, so it must not stay registered for the next
    // test.
    void TearDown() override { manager->resetCallback(); }
    RewardedVideoAdsManager* manager = RewardedVideoAdsManager::getInstance();
};

} // namespace

TEST_F(RewardedVideoCallback, RewardGoesToTheLastRegisteredReceiverOnly) {
    engine::RefPtr<VideoScreen> first = engine::makeRef<VideoScreen>();
    engine::RefPtr<VideoScreen> second = engine::makeRef<VideoScreen>();

    manager->setCallback(first.get(), &VideoScreen::onWatchVideoCallback);
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(3);
    manager->setCallback(second.get(), &VideoScreen::onWatchVideoCallback);
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(5);
    // Closing the video or failing to show it brings no reward, so neither list may grow.
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();
    Java_com_zyqo_ads_IronSourceHelper_nativeOnFailedToShowAds();

    EXPECT_EQ(first->rewards, std::vector<int>{3});
    EXPECT_EQ(second->rewards, std::vector<int>{5});
    EXPECT_EQ(manager->getCallbackTarget(), second.get());
}

TEST_F(RewardedVideoCallback, ResetStopsRewardsAndReleasesTheTarget) {
    bool freed = false;
    engine::RefPtr<VideoScreen> screen = engine::makeRef<VideoScreen>(&freed);
    manager->setCallback(screen.get(), &VideoScreen::onWatchVideoCallback);
    // One reference belongs to `screen` and one to the manager. The reset below has to give back
    // exactly the manager's.
    EXPECT_EQ(screen->getReferenceCount(), 2);

    manager->resetCallback();
    EXPECT_FALSE(manager->hasCallback());
    EXPECT_EQ(manager->getCallbackTarget(), nullptr);
    EXPECT_EQ(screen->getReferenceCount(), 1);
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(1);
    EXPECT_TRUE(screen->rewards.empty());

    screen.reset();
    EXPECT_TRUE(freed);
}

TEST_F(RewardedVideoCallback, ReceiverThatLeavesDuringItsRewardIsNotFreedMidCall) {
    bool freed = false;
    VideoScreen* screen = new VideoScreen(&freed);
    manager->setCallback(screen, &VideoScreen::onRewardThenLeave);
    // The manager is now the only holder; the receiver resets itself while it runs.
    VideoScreen::freedDuringCall = true;
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(7);
    EXPECT_FALSE(VideoScreen::freedDuringCall);
    // Once the call has returned, the last reference is gone and the screen is freed.
    EXPECT_TRUE(freed);
    EXPECT_FALSE(manager->hasCallback());
    // With the receiver gone, a late reward must be dropped without reaching the freed screen.
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(8);
}

TEST_F(RewardedVideoCallback, PlainFunctionReceiverWithoutTarget) {
    std::vector<int> rewards;
    // Without a target there is no object to keep alive, and the function alone is enough to
    // receive the reward.
    manager->setCallback(nullptr, [&](int amount) { rewards.push_back(amount); });
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(2);
    EXPECT_EQ(rewards, std::vector<int>{2});
}
