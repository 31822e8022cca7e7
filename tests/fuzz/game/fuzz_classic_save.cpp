// A Classic save file of any bytes gives a board, restored from it or new, never a crash; that
// board plays a turn, and the save it writes afterwards reads back as a complete save.

#include "FuzzScene.hpp"

#include "modes/classic/ClassicGame.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "modes/classic/ClassicState.hpp"
#include "profile/GameParams.hpp"

#include "engine/base/Log.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/scene/Sprite.hpp"

#include <cmath>
#include <filesystem>

namespace {

// Frames a turn may take here before the input is left unfinished (a big volley is not a fault).
constexpr int TURN_FRAMES = 900;

void forgetProfile() {
    GameParams::destroyInstance();
    engine::UserDefault::destroyInstance();
    std::error_code ec;
    std::filesystem::remove(ClassicSave::pathOf(engine::UserDefault::FILE_NAME), ec);
    std::filesystem::remove(ClassicSave::pathOf(GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME), ec);
}

// Drags from the launcher straight up and a little to the right, and lets go.
void shoot(ClassicGame& board) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    const float radians = 70.0f * engine::PI / 180.0f;
    const engine::Vec2 aim = board.GetStartBall()->getPosition() + engine::Vec2(std::cos(radians), std::sin(radians)) * 400.0f;
    events->dispatchTouchBegan(0, board.convertToWorldSpace(aim));
    fuzz::runFrames(1);
    events->dispatchTouchEnded(0, board.convertToWorldSpace(aim));
}

// Runs frames until the board waits for an aim, or has stopped with its rows at rest, at most
// `TURN_FRAMES`; true when it did.
bool runUntilAtRest(const ClassicGame& board) {
    for (int frame = 0; frame < TURN_FRAMES; ++frame) {
        const int state = board.getState();
        if (state == AIMING || (state == STOPPED && board.GetBlocksLayer()->getNumberOfRunningActions() == 0)) return true;
        fuzz::runFrames(1);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged files are set aside at every other input: saying so each time would only slow the run.
    engine::Log::setSink([](const std::string&) {});
    fuzz::useAssets();
    if (!engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder())) fuzz::fail("no writable folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    forgetProfile();
    fuzz::writeFile(ClassicSave::pathOf(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME), fuzz::bytes(data, size));
    const bool restored = ClassicSave::readFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME).has_value();
    engine::RefPtr<engine::Scene> scene = fuzz::freshScene();
    GameParams::getInstance();
    // A game started from the menu with a start bonus raises the restored blocks and balls.
    const int startBonus = size % 2 == 0 ? 0 : 5;
    engine::RefPtr<ClassicGame> board = ClassicGame::create(nullptr, startBonus, false);
    if (!board) fuzz::fail("no board for a save file");
    board->setPosition(BaseGame::GAME_AREA_SIZE.width / 2.0f, BaseGame::GAME_AREA_SIZE.height / 2.0f);
    scene->addChild(board);
    // A file that is no complete save gives the same new game whatever it holds: nothing more
    // of it to try. A restored board slides its rows in, waits for an aim and plays a turn.
    if (restored && runUntilAtRest(*board) && board->getState() == AIMING) {
        shoot(*board);
        fuzz::runFrames(1);
        if (runUntilAtRest(*board) && board->getState() == AIMING &&
            !ClassicSave::readFile(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME))
            fuzz::fail("the save written after a turn does not read back");
    }
    board->removeFromParent();
    board = nullptr;
    engine::Director::getInstance()->reset();
    forgetProfile();
    return 0;
}
