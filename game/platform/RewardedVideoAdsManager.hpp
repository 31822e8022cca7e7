#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <functional>
#include <type_traits>

/// The one place where screens ask whether a rewarded video is ready, show it, and register the
/// single receiver of its reward. Created on first use and kept until the process ends.
class RewardedVideoAdsManager {
public:
    /// Receives the reward of a watched video (the platform's amount, which the game does not read).
    using Callback = std::function<void(int amount)>;

    /// The shared manager.
    static RewardedVideoAdsManager* getInstance();

    /// True when the platform has a rewarded video ready (false when the platform cannot answer).
    bool isVideoAdReady() const;
    /// Asks the platform to show the video; does nothing when the platform cannot.
    void showVideoAd() const;

    /// Makes `member` of `target` the receiver of the next rewards, replacing the last receiver.
    /// Holds a reference to `target` until the receiver is replaced or reset, so a screen that
    /// closes while its video plays is never called after being freed.
    template <typename T>
    void setCallback(T* target, void (T::*member)(int)) {
        static_assert(std::is_base_of_v<engine::Ref, T>, "a video receiver is a reference-counted object");
        setCallback(engine::RefPtr<engine::Ref>(target), [target, member](int amount) { (target->*member)(amount); });
    }
    /// Makes `callback` the receiver, keeping `target` (may be null) alive as long as it is registered.
    void setCallback(engine::RefPtr<engine::Ref> target, Callback callback);
    /// Removes the receiver (and lets go of its target).
    void resetCallback();
    /// True when a receiver is registered.
    bool hasCallback() const { return static_cast<bool>(_callback); }
    /// The target of the registered receiver, or null.
    engine::Ref* getCallbackTarget() const { return _target.get(); }

    /// Runs the registered receiver with `amount`; nothing when none is registered. Called by the
    /// platform's reward entry point.
    void onRewardReceived(int amount);

private:
    RewardedVideoAdsManager() = default;

    engine::RefPtr<engine::Ref> _target;
    Callback _callback;
};
