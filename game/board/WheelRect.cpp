/*
 * Supplies the bar's shape, pictures and tag to the shared turning code.
 */
#include "board/WheelRect.hpp"

#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

engine::RefPtr<WheelRect> WheelRect::create(BaseGame* board, engine::Size size, int t) {
    engine::RefPtr<WheelRect> bar(new WheelRect());
    float s = size.width / PICTURE_SIZE;
    // Half extents scaled like the picture: a width of 80 gives 13 by 37.
    b2PolygonShape shape = BoardPhysics::box({26.0f * s, 74.0f * s});
    if (!bar->initObstacle(board, size, t, TAG_WHEEL_RECT, "ingame/rec_rotate.png", "ingame/rec_rotate_a.png", shape)) {
        return nullptr;
    }
    return bar;
}
