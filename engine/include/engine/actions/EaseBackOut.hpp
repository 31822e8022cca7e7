#pragma once

#include "engine/actions/ActionEase.hpp"

namespace engine {

/// Overshoots the end a little and settles back.
class EaseBackOut : public ActionEase {
public:
    /// Eases `action` (holds a reference); null for a null action.
    static RefPtr<EaseBackOut> create(const RefPtr<ActionInterval>& action);

    float ease(float t) const override;

protected:
    explicit EaseBackOut(const RefPtr<ActionInterval>& action) : ActionEase(action) {}
    EaseBackOut* cloneAction() const override;
    ActionEase* reverseAction() const override;
};

} // namespace engine
