/*
 * Keeps one pending flag for the video and reports each outcome to the game through the native
 * entry points.
 */
#include "DesktopVideo.hpp"

#include "platform/IronSourceHelper.hpp"

bool DesktopVideo::show() {
    // A second request while a video is pending fails too, and leaves the shown count as it was.
    if (!isReady()) {
        Java_com_zyqo_ads_IronSourceHelper_nativeOnFailedToShowAds();
        return false;
    }
    _pending = true;
    ++_shownCount;
    return true;
}

bool DesktopVideo::complete() {
    if (!_pending) return false;
    // Settle the state first: the reward may show another video.
    _pending = false;
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(REWARD_AMOUNT);
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();
    return true;
}

bool DesktopVideo::close() {
    if (!_pending) return false;
    // Cleared before the call, so the game may show another video from it.
    _pending = false;
    Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();
    return true;
}
