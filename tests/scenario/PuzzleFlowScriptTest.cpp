// A new player's way through Puzzle, played by the program itself, headless, from an empty data
// folder: the first-run hint's "Ready" opens the tutorial stage, its guided shot wins it, the
// congratulation pays its coins and goes back to the menu, the second stage is opened from the
// Puzzle page and won by the line its source gives, "Next" opens the third; then, on a stage file
// of the test's own, a stage lost on its first turn and both ways its popup offers to play again.
// No aim is taken from a recorded play: the winning line is read from the shipped source, so the
// test holds whatever the physics makes of the stages.

#include "support/OrboloProcess.hpp"
#include "support/TempFolder.hpp"
#include "support/puzzle/StageText.hpp"

#include "StageSource.hpp"

#include "economy/Prices.hpp"
#include "modes/puzzle/StageFileWriter.hpp"
#include "ui/CongratulationPopup.hpp"
#include "ui/PuzzleLosePopup.hpp"
#include "ui/PuzzleWinPopup.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Coins of a new install.
constexpr int WELCOME_COINS = 200;
/// The guided shot of the tutorial stage, degrees (0.72 rad).
constexpr const char* TUTORIAL_AIM = "41.25";

/// The first pack of the shipped stage sources, parsed.
stagec::ParsedSource firstPack() {
    std::vector<std::filesystem::path> packs;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORBOLO_TEST_SOURCE_DIR) + "/content/stages")) {
        if (entry.path().filename().string().starts_with("01-")) packs.push_back(entry.path());
    }
    if (packs.size() != 1) return {};
    std::ifstream file(packs.front(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return stagec::parseStageSource(packs.front().filename().string(), text.str());
}

/// An aim of a line (hundredths of a degree) as `shoot` takes it.
std::string degrees(int hundredths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

/// Script lines that play `aims` one volley after the other, each to its end.
std::string playLine(const std::vector<int>& aims) {
    std::string lines;
    for (int aim : aims) lines += "expect board.state == AIMING\nshoot " + degrees(aim) + "\nsettle\n";
    return lines;
}

/// A stage decided by one volley or more: its popup is up once a frame has run.
std::string expectResult(const char* kind) {
    return "expect board.state == FINISHED\nframes 1\nexpect puzzleResult.kind == " + std::string(kind) + "\n";
}

class PuzzleFlowScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    /// Runs `script` headless on a 720 × 1280 screen in the test's data folder, with the stage
    /// file `stageFile` (the shipped one when empty).
    OrboloProcess::Result run(const std::string& script, const std::string& stageFile = "") {
        std::vector<std::string> arguments{"--headless", "--seed", "3", "--size", "720x1280", "--data-dir",
                                           _folder.file("data")};
        if (!stageFile.empty()) arguments.insert(arguments.end(), {"--stage-file", stageFile});
        return OrboloProcess::runScript(script, _folder.file("script-" + std::to_string(_runs++) + ".txt"), arguments);
    }

    TempFolder _folder;
    int _runs = 0;
};

} // namespace

TEST_F(PuzzleFlowScriptTest, ANewPlayerWinsTheTutorialAndTheSecondStageThenLosesAndPlaysAgain) {
    stagec::ParsedSource pack = firstPack();
    ASSERT_GE(pack.stages.size(), 2u) << "the first pack of content/stages cannot be read";
    ASSERT_TRUE(pack.stages[1].solution) << "stage 2 has no solution line";
    const stagec::StageSolution& line = *pack.stages[1].solution;
    int reward = PuzzleWinPopup::REWARDS[static_cast<size_t>(line.stars - 1)];
    int afterTutorial = WELCOME_COINS + CongratulationPopup::REWARD;
    // The second stage's reward, and once more for the video its popup offers.
    int afterSecond = afterTutorial + 2 * reward;

    std::string wins =
        // A new player's menu lies under the first-run hint; its "Ready" opens the tutorial.
        "frames 2\nexpect scene == MenuScene\nexpect popups.0 == HelpLayer\nexpect coins == " +
        std::to_string(WELCOME_COINS) +
        "\nwait 0.5\ntap-node ready-button\nframes 2\n"
        "expect scene == GamePlayScene\nexpect board.stage == 0\nexpect board.tutorial == true\nsettle\n"
        "shoot " + TUTORIAL_AIM + "\nsettle\nexpect board.outcome == won\nexpect board.stars == 3\n"
        // Not the win popup: the congratulation, whose claim pays and goes back to the menu.
        "frames 1\nexpect popups.length == 1\nexpect popups.0 == CongratulationPopup\nwait 1\n"
        "tap-node claim-button\nframes 2\nexpect scene == MenuScene\nexpect popups.length == 0\n"
        "expect coins == " + std::to_string(afterTutorial) + "\n"
        "expect puzzlePage.won == 1\nexpect puzzlePage.stars == 3\nexpect puzzlePage.stages.0.look == won\n"
        "expect puzzlePage.stages.1.look == ready\nexpect puzzlePage.stages.2.look == locked\n"
        // The second stage from its item on the page, won by its line.
        "wait 1\ntap-node stage-2\nframes 2\nexpect board.stage == 1\nexpect board.tutorial == false\n"
        "expect board.volley == 50\nsettle\n" +
        playLine(line.aims) + "expect board.outcome == won\nexpect board.stars == " + std::to_string(line.stars) +
        "\n" + expectResult("win") + "expect puzzleResult.reward == " + std::to_string(reward) +
        "\nexpect puzzleResult.amount == " + std::to_string(reward) +
        "\nexpect coins == " + std::to_string(afterTutorial + reward) +
        // The double reward: its video pays the reward a second time.
        "\nexpect puzzleResult.offer == true\nwait 0.5\ntap-node double-reward-button\nvideo complete\nframes 2\n"
        "expect coins == " + std::to_string(afterSecond) +
        "\nexpect puzzleResult.offer == false\n"
        // "Next": the third stage, fresh.
        "tap-node next-button\nframes 2\nsettle\nexpect board.stage == 2\nexpect board.bonus == 0\n"
        "expect board.state == AIMING\nexpect board.score == 0\n";
    OrboloProcess::Result won = run(wins);
    ASSERT_EQ(won.exitCode, 0) << won.errors;

    // The same player on a stage file whose fourth stage holds a block no volley breaks in the
    // row the first turn change loses on.
    std::optional<std::string> bytes = StageFileWriter::write({stageOf({".", ".", ".", ". . . . 1"}),
                                                               stageOf({".", ".", ".", ". . . . 1"}),
                                                               stageOf({".", ".", ".", ". . . . 1"}),
                                                               stageOf({"99999 . . . . . . . ."})});
    ASSERT_TRUE(bytes);
    std::string stageFile = _folder.file("lose.bin");
    std::ofstream(stageFile, std::ios::binary) << *bytes;
    // Lost with a bonus: the replay with balls adds three to it, for its price, then three more;
    // the plain "Replay", once the offer has run out, starts again without one.
    auto loseWith = [](int bonus) {
        return "expect board.stage == 3\nexpect board.bonus == " + std::to_string(bonus) +
               "\nexpect board.volley == " + std::to_string(50 + bonus) +
               "\nexpect board.gameOverLine == true\nshoot 90\nsettle\nexpect board.outcome == lost\n" +
               expectResult("lose") + "expect puzzleResult.offer == true\n";
    };
    auto coinsAre = [](int coins) { return "expect coins == " + std::to_string(coins) + "\n"; };
    constexpr int price = Prices::PUZZLE_REPLAY_WITH_BALLS;
    constexpr int added = PuzzleLosePopup::ADDED_BALLS;
    std::string losses = "frames 2\npuzzle 3\nsettle\n" + loseWith(0) +
                         "wait 0.5\ntap-node replay-with-balls-button\nframes 2\nsettle\n" +
                         coinsAre(afterSecond - price) + loseWith(added) +
                         "wait 0.5\ntap-node replay-with-balls-button\nframes 2\nsettle\n" +
                         coinsAre(afterSecond - 2 * price) + loseWith(2 * added) +
                         "wait 6\nexpect puzzleResult.offer == false\ntap-node replay-button\nframes 2\nsettle\n" +
                         coinsAre(afterSecond - 2 * price) +
                         "expect board.stage == 3\nexpect board.bonus == 0\nexpect board.state == AIMING\n";
    OrboloProcess::Result lost = run(losses, stageFile);
    EXPECT_EQ(lost.exitCode, 0) << lost.errors;
}
