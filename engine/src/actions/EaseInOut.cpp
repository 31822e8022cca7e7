/*
 * Eases both ends of an inner action with two mirrored power curves; being symmetric, its reverse
 * keeps the rate.
 */
#include "engine/actions/EaseInOut.hpp"

#include <cmath>

namespace engine {

RefPtr<EaseInOut> EaseInOut::create(const RefPtr<ActionInterval>& action, float rate) {
    if (!action) return nullptr;
    return RefPtr<EaseInOut>(new EaseInOut(action, rate));
}

EaseInOut* EaseInOut::cloneAction() const {
    return new EaseInOut(dynamicPointerCast<ActionInterval>(_inner->clone()), _rate);
}

ActionEase* EaseInOut::reverseAction() const {
    RefPtr<ActionInterval> back = dynamicPointerCast<ActionInterval>(_inner->reverse());
    return back ? new EaseInOut(back, _rate) : nullptr;
}

float EaseInOut::ease(float t) const {
    // At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, _rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, _rate);
}

} // namespace engine
