#include "economy/TrialClock.hpp"

#include "profile/ShopOrbixType.hpp"

#include "engine/io/UserDefault.hpp"

#include <chrono>
#include <cmath>
#include <string>

namespace {

std::function<int64_t()>& clockOverride() {
    static std::function<int64_t()> clock;
    return clock;
}

} // namespace

int64_t TrialClock::now() {
    if (clockOverride()) return clockOverride()();
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

void TrialClock::setClock(std::function<int64_t()> clock) { clockOverride() = std::move(clock); }

std::string TrialClock::startKey(int id) { return "ttb_" + std::to_string(id); }

float TrialClock::start(int id) { return engine::UserDefault::getInstance()->getFloatForKey(startKey(id), 0.0f); }

void TrialClock::startTrial(int id) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setFloatForKey(startKey(id), static_cast<float>(now()));
    store->flush();
}

double TrialClock::remaining(const sShopOrbixType& skin) {
    double started = std::trunc(static_cast<double>(start(skin.id)));
    return static_cast<double>(skin.tryHours) * 3600.0 - (static_cast<double>(now()) - started);
}
