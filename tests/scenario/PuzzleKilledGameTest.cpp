// A Puzzle stage that shoots and saves, killed at random moments: the stage in progress it leaves
// always reads back (or is empty), and the next start takes the stage up at the last saved turn.
// ORBOLO_KILL_ROUNDS=N kills it N times (default 15).

#include "support/FileBytes.hpp"
#include "support/OrboloProcess.hpp"
#include "support/TempFolder.hpp"
#include "support/puzzle/StageText.hpp"

#include "modes/puzzle/PuzzleSave.hpp"
#include "modes/puzzle/StageFileWriter.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/PropertyList.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int DEFAULT_ROUNDS = 15;
// The play script has to outlast the longest wait before a kill, which is the start-up time plus
// 1500 ms.
constexpr int SCRIPT_TURNS = 2000;
/// The stage played (stage 0 would be the tutorial).
constexpr int STAGE = 1;
constexpr int STAGE_ROWS = 40;

// atoi gives 0 for text that is not a number, so an unset, non-numeric, zero or negative value
// falls back to the default.
int rounds() {
    const char* asked = std::getenv("ORBOLO_KILL_ROUNDS");
    int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : DEFAULT_ROUNDS;
}

/// Forty rows of blocks, pickups and obstacles that a few volleys clear now and then.
StageGrid longStage() {
    std::vector<std::string> rows;
    for (int row = 0; row < STAGE_ROWS; ++row) {
        // The three patterns repeat by row number: rows 0, 3, 6 take the first, rows 1, 4, 7 the
        // second, rows 2, 5, 8 the third.
        rows.push_back(row % 3 == 0 ? "2 . + . 3 . k1 . 2" : row % 3 == 1 ? ". 1 . L1 . b1 . 1 ." : "t0:1 . w1 . . . r . t3:1");
    }
    return stageOf(rows);
}

/// Puzzle turns with seeded aims for ever: each turn reopens the stage first, as a player coming
/// back would, so a decided stage starts again.
std::string playScript() {
    // The fixed seed gives the same script on every run; what varies between rounds is the moment
    // of the kill and the save already in the data folder.
    std::mt19937 random(777);
    std::ostringstream script;
    script << "frames 2\n";
    for (int turn = 0; turn < SCRIPT_TURNS; ++turn) {
        // The remainder 0 to 14999 becomes an aim of 15.00 to 164.99 degrees; a remainder of 7500,
        // for instance, shoots at 90, straight up.
        script << "puzzle " << STAGE << "\nsettle\nshoot " << 15 + static_cast<int>(random() % 15000u) / 100.0
               << "\nsettle\n";
    }
    return script.str();
}

class PuzzleKilledGameTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        // The one-block stage only fills index 0, so that the long stage lands on index STAGE.
        std::ofstream(_folder.file("stages.bin"), std::ios::binary)
            << StageFileWriter::write({stageOf({". . . . 1"}), longStage()}).value_or("");
        std::ofstream(_folder.file("play.txt")) << playScript();
    }

    // Every launch shares one data folder and stage file and differs only in its script, so each
    // round plays on from the save the previous kill left.
    std::vector<std::string> arguments(const std::string& script) const {
        return {"--headless", "--data-dir", data().string(), "--stage-file", _folder.file("stages.bin"), "--script", script};
    }

    fs::path data() const { return _folder.file("data"); }

    TempFolder _folder;
};

TEST_F(PuzzleKilledGameTest, EveryKillLeavesAStageThatTheNextStartTakesUp) {
    const std::string dump = _folder.file("game.json");
    // Opens the stage and dumps it without a shot, so the dump shows what the start restored.
    std::ofstream(_folder.file("check.txt")) << "frames 2\npuzzle " << STAGE << "\ndump " << dump << "\n";
    auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(OrboloProcess::run(arguments(_folder.file("check.txt"))).exitCode, 0);
    // One whole run of the check script stands for the start-up time; added to the random wait, it
    // puts the kills in the time when turns are being played.
    auto startUp = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    std::mt19937 random(99);
    std::uniform_int_distribution<int> playMillis(0, 1500);
    int resumed = 0;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        auto game = OrboloProcess::start(arguments(_folder.file("play.txt")));
        ASSERT_TRUE(game->started());
        std::this_thread::sleep_for(startUp + std::chrono::milliseconds(playMillis(random)));
        EXPECT_TRUE(game->kill());

        const fs::path file = data() / GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME;
        // Read between the kill and the next start, because that start uses the same data folder
        // and could change the file.
        std::optional<engine::Value> root = engine::PropertyList::parse(readBytes(file));
        ASSERT_TRUE(root && root->getType() == engine::Value::Type::MAP) << "the saved stage does not read back";
        std::optional<PuzzleSave> save = PuzzleSave::fromValueMap(root->asValueMap(), STAGE, STAGE_ROWS);
        // An empty map means no stage in progress and is accepted; a map with content that
        // PuzzleSave refuses fails the round.
        EXPECT_TRUE(save || root->asValueMap().empty()) << "a saved stage that is neither whole nor empty";

        OrboloProcess::Result next = OrboloProcess::run(arguments(_folder.file("check.txt")));
        ASSERT_EQ(next.exitCode, 0) << next.errors;
        nlohmann::json board = OrboloProcess::readDump(dump)["board"];
        if (!save) {
            EXPECT_EQ(board["score"], 0);
            continue;
        }
        // Counted so that the test cannot pass on empty saves alone, which would leave the
        // comparisons below unused.
        ++resumed;
        EXPECT_EQ(board["rowsLoaded"], save->rowLoaded);
        EXPECT_EQ(board["score"], save->score);
        EXPECT_EQ(board["baseBalls"], save->ball);
        EXPECT_EQ(board["broken"], save->blockDestroy);
        for (int i = 0; i < PuzzleSave::CELLS; ++i) {
            // A negative "val" counts as 0, so it cannot lower the sum of the three pools: -1, 5
            // and 0 give 5 for the cell.
            auto value = [&](const std::vector<engine::ValueMap>& pool) {
                return std::max<int64_t>(0, engine::valueInt(pool[static_cast<size_t>(i)], "val"));
            };
            // Cells are stored row by row: index COLUMNS + 2 is row 1, column 2 of the grid.
            EXPECT_EQ(board["grid"][i / PuzzleSave::COLUMNS][i % PuzzleSave::COLUMNS],
                      value(save->squares) + value(save->triangles) + value(save->bricks))
                << "cell " << i;
        }
        // Later rounds would start from the same data folder, so the first failure ends the loop.
        if (HasFailure()) break;
    }
    RecordProperty("resumed_saves", resumed);
    EXPECT_GT(resumed, 0);
}

} // namespace
