/*
 * Runs an inner interval action on the same target, feeding it reshaped progress; the inner one
 * stops first, while `_target` is still set.
 */
#include "engine/actions/ActionEase.hpp"

namespace engine {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (_target) _inner->update(ease(t));
}

} // namespace engine
