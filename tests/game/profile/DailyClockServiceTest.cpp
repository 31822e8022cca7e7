// The profile's ask for the day against the real time service (tools/timeservice) on loopback.
#include "support/ProfileHarness.hpp"
#include "support/TimeServiceProcess.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/core/Director.hpp"
#include "engine/io/HttpClient.hpp"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Request = GameParams::DailyRequest;
using namespace std::chrono_literals;

constexpr int TODAY = 20000;
constexpr int64_t NOON = TODAY * 86400LL + 43200;

class DailyClockServiceTest : public ProfileHarness {
protected:
    void SetUp() override {
        if (TimeServiceProcess::binary().empty()) GTEST_SKIP() << "the build has no time service";
        ProfileHarness::SetUp();
        engine::Director::getInstance()->reset();
        engine::DeviceClock::startAt(static_cast<double>(NOON));
    }
    void TearDown() override {
        engine::DeviceClock::useSystemClock();
        engine::Director::getInstance()->reset();
        ProfileHarness::TearDown();
    }

    // A returning player last seen yesterday, asking `host` for the day; runs frames until the
    // answer is taken or `limit` of real time has passed, and returns how long that took.
    std::chrono::steady_clock::duration ask(const std::string& host, std::chrono::seconds limit = 10s) {
        launch();
        store()->setIntegerForKey("ldk", TODAY - 1);
        store()->flush();
        profile = relaunch();
        profile->setTimeSource({host, false});
        auto started = std::chrono::steady_clock::now();
        profile->getCurrentTime();
        EXPECT_EQ(profile->getDailyRequest(), Request::ASKED);
        while (profile->getDailyRequest() == Request::ASKED && std::chrono::steady_clock::now() - started < limit) {
            std::this_thread::sleep_for(5ms);
            engine::Director::getInstance()->tick(1.0f / 60.0f);
        }
        return std::chrono::steady_clock::now() - started;
    }

    GameParams* profile = nullptr;
};

} // namespace

TEST_F(DailyClockServiceTest, TheServicesTimeGivesANewDay) {
    TimeServiceProcess service({"--time", std::to_string(NOON)});
    ASSERT_TRUE(service.isRunning());
    ask(service.baseUrl() + "/");  // one trailing "/" is dropped
    EXPECT_EQ(profile->getDailyRequest(), Request::NEW_DAY);
    EXPECT_EQ(profile->getLastDateOpen(), TODAY);
    EXPECT_TRUE(profile->getIsHaveDailyReward());
    EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY);
}

TEST_F(DailyClockServiceTest, FailedAnswersChangeNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        bool stopped; // the service is gone: the connection is refused
    };
    const Case cases[] = {
        {"a server error", {"--status", "500", "--time", std::to_string(NOON)}, false},
        {"a body over 4 KiB", {"--body", std::to_string(NOON) + std::string(4096, ' ')}, false},
        {"refused", {}, true},
    };
    for (const Case& c : cases) {
        TimeServiceProcess service(c.flags);
        ASSERT_TRUE(service.isRunning()) << c.what;
        if (c.stopped) service.stop();
        ask(service.baseUrl());
        EXPECT_EQ(profile->getDailyRequest(), Request::FAILED) << c.what;
        EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY - 1) << c.what;
        EXPECT_FALSE(profile->getIsHaveDailyReward()) << c.what;
    }
}

TEST_F(DailyClockServiceTest, ASilentServiceFailsWithinTheLimit) {
    TimeServiceProcess service({"--silent"});
    ASSERT_TRUE(service.isRunning());
    auto took = ask(service.baseUrl(), 40s);
    EXPECT_EQ(profile->getDailyRequest(), Request::FAILED);
    EXPECT_EQ(store()->getIntegerForKey("ldk"), TODAY - 1);
    // The whole request is given 15 s, and a frame delivers the failure.
    EXPECT_GE(took, std::chrono::seconds(GameParams::CURRENT_TIME_REQUEST_TIMEOUT) - 1s);
    EXPECT_LT(took, std::chrono::seconds(GameParams::CURRENT_TIME_REQUEST_TIMEOUT) + 5s);
}
