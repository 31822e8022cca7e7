/*
 * Fades a node from the opacity it has at the start to a fixed one.
 */
#include "engine/actions/FadeTo.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::cloneAction() const {
    return new FadeTo(_duration, _toOpacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    float opacity = _fromOpacity + (static_cast<float>(_toOpacity) - _fromOpacity) * t;
    // Clamping and rounding come before the narrowing, so a progress outside 0 to 1 cannot wrap
    // the byte.
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 255.0f))));
}

} // namespace engine
