// The daily bonus and the quests played through the program, launch after launch in one data
// folder, with the day from the time service on loopback.
#include "support/OrboloProcess.hpp"
#include "support/ReturningFlags.hpp"
#include "support/TempFolder.hpp"
#include "support/TimeServiceProcess.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int TODAY = 20000;
constexpr int64_t DAY = 86400;
constexpr int64_t NOON = TODAY * DAY + DAY / 2;

class DailyBonusScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        if (TimeServiceProcess::binary().empty()) GTEST_SKIP() << "the build has no time service";
        // Past the first-run hint, which would take the taps on the menu.
        ASSERT_TRUE(testing_support::storeFirstRunDone(_folder.file("data")));
    }

    // A launch on the day of `clock` asking `service`, checked by `script` after the answer.
    void launch(const std::string& what, int64_t clock, const std::string& host, const std::string& script) {
        SCOPED_TRACE(what);
        OrboloProcess::Result result = OrboloProcess::runScript(
            "wait-http\nframes 30\n" + script + "dump " + _folder.file("state.json") + "\n", _folder.file("script.txt"),
            {"--headless", "--data-dir", _folder.file("data"), "--clock", std::to_string(clock), "--time-host", host});
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        _state = OrboloProcess::readDump(_folder.file("state.json"));
    }
    // A launch whose service answers with `flags` and the time of `clock`.
    void launchServed(const std::string& what, int64_t clock, std::vector<std::string> flags, const std::string& script) {
        flags.insert(flags.end(), {"--time", std::to_string(clock)});
        TimeServiceProcess service(flags);
        ASSERT_TRUE(service.isRunning()) << what;
        launch(what, clock, service.baseUrl(), script);
    }
    static std::string expectDaily(const char* request, int day, int streak, bool waiting) {
        return std::string("expect daily.request == ") + request + "\nexpect daily.day == " + std::to_string(day) +
               "\nexpect daily.streak == " + std::to_string(streak) + "\nexpect daily.waiting == " +
               (waiting ? "true" : "false") + "\n";
    }
    static std::string expectCoins(int64_t coins) { return "expect coins == " + std::to_string(coins) + "\n"; }
    static std::string expectPopups(int count) { return "expect popups.length == " + std::to_string(count) + "\n"; }

    TempFolder _folder;
    nlohmann::json _state;
};

TEST_F(DailyBonusScriptTest, OneBonusADayLaunchAfterLaunch) {
    launchServed("first day", NOON, {}, expectDaily("new-day", TODAY, 1, false) + expectPopups(0) + expectCoins(200));
    launchServed("same day", NOON + 3600, {}, expectDaily("same-day", TODAY, 0, false) + expectPopups(0));
    // The first bonus is step 1; pressing again (the popup is gone) pays nothing.
    launchServed("next day", NOON + DAY, {},
                 expectDaily("new-day", TODAY + 1, 1, true) + "expect popups.0 == daily-bonus-popup\n" +
                     "tap-node daily-claim-button\nframes 2\n" + expectPopups(0) + expectCoins(300) +
                     "expect daily.waiting == false\n");
    launchServed("same day again", NOON + DAY + 60, {}, expectDaily("same-day", TODAY + 1, 1, false) + expectPopups(0));

    // A quest claim from the quest page: ten Puzzle stars.
    std::string stars;
    for (int i = 0; i < 4; ++i) stars += "<dict><key>star</key><integer>" + std::to_string(i < 2 ? 3 : 2) + "</integer></dict>";
    std::ofstream(_folder.file("data/puzzle_stage.plist"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>stages</key><array>" << stars
        << "</array></dict></plist>";
    launchServed("a quest", NOON + DAY + 120, {},
                 "expect questMark == true\nexpect quests.2.id == 3\nexpect quests.2.value == 10\n"
                 "expect quests.2.claimable == true\ntap-node quest\nframes 60\ntap-node claim-button\nframes 30\n"
                 "expect quests.2.stage == 1\nexpect quests.2.target == 30\nexpect questMark == false\n" +
                     expectCoins(350));

    // Answers that are no time, or no answer, change nothing on the next day.
    struct Bad {
        const char* what;
        std::vector<std::string> flags;
        const char* request;
    };
    const int64_t next = NOON + 2 * DAY;
    const Bad bad[] = {
        {"status 500", {"--status", "500"}, "failed"},
        {"words", {"--body", "tomorrow"}, "same-day"},
        {"empty", {"--body", ""}, "same-day"},
        {"negative", {"--body", std::to_string(-next)}, "rejected"},
        {"far future", {"--body", std::to_string(next + 30 * DAY)}, "rejected"},
        {"overflowing day", {"--body", "9999999999999999"}, "rejected"},
        {"huge", {"--body", std::string(4097, '7')}, "failed"},
        {"silent", {"--silent"}, "failed"},
    };
    for (const Bad& b : bad) {
        launchServed(b.what, next, b.flags,
                     expectDaily(b.request, TODAY + 1, 1, false) + expectPopups(0) + expectCoins(350));
    }
    {
        TimeServiceProcess gone;
        ASSERT_TRUE(gone.isRunning());
        gone.stop();
        launch("refused", next, gone.baseUrl(), expectDaily("failed", TODAY + 1, 1, false) + expectPopups(0));
    }

    // The day after: step 2, taken with a video (150 + 150).
    launchServed("video", next, {},
                 expectDaily("new-day", TODAY + 2, 2, true) + "tap-node daily-video-button\nvideo complete\nframes 2\n" +
                     expectPopups(0) + expectCoins(650) + "expect daily.waiting == false\n");
    // A gap of three days starts the run again.
    launchServed("a gap", next + 3 * DAY, {},
                 expectDaily("new-day", TODAY + 5, 1, true) + "tap-node daily-claim-button\nframes 2\n" + expectCoins(750));
}

} // namespace
