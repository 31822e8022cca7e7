#pragma once

#include <cstdint>
#include <string>

/// Plays Hundred-balls rounds on the real board, headless: a fresh profile in a folder of its own,
/// the null renderer, frames of 1/60 s. One player for the whole run.
class RoundPlayer {
public:
    /// Longest round, seconds of game time.
    static constexpr double LONGEST_ROUND_SECONDS = 600.0;

    struct Result {
        int hits = 0;
        int breaks = 0;
        int64_t payout = 0;
        double gameSeconds = 0.0;
        bool timedOut = false; ///< the round passed LONGEST_ROUND_SECONDS
    };

    /// Sets the engine up with the resources at `assets`; `error` says why when it cannot.
    bool setUp(const std::string& assets, std::string& error);
    ~RoundPlayer();

    /// One round on map `map` at bet `bet`, the board's draws seeded with `seed`, fired at
    /// `aim` radians.
    Result play(int map, int bet, uint64_t seed, float aim);

private:
    std::string _folder;
};
