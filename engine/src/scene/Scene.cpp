/*
 * Sets up a scene as large as the director's visible area, with a centred anchor that is ignored
 * for positioning; create() returns null when init() fails.
 */
#include "engine/scene/Scene.hpp"

#include "engine/core/Director.hpp"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
}

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> scene(new Scene());
    return scene->init() ? scene : nullptr;
}

} // namespace engine
