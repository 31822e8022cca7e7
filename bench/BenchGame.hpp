#pragma once

// What the game benchmarks set up alike: a fresh profile in a folder of its own, and a volley
// fired at once and scattered over a strip of the board.

#include "support/TempFolder.hpp"

#include "board/Ball.hpp"
#include "board/BallsManager.hpp"
#include "board/BaseGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/scene/Sprite.hpp"

/// The built assets as resource root, a new profile in a temporary data folder, and the director
/// reset to a view of `view` points drawn by `renderer`; all of it taken down when it goes.
/// Declare it before the screen it serves, so the screen is let go first.
class BenchProfile {
public:
    BenchProfile(engine::Size view, engine::Renderer* renderer) {
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_BENCH_ASSETS);
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::UserDefault::destroyInstance();
        GameParams::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setVisibleSize(view);
        director->setRenderer(renderer);
    }
    ~BenchProfile() {
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
        GameParams::destroyInstance();
        engine::UserDefault::destroyInstance();
    }
    BenchProfile(const BenchProfile&) = delete;
    BenchProfile& operator=(const BenchProfile&) = delete;

    TempFolder folder;
};

/// Shoots `board`'s volley of `balls` at once (a tap straight above the launcher, then every
/// ball fired) and scatters its balls over the strip between the heights `low` and `high`
/// (design units), at random angles, every other one going down.
inline void scatterVolley(BaseGame* board, int balls, float low, float high) {
    engine::Vec2 target = board->convertToWorldSpace(board->GetStartBall()->getPosition() + engine::Vec2(0.0f, 300.0f));
    auto* touches = engine::Director::getInstance()->getEventDispatcher();
    touches->dispatchTouchBegan(0, target);
    touches->dispatchTouchEnded(0, target);
    for (int i = 0; i < balls; ++i) board->onShoot();
    int i = 0;
    for (Ball* ball : BallsManager::getInstance()->getBalls()) {
        if (ball->getParent() != board) continue;
        engine::Vec2 position(engine::random_real(60.0f, 1220.0f), engine::random_real(low, high));
        float angle = engine::random_real(0.3f, 2.8f) * (i++ % 2 == 0 ? 1.0f : -1.0f);
        ball->Shoot(position, engine::Vec2::forAngle(angle), 0);
    }
}
