#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// The money of a Hundred-balls round: the stake taken before its screen opens and the one
/// settlement it gets, however the round ends. While a round is open the settings store holds its
/// record under "hbr", enciphered like the balance (a plain entry would let anyone write
/// themselves a payout): the bet, whether a ball has flown, the hits and the blocks broken so far.
///
/// Each change of the record goes to disk in the same store write as the coins it stands for: the
/// record and "hbc" with the stake, the record's removal with the payout, so a round killed at
/// any moment has either not been paid for, or is open with its stake taken, or is settled.
/// A record found at start-up is settled before the menu shows. Main thread only.
class HundredRound {
public:
    /// Settings key of the open round's record.
    static constexpr const char* RECORD_KEY = "hbr";
    /// Item of the analytics events of a winning, and of a stake given back.
    static constexpr const char* WINNINGS_ITEM = "hundred balls";
    static constexpr const char* REFUND_ITEM = "100 balls refund";
    /// Leaderboard of the hit counts of the rounds played (the build setting
    /// ORBOLO_HUNDRED_BALLS_HIT_LEADERBOARD).
    static const char* const HIT_LEADERBOARD;

    /// What a round has done so far.
    struct Progress {
        int bet = 0;
        bool flown = false; ///< a ball has left the launcher: the round is played, not cancelled
        int hits = 0;
        int breaks = 0;

        bool operator==(const Progress&) const = default;
    };

    /// What a settlement did.
    struct Settlement {
        Progress round;
        int64_t paid = 0;     ///< coins paid: the winnings, or the stake given back
        bool refunded = false; ///< no ball had flown: the stake came back
    };

    /// True for the bets a round can be played at (1, 3, 8).
    static bool isBet(int bet);
    /// int((breaks × 20 + hits × 1) ÷ 30): the coins of a round before the bet multiplies them.
    static int64_t coinsFor(int hits, int breaks);
    /// The winnings of a round at `bet`: `coinsFor` × bet.
    static int64_t winnings(int bet, int hits, int breaks) { return coinsFor(hits, breaks) * bet; }
    /// The analytics item of a stake at `bet` ("100 balls - 3").
    static std::string stakeItem(int bet);

    /// Takes the stake of a new round at `bet` (bet × 100 coins) and opens its record: only for a
    /// bet of 1, 3 or 8 that the balance covers, and only when the record can be written; the
    /// balance, "hbc" and the record go to disk in one write. False, changing nothing, otherwise.
    static bool stake(int bet);
    /// The open round as stored; nothing when no round is open (or its record cannot be read).
    static std::optional<Progress> open();
    /// Writes `progress` as the open round's record, and the best hit count "bhhk" when `progress`
    /// beats it, in one write. Does nothing when no round is open: a settled round stays settled.
    static void keep(const Progress& progress);
    /// Settles the open round once: with `latest` when the board that plays it knows more than
    /// the record, else as stored. A round a ball has flown in is paid its winnings (also 0),
    /// "bbc" is raised by its breaks, "bhhk" keeps the best hits and the hits go to the
    /// leaderboard; a round without a flown ball gives its stake and its "hbc" back. The record
    /// goes in the same write as the coins. Nothing when no round is open.
    static std::optional<Settlement> settle(const std::optional<Progress>& latest = std::nullopt);

    /// The text of a record ("3,1,250,10") and back; nothing for text that is not one.
    static std::string format(const Progress& progress);
    static std::optional<Progress> parse(const std::string& text);

    HundredRound() = delete;
};
