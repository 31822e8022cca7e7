// Classic games played by the program itself, headless, driven by scripts.
#include "support/OrboloProcess.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ClassicScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    /// A script that opens a Classic game and plays `turns` turns with aims from `seed`, then
    /// dumps the state to `dumpPath`.
    static std::string turnsScript(int turns, uint32_t seed, const std::string& dumpPath) {
        std::mt19937 random(seed);
        std::ostringstream script;
        script << "frames 2\nclassic\nsettle\nexpect board.level == 1\n";
        for (int turn = 0; turn < turns; ++turn) {
            script << "shoot " << 15 + static_cast<int>(random() % 15000u) / 100.0 << "\nsettle\n";
        }
        script << "expect board.level == " << turns + 1 << "\n";
        script << "dump " << dumpPath << "\n";
        return script.str();
    }

    /// Runs `script` headless with seed 7 and its own fresh data folder `name`.
    OrboloProcess::Result run(const std::string& script, const std::string& name) {
        return OrboloProcess::runScript(script, _folder.file(name + ".txt"),
                                        {"--headless", "--seed", "7", "--data-dir", _folder.file(name)});
    }

    static std::string readText(const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempFolder _folder;
};

// The same seed and the same aims play the same game: both runs end with the same state, down to
// every block, pickup and ball. (These aims keep the game alive for all 25 turns; a lost game
// would stop the script at the next shot.)
TEST_F(ClassicScriptTest, TheSameScriptPlaysTheSameGameTwice) {
    std::string first = _folder.file("first.json");
    std::string second = _folder.file("second.json");
    OrboloProcess::Result a = run(turnsScript(25, 31, first), "a");
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    OrboloProcess::Result b = run(turnsScript(25, 31, second), "b");
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    std::string firstText = readText(first);
    ASSERT_FALSE(firstText.empty());
    EXPECT_EQ(readText(second), firstText);

    nlohmann::json state = nlohmann::json::parse(firstText);
    const nlohmann::json& board = state["board"];
    EXPECT_EQ(board["mode"], "classic");
    EXPECT_EQ(board["state"], "AIMING");
    EXPECT_EQ(board["level"], 26);
    EXPECT_EQ(board["grid"].size(), 8u);
    EXPECT_GE(board["baseBalls"].get<int>(), 1);
    EXPECT_FALSE(board["items"].empty());
}

TEST_F(ClassicScriptTest, AGameLeftAndReopenedGoesOnFromItsSave) {
    std::string dump = _folder.file("state.json");
    OrboloProcess::Result a = run(turnsScript(3, 5, dump), "game");
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    nlohmann::json before = OrboloProcess::readDump(dump);

    std::string again = _folder.file("again.json");
    OrboloProcess::Result b = OrboloProcess::runScript("frames 2\nclassic\nsettle\ndump " + again + "\n",
                                                       _folder.file("reopen.txt"),
                                                       {"--headless", "--seed", "9", "--data-dir", _folder.file("game")});
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    nlohmann::json after = OrboloProcess::readDump(again);
    for (const char* field : {"level", "baseBalls", "grid", "items", "launcherX"}) {
        EXPECT_EQ(after["board"][field], before["board"][field]) << field;
    }
}

} // namespace
