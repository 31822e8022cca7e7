#include "board/BoardPhysics.hpp"

b2FixtureDef BoardPhysics::pieceFixture(const b2Shape* shape, bool sensor) {
    b2FixtureDef def;
    def.shape = shape;
    def.friction = 0.0f;
    def.restitution = 1.0f;
    def.density = 0.0f;
    def.isSensor = sensor;
    def.filter.categoryBits = CATEGORY_BITS;
    def.filter.maskBits = MASK_BITS;
    def.filter.groupIndex = PIECE_GROUP;
    return def;
}

b2FixtureDef BoardPhysics::ballFixture(const b2Shape* shape) {
    b2FixtureDef def = pieceFixture(shape);
    // A dynamic body of density 0 has no mass in this physics version and would pass through
    // everything; any positive density gives it mass (balls only meet static bodies, so the
    // amount changes nothing).
    def.density = 1.0f;
    def.filter.groupIndex = BALL_GROUP;
    return def;
}

b2Body* BoardPhysics::createStaticBody(b2World* world, engine::Vec2 position, engine::Node* owner) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMeters(position);
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    return world->CreateBody(&def);
}

b2PolygonShape BoardPhysics::box(engine::Size halfSize, engine::Vec2 centre) {
    b2PolygonShape shape;
    shape.SetAsBox(halfSize.width / PTM_RATIO, halfSize.height / PTM_RATIO, toMeters(centre), 0.0f);
    return shape;
}

b2CircleShape BoardPhysics::circle(float radius) {
    b2CircleShape shape;
    shape.m_radius = radius / PTM_RATIO;
    return shape;
}

engine::Node* BoardPhysics::ownerOf(b2Body* body) {
    return body ? reinterpret_cast<engine::Node*>(body->GetUserData().pointer) : nullptr;
}
