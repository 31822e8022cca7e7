/*
 * Builds the floor as one fixed sensor box in the given world, with the node itself stored as the
 * body's owner.
 */
#include "board/BottomWall.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

namespace {

/// The floor reaches past the board's corners: 1 ÷ 1.8 of the width each way.
constexpr float REACH = 1.8f;

} // namespace

engine::RefPtr<BottomWall> BottomWall::create(b2World* world) {
    engine::RefPtr<BottomWall> floor(new BottomWall());
    if (!floor->init(world)) return nullptr;
    return floor;
}

bool BottomWall::init(b2World* world) {
    if (!world || !engine::Node::init()) return false;
    _world = world;
    setTag(TAG_FLOOR);
    const float width = BaseGame::GAME_AREA_SIZE.width;
    b2Body* body = BoardPhysics::createStaticBody(world, {width / 2.0f, -HALF_THICKNESS}, this);
    // The box takes half-extents, so a width of 900 gives 500 each side of the centre at 450: from
    // -50 to 950, 50 past either corner.
    b2PolygonShape shape = BoardPhysics::box({width / REACH, HALF_THICKNESS});
    b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape, true);
    body->CreateFixture(&fixture);
    return true;
}
