#pragma once

#include "engine/base/Math.hpp"

namespace engine {

/// One vertex handed to the renderer: position in points of the current target,
/// texture coordinate (0..1, v = 0 is the top row of a loaded picture) and
/// premultiplied colour.
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

/// Four vertices of a textured rectangle (or any convex four-sided shape), drawn as
/// the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    Vertex bl;
    Vertex br;
    Vertex tl;
    Vertex tr;
};

} // namespace engine
