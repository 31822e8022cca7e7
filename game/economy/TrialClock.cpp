#include "economy/TrialClock.hpp"

#include "profile/ShopOrbixType.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/io/UserDefault.hpp"

#include <cmath>
#include <string>

std::string TrialClock::startKey(int id) { return "ttb_" + std::to_string(id); }

// A start that is not a number, or lies beyond what whole seconds of 64 bits can hold, is no start.
float TrialClock::start(int id) {
    float stored = engine::UserDefault::getInstance()->getFloatForKey(startKey(id), 0.0f);
    constexpr float LIMIT = 9.2233720e18f; // 2^63, the first float beyond the signed 64-bit range
    return std::isfinite(stored) && stored > -LIMIT && stored < LIMIT ? stored : 0.0f;
}

void TrialClock::startTrial(int id) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFloatForKey(startKey(id), static_cast<float>(engine::DeviceClock::now()));
    store->flush();
}

double TrialClock::remaining(const sShopOrbixType& skin) {
    double started = std::trunc(static_cast<double>(start(skin.id)));
    return static_cast<double>(skin.tryHours) * 3600.0 - (static_cast<double>(engine::DeviceClock::now()) - started);
}
