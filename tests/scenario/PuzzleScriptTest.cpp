// Puzzle stages played by the program itself, headless, from a stage file given on its command
// line. Shots straight up run up column 4 from the launcher's start.

#include "support/OrboloProcess.hpp"
#include "support/TempFolder.hpp"
#include "support/puzzle/StageText.hpp"

#include "modes/puzzle/StageFileWriter.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const FAR_ROW = "999 . . . . . . . .";

// The stages of these runs, by index.
enum Stage { TUTORIAL, ONE_BLOCK, TWO_TURNS, LOST, BOMB, LASER, LONG };

std::vector<StageGrid> stages() {
    return {
        stageOf({".", ".", ".", ". . . . 1"}),
        stageOf({".", ".", ".", ". . . . 1"}),
        // Three 1s in the first volley (60 points), the 60 above them in the second (10 more):
        // 70 of the 100 three-star points of four blocks.
        stageOf({".", ".", ".", ". . . . 1", ". . . . 1", ". . . . 1", ". . . . 60"}),
        stageOf({"99 . . . . . . . ."}),
        stageOf({".", ".", ".", ". . . 50 b1 50 . . ."}),
        stageOf({".", ".", ".", "1 . . . L1 . . . 1"}),
        stageOf({".", ".", ".", ". . . . 1", ". . . . 1", ".", FAR_ROW, "2", "2", "2", "2"}),
    };
}

class PuzzleScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        std::optional<std::string> bytes = StageFileWriter::write(stages());
        ASSERT_TRUE(bytes);
        std::ofstream(_folder.file("stages.bin"), std::ios::binary) << *bytes;
    }

    /// Runs `script` headless with the test's stage file, in the data folder `data`.
    OrboloProcess::Result run(const std::string& script, const std::string& data, const std::string& stageFile = "") {
        return OrboloProcess::runScript(
            "frames 2\n" + script, _folder.file(data + "-" + std::to_string(_runs++) + ".txt"),
            {"--headless", "--seed", "5", "--data-dir", _folder.file(data), "--stage-file",
             stageFile.empty() ? _folder.file("stages.bin") : stageFile});
    }

    nlohmann::json board(const std::string& dumpPath) {
        std::ifstream file(dumpPath);
        return nlohmann::json::parse(file)["board"];
    }

    TempFolder _folder;
    int _runs = 0;
};

} // namespace

TEST_F(PuzzleScriptTest, StagesAreWonLostAndScored) {
    struct Case {
        Stage stage;
        int shots;
        const char* result;
        int stars;
    };
    const Case cases[] = {
        {ONE_BLOCK, 1, "won", 3}, {TWO_TURNS, 2, "won", 2}, {LOST, 1, "lost", 0}, {BOMB, 1, "won", 3}, {LASER, 1, "won", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        std::ostringstream script;
        script << "puzzle " << c.stage << "\nsettle\nexpect board.state == AIMING\n";
        for (int shot = 0; shot < c.shots; ++shot) script << "shoot 90\nsettle\n";
        script << "expect board.state == FINISHED\nexpect board.outcome == " << c.result << "\n"
               << "expect board.stars == " << c.stars << "\n";
        if (c.stars > 0) script << "expect header.stars == " << c.stars << "\n";
        // The decided stage shows its result popup.
        script << "frames 1\nexpect puzzleResult.kind == " << (c.stars > 0 ? "win" : "lose") << "\n";
        OrboloProcess::Result result = run(script.str(), "play-" + std::to_string(c.stage));
        EXPECT_EQ(result.exitCode, 0) << result.errors;
    }
}

// From the result popups: "Next" plays the following stage, "Replay" (once the offer of more
// balls has run out) the same one again.
TEST_F(PuzzleScriptTest, ResultPopupsLeadToTheNextStageOrTheSameAgain) {
    OrboloProcess::Result next = run("puzzle " + std::to_string(ONE_BLOCK) +
                                         "\nsettle\nshoot 90\nsettle\nframes 1\nwait 1\n"
                                         "tap-node next-button\nframes 2\nsettle\n"
                                         "expect board.stage == " + std::to_string(TWO_TURNS) +
                                         "\nexpect board.state == AIMING\n",
                                     "next");
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    OrboloProcess::Result replay = run("puzzle " + std::to_string(LOST) +
                                           "\nsettle\nshoot 90\nsettle\nframes 1\nwait 6\n"
                                           "tap-node replay-button\nframes 2\nsettle\n"
                                           "expect board.stage == " + std::to_string(LOST) +
                                           "\nexpect board.state == AIMING\n",
                                       "replay");
    EXPECT_EQ(replay.exitCode, 0) << replay.errors;
}

TEST_F(PuzzleScriptTest, FirstPlayOfTheFirstStageIsTheTutorial) {
    OrboloProcess::Result shot = run("puzzle 0\nsettle\nexpect board.tutorial == true\nshoot 30\nexpect board.state == SHOOTING\n",
                                     "tutorial-shot");
    EXPECT_EQ(shot.exitCode, 0) << shot.errors;
    OrboloProcess::Result refused = run("puzzle 0\nsettle\nshoot 90\n", "tutorial-refused");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.errors.find("did not take the shot"), std::string::npos) << refused.errors;
    // Once played, the first stage has no tutorial.
    OrboloProcess::Result later = run("puzzle 0\nsettle\nexpect board.tutorial == false\n", "tutorial-refused");
    EXPECT_EQ(later.exitCode, 0) << later.errors;
}

TEST_F(PuzzleScriptTest, StageResumesAfterARestartAndAnUndo) {
    std::string dump = _folder.file("turn.json");
    OrboloProcess::Result first = run("puzzle 6\nsettle\nshoot 90\nsettle\nexpect board.score == 30\ndump " + dump + "\n", "resume");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    nlohmann::json turn = board(dump);
    // A restart takes the turn up where it began.
    OrboloProcess::Result again = run("puzzle 6\nsettle\nexpect board.score == 30\nexpect board.rowsLoaded == " +
                                          std::to_string(turn["rowsLoaded"].get<int>()) + "\n",
                                      "resume");
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    // So does an undo in the middle of the next volley.
    OrboloProcess::Result undo = run("puzzle 6\nsettle\nshoot 90\nwait 2\ntap-node undo-button\nframes 2\nsettle\n"
                                     "expect board.score == 30\nexpect board.state == AIMING\n",
                                     "resume");
    EXPECT_EQ(undo.exitCode, 0) << undo.errors;
}

TEST_F(PuzzleScriptTest, OneScriptPlaysTheSameTwice) {
    std::string script = "puzzle 6\nsettle\nshoot 70\nsettle\nshoot 100\nsettle\ndump ";
    OrboloProcess::Result a = run(script + _folder.file("a.json") + "\n", "twice-a");
    OrboloProcess::Result b = run(script + _folder.file("b.json") + "\n", "twice-b");
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    EXPECT_EQ(board(_folder.file("a.json")), board(_folder.file("b.json")));
}

TEST_F(PuzzleScriptTest, DamagedStageFilesAreRefused) {
    std::ofstream(_folder.file("head.bin"), std::ios::binary) << std::string("\x05\x00\x00\x00\x14", 5);
    OrboloProcess::Result head = run("frames 1\n", "damaged", _folder.file("head.bin"));
    EXPECT_EQ(head.exitCode, 1);
    EXPECT_NE(head.errors.find("holds no stages"), std::string::npos) << head.errors;
    OrboloProcess::Result missing = run("frames 1\n", "damaged", _folder.file("none.bin"));
    EXPECT_EQ(missing.exitCode, 1);
    // A good head over a record that ends early: the stage cannot be opened.
    std::ofstream(_folder.file("record.bin"), std::ios::binary) << std::string("\x01\x00\x00\x00\x08\x00\x00\x00\x08\x03\x01", 11);
    OrboloProcess::Result record = run("puzzle 0\n", "damaged", _folder.file("record.bin"));
    EXPECT_EQ(record.exitCode, 1);
    EXPECT_NE(record.errors.find("puzzle: stage 0"), std::string::npos) << record.errors;
}
