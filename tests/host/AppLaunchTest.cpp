/*
 * Runs argument lists through the command line parser and LaunchOptions, as a launch would, and
 * checks where the day is taken from: a time host, the device clock, both or neither.
 */
#include "AppLaunch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LaunchOptions launchOf(const std::vector<std::string>& arguments) {
    return LaunchOptions::of(CommandLine::parse(arguments).options);
}

} // namespace

TEST(AppLaunchTest, WhereTheDayComesFrom) {
    struct Case {
        std::vector<std::string> arguments;
        std::string timeHost;
        bool deviceClock;
    };
    const std::string host = "http://127.0.0.1:9000";
    // The rows differ by one option from their neighbours. With a script, --clock turns the device
    // clock on and leaves the host empty, while --time-host does the reverse.
    const Case cases[] = {
        {{}, ORBOLO_TEST_TIME_HOST, true},  // a player's game in a window: the build's host, or the device clock
        {{"--time-host", host}, host, true},
        {{"--headless", "--script", "s.txt"}, "", false},  // a fixed-time run takes no day unless told where
        {{"--offscreen", "--script", "s.txt"}, "", false},
        {{"--headless", "--script", "s.txt", "--clock", "1728000000"}, "", true},
        {{"--headless", "--script", "s.txt", "--time-host", host}, host, false},
    };
    for (const Case& c : cases) {
        LaunchOptions launch = launchOf(c.arguments);
        // The arguments joined by spaces, to tell in a failure message which row it was.
        std::string joined;
        for (const std::string& a : c.arguments) joined += a + " ";
        EXPECT_EQ(launch.timeHost, c.timeHost) << joined;
        EXPECT_EQ(launch.dayFromDeviceClock, c.deviceClock) << joined;
    }
}
