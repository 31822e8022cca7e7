#pragma once

#include "engine/actions/Action.hpp"
#include "engine/actions/ActionInterval.hpp"

namespace engine {

/// Runs an action faster or slower than the frame time: each step passes dt × speed.
class Speed : public Action {
public:
    /// `action` (holds a reference) at `speed` (2 twice as fast; negative counts as 0); null for a
    /// null action.
    static RefPtr<Speed> create(const RefPtr<ActionInterval>& action, float speed);

    /// Changes the speed (negative counts as 0).
    void setSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }
    /// The speed.
    float getSpeed() const { return _speed; }
    /// The action it runs.
    ActionInterval* getInnerAction() const { return _inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    Speed(const RefPtr<ActionInterval>& action, float speed) : _inner(action) { setSpeed(speed); }
    Speed* cloneAction() const override;
    Speed* reverseAction() const override;

private:
    RefPtr<ActionInterval> _inner;
    float _speed = 1.0f;
};

} // namespace engine
