#pragma once

#include <string>

struct sShopOrbixType;

/// The trial clocks of the ball skins: when a skin's last trial started ("ttb_%d" in the
/// settings store, seconds since 1970-01-01 UTC by the device clock, `engine::DeviceClock`, kept
/// as a float) and how long it has left.
class TrialClock {
public:
    /// The settings key of skin `id`'s trial start: "ttb_" and the id.
    static std::string startKey(int id);
    /// The stored start of skin `id`'s last trial, seconds (0 when none, and when the stored value
    /// is not finite or lies outside the 64-bit range of whole seconds).
    static float start(int id);
    /// Starts a trial of skin `id` now: stores the time under its key and flushes the store.
    static void startTrial(int id);
    /// Seconds left of `skin`'s trial: its trial hours × 3600 − (now − start); not above 0 when
    /// the trial is over or was never started.
    static double remaining(const sShopOrbixType& skin);
    /// True while `skin`'s trial has time left.
    static bool isActive(const sShopOrbixType& skin) { return remaining(skin) > 0.0; }
};
