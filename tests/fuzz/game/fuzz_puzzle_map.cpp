// Any bytes as a Puzzle stage file: every stage the head names (the first 16, the last, and the
// indices around the table) decodes without reading past the bytes or waiting for more; a stage
// that loads keeps every promise of the reader and reads back the same through the writer.

#include "FuzzSupport.hpp"

#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/StageFileWriter.hpp"

#include <algorithm>
#include <vector>

namespace {

using orbix::Map;

// Stages decoded from the front of the table in one run; more add time, not cases.
constexpr int FRONT_STAGES = 16;

void checkNothingLoaded(const Map& map) {
    if (map.Row() != 0 || map.BlockTotal() != 0 || map.GetType(0, 0) != 0 || map.GetValue(0, 0) != 0) {
        fuzz::fail("a stage not loaded has cells");
    }
}

void checkLoaded(const Map& map, int stage, int count) {
    if (count == 0 || map.Level() != std::min(stage, count - 1) || map.LevelTotal() != count) fuzz::fail("wrong stage loaded");
    if (map.Row() < 0 || map.Row() > Map::MAX_ROWS || map.Col() != Map::COLUMNS) fuzz::fail("grid size out of range");
    int blocks = 0;
    for (int row = 0; row < map.Row(); ++row) {
        for (int col = 0; col < Map::COLUMNS; ++col) {
            const unsigned type = map.GetType(row, col);
            if (!Map::isValueCode(type) && map.GetValue(row, col) != 0) fuzz::fail("a value in a cell without one");
            if (Map::isBlockCode(type) && map.GetValue(row, col) >= 1) ++blocks;
        }
    }
    if (blocks == 0 || blocks != map.BlockTotal()) fuzz::fail("the block total is not the blocks placed");
    if (map.GetType(map.Row(), 0) != 0 || map.GetValue(-1, 0) != 0 || map.GetType(0, Map::COLUMNS) != 0) {
        fuzz::fail("a cell off the grid");
    }
    // The writer's smallest form of the decoded grid decodes to the same grid.
    const StageGrid grid = StageGrid::of(map);
    std::optional<std::string> again = StageFileWriter::write({grid});
    if (!again) fuzz::fail("a decoded stage cannot be written");
    const Map reread(0, *again);
    if (!reread.IsLoaded() || !(StageGrid::of(reread) == grid)) fuzz::fail("a written stage reads back otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // libFuzzer's buffer is exactly the input, so the sanitizer sees any read past its end.
    const std::string_view bytes = fuzz::bytes(data, size);
    const int count = Map::stageCount(bytes);
    if (count < 0) fuzz::fail("a negative stage count");
    std::vector<int> stages{-1, count - 1, count, count + 1};
    for (int stage = 0; stage < std::min(count, FRONT_STAGES); ++stage) stages.push_back(stage);
    for (int stage : stages) {
        const Map map(stage, bytes);
        map.IsLoaded() ? checkLoaded(map, stage, count) : checkNothingLoaded(map);
    }
    return 0;
}
