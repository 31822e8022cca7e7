#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

class b2World;

/// The floor (tag 2): a static sensor box whose top face is the line y = 0. It stops no ball;
/// it only reports the contact, and the ball decides whether it lands.
class BottomWall : public engine::Node {
public:
    /// Half thickness of the floor, design units.
    static constexpr float HALF_THICKNESS = 60.0f;

    /// Builds the floor in `world` (which must outlive the node); null on failure.
    static engine::RefPtr<BottomWall> create(b2World* world);

    b2World* getWorld() const { return _world; }

private:
    BottomWall() = default;
    bool init(b2World* world);

    b2World* _world = nullptr;
};
