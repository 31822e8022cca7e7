/*
 * Makes a node as large as the visible area, placed by its corner but scaled and rotated about its
 * centre.
 */
#include "engine/scene/Layer.hpp"

#include "engine/core/Director.hpp"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
}

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer(new Layer());
    return layer->init() ? layer : nullptr;
}

} // namespace engine
