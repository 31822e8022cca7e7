/*
 * Supplies a triangular shape, pictures and tag to the shared turning code.
 */
#include "board/WheelTriangle.hpp"

#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

engine::RefPtr<WheelTriangle> WheelTriangle::create(BaseGame* board, engine::Size size, int t) {
    engine::RefPtr<WheelTriangle> triangle(new WheelTriangle());
    float s = size.width / PICTURE_SIZE;
    // Corners are measured from the body's origin, which is the point it turns about: the base
    // lies 50 picture units below it and the tip 74 above.
    const b2Vec2 corners[3] = {BoardPhysics::toMeters({-60.0f * s, -50.0f * s}), BoardPhysics::toMeters({0.0f, 74.0f * s}),
                               BoardPhysics::toMeters({60.0f * s, -50.0f * s})};
    b2PolygonShape shape;
    shape.Set(corners, 3);
    if (!triangle->initObstacle(board, size, t, TAG_WHEEL_TRIANGLE, "ingame/tri_rotate.png", "ingame/tri_rotate_a.png",
                                shape)) {
        return nullptr;
    }
    return triangle;
}
