// The daily clock of the profile: the day asked at launch, the streak, the waiting bonus and its
// claim, on a real settings store.
#include "support/ProfileHarness.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/HttpClient.hpp"
#include "engine/io/HttpRequest.hpp"
#include "engine/io/HttpResponse.hpp"

#include <climits>
#include <optional>
#include <string>

namespace {

using Request = GameParams::DailyRequest;

// Day 20000 began at 1728000000; the device clock shows its noon.
constexpr int TODAY = 20000;
constexpr int64_t DAY = 86400;
constexpr int64_t NOON = TODAY * DAY + DAY / 2;

// Holds the device clock at a known noon and counts the daily reward events. Tests prepare "ldk",
// the last day, and "dpl", the streak, then hand the profile an answer directly, so no network is
// needed.
class DailyClockTest : public ProfileHarness {
protected:
    void SetUp() override {
        ProfileHarness::SetUp();
        engine::Director::getInstance()->reset();
        // Pinned so that the outcome does not depend on the real date: answers for days 20000 and
        // 20001 are accepted, and one for 20002 is too far ahead.
        engine::DeviceClock::startAt(static_cast<double>(NOON));
        // The lambda keeps a pointer to this fixture, so it must not be called once the test
        // object is gone.
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            GameParams::SHOW_DAILY_REWARD_EVENT, [this](engine::EventCustom*) { ++events; });
    }
    void TearDown() override {
        // The clock is shared by the whole process; left pinned, it would give later tests a false
        // date.
        engine::DeviceClock::useSystemClock();
        engine::Director::getInstance()->reset();
        ProfileHarness::TearDown();
    }

    // A returning player whose store holds "ldk" and "dpl" as given (absent when not).
    GameParams* returning(std::optional<int> lastDay, std::optional<int> streak) {
        // The first launch creates the starting profile, which holds neither "ldk" nor "dpl", so a
        // key that is not given stays absent. The keys are then flushed before the relaunch, whose
        // new profile has to load them.
        launch();
        if (lastDay) store()->setIntegerForKey("ldk", *lastDay);
        if (streak) store()->setIntegerForKey("dpl", *streak);
        store()->flush();
        return relaunch();
    }
    // The launch's ask for the day, answered at once with `body`.
    static void answer(GameParams* profile, const std::string& body) {
        // Must come before the answer: the answered day is compared with the last day read here.
        profile->getCurrentTime();  // no source: reads "ldk" and asks nowhere
        profile->onGetCurrentTimeCompleted(nullptr, engine::HttpResponse::create(engine::HttpRequest::create(), 200, body, "").get());
    }
    // Seven seconds into the day, so that the division leaves a remainder to drop: day 20000 gives
    // "1728000007".
    static std::string at(int day) { return std::to_string(day * DAY + 7); }
    // Tells an absent key from a stored false, which getBoolForKey cannot do.
    static bool has(const char* key) { return store()->getEntries().count(key) > 0; }

    // Runs on across relaunches within a test, so the expected numbers are totals.
    int events = 0;
};

// One launch: the store before it, the day answered, and the state expected after it. An empty
// optional means that the key is missing, which is not the same as a stored 0.
struct Launch {
    const char* what;
    std::optional<int> lastDay; // "ldk" before the launch
    std::optional<int> streak;  // "dpl" before the launch
    int day;                    // the day the service answers
    Request request;
    int expectedStreak;
    bool waiting;
};

void PrintTo(const Launch& c, std::ostream* out) { *out << c.what; }

// Takes the parameter through WithParamInterface because the fixture already brings in
// testing::Test; TestWithParam would bring in a second one.
class DailyClockLaunchTest : public DailyClockTest, public testing::WithParamInterface<Launch> {};

} // namespace

TEST_P(DailyClockLaunchTest, TakesTheDay) {
    const Launch& c = GetParam();
    // With neither key given, the profile must meet an empty store, so this is a true first launch
    // and not a relaunch.
    GameParams* profile = c.lastDay || c.streak ? returning(c.lastDay, c.streak) : launch();
    answer(profile, at(c.day));

    EXPECT_EQ(profile->getDailyRequest(), c.request);
    EXPECT_EQ(profile->getDaysPlayed(), c.expectedStreak);
    EXPECT_EQ(profile->getIsHaveDailyReward(), c.waiting);
    EXPECT_EQ(events, c.waiting ? 1 : 0);
    bool newDay = c.request == Request::NEW_DAY;
    // Only a new day moves the last day. After an answer of 19997 with 20000 stored, 20000 is
    // still expected.
    int lastDay = newDay ? c.day : c.lastDay.value_or(0);
    EXPECT_EQ(profile->getLastDateOpen(), lastDay);
    // The default of -1 shows up a key that was never written, which a default of 0 would hide.
    EXPECT_EQ(store()->getIntegerForKey("ldk", -1), newDay || c.lastDay ? lastDay : -1);
    // The streak is stored only by a claim, and the trial offer only with a bonus.
    EXPECT_EQ(store()->getIntegerForKey("dpl", -1), c.streak.value_or(-1));
    EXPECT_EQ(has("NEED_SHOW_TRY"), c.waiting);
    EXPECT_EQ(store()->getBoolForKey("NEED_SHOW_TRY"), c.waiting);
}

// With 19999 stored and a streak of 4, day 20000 gives 5 and a bonus; with 19998 stored the streak
// starts again at 1, still with a bonus. A negative last day is handled like a first launch:
// streak 1 and no bonus. At INT_MAX the streak stays put instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Launches, DailyClockLaunchTest,
    testing::Values(Launch{"first launch ever", std::nullopt, std::nullopt, TODAY, Request::NEW_DAY, 1, false},
                    Launch{"the day after a claimed day", TODAY - 1, 4, TODAY, Request::NEW_DAY, 5, true},
                    Launch{"the day after an unclaimed first day", TODAY - 1, std::nullopt, TODAY, Request::NEW_DAY, 1, true},
                    Launch{"a gap of two days", TODAY - 2, 4, TODAY, Request::NEW_DAY, 1, true},
                    Launch{"the same day, unclaimed", TODAY, 2, TODAY, Request::SAME_DAY, 2, false},
                    Launch{"an earlier day", TODAY, 2, TODAY - 3, Request::SAME_DAY, 2, false},
                    Launch{"a damaged streak restarts at 1", TODAY - 1, -7, TODAY, Request::NEW_DAY, 1, true},
                    Launch{"a streak at its limit stays there", TODAY - 1, INT_MAX, TODAY, Request::NEW_DAY, INT_MAX, true},
                    Launch{"a damaged negative last day", -5, 3, TODAY, Request::NEW_DAY, 1, false}));

TEST_F(DailyClockTest, AClaimStoresTheDayAndTheStreakOnce) {
    GameParams* profile = returning(TODAY - 1, 4);
    answer(profile, at(TODAY));
    ASSERT_TRUE(profile->getIsHaveDailyReward());

    EXPECT_TRUE(profile->claimDailyReward());
    EXPECT_FALSE(profile->getIsHaveDailyReward());
    EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY);
    EXPECT_EQ(store()->getIntegerForKey("dpl"), 5);
    // Looks at the file itself, since the store object could hold the 5 in memory without having
    // saved it.
    EXPECT_NE(storeFile().find("<key>dpl</key>\n\t<integer>5</integer>"), std::string::npos) << storeFile();
    // The first claim used up the bonus, so a second in the same launch is refused.
    EXPECT_FALSE(profile->claimDailyReward());

    // The next day goes on from the claimed streak.
    profile = relaunch();
    // The device clock still shows day 20000; an answer one day ahead of it is accepted. The
    // streak goes from the stored 5 to 6.
    answer(profile, at(TODAY + 1));
    EXPECT_EQ(profile->getDaysPlayed(), 6);
    EXPECT_TRUE(profile->getIsHaveDailyReward());
}

TEST_F(DailyClockTest, AClaimWithNoBonusWaitingChangesNothing) {
    GameParams* profile = returning(TODAY - 1, 4);  // the day is never asked
    EXPECT_FALSE(profile->claimDailyReward());
    // The store keeps yesterday and a streak of 4, so a later answer can still grant the bonus.
    EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY - 1);
    EXPECT_EQ(store()->getIntegerForKey("dpl"), 4);
}

TEST_F(DailyClockTest, AnswersThatAreNoTimeChangeNothing) {
    struct Case {
        const char* what;
        engine::RefPtr<engine::HttpResponse> response;
        Request request;
    };
    // Status 0 stands for a request that never got an answer, so only that one carries an error
    // text.
    auto response = [](long status, const std::string& body) {
        return engine::HttpResponse::create(engine::HttpRequest::create(), status, body, status ? "" : "refused");
    };
    // "soon" reads as second 0, hence day 0. That is a valid day earlier than 19999, so the
    // request ends as SAME_DAY and not as a failure.
    const Case cases[] = {
        {"no response", nullptr, Request::FAILED},
        {"no connection", response(0, ""), Request::FAILED},
        {"a server error", response(500, at(TODAY)), Request::FAILED},
        {"a body over 4 KiB", response(200, at(TODAY) + std::string(4096, ' ')), Request::FAILED},
        {"words", response(200, "soon"), Request::SAME_DAY},
        {"a negative count", response(200, "-1728000000"), Request::REJECTED},
        {"far future", response(200, at(TODAY + 2)), Request::REJECTED},
        {"an overflowing day", response(200, "9999999999999999"), Request::REJECTED},
        {"19 digits", response(200, "1728000000000000000"), Request::REJECTED},
    };
    for (const Case& c : cases) {
        // Writes "ldk" and "dpl" afresh and starts a new profile, so no row sees the outcome of
        // the one before.
        GameParams* profile = returning(TODAY - 1, 4);
        profile->getCurrentTime();
        profile->onGetCurrentTimeCompleted(nullptr, c.response.get());
        EXPECT_EQ(profile->getDailyRequest(), c.request) << c.what;
        EXPECT_EQ(profile->getLastDateOpen(), TODAY - 1) << c.what;
        EXPECT_EQ(profile->getDaysPlayed(), 4) << c.what;
        EXPECT_FALSE(profile->getIsHaveDailyReward()) << c.what;
        EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY - 1) << c.what;
        EXPECT_FALSE(has("NEED_SHOW_TRY")) << c.what;
    }
    // Checked once after the loop: no row may have announced a bonus.
    EXPECT_EQ(events, 0);
}

TEST_F(DailyClockTest, WithoutAHostTheDeviceClockGivesTheDayOncePerLaunch) {
    GameParams* profile = returning(TODAY - 1, 2);
    profile->setTimeSource({"", true});
    // With this source the day is settled inside the call, so the result can be checked at once
    // with no answer to wait for.
    profile->getCurrentTime();
    EXPECT_EQ(profile->getDailyRequest(), Request::NEW_DAY);
    EXPECT_EQ(profile->getLastDateOpen(), TODAY);
    EXPECT_EQ(profile->getDaysPlayed(), 3);
    EXPECT_EQ(events, 1);

    // The clock now shows day 20001, yet the second ask must leave the last day at 20000.
    engine::DeviceClock::advance(DAY);
    profile->getCurrentTime();  // asked already in this launch
    EXPECT_EQ(profile->getLastDateOpen(), TODAY);
    EXPECT_EQ(events, 1);

    // Setting the clock back gains nothing: the earlier day grants no bonus.
    profile = relaunch();
    // The relaunch made a new profile, which has to be given its source again.
    profile->setTimeSource({"", true});
    // From noon of day 20001 back to noon of day 19997, which is before the stored 20000.
    engine::DeviceClock::advance(-4 * DAY);
    profile->getCurrentTime();
    EXPECT_EQ(profile->getDailyRequest(), Request::SAME_DAY);
    EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY);
    EXPECT_EQ(events, 1);
}

TEST_F(DailyClockTest, WithNowhereToAskThereIsNoDay) {
    GameParams* profile = returning(TODAY - 1, 2);
    profile->getCurrentTime();
    EXPECT_EQ(profile->getDailyRequest(), Request::NONE);
    EXPECT_EQ(profile->getLastDateOpen(), TODAY - 1);
    // NONE alone would not show that nothing was sent, so the HTTP client is asked too.
    EXPECT_EQ(engine::HttpClient::getInstance()->getInFlightCount(), 0u);
    EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY - 1);
}
