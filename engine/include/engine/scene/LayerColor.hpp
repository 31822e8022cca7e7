#pragma once

#include "engine/scene/Layer.hpp"

namespace engine {

/// A layer filled with one colour (the node's colour and opacity). The fill covers the content
/// size and is drawn with the displayed colour and opacity.
class LayerColor : public Layer {
public:
    /// A transparent black layer of the visible size.
    static RefPtr<LayerColor> create();
    /// A layer of `color` (its alpha is the opacity) of the visible size.
    static RefPtr<LayerColor> create(const Color4B& color);
    /// A layer of `color` of `width` × `height` points.
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    /// Sets the width, points.
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    /// Sets the height, points.
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    /// Sets width and height, points.
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    /// The colours to fill the four corners with, as displayed (opacity and cascading applied),
    /// in the order bottom-left, bottom-right, top-left, top-right.
    virtual void getCornerColors(Color4F corners[4]) const;

    /// Fills the content rectangle; defined with the renderer's drawing code (LayerColorDraw.cpp).
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor();
    /// Sets colour, opacity and size.
    bool initWithColor(const Color4B& color, float width, float height);
};

} // namespace engine
