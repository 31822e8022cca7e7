#pragma once

#include <array>
#include <cstdint>

/// Every coin price and stake of the game. (Each ball skin's price stands in the skin catalogue
/// of the profile, beside the skin's other numbers.) What a price is paid for, and when, is the
/// business of the screen that charges it through `CoinBalance::spend`.
struct Prices {
    /// One Classic undo: the price at every launch and while a lost game waits for a continue.
    static constexpr int CLASSIC_UNDO = 90;
    /// Continue number `n` of a Classic game: 0 up to 0, 20 for 1, 30 for 2, then the sum of the
    /// two before (50, 80, 130, …); the largest 64-bit number once the sum would not fit.
    static int64_t classicContinue(int n);

    /// A use of a power-up when none is in stock, in panel order: eraser, add balls, hammer, quake.
    static constexpr std::array<int, 4> POWER_UPS{300, 100, 120, 100};

    /// The Hundred-balls bets a game can be played at.
    static constexpr std::array<int, 3> HUNDRED_BALLS_BETS{1, 3, 8};
    /// Coins staked per unit of the bet: a game at bet b stakes b × this (100, 300 or 800).
    static constexpr int HUNDRED_BALLS_STAKE_PER_BET = 100;
    /// The stake of a Hundred-balls game at `bet`.
    static constexpr int64_t hundredBallsStake(int bet) { return int64_t{bet} * HUNDRED_BALLS_STAKE_PER_BET; }

    /// Replaying a lost Puzzle stage with three more balls.
    static constexpr int PUZZLE_REPLAY_WITH_BALLS = 150;

    Prices() = delete;
};
