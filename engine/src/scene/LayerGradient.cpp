/*
 * Fills a layer with a vertical gradient, the start colour at the top and the end colour at the
 * bottom. The two ends are kept apart from the node's colour and opacity, which act as a tint on
 * both.
 */
#include "engine/scene/LayerGradient.hpp"

#include "engine/core/Director.hpp"

namespace engine {

RefPtr<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end) {
    Size size = Director::getInstance()->getVisibleSize();
    return create(start, end, size.width, size.height);
}

RefPtr<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end, float width, float height) {
    RefPtr<LayerGradient> layer(new LayerGradient());
    // White at full opacity is the neutral tint, so the ends show as given until the node's or a
    // cascading parent's values change.
    if (!layer->initWithColor(Color4B(255, 255, 255, 255), width, height)) return nullptr;
    layer->_startColor = Color3B{start.r, start.g, start.b};
    layer->_endColor = Color3B{end.r, end.g, end.b};
    layer->_startOpacity = start.a;
    layer->_endOpacity = end.a;
    return layer;
}

void LayerGradient::getCornerColors(Color4F corners[4]) const {
    // The node's displayed colour and opacity tint both ends.
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    // Each factor is scaled to 0..1: an end opacity of 128 under a displayed opacity of 128 gives
    // about 0.25.
    auto shade = [&](const Color3B& c, uint8_t endOpacity) {
        return Color4F(c.r / 255.0f * tint.r / 255.0f, c.g / 255.0f * tint.g / 255.0f, c.b / 255.0f * tint.b / 255.0f,
                       endOpacity / 255.0f * opacity);
    };
    Color4F bottom = shade(_endColor, _endOpacity);
    Color4F top = shade(_startColor, _startOpacity);
    corners[0] = bottom;
    corners[1] = bottom;
    corners[2] = top;
    corners[3] = top;
}

} // namespace engine
