/*
 * Builds fade-ins; the reverse fades to opacity 0 from whatever the target has when it starts.
 */
#include "engine/actions/FadeIn.hpp"

namespace engine {

RefPtr<FadeIn> FadeIn::create(float duration) {
    return RefPtr<FadeIn>(new FadeIn(duration));
}

FadeIn* FadeIn::cloneAction() const {
    return new FadeIn(_duration);
}

FadeTo* FadeIn::reverseAction() const {
    return FadeTo::create(_duration, 0).detach();
}

} // namespace engine
