#pragma once

#include "engine/actions/FiniteTimeAction.hpp"

namespace engine {

/// An action spread over its duration: each step adds the frame time and applies the progress
/// elapsed ÷ duration. The first step already counts its whole frame time, and a step that reaches
/// the duration applies exactly 1, so an action of N frame times ends on the N-th frame.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    /// Time run since the start, seconds.
    double getElapsed() const { return _elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    double _elapsed = 0.0;
};

} // namespace engine
