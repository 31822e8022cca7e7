// Any bytes as the Puzzle stage in progress "puzzle_data.plist": they read as no save, or as one
// that writes back to the same dictionary; a board of the stage is built from them either way,
// restored or fresh, and comes to rest with every cell within the board.

#include "FuzzScene.hpp"

#include "modes/puzzle/PuzzleGame.hpp"
#include "modes/puzzle/PuzzleSave.hpp"
#include "modes/puzzle/StageFileWriter.hpp"
#include "profile/GameParams.hpp"

#include "engine/base/Log.hpp"
#include "engine/io/UserDefault.hpp"

namespace {

constexpr int STAGE = 0;
// Frames the slide of the rows may take here before the input is left unfinished.
constexpr int SETTLE_FRAMES = 120;

// A stage of twelve rows with one of every kind of cell.
const std::string& stageBytes() {
    static const std::string bytes = [] {
        StageGrid grid;
        grid.rows.resize(12);
        const uint8_t codes[] = {1, 2, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
        for (size_t i = 0; i < std::size(codes); ++i) grid.rows[i][i % 9] = {codes[i], static_cast<int32_t>(i + 1)};
        return StageFileWriter::write({grid}).value_or(std::string());
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](const std::string&) {});
    fuzz::useAssets();
    if (!engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder())) fuzz::fail("no writable folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(PuzzleSave::path(), fuzz::bytes(data, size));
    auto map = std::make_unique<orbix::Map>(STAGE, stageBytes());
    std::optional<PuzzleSave> save = PuzzleSave::readFile(STAGE, map->Row());
    if (save) {
        std::optional<PuzzleSave> again = PuzzleSave::fromValueMap(save->toValueMap(), STAGE, map->Row());
        if (!again || again->toValueMap() != save->toValueMap()) fuzz::fail("a save does not read back as itself");
        if (!save->writeFile()) fuzz::fail("a save cannot be written");
    }
    engine::RefPtr<engine::Scene> scene = fuzz::freshScene();
    engine::UserDefault::getInstance()->setBoolForKey(PuzzleGame::FIRST_TUTORIAL_KEY, false);
    engine::RefPtr<PuzzleGame> board = PuzzleGame::create(nullptr, std::move(map), 0);
    if (!board) fuzz::fail("no board for a save file");
    scene->addChild(board);
    for (int frame = 0; frame < SETTLE_FRAMES && !board->isSettled(); ++frame) fuzz::runFrames(1);
    if (board->getRowsLoaded() < 0 || board->getRowsLoaded() > board->getMap().Row()) fuzz::fail("rows loaded off the stage");
    if (board->getBaseBallCount() < 1) fuzz::fail("a board without balls");
    board->removeFromParent();
    board = nullptr;
    engine::Director::getInstance()->reset();
    GameParams::destroyInstance();
    engine::UserDefault::destroyInstance();
    return 0;
}
