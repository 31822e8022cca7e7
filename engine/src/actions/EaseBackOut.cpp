/*
 * Eases an inner action so that it runs past its end and settles back; it has no reverse and
 * returns null.
 */
#include "engine/actions/EaseBackOut.hpp"

namespace engine {

RefPtr<EaseBackOut> EaseBackOut::create(const RefPtr<ActionInterval>& action) {
    if (!action) return nullptr;
    return RefPtr<EaseBackOut>(new EaseBackOut(action));
}

EaseBackOut* EaseBackOut::cloneAction() const {
    return new EaseBackOut(dynamicPointerCast<ActionInterval>(_inner->clone()));
}

ActionEase* EaseBackOut::reverseAction() const {
    return nullptr;
}

float EaseBackOut::ease(float t) const {
    // The usual overshoot of about 10 %.
    constexpr float OVERSHOOT = 1.70158f;
    // For t = 0.5 the result is about 1.088, while 0 and 1 map to themselves.
    t -= 1.0f;
    return t * t * ((OVERSHOOT + 1.0f) * t + OVERSHOOT) + 1.0f;
}

} // namespace engine
