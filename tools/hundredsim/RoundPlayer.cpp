/*
 * Drives the real board without a display, through the engine's process-wide Director, one fixed
 * frame at a time. setUp has to succeed before the first play: it directs file access to the
 * assets and a temporary profile folder, then installs a renderer and a first scene. Each play
 * seeds the draws, builds a new board, fires one shot as a touch and ticks until the board leaves
 * SHOOTING. Because the engine state is shared, the destructor resets it before deleting the
 * folder.
 */
#include "RoundPlayer.hpp"

#include "board/BaseGame.hpp"
#include "modes/hundred/HundredBallsGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float AIM_DISTANCE = 300.0f;
/// Frames allowed for the blocks' entrance.
constexpr int ENTRANCE_FRAMES = 120;

// Static, so the pointer handed to the Director stays valid after setUp returns.
engine::NullRenderer& renderer() {
    static engine::NullRenderer view;
    return view;
}

} // namespace

bool RoundPlayer::setUp(const std::string& assets, std::string& error) {
    std::error_code problem;
    if (!std::filesystem::is_directory(assets, problem)) {
        error = "the resource root \"" + assets + "\" is not a folder";
        return false;
    }
    // mkdtemp overwrites the six X in place, so pattern holds the real folder name afterwards.
    // _folder is set only on success, so the destructor never deletes a folder that was not made
    // here.
    std::string pattern = (std::filesystem::temp_directory_path() / "hundredsim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder for the profile";
        return false;
    }
    _folder = pattern;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(assets);
    files->setWritablePath(_folder);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer());
    director->setVisibleSize(engine::Size(720.0f, 1280.0f));
    GameParams::getInstance();
    director->runWithScene(engine::Scene::create());
    director->tick(FRAME);
    return true;
}

RoundPlayer::~RoundPlayer() {
    engine::Director::getInstance()->reset();
    GameParams::destroyInstance();
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
}

RoundPlayer::Result RoundPlayer::play(int map, int bet, uint64_t seed, float aim) {
    engine::Director* director = engine::Director::getInstance();
    // Seeding comes before create, so draws made while the board is built depend on the seed too.
    engine::setRandomSeed(seed);
    GameParams::getInstance()->setHundredBallsBetType(bet);
    HundredBallsGame::setMapChoice(map);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<HundredBallsGame> board = HundredBallsGame::create(nullptr);
    Result result;
    if (!board) {
        result.timedOut = true;
        return result;
    }
    scene->addChild(board);
    director->replaceScene(scene);
    for (int frame = 0; frame < ENTRANCE_FRAMES && board->getState() != AIMING; ++frame) director->tick(FRAME);

    engine::Vec2 from = board->GetStartBall()->getPosition();
    // The ball's position is in board space while touches are in world space. An aim of π/2 gives
    // an offset of (0, 300) from the ball.
    engine::Vec2 target = board->convertToWorldSpace(from + engine::Vec2(std::cos(aim), std::sin(aim)) * AIM_DISTANCE);
    engine::EventDispatcher* touches = director->getEventDispatcher();
    touches->dispatchTouchBegan(0, target);
    touches->dispatchTouchEnded(0, target);
    while (board->getState() == SHOOTING) {
        // Counts game time, not frames: at time scale 2 a frame adds 1/30 s, so the limit is
        // reached in half as many ticks.
        result.gameSeconds += FRAME * director->getScheduler()->getTimeScale();
        if (result.gameSeconds > LONGEST_ROUND_SECONDS) {
            result.timedOut = true;
            break;
        }
        director->tick(FRAME);
    }
    // After a timeout these are the counts reached so far.
    result.hits = board->GetCurrentHit();
    result.breaks = board->GetCurrentBlock();
    result.payout = board->coinsSoFar();
    director->replaceScene(engine::Scene::create());
    director->tick(FRAME);
    BaseGame::setTimeScale(1.0f);
    return result;
}
