#pragma once

#include <cstdint>
#include <string>

class GameParams;

/// The one owner of the coin balance: every coin the player earns or spends goes through here.
/// The profile stores the balance and lets no one else change it (`GameParams::setTotalCoin` is
/// private to this class). Each change is kept within 0 … the largest 64-bit number, reported to
/// both analytics services as virtual currency earned or spent for an item, and followed by the
/// custom event "UPDATE_COIN_LABEL", on which every coin label on screen shows the new balance.
/// Main thread only.
class CoinBalance {
public:
    /// Custom event sent after every change of the balance (no payload).
    static constexpr const char* UPDATE_COIN_LABEL_EVENT = "UPDATE_COIN_LABEL";
    /// The currency of the analytics events.
    static constexpr const char* CURRENCY = "coins";

    /// The balance, coins.
    static int64_t get();
    /// True when the balance is at least `price` coins.
    static bool covers(int64_t price);
    /// Adds `amount` coins (0 or more) earned for `item`: stored at once (the balance stops at the
    /// largest 64-bit number), reported as earned, labels refreshed. An earning of 0 is still
    /// reported; a negative amount is a mistake and changes nothing.
    static void earn(int64_t amount, const std::string& item);
    /// Takes `price` coins (0 or more) for `item` when the balance covers it: stored at once,
    /// reported as spent, labels refreshed; true. Otherwise nothing changes and nothing is
    /// reported; false. A negative price is a mistake and is refused.
    static bool spend(int64_t price, const std::string& item);

    CoinBalance() = delete;

private:
    friend class GameParams;

    /// A new install's first coins (`GameParams::NEW_PLAYER_COINS`), stored in the `profile` being
    /// built and reported as earned for "new player". No coin label exists yet to refresh.
    static void welcomeNewPlayer(GameParams& profile);
    /// The balance plus `amount` (negative: minus), kept within 0 … the largest 64-bit number, stored.
    static void change(GameParams& profile, int64_t amount);
    static void reportEarning(int64_t amount, const std::string& item);
    static void refreshLabels();
};
