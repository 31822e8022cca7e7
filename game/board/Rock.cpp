/*
 * Builds a static-looking square piece from one picture and one solid box, both sized from the
 * width alone.
 */
#include "board/Rock.hpp"

#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

engine::RefPtr<Rock> Rock::create(BaseGame* board, engine::Size size) {
    engine::RefPtr<Rock> rock(new Rock());
    if (!rock->init(board, size)) return nullptr;
    return rock;
}

bool Rock::init(BaseGame* board, engine::Size size) {
    float scale = size.width / PICTURE_SIZE;
    if (!initItem(board, "ingame/icon-pw-rock.png", TAG_ROCK, scale)) return false;
    setScale(scale);
    // The box takes half extents, so a width of 80 gives 40 each way and scale 0.5.
    b2PolygonShape shape = BoardPhysics::box({size.width / 2.0f, size.width / 2.0f});
    createSolidBody(shape);
    return true;
}
