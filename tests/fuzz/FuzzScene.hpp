#pragma once

// The engine as the game runs it headless, for targets whose reader builds nodes: the director
// with the null renderer, the built resource root, and a fresh running scene for each input.

#include "FuzzSupport.hpp"

#include "engine/base/Random.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/scene/Scene.hpp"

namespace fuzz {

/// Frame time of every fuzz run, seconds.
inline constexpr float FRAME = 1.0f / 60.0f;

/// Points at the built resource root; call once, from `LLVMFuzzerInitialize`.
inline void useAssets() { engine::FileUtils::getInstance()->setResourceRoot(assetsRoot()); }

/// A fresh director (no scenes, updates or listeners) drawing with the null renderer, a fixed
/// random seed, and a new scene running and entered.
inline engine::RefPtr<engine::Scene> freshScene() {
    static engine::NullRenderer renderer;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(&renderer);
    engine::setRandomSeed(1);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(FRAME);
    return scene;
}

/// Runs `frames` frames: updates, actions and drawing.
inline void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->tick(FRAME);
}

/// A finger pressed at `from`, dragged to `to` over a few frames and lifted.
inline void drag(engine::Vec2 from, engine::Vec2 to) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(0, from);
    runFrames(1);
    events->dispatchTouchMoved(0, (from + to) * 0.5f);
    runFrames(1);
    events->dispatchTouchMoved(0, to);
    events->dispatchTouchEnded(0, to);
    runFrames(1);
}

} // namespace fuzz
