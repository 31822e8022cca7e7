#pragma once

#include "engine/actions/FiniteTimeAction.hpp"

namespace engine {

/// An action of no duration: it does its work on its first step and is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool _done = false;
};

} // namespace engine
