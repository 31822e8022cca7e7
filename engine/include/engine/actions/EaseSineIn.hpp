#pragma once

#include "engine/actions/ActionEase.hpp"

namespace engine {

/// Starts slowly along a quarter sine: 1 − cos(t × π ÷ 2).
class EaseSineIn : public ActionEase {
public:
    /// Eases `action` (holds a reference); null for a null action.
    static RefPtr<EaseSineIn> create(const RefPtr<ActionInterval>& action);

    float ease(float t) const override;

protected:
    explicit EaseSineIn(const RefPtr<ActionInterval>& action) : ActionEase(action) {}
    EaseSineIn* cloneAction() const override;
    ActionEase* reverseAction() const override;
};

} // namespace engine
