/*
 * Starts an inner action gently along a quarter cosine: t = 0.5 gives about 0.293.
 */
#include "engine/actions/EaseSineIn.hpp"

#include "engine/actions/EaseSineOut.hpp"
#include "engine/base/Math.hpp"

#include <cmath>

namespace engine {

RefPtr<EaseSineIn> EaseSineIn::create(const RefPtr<ActionInterval>& action) {
    if (!action) return nullptr;
    return RefPtr<EaseSineIn>(new EaseSineIn(action));
}

EaseSineIn* EaseSineIn::cloneAction() const {
    return new EaseSineIn(dynamicPointerCast<ActionInterval>(_inner->clone()));
}

ActionEase* EaseSineIn::reverseAction() const {
    RefPtr<ActionInterval> back = dynamicPointerCast<ActionInterval>(_inner->reverse());
    // The reverse swaps to the sine-out curve, because a slow start played backwards is a slow
    // end.
    return back ? EaseSineOut::create(back).detach() : nullptr;
}

float EaseSineIn::ease(float t) const {
    return 1.0f - std::cos(t * PI / 2.0f);
}

} // namespace engine
