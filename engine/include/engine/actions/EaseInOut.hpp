#pragma once

#include "engine/actions/ActionEase.hpp"

namespace engine {

/// Starts and ends slowly: EaseIn for the first half, EaseOut for the second.
class EaseInOut : public ActionEase {
public:
    /// Eases `action` (holds a reference) with `rate` (above 1 for a stronger curve); null for a null action.
    static RefPtr<EaseInOut> create(const RefPtr<ActionInterval>& action, float rate);

    /// The rate.
    float getRate() const { return _rate; }
    float ease(float t) const override;

protected:
    EaseInOut(const RefPtr<ActionInterval>& action, float rate) : ActionEase(action), _rate(rate) {}
    EaseInOut* cloneAction() const override;
    ActionEase* reverseAction() const override;

private:
    float _rate;
};

} // namespace engine
