#pragma once

#include <cstdint>

namespace engine {

/// The device's wall clock, the one reader of "now" for the game: seconds since 1970-01-01
/// 00:00 UTC. It follows the system clock until `startAt` gives it a time of its own, which then
/// runs with the frames (each `Director::tick` adds its unscaled frame time), so that runs on a
/// fixed frame time see the same times every run. Main thread only.
class DeviceClock {
public:
    /// Whole seconds since 1970-01-01 00:00 UTC now (rounded down).
    static int64_t now();
    /// From now on the clock reads `seconds` (since 1970) and moves only with the frames and
    /// `advance`.
    static void startAt(double seconds);
    /// Back to the system clock, without any jump made by `advance`.
    static void useSystemClock();
    /// True while the clock keeps a time of its own (after `startAt`).
    static bool runsWithFrames();
    /// Moves the clock by `seconds` (negative: back), whichever it follows.
    static void advance(double seconds);
    /// Adds one frame of `seconds` when the clock runs with the frames; `Director::tick` calls it.
    static void advanceFrame(double seconds);
};

} // namespace engine
