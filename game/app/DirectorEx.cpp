/*
 * Forwards each call to the engine's one Director and keeps no state of its own.
 */
#include "app/DirectorEx.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Scene.hpp"

engine::Scene* DirectorEx::previousScene() { return engine::Director::getInstance()->previousScene(); }

void DirectorEx::popScene(const engine::RefPtr<engine::Scene>& next) {
    engine::Director::getInstance()->popScene(next);
}
