#pragma once

#include "engine/actions/ActionEase.hpp"

namespace engine {

/// Starts fast and slows down: t to the power 1 ÷ rate.
class EaseOut : public ActionEase {
public:
    /// Eases `action` (holds a reference) with `rate` (above 1 for a stronger curve); null for a null action.
    static RefPtr<EaseOut> create(const RefPtr<ActionInterval>& action, float rate);

    /// The rate.
    float getRate() const { return _rate; }
    float ease(float t) const override;

protected:
    EaseOut(const RefPtr<ActionInterval>& action, float rate) : ActionEase(action), _rate(rate) {}
    EaseOut* cloneAction() const override;
    ActionEase* reverseAction() const override;

private:
    float _rate;
};

} // namespace engine
