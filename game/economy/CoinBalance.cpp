/*
 * Keeps the player's coins by reading and writing the profile's total, with no copy of its own.
 * Earning and spending both go through one saturating store step, then tell the two analytics
 * helpers, then send the event on which the labels update. A new player's first coins skip that
 * event and overwrite the total instead of adding to it.
 */
#include "economy/CoinBalance.hpp"

#include "platform/FirebaseHelper.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"
#include "profile/GameParams.hpp"
#include "profile/SaturatingAdd.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"

#include <cassert>

namespace {
const char* const NEW_PLAYER_ITEM = "new player";
}

int64_t CoinBalance::get() { return GameParams::getInstance()->getTotalCoin(); }

bool CoinBalance::covers(int64_t price) { return get() >= price; }

void CoinBalance::earn(int64_t amount, const std::string& item) {
    assert(amount >= 0 && "coins are earned, not taken, here");
    if (amount < 0) return;
    change(*GameParams::getInstance(), amount);
    reportEarning(amount, item);
    refreshLabels();
}

bool CoinBalance::spend(int64_t price, const std::string& item) {
    assert(price >= 0 && "a price is never negative");
    // The test of the sign repeats the assert because asserts vanish when NDEBUG is defined. A
    // balance of 90 covers a price of 90 and drops to 0; a price of 91 is refused.
    if (price < 0 || !covers(price)) return false;
    change(*GameParams::getInstance(), -price);
    FirebaseHelper::logSpendVirtualCurrencyEvent(item, price, CURRENCY);
    GoogleAnalyticsHelper::logSpendVirtualCurrencyEvent(item, price, CURRENCY);
    refreshLabels();
    return true;
}

void CoinBalance::welcomeNewPlayer(GameParams& profile) {
    reportEarning(GameParams::NEW_PLAYER_COINS, NEW_PLAYER_ITEM);
    profile.setTotalCoin(GameParams::NEW_PLAYER_COINS);
}

void CoinBalance::change(GameParams& profile, int64_t amount) {
    profile.setTotalCoin(saturatingAdd(profile.getTotalCoin(), amount));
}

void CoinBalance::reportEarning(int64_t amount, const std::string& item) {
    FirebaseHelper::logEarnVirtualCurrencyEvent(amount, CURRENCY);
    GoogleAnalyticsHelper::logEarnVirtualCurrencyEvent(item, amount, CURRENCY);
}

void CoinBalance::refreshLabels() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(UPDATE_COIN_LABEL_EVENT);
}
