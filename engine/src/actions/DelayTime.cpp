/*
 * Builds waits of a given length; a reversed wait is simply another of the same duration.
 */
#include "engine/actions/DelayTime.hpp"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration) {
    return RefPtr<DelayTime>(new DelayTime(duration));
}

DelayTime* DelayTime::cloneAction() const {
    return new DelayTime(_duration);
}

DelayTime* DelayTime::reverseAction() const {
    return new DelayTime(_duration);
}

} // namespace engine
