#include "engine/core/DeviceClock.hpp"

#include "engine/EngineConfig.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

// The clock's state: its own time, or a jump added to the system clock.
struct ClockState {
    bool ownTime = false;
    double seconds = 0.0; ///< the time, with ownTime; otherwise the jump from the system clock
};

ClockState& state() {
    static ClockState clock;
    return clock;
}

double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t DeviceClock::now() {
    const ClockState& clock = state();
    double seconds = clock.ownTime ? clock.seconds : systemSeconds() + clock.seconds;
    double limit = EngineConfig::DEVICE_CLOCK_LIMIT;
    return static_cast<int64_t>(std::floor(std::clamp(seconds, -limit, limit)));
}

void DeviceClock::startAt(double seconds) {
    if (std::isfinite(seconds)) state() = ClockState{true, seconds};
}

void DeviceClock::useSystemClock() { state() = ClockState{}; }

bool DeviceClock::runsWithFrames() { return state().ownTime; }

void DeviceClock::advance(double seconds) {
    if (std::isfinite(seconds)) state().seconds += seconds;
}

void DeviceClock::advanceFrame(double seconds) {
    if (state().ownTime) advance(seconds);
}

} // namespace engine
