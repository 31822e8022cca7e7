/*
 * Slows an inner action towards its end for rates above 1: at rate 2, t = 0.25 becomes 0.5.
 */
#include "engine/actions/EaseOut.hpp"

#include <cmath>

namespace engine {

RefPtr<EaseOut> EaseOut::create(const RefPtr<ActionInterval>& action, float rate) {
    if (!action) return nullptr;
    return RefPtr<EaseOut>(new EaseOut(action, rate));
}

EaseOut* EaseOut::cloneAction() const {
    // The inner action is cloned as well, so the copies share no running state.
    return new EaseOut(dynamicPointerCast<ActionInterval>(_inner->clone()), _rate);
}

ActionEase* EaseOut::reverseAction() const {
    RefPtr<ActionInterval> back = dynamicPointerCast<ActionInterval>(_inner->reverse());
    return back ? new EaseOut(back, 1.0f / _rate) : nullptr;
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.0f / _rate);
}

} // namespace engine
