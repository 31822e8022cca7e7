#include "platform/IronSourceHelper.hpp"

#include "platform/RewardedVideoAdsManager.hpp"

#include "engine/core/PlatformRegistry.hpp"

namespace {

bool callBooleanMethod(const char* name) {
    auto result = engine::PlatformRegistry::getInstance().call(IronSourceHelper::CLASS_PATH, name, "()Z");
    return result && result->asBool();
}

} // namespace

bool IronSourceHelper::isRewardedVideoReady() {
    return callBooleanMethod("sIsRewardedVideoReady");
}

bool IronSourceHelper::showRewardedVideo() {
    return callBooleanMethod("sShowRewardedVideoAd");
}

extern "C" void Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(int amount) {
    RewardedVideoAdsManager::getInstance()->onRewardReceived(amount);
}

// Closing and failing need no action of the game: a screen that offered the video stays as it was.
extern "C" void Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed() {}

extern "C" void Java_com_zyqo_ads_IronSourceHelper_nativeOnFailedToShowAds() {}
