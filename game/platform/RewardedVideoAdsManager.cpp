#include "platform/RewardedVideoAdsManager.hpp"

#include "platform/IronSourceHelper.hpp"

#include <utility>

RewardedVideoAdsManager* RewardedVideoAdsManager::getInstance() {
    // Never destroyed: its receiver may hold a node, which must not be freed after the engine.
    static auto* instance = new RewardedVideoAdsManager();
    return instance;
}

bool RewardedVideoAdsManager::isVideoAdReady() const {
    return IronSourceHelper::isRewardedVideoReady();
}

void RewardedVideoAdsManager::showVideoAd() const {
    IronSourceHelper::showRewardedVideo();
}

void RewardedVideoAdsManager::setCallback(engine::RefPtr<engine::Ref> target, Callback callback) {
    _target = std::move(target);
    _callback = std::move(callback);
}

void RewardedVideoAdsManager::resetCallback() {
    _callback = nullptr;
    _target.reset();
}

void RewardedVideoAdsManager::onRewardReceived(int amount) {
    if (!_callback) return;
    // Hold copies while the receiver runs: it may replace or reset itself.
    engine::RefPtr<engine::Ref> target = _target;
    Callback callback = _callback;
    callback(amount);
}
