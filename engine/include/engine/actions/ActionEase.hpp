#pragma once

#include "engine/actions/ActionInterval.hpp"

namespace engine {

/// Runs an inner action along an easing curve: the progress it passes on is `ease(t)`.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    /// The eased action.
    ActionInterval* getInnerAction() const { return _inner.get(); }
    /// The curve: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(const RefPtr<ActionInterval>& action)
        : ActionInterval(action ? action->getDuration() : 0.0f), _inner(action) {}
    ActionEase* cloneAction() const override = 0;

    RefPtr<ActionInterval> _inner;
};

} // namespace engine
