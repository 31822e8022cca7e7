#pragma once

namespace engine::ui {

/// Space kept free around a widget by the linear layout it sits in, design units.
struct Margin {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr Margin() = default;
    constexpr Margin(float left_, float top_, float right_, float bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_) {}
    constexpr bool operator==(const Margin&) const = default;
};

/// Where a widget sits across the axis of the linear layout it is in: LEFT, RIGHT or CENTER in a
/// vertical one, TOP, BOTTOM or CENTER in a horizontal one. NONE (and a value of the other axis)
/// means LEFT in a vertical layout and TOP in a horizontal one.
enum class Gravity { NONE, LEFT, RIGHT, TOP, BOTTOM, CENTER };

} // namespace engine::ui
