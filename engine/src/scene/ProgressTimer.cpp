/*
 * Draws part of a sprite according to a percentage, either as a wedge swept around a midpoint or
 * as a growing bar. The shape is worked out in a unit square with (0, 0) at the bottom left;
 * vertexAt() converts each point to node points and texture coordinates. makeVertices() picks the
 * shape, and draw() moves it to world points, tints it and splits it into triangles. create() and
 * setSprite() both refuse a null sprite, which is why the drawing code uses _sprite unchecked.
 */
#include "engine/scene/ProgressTimer.hpp"

#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float TWO_PI = 2.0f * PI;

// Angle of `d` from straight up, clockwise (or counter-clockwise when `reverse`), in [0, 2π).
float sweepAngle(Vec2 d, bool reverse) {
    // Passing x first puts angle 0 straight up and makes it grow clockwise: (1, 0) gives π/2.
    float angle = std::atan2(reverse ? -d.x : d.x, d.y);
    if (angle < 0) angle += TWO_PI;
    return angle;
}

// Where the ray from `m` at sweep angle `angle` leaves the unit square.
Vec2 boundaryPoint(Vec2 m, float angle, bool reverse) {
    const Vec2 d(reverse ? -std::sin(angle) : std::sin(angle), std::cos(angle));
    // The nearest side in the ray's direction wins. From (0.5, 0.5) at π/2 the right side is
    // reached at t = 0.5, giving (1, 0.5). Directions within 1e-6 of zero are skipped to avoid
    // dividing by almost nothing, and the final clamp absorbs rounding.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return {std::clamp(m.x + d.x * t, 0.0f, 1.0f), std::clamp(m.y + d.y * t, 0.0f, 1.0f)};
}

} // namespace

ProgressTimer::~ProgressTimer() = default;

RefPtr<ProgressTimer> ProgressTimer::create(RefPtr<Sprite> sprite) {
    if (!sprite) return nullptr;
    RefPtr<ProgressTimer> timer(new ProgressTimer());
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(std::move(sprite));
    return timer;
}

void ProgressTimer::setPercentage(float percent) { _percentage = std::clamp(percent, 0.0f, 100.0f); }

void ProgressTimer::setSprite(RefPtr<Sprite> sprite) {
    if (!sprite) return;
    _sprite = std::move(sprite);
    setContentSize(_sprite->getContentSize());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
    _midpointSet = true;
}

// Until a midpoint is set explicitly the default follows the type, so switching types also moves
// the midpoint.
Vec2 ProgressTimer::getMidpoint() const {
    if (_midpointSet) return _midpoint;
    return _type == Type::RADIAL ? Vec2(0.5f, 0.5f) : Vec2(0.0f, 0.5f);
}

Vertex ProgressTimer::vertexAt(Vec2 point) const {
    const Size size = getContentSize();
    // Reading the coordinates from the sprite's own quad keeps its texture rectangle and flips in
    // effect. The vertex colour stays empty here because draw() fills it in.
    const Quad corners = _sprite->makeQuad(AffineTransform::IDENTITY);
    const Vec2 uv(corners.bl.texCoord.x + (corners.tr.texCoord.x - corners.bl.texCoord.x) * point.x,
                  corners.bl.texCoord.y + (corners.tr.texCoord.y - corners.bl.texCoord.y) * point.y);
    return {{point.x * size.width, point.y * size.height}, uv, {}};
}

// Builds the midpoint followed by the rim in sweep order. At 25 percent around the centre the end
// angle is π/2, so the rim is (0.5, 1), the corner (1, 1) at π/4 and the cut at (1, 0.5).
void ProgressTimer::radialVertices(std::vector<Vertex>& out) const {
    const Vec2 m = getMidpoint();
    const float end = TWO_PI * _percentage / 100.0f;
    struct Point {
        float angle;
        Vec2 at;
    };
    std::vector<Point> rim{{0.0f, {m.x, 1.0f}}};
    for (Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        // With the midpoint on the left or right edge, the sweep starts exactly on a top corner;
        // skipping that corner avoids adding it twice.
        if (corner == rim.front().at) continue;
        const float angle = sweepAngle(corner - m, _reverse);
        if (angle < end) rim.push_back({angle, corner});
    }
    // The corners are listed clockwise, so a reversed sweep needs the sort. The first point is
    // left out of it because it must remain the start of the rim.
    std::sort(rim.begin() + 1, rim.end(), [](const Point& a, const Point& b) { return a.angle < b.angle; });
    rim.push_back({end, boundaryPoint(m, end, _reverse)});

    out.push_back(vertexAt(m));
    for (const Point& p : rim) out.push_back(vertexAt(p.at));
}

void ProgressTimer::barVertices(std::vector<Vertex>& out) const {
    const Vec2 m = getMidpoint();
    const float alpha = _percentage / 100.0f;
    const Vec2 rate(std::clamp(_barChangeRate.x, 0.0f, 1.0f), std::clamp(_barChangeRate.y, 0.0f, 1.0f));
    // A rate of 1 makes an axis follow the percentage and a rate of 0 keeps it full. With midpoint
    // (0, 0.5), rate (1, 0) and 30 percent, the extent is (0.3, 1) and the bar runs from (0, 0) to
    // (0.3, 1).
    const Vec2 extent(1.0f - rate.x + rate.x * alpha, 1.0f - rate.y + rate.y * alpha);
    const Vec2 low(m.x - m.x * extent.x, m.y - m.y * extent.y);
    const Vec2 high(m.x + (1.0f - m.x) * extent.x, m.y + (1.0f - m.y) * extent.y);
    if (high.x <= low.x || high.y <= low.y) return;
    for (Vec2 p : {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}) out.push_back(vertexAt(p));
}

std::vector<Vertex> ProgressTimer::makeVertices() const {
    std::vector<Vertex> vertices;
    if (_percentage <= 0.0f) return vertices;
    if (_type == Type::RADIAL) {
        radialVertices(vertices);
    } else {
        barVertices(vertices);
    }
    return vertices;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = _sprite->getTexture();
    if (!texture || !_sprite->isVisible()) return;
    const unsigned opacity = getDisplayedOpacity() * _sprite->getDisplayedOpacity() / 255u;
    if (opacity == 0) return;
    std::vector<Vertex> vertices = makeVertices();
    if (vertices.size() < 3) return;

    const Color3B a = getDisplayedColor(), b = _sprite->getDisplayedColor();
    // Multiplying by the opacity makes the colour premultiplied: 200 tinted by 255 at opacity 128
    // becomes 100.
    auto channel = [opacity](unsigned x, unsigned y) { return static_cast<uint8_t>(x * y / 255u * opacity / 255u); };
    const Color4B color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), static_cast<uint8_t>(opacity));
    for (Vertex& v : vertices) {
        v.position = nodeToWorld.apply(v.position);
        v.color = color;
    }
    std::vector<uint32_t> indices;
    // A fan around vertex 0: five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4). It relies on
    // the order in which the shape functions emit their points.
    for (uint32_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
    renderer.drawTriangles({texture, _sprite->getBlendFunc(), _sprite->getProgramState()}, vertices.data(),
                           vertices.size(), indices.data(), indices.size());
}

} // namespace engine
