/*
 * Runs to a given percentage from the one the target shows at the start, so each start reads
 * `_from` again.
 */
#include "engine/actions/ProgressTo.hpp"

#include "engine/actions/ProgressTarget.hpp"

namespace engine {

RefPtr<ProgressTo> ProgressTo::create(float duration, float percent) {
    return RefPtr<ProgressTo>(new ProgressTo(duration, percent));
}

ProgressTo* ProgressTo::cloneAction() const {
    return new ProgressTo(_duration, _to);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    _from = _progress ? _progress->getPercentage() : 0.0f;
}

} // namespace engine
