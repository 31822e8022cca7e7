/*
 * Shifts a node's colour by a signed amount per channel. Each update starts again from the colour
 * read at the start, so a channel held at its limit in one frame does not distort the next.
 */
#include "engine/actions/TintBy.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t shift(uint8_t from, int delta, float t) {
    // The clamp comes before the narrowing: 250 + 20 at t = 1 becomes 255, where a bare cast to
    // uint8_t would wrap to 14.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(from + delta * t)), 0, 255));
}

} // namespace

RefPtr<TintBy> TintBy::create(float duration, int deltaR, int deltaG, int deltaB) {
    return RefPtr<TintBy>(new TintBy(duration, deltaR, deltaG, deltaB));
}

TintBy* TintBy::cloneAction() const {
    return new TintBy(_duration, _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverseAction() const {
    return new TintBy(_duration, -_deltaR, -_deltaG, -_deltaB);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    _target->setColor(Color3B{shift(_from.r, _deltaR, t), shift(_from.g, _deltaG, t), shift(_from.b, _deltaB, t)});
}

} // namespace engine
