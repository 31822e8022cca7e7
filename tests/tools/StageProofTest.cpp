// The stage compiler's proofs: stages played on the real board by worker processes, lines
// searched and written back into the sources, stage files checked as the game reads them, and a
// proven line replayed through the driver. No aim or outcome is written here: every line comes
// from the solver, so these hold whatever the board's physics.
#include "SolutionText.hpp"
#include "StageCompiler.hpp"

#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/StageFileWriter.hpp"

#include "StagecFixture.hpp"
#include "support/ChildProcess.hpp"
#include "support/OrboloProcess.hpp"
#include "support/TempFolder.hpp"
#include "support/puzzle/StageBytes.hpp"
#include "support/puzzle/StageText.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using orbix::Map;

class StageProofTest : public StagecFixture {
protected:
    static stagec::ParsedSource parsed(const std::string& path) { return stagec::readSources({path}); }
};

const std::string EMPTY_ROW = ".  .  .  .  .  .  .  .  .\n";

/// A source stage of eight rows whose stage row `row` is `cells` (nine tokens), the rest empty.
std::string sourceStage(const std::string& name, int row, const std::string& cells) {
    std::string text = "stage " + name + "\n";
    for (int at = 7; at >= 0; --at) text += at == row ? cells + "\n" : EMPTY_ROW;
    return text;
}

/// One square of a single hit, three rows up: a stage any aim of some sweep wins.
const std::string EASY_ROW = ".  .  .  .  1  .  .  .  .";
/// A whole row of the largest blocks one row up: it reaches the losing row at the second volley.
const std::string WALL_ROW = "99999 99999 99999 99999 99999 99999 99999 99999 99999";

TEST_F(StageProofTest, AnUnwinnableStageFailsTheVerificationNamingItsLine) {
    const std::string pack = write("01-pack.stages", "# two stages\n" + sourceStage("Easy", 3, EASY_ROW) +
                                                         sourceStage("Wall", 1, WALL_ROW) + "solution 90 stars 3\n");
    ChildProcess::Result result = stagec({"--out", _folder.file("puzzle.bin"), "--verify", "--solutions",
                                          _folder.file("solutions.json"), "-j", "2", pack});
    EXPECT_EQ(result.exitCode, 1);
    // The wall's line is line 20 of the pack; the easy stage, without a line, is searched and passes.
    const size_t wall = result.errors.find(pack + ":20: stage \"Wall\": the line no longer wins: ");
    EXPECT_NE(wall, std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("; no line found in ", wall), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(pack + ":2: stage \"Easy\": no line; proven by solution "), std::string::npos)
        << result.errors;
    // No proof is written for a run that failed; the stage file is, as the fast step writes it.
    EXPECT_FALSE(std::filesystem::exists(_folder.file("solutions.json")));
    EXPECT_EQ(Map::stageCount(read("puzzle.bin")), 2);
}

TEST_F(StageProofTest, ACheckProvesWhatTheGameReadsAndNamesTheFirstStageItCannot) {
    const std::string easy = StageFileWriter::write({stageOf({".", ".", ".", ". . . . 1"})}).value();
    // A block of 100,000 in stage row 0: the first turn change loses to it, whatever the aim.
    const std::string lost = StageFileWriter::write({stageOf({". . . . 100000"}), stageOf({". . . . 1"})}).value();
    // One square four rows up.
    const std::string record = StageBytes().byte(8).bytes({36, 0, 1, Map::SQUARE, 0}).valueRun(1, 1).str();
    const struct {
        const char* name;
        std::string bytes;
        int exitCode;
        std::string error; ///< what standard error holds after the file's name
    } cases[] = {
        {"easy.bin", easy, 0, ": all 1 stages proven"},
        {"lost.bin", lost, 1, ": stage 1 is not proven: "},
        {"cut.bin", StageBytes::file({record, record}).substr(0, 29), 1, ": stage 2 cannot be read"},
        {"head.bin", "\x05", 1, ": stage 1 cannot be read"},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.bytes);
        ChildProcess::Result result = stagec({"--check", path, "-j", "2"});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.errors;
        EXPECT_EQ(result.errors.rfind(path + c.error, 0), 0u) << c.name << ": " << result.errors;
    }
}

TEST_F(StageProofTest, ASolveWritesTheMissingLineWhichThenVerifiesAndIsTheJson) {
    const std::string head = "# a pack\n\n";
    const std::string first = sourceStage("First", 3, EASY_ROW);
    const std::string second = sourceStage("Second", 4, ".  .  1  .  .  .  1  .  .");
    const std::string pack = write("01-pack.stages", head + first + "solution 90 stars 1   # kept\n\n" + second);
    ChildProcess::Result solved = stagec({"--solve", "-j", "2", pack});
    ASSERT_EQ(solved.exitCode, 0) << solved.errors;

    // Only the solution lines changed: the first in place with its comment, the second's after its rows.
    std::vector<std::string> before, after;
    std::istringstream oldText(head + first + "solution\n\n" + second), newText(read("01-pack.stages"));
    for (std::string line; std::getline(oldText, line);) before.push_back(line);
    for (std::string line; std::getline(newText, line);) after.push_back(line);
    ASSERT_EQ(after.size(), before.size() + 1);
    stagec::ParsedSource source = parsed(pack);
    ASSERT_TRUE(source.errors.empty());
    ASSERT_EQ(source.stages.size(), 2u);
    ASSERT_TRUE(source.stages[0].solution && source.stages[1].solution);
    EXPECT_EQ(source.stages[0].solution->line, 12);
    EXPECT_EQ(source.stages[1].solution->line, 23);
    for (size_t at = 0; at + 1 < after.size(); ++at) {
        if (at != 11) {
            EXPECT_EQ(after[at], before[at]) << at;
        }
    }
    EXPECT_EQ(after[11].substr(after[11].size() - 9), "   # kept");

    // The lines written prove, and the JSON holds them in stage order.
    ChildProcess::Result verified = stagec({"--verify", "--solutions", _folder.file("pack.json"), pack});
    ASSERT_EQ(verified.exitCode, 0) << verified.errors;
    nlohmann::json json = nlohmann::json::parse(read("pack.json"));
    ASSERT_EQ(json["stages"].size(), 2u);
    for (size_t at = 0; at < 2; ++at) {
        const stagec::StageSolution& solution = *source.stages[at].solution;
        const nlohmann::json& entry = json["stages"][at];
        EXPECT_EQ(entry["stage"], at + 1);
        EXPECT_EQ(entry["stars"], solution.stars);
        ASSERT_EQ(entry["aims"].size(), solution.aims.size());
        for (size_t aim = 0; aim < solution.aims.size(); ++aim) {
            EXPECT_DOUBLE_EQ(entry["aims"][aim].get<double>(), solution.aims[aim] / 100.0);
        }
    }
    // Joined with itself: the stages counted on.
    ASSERT_EQ(stagec({"--join", _folder.file("all.json"), _folder.file("pack.json"), _folder.file("pack.json")}).exitCode, 0);
    nlohmann::json joined = nlohmann::json::parse(read("all.json"));
    ASSERT_EQ(joined["stages"].size(), 4u);
    EXPECT_EQ(joined["stages"][3]["stage"], 4);
    EXPECT_EQ(joined["stages"][3]["aims"], json["stages"][1]["aims"]);
}

TEST_F(StageProofTest, AProvenLineReplayedThroughTheDriverWinsWithItsStars) {
    if (OrboloProcess::binary().empty()) GTEST_SKIP() << "no game program in this build";
    // The second stage: the first ever play of the first is the tutorial.
    const std::string pack = write("01-pack.stages", sourceStage("Warm-up", 3, EASY_ROW) +
                                                         sourceStage("Two", 5, ".  1  .  .  2  .  .  t1:2  ."));
    ASSERT_EQ(stagec({"--solve", pack}).exitCode, 0);
    ASSERT_EQ(stagec({"--out", _folder.file("stages.bin"), pack}).exitCode, 0);
    const stagec::StageSolution solution = parsed(pack).stages.at(1).solution.value();
    std::string script = "puzzle 1\nsettle\n";
    for (int aim : solution.aims) script += "shoot " + stagec::aimText(aim) + "\nsettle\n";
    script += "expect board.outcome == won\nexpect board.stars == " + std::to_string(solution.stars) + "\n";
    ChildProcess::Result replay = OrboloProcess::runScript(
        script, _folder.file("replay.txt"),
        {"--headless", "--data-dir", _folder.file("data"), "--stage-file", _folder.file("stages.bin")});
    EXPECT_EQ(replay.exitCode, 0) << replay.errors;
}

TEST(SolutionTextTest, AimsAndLinesAreWrittenAsTheSourcesRead) {
    const struct {
        int hundredths;
        const char* text;
    } aims[] = {{2000, "20"}, {9850, "98.5"}, {4125, "41.25"}, {1006, "10.06"}, {17000, "170"}};
    for (const auto& aim : aims) EXPECT_EQ(stagec::aimText(aim.hundredths), aim.text);
    EXPECT_EQ(stagec::solutionLine({{2000, 4125}, 2}), "solution 20 41.25 stars 2");
}

TEST(SolutionTextTest, ASolutionsFileThatIsNotOneIsRefused) {
    TempFolder folder;
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"not json", "not a solutions file"},
        {"{\"lines\": []}", "not a solutions file"},
        {"{\"stages\": [{\"stage\": 1, \"aims\": [20]}]}", "a stage entry lacks its aims or stars"},
        {"{\"stages\": [{\"stage\": 1, \"aims\": [20], \"stars\": 4}]}", "stars outside 1 to 3"},
        {"{\"stages\": [{\"stage\": 1, \"aims\": [\"20\"], \"stars\": 3}]}", "an aim is not a number of degrees between 0 and 180"},
        {"{\"stages\": [{\"stage\": 1, \"aims\": [1e300], \"stars\": 3}]}", "an aim is not a number of degrees between 0 and 180"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder.file("s.json")) << c.text;
        std::string error;
        EXPECT_FALSE(stagec::readSolutionsJson({folder.file("s.json")}, error)) << c.text;
        EXPECT_EQ(error, folder.file("s.json") + ": " + c.error);
    }
    std::string error;
    EXPECT_FALSE(stagec::readSolutionsJson({folder.file("none.json")}, error));
    EXPECT_EQ(error, folder.file("none.json") + ": not a solutions file");
}

} // namespace
