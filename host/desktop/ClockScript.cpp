/*
 * Lets scripts move the device clock and wait for HTTP answers, and reports the clock and the
 * daily request in the state dump. Two kinds of time are kept apart: advance-clock shifts the
 * device clock, while the waiting is measured in real time. A script that wants to see an answer's
 * effect in the dump runs wait-http first, since the frame at its end delivers the answer.
 */
#include "ClockScript.hpp"

#include "ScriptDriver.hpp"
#include "StateDump.hpp"

#include "profile/GameParams.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/io/HttpClient.hpp"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

/// Longest `wait-http`, real time.
constexpr auto WAIT_HTTP_LIMIT = 60s;
/// How often `wait-http` looks again, real time.
constexpr auto WAIT_HTTP_POLL = 2ms;

std::string advanceClock(ScriptDriver&, const ScriptDriver::Arguments& arguments) {
    auto seconds = ScriptDriver::toNumber(arguments[0]);
    if (!seconds) return "malformed line: advance-clock wants seconds, got \"" + arguments[0] + "\"";
    engine::DeviceClock::advance(*seconds);
    return {};
}

std::string waitHttp(ScriptDriver& driver, const ScriptDriver::Arguments&) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // The steady clock follows neither advance-clock nor changes of the system time, so the limit
    // stays 60 real seconds.
    auto deadline = std::chrono::steady_clock::now() + WAIT_HTTP_LIMIT;
    while (client->getInFlightCount() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return "wait-http: a request is still in flight after 60 s";
        std::this_thread::sleep_for(WAIT_HTTP_POLL);
    }
    // One frame runs even when nothing was in flight, so the number of frames in a script does not
    // depend on how fast the answers came.
    return driver.runFrames(1);
}

const char* requestName(GameParams::DailyRequest request) {
    using Request = GameParams::DailyRequest;
    // There is no default case, so compilers that warn about unhandled enumerators can point out a
    // new one.
    switch (request) {
    case Request::NONE: return "none";
    case Request::ASKED: return "asked";
    case Request::FAILED: return "failed";
    case Request::REJECTED: return "rejected";
    case Request::SAME_DAY: return "same-day";
    case Request::NEW_DAY: return "new-day";
    }
    return "none";
}

engine::Value dailySection() {
    GameParams* profile = GameParams::getInstance();
    return engine::ValueMap{
        {"request", requestName(profile->getDailyRequest())},
        {"day", profile->getLastDateOpen()},
        {"streak", profile->getDaysPlayed()},
        {"waiting", profile->getIsHaveDailyReward()},
    };
}

} // namespace

void registerClockScript(ScriptDriver& driver) {
    driver.addCommand("advance-clock", {"advance-clock S", 1, 1, advanceClock});
    driver.addCommand("wait-http", {"wait-http", 0, 0, waitHttp});
    driver.getStateDump().addSection("clock", [] { return engine::Value(static_cast<long long>(engine::DeviceClock::now())); });
    driver.getStateDump().addSection("daily", dailySection);
}
