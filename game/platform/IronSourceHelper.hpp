#pragma once

/// The rewarded-video side of the platform: whether a video is ready and showing it, by the
/// platform class "com/zyqo/ads/IronSourceHelper". Each call looks its method up anew; a method
/// that is not registered makes the call do nothing and the query answer false.
class IronSourceHelper {
public:
    /// Class path of the platform's rewarded-video class.
    static constexpr const char* CLASS_PATH = "com/zyqo/ads/IronSourceHelper";

    /// True when the platform has a rewarded video ready to show.
    static bool isRewardedVideoReady();
    /// Asks the platform to show its rewarded video; its result comes back through the entry
    /// points below. True when the platform accepted the request.
    static bool showRewardedVideo();
};

// Entry points from the platform side into the game. The host calls them on the main thread.
extern "C" {
/// A rewarded video was watched to its end: runs the registered receiver with `amount`.
void Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsReceived(int amount);
/// The rewarded video was closed (after a reward or without one).
void Java_com_zyqo_ads_IronSourceHelper_nativeRewardedChipsClosed();
/// The platform could not show a rewarded video.
void Java_com_zyqo_ads_IronSourceHelper_nativeOnFailedToShowAds();
}
