#pragma once

#include "engine/actions/ActionInterval.hpp"

namespace engine {

/// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    /// `action` (holds a reference) `times` times; null for a null action or 0 times.
    static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    /// The repeated action.
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times);
    Repeat* cloneAction() const override;
    Repeat* reverseAction() const override;

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

} // namespace engine
