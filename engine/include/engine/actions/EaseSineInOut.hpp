#pragma once

#include "engine/actions/ActionEase.hpp"

namespace engine {

/// Starts and ends slowly along a half sine: (1 − cos(t × π)) ÷ 2.
class EaseSineInOut : public ActionEase {
public:
    /// Eases `action` (holds a reference); null for a null action.
    static RefPtr<EaseSineInOut> create(const RefPtr<ActionInterval>& action);

    float ease(float t) const override;

protected:
    explicit EaseSineInOut(const RefPtr<ActionInterval>& action) : ActionEase(action) {}
    EaseSineInOut* cloneAction() const override;
    ActionEase* reverseAction() const override;
};

} // namespace engine
