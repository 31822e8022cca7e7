#pragma once

#include "engine/scene/LayerColor.hpp"

namespace engine {

/// A layer filled with a vertical gradient: the start colour along the top edge, the end colour
/// along the bottom edge, blended linearly between. Each end has its own opacity, which is further
/// scaled by the node's displayed opacity.
class LayerGradient : public LayerColor {
public:
    /// A gradient from `start` (top) to `end` (bottom), alpha as each end's opacity, of the visible size.
    static RefPtr<LayerGradient> create(const Color4B& start, const Color4B& end);
    /// The same, of `width` × `height` points.
    static RefPtr<LayerGradient> create(const Color4B& start, const Color4B& end, float width, float height);

    /// Sets the colour of the top edge.
    void setStartColor(const Color3B& color) { _startColor = color; }
    /// The colour of the top edge.
    const Color3B& getStartColor() const { return _startColor; }
    /// Sets the colour of the bottom edge.
    void setEndColor(const Color3B& color) { _endColor = color; }
    /// The colour of the bottom edge.
    const Color3B& getEndColor() const { return _endColor; }
    /// Sets the opacity of the top edge, 0..255.
    void setStartOpacity(uint8_t opacity) { _startOpacity = opacity; }
    /// The opacity of the top edge.
    uint8_t getStartOpacity() const { return _startOpacity; }
    /// Sets the opacity of the bottom edge, 0..255.
    void setEndOpacity(uint8_t opacity) { _endOpacity = opacity; }
    /// The opacity of the bottom edge.
    uint8_t getEndOpacity() const { return _endOpacity; }

    void getCornerColors(Color4F corners[4]) const override;

protected:
    LayerGradient() = default;

private:
    Color3B _startColor;
    Color3B _endColor;
    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
};

} // namespace engine
