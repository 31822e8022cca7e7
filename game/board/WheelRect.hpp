#pragma once

#include "board/RotatingObstacle.hpp"

/// The rotating bar (tag 206): an upright bar of 52 × 148 picture units that turns slowly.
class WheelRect : public RotatingObstacle {
public:
    /// A bar of `size` design units for `board` turning by direction type `t`; null on failure.
    static engine::RefPtr<WheelRect> create(BaseGame* board, engine::Size size, int t);

private:
    WheelRect() = default;
};
