#pragma once

#include "engine/base/Math.hpp"

#include <box2d/box2d.h>

#include <cstdint>

namespace engine {
class Node;
}

/// The conventions every body of a board shares: 32 design units per metre, friction 0,
/// restitution 1, category 0x0001 and mask 0xFFFF, pieces in group -2. A body's user data is the
/// node that owns it. Balls are no bodies (`BallSweep` flies them); a ball made a dynamic body
/// for comparison, as the tests' and benchmarks' reference worlds do, is in group -1, so that
/// balls never meet each other there either.
struct BoardPhysics {
    /// Design units per metre.
    static constexpr float PTM_RATIO = 32.0f;
    static constexpr uint16_t CATEGORY_BITS = 0x0001;
    static constexpr uint16_t MASK_BITS = 0xFFFF;
    static constexpr int16_t BALL_GROUP = -1;
    static constexpr int16_t PIECE_GROUP = -2;

    /// A point or vector in design units as metres.
    static b2Vec2 toMeters(engine::Vec2 p) { return {p.x / PTM_RATIO, p.y / PTM_RATIO}; }
    /// A point or vector in metres as design units.
    static engine::Vec2 toPoints(b2Vec2 p) { return {p.x * PTM_RATIO, p.y * PTM_RATIO}; }

    /// A fixture definition of a board piece (group -2) over `shape`, which must outlive the call
    /// that creates the fixture.
    static b2FixtureDef pieceFixture(const b2Shape* shape, bool sensor = false);
    /// A fixture definition of a ball as a dynamic body of a reference world (group -1, density 1)
    /// over `shape`, which must outlive the call that creates the fixture.
    static b2FixtureDef ballFixture(const b2Shape* shape);
    /// A static body at `position` (design units) whose user data is `owner`.
    static b2Body* createStaticBody(b2World* world, engine::Vec2 position, engine::Node* owner);
    /// A box of half-extents `halfSize` (design units) centred at `centre` (design units,
    /// relative to the body).
    static b2PolygonShape box(engine::Size halfSize, engine::Vec2 centre = {});
    /// A circle of `radius` design units.
    static b2CircleShape circle(float radius);
    /// The node that owns `body` (its user data), or null.
    static engine::Node* ownerOf(b2Body* body);
};
