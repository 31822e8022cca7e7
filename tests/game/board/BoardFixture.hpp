#pragma once

// A running test board in a scene of its own on a fresh profile, driven frame by frame at
// 1/60 s with a fixed random seed; vibrations are counted.

#include "support/Frames.hpp"
#include "support/ProfileHarness.hpp"
#include "support/board/TestBoard.hpp"

#include "board/BallsManager.hpp"
#include "board/BoardPhysics.hpp"
#include "board/GuideLine.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

class BoardFixture : public ProfileHarness {
protected:

    void SetUp() override {
        ProfileHarness::SetUp();
        launch();
        engine::Director::getInstance()->reset();
        engine::setRandomSeed(7);
        engine::FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        engine::Device::setVibrateHandler([this](float) { ++vibrations; });
        scene = engine::Scene::create();
        board = TestBoard::create();
        ASSERT_TRUE(board);
        board->setPosition(BaseGame::GAME_AREA_SIZE.width / 2.0f, BaseGame::GAME_AREA_SIZE.height / 2.0f);
        scene->addChild(board);
        board->setBallPosition(640.0f, board->getSkinRadius());
        engine::Director::getInstance()->runWithScene(scene);
        tick();
    }

    void TearDown() override {
        engine::Device::setVibrateHandler(nullptr);
        board = nullptr;
        engine::Director::getInstance()->reset();
        scene = nullptr;
        ProfileHarness::TearDown();
    }

    /// Runs `frames` frames of 1/60 s.
    static void tick(int frames = 1) { testing_support::tickFrames(frames); }

    /// Runs frames until `done` holds or `limit` frames have run; true when it held.
    static bool runUntil(const std::function<bool()>& done, int limit = 6000) {
        return testing_support::tickUntil(done, limit);
    }

    /// Sets the global time scale.
    static void setTimeScale(float scale) { engine::Director::getInstance()->getScheduler()->setTimeScale(scale); }

    /// The speed of `ball`, design units per second.
    static float speedOf(const Ball* ball) {
        return ball->getVelocity().Length() * BoardPhysics::PTM_RATIO;
    }
    /// The direction `ball` flies in, radians from the positive x axis.
    static float angleOf(const Ball* ball) {
        b2Vec2 v = ball->getVelocity();
        return std::atan2(v.y, v.x);
    }

    /// Unit vector at `radians` from the positive x axis.
    static engine::Vec2 direction(float radians) { return engine::Vec2::forAngle(radians); }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<TestBoard> board;
    int vibrations = 0;
};
