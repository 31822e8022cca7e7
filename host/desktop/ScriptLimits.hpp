#pragma once

/// The bounds of the numbers a script may give, in one place. Beyond them a command is refused as
/// malformed, so that no count wraps around and no command runs for ever.
struct ScriptLimits {
    /// Longest frame time one `wait` or `settle` may cover, seconds: a day of play.
    static constexpr double MAX_SECONDS = 24.0 * 60.0 * 60.0;
    /// Largest start bonus of `classic`: far above the game's own 20, and small enough that the
    /// levels, block values and ball counts it is added to stay far inside an int.
    static constexpr int MAX_START_BONUS = 100000;
    /// Largest stage index and bonus of `puzzle`: more than a stage file's 255-row stages reach,
    /// and balls that stay far inside an int.
    static constexpr int MAX_STAGE = 1'000'000;
    static constexpr int MAX_PUZZLE_BONUS = 100000;
};
