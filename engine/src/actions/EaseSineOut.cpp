/*
 * Slows an inner action towards its end along a quarter sine: t = 0.5 gives about 0.707.
 */
#include "engine/actions/EaseSineOut.hpp"

#include "engine/actions/EaseSineIn.hpp"
#include "engine/base/Math.hpp"

#include <cmath>

namespace engine {

RefPtr<EaseSineOut> EaseSineOut::create(const RefPtr<ActionInterval>& action) {
    if (!action) return nullptr;
    return RefPtr<EaseSineOut>(new EaseSineOut(action));
}

EaseSineOut* EaseSineOut::cloneAction() const {
    return new EaseSineOut(dynamicPointerCast<ActionInterval>(_inner->clone()));
}

ActionEase* EaseSineOut::reverseAction() const {
    RefPtr<ActionInterval> back = dynamicPointerCast<ActionInterval>(_inner->reverse());
    // Mirrors `EaseSineIn`: the slow end becomes a slow start, and null comes back when the inner
    // action cannot be reversed.
    return back ? EaseSineIn::create(back).detach() : nullptr;
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * PI / 2.0f);
}

} // namespace engine
