/*
 * Defines colour constants, fitting of rectangles and affine transforms. A transform maps x to a*x
 * + c*y + tx and y to b*x + d*y + ty, and the formulas here all depend on that layout.
 */
#include "engine/base/Math.hpp"

#include <algorithm>

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::GRAY{166, 166, 166};

const AffineTransform AffineTransform::IDENTITY{};

Rect Rect::letterbox(Size content, Size frame) {
    if (content.width <= 0 || content.height <= 0 || frame.width <= 0 || frame.height <= 0) return {};
    // The smaller ratio keeps all of the content inside: 100 by 50 in a frame of 200 by 200 scales
    // by 2 to 200 by 100, placed at (0, 50).
    const float scale = std::min(frame.width / content.width, frame.height / content.height);
    const Size fitted(content.width * scale, content.height * scale);
    return {(frame.width - fitted.width) / 2, (frame.height - fitted.height) / 2, fitted.width, fitted.height};
}

Rect AffineTransform::apply(const Rect& r) const {
    // After a rotation or a negative scale any corner can be the outermost, so all four are
    // mapped. The result is the upright box around them, which can be larger than the turned
    // shape.
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The result applies `first` and then this transform: scaling by 2 after a move of 10 gives tx =
// 20.
AffineTransform AffineTransform::concat(const AffineTransform& first) const {
    return {a * first.a + c * first.b,        b * first.a + d * first.b,
            a * first.c + c * first.d,        b * first.c + d * first.d,
            a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A scale of 0 flattens the plane and has no inverse; the identity avoids a division by zero.
    if (det == 0.0f) return IDENTITY;
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotation(float degrees) {
    // Clockwise on screen with y up is a negative mathematical angle.
    float r = -degreesToRadians(degrees);
    float cs = std::cos(r), sn = std::sin(r);
    // At 90 degrees cs is about 0 and sn about -1, so (1, 0) goes to (0, -1): right turns to down.
    return {cs, sn, -sn, cs, 0, 0};
}

} // namespace engine
