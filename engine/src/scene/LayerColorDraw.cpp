/*
 * Draws a colour layer as a single quad over its content size. The corner colours come from
 * getCornerColors, in the order bottom left, bottom right, top left, top right, and are blended
 * between the corners.
 */
#include "engine/render/Renderer.hpp"
#include "engine/scene/LayerColor.hpp"

namespace engine {

namespace {

Color4B premultipliedBytes(const Color4F& c) {
    // Clamps, then rounds to nearest: full red at alpha 0.5 gives 127.5 and is stored as 128.
    auto byte = [](float v) { return static_cast<uint8_t>(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
}

} // namespace

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Color4F corners[4];
    getCornerColors(corners);
    // One visible corner is enough to draw, as in a fade to transparent.
    if (corners[0].a <= 0 && corners[1].a <= 0 && corners[2].a <= 0 && corners[3].a <= 0) return;
    Quad quad;
    quad.bl = {nodeToWorld.apply(Vec2(0, 0)), {0, 0}, premultipliedBytes(corners[0])};
    quad.br = {nodeToWorld.apply(Vec2(size.width, 0)), {1, 0}, premultipliedBytes(corners[1])};
    quad.tl = {nodeToWorld.apply(Vec2(0, size.height)), {0, 1}, premultipliedBytes(corners[2])};
    quad.tr = {nodeToWorld.apply(Vec2(size.width, size.height)), {1, 1}, premultipliedBytes(corners[3])};
    // The white texel leaves the vertex colours unchanged.
    renderer.drawQuads({Texture2D::getWhite(), BlendFunc::ALPHA_PREMULTIPLIED, nullptr}, &quad, 1);
}

} // namespace engine
