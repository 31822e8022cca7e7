#pragma once

#include "engine/actions/ActionEase.hpp"

namespace engine {

/// Starts slowly and speeds up: t to the power rate.
class EaseIn : public ActionEase {
public:
    /// Eases `action` (holds a reference) with `rate` (above 1 for a stronger curve); null for a null action.
    static RefPtr<EaseIn> create(const RefPtr<ActionInterval>& action, float rate);

    /// The rate.
    float getRate() const { return _rate; }
    float ease(float t) const override;

protected:
    EaseIn(const RefPtr<ActionInterval>& action, float rate) : ActionEase(action), _rate(rate) {}
    EaseIn* cloneAction() const override;
    ActionEase* reverseAction() const override;

private:
    float _rate;
};

} // namespace engine
