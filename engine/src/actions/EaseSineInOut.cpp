/*
 * Eases both ends of an inner action along half a cosine wave: t = 0.25 gives about 0.146 and 0.5
 * stays 0.5.
 */
#include "engine/actions/EaseSineInOut.hpp"

#include "engine/base/Math.hpp"

#include <cmath>

namespace engine {

RefPtr<EaseSineInOut> EaseSineInOut::create(const RefPtr<ActionInterval>& action) {
    if (!action) return nullptr;
    return RefPtr<EaseSineInOut>(new EaseSineInOut(action));
}

EaseSineInOut* EaseSineInOut::cloneAction() const {
    return new EaseSineInOut(dynamicPointerCast<ActionInterval>(_inner->clone()));
}

ActionEase* EaseSineInOut::reverseAction() const {
    RefPtr<ActionInterval> back = dynamicPointerCast<ActionInterval>(_inner->reverse());
    // The curve is symmetric, so the reversed inner action gets the same easing.
    return back ? EaseSineInOut::create(back).detach() : nullptr;
}

float EaseSineInOut::ease(float t) const {
    return 0.5f * (1.0f - std::cos(t * PI));
}

} // namespace engine
