/*
 * Builds fade-outs; the reverse fades to opacity 255 from whatever the target has when it starts.
 */
#include "engine/actions/FadeOut.hpp"

namespace engine {

RefPtr<FadeOut> FadeOut::create(float duration) {
    return RefPtr<FadeOut>(new FadeOut(duration));
}

FadeOut* FadeOut::cloneAction() const {
    return new FadeOut(_duration);
}

FadeTo* FadeOut::reverseAction() const {
    return FadeTo::create(_duration, 255).detach();
}

} // namespace engine
