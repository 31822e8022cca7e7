/*
 * Tracks which touches a listener has claimed, as a list of ids without duplicates, so the
 * dispatcher can send it the rest of those touches.
 */
#include "engine/core/EventListenerTouchOneByOne.hpp"

#include <algorithm>

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

// Copies callbacks and settings but neither claims nor registration, so the copy has to be added
// to a dispatcher itself.
RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::clone() const {
    RefPtr<EventListenerTouchOneByOne> copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallowTouches = _swallowTouches;
    copy->setEnabled(isEnabled());
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touchId) != _claimedTouches.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    if (!hasClaimed(touchId)) _claimedTouches.push_back(touchId);
}

void EventListenerTouchOneByOne::release(int touchId) {
    // Releasing an id that wasn't claimed changes nothing.
    std::erase(_claimedTouches, touchId);
}

} // namespace engine
