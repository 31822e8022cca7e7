#pragma once

#include <cstddef>

namespace engine {

/// Engine limits and defaults, in one place.
struct EngineConfig {
    /// Visible size the director starts with until the host sets one, points.
    static constexpr float DEFAULT_VISIBLE_WIDTH = 720.0f;
    static constexpr float DEFAULT_VISIBLE_HEIGHT = 1280.0f;
    /// Frame interval the director starts with, seconds.
    static constexpr float DEFAULT_ANIMATION_INTERVAL = 1.0f / 60.0f;
    /// Tolerance when comparing accumulated times with durations and intervals, seconds. Sums of a
    /// fixed frame time drift by far less than this, so a 1 s action run at 1/60 s ends on frame 60.
    static constexpr double TIME_EPSILON = 1e-5;
    /// Farthest the device clock reads from 1970 either way, seconds (some 31 million years): a
    /// clock pushed further stays there.
    static constexpr double DEVICE_CLOCK_LIMIT = 1e15;
    /// Largest file the engine reads, bytes: far above any picture, layout, save or store the game
    /// writes, and small enough that a damaged or hostile file cannot exhaust memory or time.
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;
    /// Copies of a damaged save or store kept beside it ("NAME.bad-SECONDS"); older ones are removed.
    static constexpr int DAMAGED_COPIES_KEPT = 3;
    /// Play requests the silent audio back end keeps, the newest (it counts every one per file).
    static constexpr size_t RECORDED_EFFECTS = 512;
};

} // namespace engine
