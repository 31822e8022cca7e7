#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

class b2World;

/// The left, right and top walls (tag 1): three static boxes 120 units thick whose inner faces
/// lie on the board's edges x = 0, x = 1280 and y = 1720. The bodies belong to the world.
class Wall : public engine::Node {
public:
    /// Half thickness of a wall, design units.
    static constexpr float HALF_THICKNESS = 60.0f;

    /// Builds the three walls in `world` (which must outlive the node); null on failure.
    static engine::RefPtr<Wall> create(b2World* world);

    b2World* getWorld() const { return _world; }

private:
    Wall() = default;
    bool init(b2World* world);

    b2World* _world = nullptr;
};
