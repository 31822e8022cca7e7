#pragma once

#include "profile/GameParams.hpp"

#include <cstdint>

// Sets a test's starting balance straight into the profile, as a stored balance would be found
// at launch: no analytics event, no label refresh. The game changes the balance only through
// `CoinBalance`.
struct ProfileTestAccess {
    static void setTotalCoin(int64_t coins) { GameParams::getInstance()->setTotalCoin(coins); }
};
