/*
 * Starts an inner action slowly for rates above 1: at rate 2, t = 0.5 becomes 0.25.
 */
#include "engine/actions/EaseIn.hpp"

#include <cmath>

namespace engine {

RefPtr<EaseIn> EaseIn::create(const RefPtr<ActionInterval>& action, float rate) {
    if (!action) return nullptr;
    return RefPtr<EaseIn>(new EaseIn(action, rate));
}

EaseIn* EaseIn::cloneAction() const {
    return new EaseIn(dynamicPointerCast<ActionInterval>(_inner->clone()), _rate);
}

ActionEase* EaseIn::reverseAction() const {
    // An inner action without an interval reverse makes this one irreversible too, giving null.
    RefPtr<ActionInterval> back = dynamicPointerCast<ActionInterval>(_inner->reverse());
    return back ? new EaseIn(back, 1.0f / _rate) : nullptr;
}

float EaseIn::ease(float t) const {
    return std::pow(t, _rate);
}

} // namespace engine
