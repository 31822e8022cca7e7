/*
 * Blends a node's colour, channel by channel, from the one it has at the start to a fixed one.
 */
#include "engine/actions/TintTo.hpp"

#include "engine/scene/Node.hpp"

#include <cmath>

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
    // Working in float lets a channel fall as well as rise: 200 to 100 at t = 0.25 gives 175. With
    // t in 0..1 the result lies between both ends and fits a byte.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

} // namespace

RefPtr<TintTo> TintTo::create(float duration, const Color3B& color) {
    return RefPtr<TintTo>(new TintTo(duration, color));
}

TintTo* TintTo::cloneAction() const {
    return new TintTo(_duration, _to);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B{mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)});
}

} // namespace engine
