/*
 * Sets up a wipe that uncovers the incoming scene from its left edge: at a progress of 0.25, a
 * scene 800 wide shows a strip 200 wide.
 */
#include "engine/scene/TransitionProgressHorizontal.hpp"

namespace engine {

RefPtr<TransitionProgressHorizontal> TransitionProgressHorizontal::create(float duration, const RefPtr<Scene>& scene) {
    RefPtr<TransitionProgressHorizontal> transition(new TransitionProgressHorizontal());
    return transition->initWithDuration(duration, scene) ? transition : nullptr;
}

Rect TransitionProgressHorizontal::getRevealRect() const {
    Size size = getInScene()->getContentSize();
    return Rect(0.0f, 0.0f, size.width * getProgress(), size.height);
}

} // namespace engine
