// The day asked at launch, played through the program itself: the device clock of `--clock`,
// launch after launch in one data folder, and the time service on loopback through `wait-http`.
#include "support/OrboloProcess.hpp"
#include "support/TempFolder.hpp"
#include "support/TimeServiceProcess.hpp"

#include "CommandLine.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Day 20000 began at 1728000000; its noon.
constexpr int TODAY = 20000;
constexpr int64_t DAY = 86400;
// Day 20000 times 86400 is 1728000000, and the half day of 43200 makes 1728043200. DAY is 64-bit,
// so the product is computed in 64 bits. Starting at noon leaves twelve hours on either side: an
// offset of 3600 stays within the same day, while a multiple of DAY lands at noon of another.
constexpr int64_t NOON = TODAY * DAY + DAY / 2;

// Launches within one test share the data folder, so each program run finds what the run before it
// stored. GoogleTest builds a new fixture for each test, so nothing carries over from one test to
// the next.
class DailyClockScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    // Runs `script` headless in the test's data folder, with `flags` added.
    OrboloProcess::Result run(const std::string& script, std::vector<std::string> flags = {}) {
        // The vector is a copy, so appending leaves the caller's list alone. Each run writes the
        // same script.txt, so the runs of a test have to follow one another.
        flags.insert(flags.end(), {"--headless", "--data-dir", _folder.file("data")});
        return OrboloProcess::runScript(script, _folder.file("script.txt"), flags);
    }
    // A launch whose device clock starts at `seconds`, checked by `script`.
    OrboloProcess::Result launchAt(int64_t seconds, const std::string& script) {
        return run(script, {"--clock", std::to_string(seconds)});
    }
    // Each of the four lines ends with a newline, so more commands can be appended directly. Text
    // put before it has to end with a newline too, or the first expect would join the preceding
    // command.
    static std::string expectDaily(const std::string& request, int day, int streak, bool waiting) {
        return "expect daily.request == " + request + "\nexpect daily.day == " + std::to_string(day) +
               "\nexpect daily.streak == " + std::to_string(streak) +
               "\nexpect daily.waiting == " + (waiting ? "true" : "false") + "\n";
    }

    TempFolder _folder;
};

} // namespace

TEST_F(DailyClockScriptTest, AHeadlessRunTakesNoDayUnlessToldWhere) {
    // Its device clock starts at the default and runs with the frames, so the run replays.
    OrboloProcess::Result plain = run("expect clock == " + std::to_string(HostOptions::DEFAULT_CLOCK) +
                                      "\nwait 1\nexpect clock == " + std::to_string(HostOptions::DEFAULT_CLOCK + 1) +
                                      "\nexpect daily.request == none\n");
    EXPECT_EQ(plain.exitCode, 0) << plain.errors;
}

TEST_F(DailyClockScriptTest, TheDeviceClockGivesTheDayLaunchAfterLaunch) {
    struct Launch {
        const char* what;
        int64_t clock;
        std::string script;
    };
    // The order matters, as each row builds on the day stored by the rows above it. Setting the
    // clock back to day 19997 leaves the stored day at 20001 and pays nothing. Day 20005 then
    // comes four days after 20001, so the streak restarts at 1 instead of growing to 2.
    const Launch launches[] = {
        {"first day", NOON, expectDaily("new-day", TODAY, 1, false)},
        {"same day", NOON + 3600, expectDaily("same-day", TODAY, 0, false)},
        {"next day", NOON + DAY, expectDaily("new-day", TODAY + 1, 1, true)},
        {"clock set back", NOON - 3 * DAY, expectDaily("same-day", TODAY + 1, 0, false)},
        {"a gap", NOON + 5 * DAY, expectDaily("new-day", TODAY + 5, 1, true)},
    };
    // EXPECT rather than ASSERT lets the later launches run after a failed one, and the row's name
    // in the message tells which launch it was.
    for (const Launch& launch : launches) {
        OrboloProcess::Result result = launchAt(launch.clock, "frames 2\n" + launch.script);
        EXPECT_EQ(result.exitCode, 0) << launch.what << ": " << result.errors;
    }
}

// The clock is compared in whole seconds. After the jump of one day, waiting 1.01 s passes the
// next second with a little to spare for the frame steps, so it reads one more. Taking back 0.5 s
// leaves about 0.51 s, which reads as the plain NOON + DAY again.
TEST_F(DailyClockScriptTest, TheClockRunsWithTheFramesAndJumpsOnCommand) {
    OrboloProcess::Result result = launchAt(NOON,
                                            "expect clock == " + std::to_string(NOON) +
                                                "\n"
                                                "advance-clock 86400\n"
                                                "expect clock == " + std::to_string(NOON + DAY) +
                                                "\n"
                                                "wait 1.01\n"
                                                "expect clock == " + std::to_string(NOON + DAY + 1) +
                                                "\n"
                                                "advance-clock -0.5\n"
                                                "expect clock == " + std::to_string(NOON + DAY) + "\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // A word in place of a number ends the script with exit code 1 and a message naming the
    // command.
    OrboloProcess::Result bad = launchAt(NOON, "advance-clock soon\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.errors.find("advance-clock wants seconds"), std::string::npos) << bad.errors;
}

TEST_F(DailyClockScriptTest, TheServicesAnswerArrivesThroughWaitHttp) {
    // The skip stands here and not in SetUp because the device clock tests need only the program.
    if (TimeServiceProcess::binary().empty()) GTEST_SKIP() << "the build has no time service";
    TimeServiceProcess today({"--time", std::to_string(NOON)});
    ASSERT_TRUE(today.isRunning());
    OrboloProcess::Result first = run("wait-http\n" + expectDaily("new-day", TODAY, 1, false) +
                                          "dump " + _folder.file("state.json") + "\n",
                                      {"--clock", std::to_string(NOON), "--time-host", today.baseUrl()});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    nlohmann::json state = OrboloProcess::readDump(_folder.file("state.json"));
    EXPECT_EQ(state["daily"], (nlohmann::json{{"request", "new-day"}, {"day", TODAY}, {"streak", 1}, {"waiting", false}}));
    // Waiting for the answer has not moved the device clock by a whole second.
    EXPECT_EQ(state["clock"], NOON);

    // The error status comes with a valid time for the next day, and the device clock shows that
    // day too. The stored day still has to remain TODAY: the body of a failed answer is not used,
    // and the device clock does not stand in for the service.
    TimeServiceProcess broken({"--status", "500", "--time", std::to_string(NOON + DAY)});
    ASSERT_TRUE(broken.isRunning());
    OrboloProcess::Result failed = run("wait-http\n" + expectDaily("failed", TODAY, 0, false),
                                       {"--clock", std::to_string(NOON + DAY), "--time-host", broken.baseUrl()});
    EXPECT_EQ(failed.exitCode, 0) << failed.errors;
}

TEST_F(DailyClockScriptTest, AnExitWithARequestInFlightDoesNotWaitForIt) {
    if (TimeServiceProcess::binary().empty()) GTEST_SKIP() << "the build has no time service";
    // The service gives no answer, so the request is still "asked" after three frames, when the
    // script ends and the program has to leave.
    TimeServiceProcess silent({"--silent"});
    ASSERT_TRUE(silent.isRunning());
    // The steady clock is not affected by changes to the system time. The measured span covers the
    // whole run, including the program's start, so the limit of 10 s leaves room for a slow
    // machine yet stays below the request's own timeout.
    auto started = std::chrono::steady_clock::now();
    OrboloProcess::Result result = run("frames 3\nexpect daily.request == asked\n", {"--time-host", silent.baseUrl()});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // The request would be given up only after 15 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}
