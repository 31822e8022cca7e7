/*
 * Checks how a list of argument strings turns into HostOptions, a help request, or a refusal with
 * a reason. Lines that should be accepted go through parsed(), which expects the RUN outcome and
 * hands on the options; help and refused lines call CommandLine::parse directly, because there the
 * outcome itself is the result. Answers worked out from several flags, such as the frame time and
 * the start of the device clock, are checked beside the plain fields. The tests share no state.
 */
#include "CommandLine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using Display = HostOptions::Display;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A refused line
// therefore prints its reason, and the test goes on with whatever options came back.
HostOptions parsed(const Args& args) {
    CommandLine line = CommandLine::parse(args);
    EXPECT_EQ(line.outcome, CommandLine::Outcome::RUN) << line.error;
    return line.options;
}

} // namespace

TEST(CommandLineTest, NoFlagsPlaysInADefaultWindow) {
    HostOptions options = parsed({});
    EXPECT_EQ(options.display, Display::WINDOW);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    // Width and height hold usable numbers even when no flag set them, so only this field tells
    // the default size from a chosen one.
    EXPECT_FALSE(options.sizeChosen);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_TRUE(options.videoAvailable);
    EXPECT_FALSE(options.leaderboardsView);
    EXPECT_FALSE(options.assetsDir.empty());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_FALSE(options.fixedFrameTime());
    EXPECT_FLOAT_EQ(options.frameTime(), 1.0f / 60.0f);
}

TEST(CommandLineTest, EveryFlagTakesItsValueSeparateOrAfterAnEqualsSign) {
    // The first pass gives "--fps", "30" as two arguments, the second "--fps=30" as one; both must
    // produce the same options.
    for (bool joined : {false, true}) {
        auto flag = [&](const std::string& name, const std::string& value) {
            return joined ? Args{name + "=" + value} : Args{name, value};
        };
        Args args;
        for (const Args& part : {flag("--data-dir", "/tmp/d"), flag("--assets", "/tmp/a"), flag("--size", "480x960"),
                                 flag("--seed", "18446744073709551615"), flag("--fps", "30"),
                                 flag("--time-host", "http://127.0.0.1:9000"), flag("--clock", "1728000000"),
                                 flag("--script", "s.txt")}) {
            // The eight flags with values add 16 arguments in the first pass and 8 in the second.
            // Order matters: a separate value has to follow its flag directly.
            args.insert(args.end(), part.begin(), part.end());
        }
        // --headless is accepted here because --script is among the arguments; without it the line
        // is refused.
        args.insert(args.end(), {"--no-video", "--leaderboards-view", "--headless"});

        HostOptions options = parsed(args);
        EXPECT_EQ(options.dataDir, "/tmp/d");
        EXPECT_EQ(options.assetsDir, "/tmp/a");
        EXPECT_EQ(options.width, 480);
        EXPECT_EQ(options.height, 960);
        EXPECT_TRUE(options.sizeChosen);
        // This is 2^64 - 1, the largest 64-bit unsigned value. One more is among the refused cases
        // below.
        EXPECT_EQ(options.seed, 18446744073709551615ull);
        EXPECT_EQ(options.fps, 30);
        EXPECT_FLOAT_EQ(options.frameTime(), 1.0f / 30.0f);
        EXPECT_EQ(options.timeHost, "http://127.0.0.1:9000");
        EXPECT_EQ(options.clock, 1728000000);
        EXPECT_EQ(options.scriptPath, "s.txt");
        EXPECT_FALSE(options.videoAvailable);
        EXPECT_TRUE(options.leaderboardsView);
        EXPECT_EQ(options.display, Display::HEADLESS);
        EXPECT_TRUE(options.fixedFrameTime());
    }
}

TEST(CommandLineTest, DisplaysAndShapes) {
    EXPECT_EQ(parsed({"--offscreen"}).display, Display::OFFSCREEN);
    EXPECT_FALSE(parsed({"--offscreen"}).fixedFrameTime());
    // Offscreen display alone leaves the frame time free; adding a script is what fixes it.
    EXPECT_TRUE(parsed({"--offscreen", "--script", "s"}).fixedFrameTime());

    HostOptions tall = parsed({"--tall"});
    EXPECT_EQ(tall.width, 600);
    EXPECT_EQ(tall.height, 1296);
    // The preset shape counts as a chosen size, and giving it together with --size is refused.
    EXPECT_TRUE(tall.sizeChosen);
}

TEST(CommandLineTest, TheDeviceClockStartsAtTheClockOfAFixedTimeRun) {
    EXPECT_EQ(parsed({}).deviceClockStart(), std::nullopt);  // a player's run: the real clock
    EXPECT_EQ(parsed({"--clock", "1728000000"}).deviceClockStart(), 1728000000);
    EXPECT_EQ(parsed({"--headless", "--script", "s"}).deviceClockStart(), HostOptions::DEFAULT_CLOCK);
    EXPECT_EQ(parsed({"--offscreen", "--script", "s"}).deviceClockStart(), HostOptions::DEFAULT_CLOCK);
    // Zero is a real clock value, not a sign for "unset", so it must not be replaced by
    // DEFAULT_CLOCK.
    EXPECT_EQ(parsed({"--headless", "--script", "s", "--clock", "0"}).deviceClockStart(), 0);
}

TEST(CommandLineTest, HelpWinsOverEverythingBeforeIt) {
    EXPECT_EQ(CommandLine::parse({"--help"}).outcome, CommandLine::Outcome::HELP);
    // --headless without --script is an error on its own, so this also shows that help is answered
    // ahead of that check.
    EXPECT_EQ(CommandLine::parse({"--headless", "--help"}).outcome, CommandLine::Outcome::HELP);
}

TEST(CommandLineTest, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        Args args;
        const char* reasonContains;
    };
    // The expected text tells which check refused the line. "720x" lacks a number, so the reason
    // names the form, while "-720x1280" has the right form and fails on the range, hence
    // "between". In "--script --headless" the second flag must not be taken as the script's name.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"play"}, "play"},
        {{"-h"}, "-h"},
        {{"--size"}, "--size"},
        {{"--size", "720"}, "WIDTHxHEIGHT"},
        {{"--size", "720x"}, "WIDTHxHEIGHT"},
        {{"--size", "x1280"}, "WIDTHxHEIGHT"},
        {{"--size", "-720x1280"}, "between"},
        {{"--size", "720x1280x2"}, "WIDTHxHEIGHT"},
        {{"--size", "8x1280"}, "between"},
        {{"--size", "720x99999"}, "between"},
        {{"--size", "720x1280", "--tall"}, "--tall"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "60.5"}, "--fps"},
        {{"--fps", "100000"}, "--fps"},
        {{"--time-host", "ftp://x"}, "--time-host"},
        {{"--time-host", "http://a b"}, "--time-host"},
        {{"--clock", "-1"}, "--clock"},
        {{"--clock", "1728000000.5"}, "--clock"},
        {{"--clock", "253402300800"}, "--clock"},
        {{"--script"}, "--script"},
        {{"--script", "--headless"}, "--script"},
        {{"--script="}, "--script"},
        {{"--data-dir="}, "--data-dir"},
        {{"--headless=yes"}, "no value"},
        {{"--offscreen", "--headless"}, "together"},
        {{"--headless"}, "--headless needs --script"},
        {{"--headless", "--seed", "3"}, "--headless needs --script"},
    };
    for (const Case& c : cases) {
        CommandLine line = CommandLine::parse(c.args);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(line.outcome, CommandLine::Outcome::BAD) << joined;
        EXPECT_NE(line.error.find(c.reasonContains), std::string::npos) << joined << "-> " << line.error;
    }
}

TEST(CommandLineTest, UsageListsEveryFlag) {
    std::string usage = CommandLine::usage("orbolo");
    // The list is kept by hand: a new flag is only checked here once it is added.
    for (const char* flag : {"--data-dir", "--assets", "--size", "--tall", "--seed", "--fps", "--time-host", "--clock",
                             "--no-video", "--leaderboards-view", "--offscreen", "--headless", "--script", "--help"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}
