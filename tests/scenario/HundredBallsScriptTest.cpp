// Hundred Balls played through the program itself from a fresh data folder: the rules at the
// first visit, a round at the smallest bet, videos for the coins of a bigger one, a round at bet 3
// on a fixed map, its results and "New game"; then rounds killed at random moments, after which
// the next start has paid each round once, or given its stake back.

#include "support/OrboloProcess.hpp"
#include "support/ReturningFlags.hpp"
#include "support/TempFolder.hpp"

#include "support/ProfileTestAccess.hpp"

#include "DesktopCipher.hpp"
#include "DesktopPlatform.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/FileUtils.hpp"

#include "engine/io/PropertyList.hpp"
#include "engine/io/UserDefault.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <iostream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

namespace {

/// The aim of every round, degrees.
constexpr const char* AIM = "30";
/// Kills of the killed-round test; ORBOLO_KILL_ROUNDS=N asks for N.
constexpr int DEFAULT_KILLS = 24;

int kills() {
    const char* asked = std::getenv("ORBOLO_KILL_ROUNDS");
    int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : DEFAULT_KILLS;
}

/// What the store of a data folder holds of a round's money.
struct Money {
    int64_t balance = 0;
    int64_t stakes = 0; ///< "hbc"
    bool open = false;  ///< a round record "hbr" is stored

    static Money of(const std::string& data) {
        std::ifstream file(data + "/" + engine::UserDefault::FILE_NAME, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::optional<engine::Value> root = engine::PropertyList::parse(bytes);
        Money money;
        if (!root || root->getType() != engine::Value::Type::MAP) {
            ADD_FAILURE() << "the store does not read";
            return money;
        }
        const engine::ValueMap& store = root->asValueMap();
        std::optional<std::string> coins =
            DesktopCipher::decrypt(engine::valueString(store, GameParams::TOTAL_COIN_KEY), ORBOLO_TEST_CIPHER_KEY);
        EXPECT_TRUE(coins) << "the balance does not decipher";
        money.balance = coins ? std::strtoll(coins->c_str(), nullptr, 10) : -1;
        auto stakes = store.find("hbc");
        money.stakes = stakes == store.end() ? 0 : stakes->second.asInt64();
        money.open = store.count("hbr") > 0;
        return money;
    }
};

class HundredBallsScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        // Past the first-run hint, which would take the taps on the menu.
        ASSERT_TRUE(testing_support::storeFirstRunDone(data()));
    }

    std::string data() const { return _folder.file("data"); }
    std::string out(const std::string& name) const { return _folder.file(name); }

    OrboloProcess::Result run(const std::string& script, const std::string& seed = "7") {
        return OrboloProcess::runScript(script, _folder.file("script.txt"),
                                        {"--headless", "--seed", seed, "--size", "720x1280", "--data-dir", data()});
    }

    /// From the menu: the Hundred-balls page, its play button, and the round at `bet` once the bet
    /// popup is open; the round is played to its results.
    static std::string playRound(int bet) {
        return "tap-node bet-" + std::to_string(bet) + "-button\nframes 2\nexpect board.state == ENTERING\nsettle\n"
               "shoot " + AIM + "\nsettle\nexpect board.state == FINISHED\nwait 1.5\n";
    }

    /// Makes the data folder that of a returning player who owns `coins` coins and has seen the rules.
    void makeReturningPlayer(int64_t coins) const {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(ORBOLO_TEST_ASSETS);
        ASSERT_TRUE(files->setWritablePath(data()));
        registerDesktopPlatform();
        engine::UserDefault::destroyInstance();
        GameParams::destroyInstance();
        ProfileTestAccess::setTotalCoin(coins);
        GameParams::getInstance()->enableShowRule(false);
        GameParams::destroyInstance();
        engine::UserDefault::destroyInstance();
        unregisterDesktopPlatform();
    }

    TempFolder _folder;
};

TEST_F(HundredBallsScriptTest, AFirstVisitReadsTheRulesPlaysBetsAndStartsANewGame) {
    std::ostringstream script;
    script << "frames 2\nhundred 9\ntap-node hundred-balls\nwait 1\n"
           << "dump " << out("page.json") << "\n"
           << "tap-node play-button\nframes 2\n"
           << "dump " << out("rules.json") << "\n"
           << "tap-node dont-show-box\ntap-node rules-close-button\nframes 2\n"
           << "dump " << out("bets.json") << "\n"
           << playRound(1) << "dump " << out("first.json") << "\n";
    // Ten videos from the results popup: the coins for a bet of 3.
    for (int video = 0; video < 10; ++video) script << "tap-node watch-video-button\nframes 2\nvideo complete\nframes 2\n";
    script << "tap-node main-menu-button\nframes 2\ntap-node hundred-balls\nwait 1\ntap-node play-button\nframes 2\n"
           << "dump " << out("bets3.json") << "\n"
           << playRound(3) << "dump " << out("second.json") << "\n"
           << "tap-node new-game-button\nframes 2\n"
           << "dump " << out("new.json") << "\n";
    OrboloProcess::Result result = run(script.str());
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    nlohmann::json page = OrboloProcess::readDump(out("page.json"));
    EXPECT_EQ(page["menu"]["hundred"], nlohmann::json({"- Need 100 coins to play", "+ 1 hit ~ 1 point",
                                                       "+ break a block ~ 20 points", "+ 30 points ~ 1 coin"}));
    nlohmann::json rules = OrboloProcess::readDump(out("rules.json"))["rules"];
    EXPECT_EQ(rules["lines"].size(), 5u);
    EXPECT_EQ(rules["lines"][1], "- Shoot blocks to earn coins:");
    EXPECT_EQ(rules["dontShow"], false);
    EXPECT_EQ(rules["close"], true);
    nlohmann::json bets = OrboloProcess::readDump(out("bets.json"));
    EXPECT_EQ(bets["betPopup"]["enabled"], nlohmann::json({1}));
    EXPECT_FALSE(bets.contains("rules"));

    // Each round's results show what it paid, and the balance took it.
    auto checkRound = [](const nlohmann::json& dump, int bet, int64_t before) {
        const nlohmann::json& board = dump["board"];
        const nlohmann::json& results = dump["results"];
        int hits = board["hits"], broken = board["broken"];
        EXPECT_EQ(board["map"], 9);
        EXPECT_EQ(board["bet"], bet);
        EXPECT_EQ(results["value"], std::to_string(hits));
        EXPECT_EQ(results["blocks"], std::to_string(broken));
        EXPECT_EQ(results["total"], std::to_string(broken * 20 + hits));
        int64_t bonus = (broken * 20 + hits) / 30 * bet;
        EXPECT_EQ(results["bonus"], std::to_string(bonus));
        EXPECT_EQ(board["score"], bonus);
        EXPECT_EQ(dump["coins"], before - 100 * bet + bonus);
        return before - 100 * bet + bonus;
    };
    int64_t afterFirst = checkRound(OrboloProcess::readDump(out("first.json")), 1, 200);
    nlohmann::json bets3 = OrboloProcess::readDump(out("bets3.json"));
    ASSERT_GE(bets3["coins"].get<int64_t>(), 300);
    EXPECT_EQ(bets3["coins"], afterFirst + 200);
    EXPECT_EQ(bets3["betPopup"]["enabled"], nlohmann::json({1, 3}));
    EXPECT_FALSE(bets3.contains("rules")) << "the rules are not shown again";
    int64_t afterSecond = checkRound(OrboloProcess::readDump(out("second.json")), 3, afterFirst + 200);

    // This seed's rounds leave enough for another at bet 3 (its refusal is the popup's own test).
    nlohmann::json next = OrboloProcess::readDump(out("new.json"));
    ASSERT_GE(afterSecond, 300);
    EXPECT_EQ(next["board"]["state"], "ENTERING");
    EXPECT_EQ(next["board"]["bet"], 3);
    EXPECT_EQ(next["coins"], afterSecond - 300);
    EXPECT_EQ(next["popups"], nlohmann::json::array());
}

// One round a launch, always the same one (same seed, map and aim), killed at a random moment:
// the next start settles what the kill left. Either the round had not been paid for, or its stake
// came back with its "hbc" (no ball had flown), or it was paid once, no more than the whole round
// pays.
TEST_F(HundredBallsScriptTest, AKilledRoundIsPaidOnceAtTheNextStartOrGivesItsStakeBack) {
    const std::string round = "frames 2\nhundred 9\ntap-node hundred-balls\nwait 1\ntap-node play-button\nframes 2\n" + playRound(1);
    const std::string script = _folder.file("round.txt");
    std::ofstream(script) << round;
    const std::vector<std::string> arguments{"--headless", "--seed", "7", "--data-dir", data(), "--script", script};
    makeReturningPlayer(100000);
    // One whole round, timed, gives what the round pays.
    const Money first = Money::of(data());
    auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(OrboloProcess::run(arguments).exitCode, 0);
    auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    const Money played = Money::of(data());
    const int64_t fullWinnings = played.balance - first.balance + 100;
    ASSERT_EQ(played.stakes, first.stakes + 100);
    ASSERT_FALSE(played.open);

    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> millis(0, static_cast<int>(whole.count()));
    int killedRunning = 0;
    int paidPartly = 0;
    for (int kill = 0; kill < kills(); ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        Money start = Money::of(data());
        if (start.balance < 100) break;
        auto game = OrboloProcess::start(arguments);
        ASSERT_TRUE(game->started());
        std::this_thread::sleep_for(std::chrono::milliseconds(millis(random)));
        killedRunning += game->kill();
        // The next start settles before the menu shows.
        ASSERT_EQ(run("frames 2\n").exitCode, 0);
        Money after = Money::of(data());
        EXPECT_FALSE(after.open);
        int64_t change = after.balance - start.balance;
        if (after.stakes == start.stakes) {
            EXPECT_EQ(change, 0) << "no stake, or the stake back";
        } else {
            EXPECT_EQ(after.stakes, start.stakes + 100);
            EXPECT_GE(change, -100);
            EXPECT_LE(change, fullWinnings - 100) << "paid more than the whole round pays";
            paidPartly += change < fullWinnings - 100;
        }
    }
    EXPECT_GT(killedRunning, 0) << "no kill came while the game ran";
    std::cout << "[ kills ] " << killedRunning << " while running, " << paidPartly << " rounds paid in part\n";
}

} // namespace
