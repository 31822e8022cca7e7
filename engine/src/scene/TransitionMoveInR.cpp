/*
 * Slides the incoming scene from one full width to the right into its final place at x = 0.
 */
#include "engine/scene/TransitionMoveInR.hpp"

#include <cmath>

namespace engine {

RefPtr<TransitionMoveInR> TransitionMoveInR::create(float duration, const RefPtr<Scene>& scene) {
    RefPtr<TransitionMoveInR> transition(new TransitionMoveInR());
    return transition->initWithDuration(duration, scene) ? transition : nullptr;
}

void TransitionMoveInR::onProgress(float t) {
    // Decelerates into place: an ease-out of rate 2.
    float eased = std::sqrt(t);
    Scene* in = getInScene();
    // At t = 0.25 the eased value is already 0.5, so half the width remains; at t = 1 the offset
    // is exactly 0.
    in->setPosition(Vec2(in->getContentSize().width * (1.0f - eased), 0.0f));
}

} // namespace engine
