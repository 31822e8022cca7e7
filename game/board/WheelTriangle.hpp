#pragma once

#include "board/RotatingObstacle.hpp"

/// The rotating triangle (tag 207): a triangle pointing up, 120 × 124 picture units, that turns
/// slowly.
class WheelTriangle : public RotatingObstacle {
public:
    /// A triangle of `size` design units for `board` turning by direction type `t`; null on failure.
    static engine::RefPtr<WheelTriangle> create(BaseGame* board, engine::Size size, int t);

private:
    WheelTriangle() = default;
};
