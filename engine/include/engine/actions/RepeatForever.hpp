#pragma once

#include "engine/actions/FiniteTimeAction.hpp"

namespace engine {

/// Runs an action again and again until stopped; time left over at the end of a round starts the
/// next one. An inner action of no duration runs once per frame.
class RepeatForever : public Action {
public:
    /// Repeats `action` (holds a reference); null for a null action.
    static RefPtr<RepeatForever> create(const RefPtr<FiniteTimeAction>& action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    /// The repeated action.
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    explicit RepeatForever(const RefPtr<FiniteTimeAction>& action) : _inner(action) {}
    RepeatForever* cloneAction() const override;
    RepeatForever* reverseAction() const override;

private:
    void restartInner();

    RefPtr<FiniteTimeAction> _inner;
    double _roundElapsed = 0.0;
};

} // namespace engine
