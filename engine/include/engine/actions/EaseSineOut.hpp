#pragma once

#include "engine/actions/ActionEase.hpp"

namespace engine {

/// Slows down along a quarter sine: sin(t × π ÷ 2).
class EaseSineOut : public ActionEase {
public:
    /// Eases `action` (holds a reference); null for a null action.
    static RefPtr<EaseSineOut> create(const RefPtr<ActionInterval>& action);

    float ease(float t) const override;

protected:
    explicit EaseSineOut(const RefPtr<ActionInterval>& action) : ActionEase(action) {}
    EaseSineOut* cloneAction() const override;
    ActionEase* reverseAction() const override;
};

} // namespace engine
