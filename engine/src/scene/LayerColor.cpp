/*
 * Builds a layer filled with one flat colour. The colour is split into the node's own colour and
 * opacity, so later changes and values cascaded from a parent show without further work.
 */
#include "engine/scene/LayerColor.hpp"

#include "engine/core/Director.hpp"

namespace engine {

LayerColor::LayerColor() = default;

RefPtr<LayerColor> LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> layer(new LayerColor());
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The base setup comes first; the size given here then replaces the one chosen by Layer.
    if (!init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::getCornerColors(Color4F corners[4]) const {
    Color3B color = getDisplayedColor();
    Color4F fill(Color4B(color, getDisplayedOpacity()));
    // The displayed values are read at each call, so nothing cached can go stale.
    for (int i = 0; i < 4; ++i) corners[i] = fill;
}

} // namespace engine
