#pragma once

#include "engine/actions/Action.hpp"

namespace engine {

/// An action with a known duration, the kind sequences, spawns and repeats are made of.
class FiniteTimeAction : public Action {
public:
    /// The duration, seconds (0 for instant actions).
    float getDuration() const { return _duration; }

    /// A fresh, not running copy.
    RefPtr<FiniteTimeAction> clone() const { return RefPtr<FiniteTimeAction>(cloneAction()); }
    /// The undoing action, or null when there is none.
    RefPtr<FiniteTimeAction> reverse() const { return RefPtr<FiniteTimeAction>(reverseAction()); }

protected:
    explicit FiniteTimeAction(float duration) : _duration(duration < 0.0f ? 0.0f : duration) {}
    FiniteTimeAction* cloneAction() const override = 0;
    FiniteTimeAction* reverseAction() const override { return nullptr; }

    float _duration;
};

} // namespace engine
