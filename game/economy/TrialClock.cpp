#include "economy/TrialClock.hpp"

#include "profile/ShopOrbixType.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/io/UserDefault.hpp"

#include <cmath>
#include <string>

std::string TrialClock::startKey(int id) { return "ttb_" + std::to_string(id); }

float TrialClock::start(int id) { return engine::UserDefault::getInstance()->getFloatForKey(startKey(id), 0.0f); }

void TrialClock::startTrial(int id) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFloatForKey(startKey(id), static_cast<float>(engine::DeviceClock::now()));
    store->flush();
}

double TrialClock::remaining(const sShopOrbixType& skin) {
    double started = std::trunc(static_cast<double>(start(skin.id)));
    return static_cast<double>(skin.tryHours) * 3600.0 - (static_cast<double>(engine::DeviceClock::now()) - started);
}
