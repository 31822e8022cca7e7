// The stages the game ships: content/stages compiled by the build into the resource root's
// "puzzle.bin", read back as the game reads them, and the rules the packs keep.
#include "StageCompiler.hpp"

#include "modes/puzzle/Map.hpp"

#include "support/ChildProcess.hpp"
#include "support/FileBytes.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using orbix::Map;

// Compares the shipped stage file with its sources and checks the rules the packs keep on size,
// difficulty and the order in which pieces appear. The fixture reads the packs again before each
// test, so `parsed` holds the stages in pack order, and the tests rely on a stage's place there
// being its index in the binary file. One test reads the binary through Map, one sends it through
// the compiler's print and compile steps, and the last two look at the source grids alone.
constexpr int PACK_SIZE = 20;

/// The packs of content/stages in name order.
std::vector<std::string> packs() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ORBOLO_TEST_SOURCE_DIR "/content/stages")) {
        if (entry.path().extension() == ".stages") files.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order, and the order of the packs decides each stage's
    // number.
    std::sort(files.begin(), files.end());
    return files;
}

std::string shippedFile() { return readBytes(std::string(ORBOLO_TEST_ASSETS) + "/" + Map::FILE_NAME); }

/// The piece a type code places: the four triangle codes are one kind.
int kindOf(unsigned code) { return code >= Map::TRIANGLE && code < Map::TRIANGLE + 4 ? Map::TRIANGLE : static_cast<int>(code); }

/// Hits a stage needs: every block's value, a brick's twice.
long hitsOf(const StageGrid& grid) {
    long hits = 0;
    for (const StageGrid::Row& row : grid.rows) {
        for (const StageGrid::Cell& cell : row) {
            // A brick of 5 adds 10 and a square of 5 adds 5. Other cells add nothing, even where
            // they carry a value.
            if (Map::isBlockCode(cell.type)) hits += cell.type == Map::BRICK ? 2L * cell.value : cell.value;
        }
    }
    return hits;
}

class ShippedStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        parsed = stagec::readSources(packs());
        // Each source error becomes its own failure, so one run lists them all; the assertion
        // after it is fatal and keeps the test bodies from running on no stages.
        for (const stagec::SourceError& error : parsed.errors) ADD_FAILURE() << error.text();
        ASSERT_FALSE(parsed.stages.empty());
    }
    stagec::ParsedSource parsed;
};

TEST_F(ShippedStagesTest, TheGameReadsEveryStageAsItsSourceHasIt) {
    const std::string bin = shippedFile();
    // Fatal, because the loop below pairs the two sides by index and means nothing if the counts
    // differ.
    ASSERT_EQ(Map::stageCount(bin), static_cast<int>(parsed.stages.size()));
    for (size_t index = 0; index < parsed.stages.size(); ++index) {
        Map map(static_cast<int>(index), bin);
        ASSERT_TRUE(map.IsLoaded()) << parsed.stages[index].name;
        EXPECT_EQ(StageGrid::of(map), parsed.stages[index].grid) << "stage " << index + 1;
    }
}

TEST_F(ShippedStagesTest, PrintingTheShippedFileAndCompilingItGivesItByteForByte) {
    TempFolder folder;
    ChildProcess::Result printed =
        ChildProcess::run({ORBOLO_STAGEC, "--print", std::string(ORBOLO_TEST_ASSETS) + "/" + Map::FILE_NAME});
    ASSERT_EQ(printed.exitCode, 0) << printed.errors;
    // Binary mode writes the printed text unchanged, and the stream closes here, before the
    // compiler reads the file.
    std::ofstream(folder.file("printed.stages"), std::ios::binary) << printed.output;
    ChildProcess::Result compiled =
        ChildProcess::run({ORBOLO_STAGEC, "--out", folder.file("again.bin"), folder.file("printed.stages")});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.errors;
    // Compared as a plain truth value, so a failure does not print both binary files.
    EXPECT_TRUE(readBytes(folder.file("again.bin")) == shippedFile());
}

TEST_F(ShippedStagesTest, PacksOfTwentyGrowHarderTenthByTenth) {
    const std::vector<std::string> files = packs();
    // Two digits, a hyphen, then lower-case words joined by hyphens, such as 01-pack.stages. The
    // digits make name order the playing order.
    const std::regex name("[0-9][0-9]-[a-z]+(-[a-z]+)*\\.stages");
    for (size_t at = 0; at < files.size(); ++at) {
        EXPECT_TRUE(std::regex_match(std::filesystem::path(files[at]).filename().string(), name)) << files[at];
        // Paths can be compared as text because the fixture gave the reader the same strings from
        // packs().
        long inPack = std::count_if(parsed.stages.begin(), parsed.stages.end(),
                                    [&](const stagec::StageSource& stage) { return stage.file == files[at]; });
        EXPECT_EQ(inPack, PACK_SIZE) << files[at];
    }
    const size_t total = parsed.stages.size();
    // With 200 stages or more each tenth holds at least 20, so the division below is never by
    // zero.
    ASSERT_GE(total, 200u);
    std::vector<double> means;
    for (size_t tenth = 0; tenth < 10; ++tenth) {
        // Integer bounds that meet put each stage in exactly one tenth. With 205 stages the first
        // tenth is 0 to 19, the second 20 to 40 and the last 184 to 204.
        size_t from = total * tenth / 10, to = total * (tenth + 1) / 10;
        double sum = 0;
        for (size_t index = from; index < to; ++index) sum += static_cast<double>(hitsOf(parsed.stages[index].grid));
        // The tenths can differ in size by one stage, so means are compared and not sums.
        means.push_back(sum / static_cast<double>(to - from));
        if (tenth > 0) {
            EXPECT_GT(means[tenth], means[tenth - 1]) << "tenth " << tenth + 1;
        }
    }
    EXPECT_GE(means.back(), 3.0 * means.front());
}

TEST_F(ShippedStagesTest, PiecesComeOneAtATimeAndEveryCodeIsPlayedOften) {
    std::set<int> known;
    // Indexed by type code, so the codes in the grids must stay below 16.
    int stagesOfCode[16] = {};
    for (size_t index = 0; index < parsed.stages.size(); ++index) {
        const StageGrid& grid = parsed.stages[index].grid;
        std::set<int> kinds, codes;
        for (size_t row = 0; row < grid.rows.size(); ++row) {
            for (const StageGrid::Cell& cell : grid.rows[row]) {
                if (cell.type == Map::EMPTY) continue;
                // The raw code is kept beside the kind: triangle orientations are one piece when
                // it is new, but each is counted by itself for how often it is played.
                codes.insert(cell.type);
                kinds.insert(kindOf(cell.type));
                // The first turn loses to a block in stage rows 0-1 not broken at once.
                EXPECT_FALSE(row < 2 && Map::isBlockCode(cell.type)) << "stage " << index + 1 << " row " << row;
            }
        }
        // `codes` is a set, so a stage counts once for a code however many cells hold it.
        for (int code : codes) ++stagesOfCode[code];
        if (index < 10) {
            EXPECT_EQ(kinds, std::set<int>{Map::SQUARE}) << "stage " << index + 1;
        }
        std::vector<int> fresh;
        // set_difference needs sorted input, which std::set gives. With squares known, a stage of
        // squares and bricks leaves one fresh kind; adding bombs as well would leave two and fail.
        std::set_difference(kinds.begin(), kinds.end(), known.begin(), known.end(), std::back_inserter(fresh));
        EXPECT_LE(fresh.size(), 1u) << "stage " << index + 1 << " brings in more than one new piece";
        // Has to follow the comparison, or no kind would ever be fresh.
        known.insert(kinds.begin(), kinds.end());
    }
    for (int code = Map::SQUARE; code <= Map::ROCK; ++code) EXPECT_GE(stagesOfCode[code], 5) << "code " << code;
}

} // namespace
