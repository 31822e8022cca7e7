/*
 * Checks a clock in whole seconds that either follows the system clock, shifted by advance, or,
 * once given a start time, moves with the frames run by the fixture's tick. Its functions are
 * static, so a started time or a shift would carry over into later tests.
 */
#include "engine/core/DeviceClock.hpp"

#include "support/EngineFixture.hpp"

#include "engine/EngineConfig.hpp"
#include "engine/core/Scheduler.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using engine::DeviceClock;

namespace {

class DeviceClockTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // Undoes whatever start time or shift the test left in the static clock.
        DeviceClock::useSystemClock();
        EngineFixture::TearDown();
    }
    static int64_t systemNow() {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace

TEST_F(DeviceClockTest, FollowsTheSystemClockAndItsJumps) {
    EXPECT_FALSE(DeviceClock::runsWithFrames());
    // The two readings are taken at slightly different moments and cut to whole seconds, hence the
    // tolerance of 2.
    EXPECT_NEAR(static_cast<double>(DeviceClock::now()), static_cast<double>(systemNow()), 2.0);
    tick(600);  // frames do not move the system clock
    EXPECT_NEAR(static_cast<double>(DeviceClock::now()), static_cast<double>(systemNow()), 2.0);
    DeviceClock::advance(-86400.0);
    EXPECT_NEAR(static_cast<double>(DeviceClock::now()), static_cast<double>(systemNow() - 86400), 2.0);
    // Going back to the system clock also drops the shift of one day.
    DeviceClock::useSystemClock();
    EXPECT_NEAR(static_cast<double>(DeviceClock::now()), static_cast<double>(systemNow()), 2.0);
}

TEST_F(DeviceClockTest, AStartedClockRunsWithUnscaledFrameTime) {
    DeviceClock::startAt(1'700'000'000.0);
    EXPECT_TRUE(DeviceClock::runsWithFrames());
    EXPECT_EQ(DeviceClock::now(), 1'700'000'000);
    director().getScheduler()->setTimeScale(3.0f);  // fast-forward is game time, not the device's
    // 59 frames of 1/60 s make 0.98 s, still the same whole second; two more make 1.02 s. With the
    // time scale applied, 59 frames would already give 2.95 s.
    tick(59);
    EXPECT_EQ(DeviceClock::now(), 1'700'000'000);
    tick(2);
    EXPECT_EQ(DeviceClock::now(), 1'700'000'001);
    director().stopAnimation();  // in the background no frame runs, so the clock stands
    tick(600);
    EXPECT_EQ(DeviceClock::now(), 1'700'000'001);
    DeviceClock::advance(3600.5);
    // 61 frames plus 3600.5 s make 3601.52 s, which reads as 3601.
    EXPECT_EQ(DeviceClock::now(), 1'700'003'601);
}

TEST_F(DeviceClockTest, BadTimesAreIgnoredAndTheClockStaysInItsRange) {
    DeviceClock::startAt(100.0);
    DeviceClock::startAt(std::nan(""));
    DeviceClock::advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(DeviceClock::now(), 100);
    DeviceClock::advance(1e300);
    EXPECT_EQ(DeviceClock::now(), static_cast<int64_t>(engine::EngineConfig::DEVICE_CLOCK_LIMIT));
    DeviceClock::startAt(-1e300);
    EXPECT_EQ(DeviceClock::now(), -static_cast<int64_t>(engine::EngineConfig::DEVICE_CLOCK_LIMIT));
    DeviceClock::startAt(-0.5);  // before 1970 rounds down
    EXPECT_EQ(DeviceClock::now(), -1);
}
