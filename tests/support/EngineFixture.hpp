#pragma once

#include "support/Frames.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

namespace testing_support {

/// A test with a fresh director before and after: no scenes, updates, actions or listeners.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    /// The director.
    static engine::Director& director() { return *engine::Director::getInstance(); }
    /// Runs `frames` frames of `dt` seconds.
    static void tick(int frames = 1, float dt = FRAME) { tickFrames(frames, dt); }
    /// A new scene, run and entered (one frame ticked).
    static engine::RefPtr<engine::Scene> runScene() {
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        director().runWithScene(scene);
        tick();
        return scene;
    }
};

} // namespace testing_support
