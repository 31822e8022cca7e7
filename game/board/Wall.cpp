/*
 * Encloses the board on the left, right and top with static boxes that name this node as their
 * owner; no box is made for the bottom edge.
 */
#include "board/Wall.hpp"

#include "board/BaseGame.hpp"
#include "board/BoardPhysics.hpp"
#include "board/BoardTag.hpp"

namespace {

/// Walls reach past the board's corners: 1 ÷ 1.8 of the edge length each way.
constexpr float REACH = 1.8f;

void addBox(b2World* world, engine::Node* owner, engine::Vec2 centre, engine::Size halfSize) {
    b2Body* body = BoardPhysics::createStaticBody(world, centre, owner);
    b2PolygonShape shape = BoardPhysics::box(halfSize);
    b2FixtureDef fixture = BoardPhysics::pieceFixture(&shape);
    // Box2D clones the shape here, so the local one may go out of scope.
    body->CreateFixture(&fixture);
}

} // namespace

engine::RefPtr<Wall> Wall::create(b2World* world) {
    engine::RefPtr<Wall> wall(new Wall());
    if (!wall->init(world)) return nullptr;
    return wall;
}

bool Wall::init(b2World* world) {
    if (!world || !engine::Node::init()) return false;
    _world = world;
    setTag(TAG_WALL);
    const float width = BaseGame::GAME_AREA_SIZE.width;
    const float height = BaseGame::GAME_AREA_SIZE.height;
    // These are half sizes: 1720 / 1.8 is about 956 where 860 would just span the edge, so each
    // side wall runs some 96 units past both ends and closes the corners.
    const engine::Size side(HALF_THICKNESS, height / REACH);
    addBox(world, this, {-HALF_THICKNESS, height / 2.0f}, side);
    addBox(world, this, {width + HALF_THICKNESS, height / 2.0f}, side);
    addBox(world, this, {width / 2.0f, height + HALF_THICKNESS}, {width / REACH, HALF_THICKNESS});
    return true;
}
