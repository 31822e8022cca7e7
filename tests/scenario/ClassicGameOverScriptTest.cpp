// A Classic game played by the program until it is lost, then bought back with a continue.
#include "support/OrboloProcess.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

class ClassicGameOverScriptTest : public testing::Test {
protected:
    /// Turns at most tried before the game must have been lost.
    static constexpr int MAX_TURNS = 60;
    /// Script lines before the first shot: frames, classic, settle.
    static constexpr int OPENING_LINES = 3;

    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    /// Opens a Classic game and shoots straight up `turns` times: one ball only ever clears its own
    /// column, so the other columns fill up and the game is soon lost.
    static std::string turnsScript(int turns) {
        std::ostringstream script;
        script << "frames 2\nclassic\nsettle\n";
        for (int turn = 0; turn < turns; ++turn) script << "shoot 90\nsettle\n";
        return script.str();
    }

    /// Runs `script` headless with a fixed seed in the fresh data folder `name`.
    OrboloProcess::Result run(const std::string& script, const std::string& name) {
        return OrboloProcess::runScript(script, _folder.file(name + ".txt"),
                                        {"--headless", "--seed", "3", "--data-dir", _folder.file(name)});
    }

    TempFolder _folder;
};

TEST_F(ClassicGameOverScriptTest, ALostGameOffersAContinueThatBringsTheBoardBack) {
    // The game is played until a shot finds the board no longer waiting for an aim: the turn of
    // the loss. The same seed and aims replay the same game, so the second run stops right there.
    OrboloProcess::Result probe = run(turnsScript(MAX_TURNS), "probe");
    ASSERT_EQ(probe.exitCode, 1) << "the game was not lost within " << MAX_TURNS << " turns";
    // The message reads "FILE:LINE: shoot: the board is not waiting for an aim (STOPPED)".
    const std::string stopped = ": shoot: the board is not waiting for an aim (STOPPED)";
    size_t end = probe.errors.find(stopped);
    ASSERT_NE(end, std::string::npos) << probe.errors;
    size_t start = probe.errors.rfind(':', end - 1);
    ASSERT_NE(start, std::string::npos) << probe.errors;
    int turns = (std::stoi(probe.errors.substr(start + 1, end - start - 1)) - OPENING_LINES - 1) / 2;
    ASSERT_GT(turns, 0);

    std::string lost = _folder.file("lost.json");
    std::string back = _folder.file("back.json");
    std::ostringstream script;
    script << turnsScript(turns) << "expect board.state == STOPPED\n"
           << "expect popups.length == 1\nexpect popups.0 == ClassicOverPopup\n"
           << "dump " << lost << "\n"
           << "tap-node continue-button\nsettle\n"
           << "expect board.state == AIMING\nexpect popups.length == 0\n"
           << "dump " << back << "\n";
    OrboloProcess::Result game = run(script.str(), "game");
    ASSERT_EQ(game.exitCode, 0) << game.errors;

    nlohmann::json before = OrboloProcess::readDump(lost);
    nlohmann::json after = OrboloProcess::readDump(back);
    ASSERT_TRUE(before.is_object() && after.is_object());
    // The loss: a block stood in row 1 at the turn change.
    const nlohmann::json& lostRow = before["board"]["grid"][1];
    EXPECT_TRUE(std::any_of(lostRow.begin(), lostRow.end(), [](const nlohmann::json& v) { return v.get<int>() > 0; }));
    // The first continue costs 20 coins and advances the board one turn: the two emptied rows,
    // 1 and 2, now stand one row lower.
    EXPECT_EQ(after["coins"].get<int>(), before["coins"].get<int>() - 20);
    EXPECT_EQ(after["board"]["level"].get<int>(), before["board"]["level"].get<int>() + 1);
    for (int row : {0, 1}) {
        for (const nlohmann::json& value : after["board"]["grid"][row]) EXPECT_EQ(value.get<int>(), 0) << "row " << row;
    }
}

} // namespace
