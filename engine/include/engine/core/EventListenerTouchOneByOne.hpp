#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/core/EventListener.hpp"

#include <functional>
#include <vector>

namespace engine {

class Event;
class Touch;

/// Listens to touches one at a time. A listener receives the moves and the end of a touch only
/// if its `onTouchBegan` returned true for that touch (it claimed it). A claiming listener that
/// swallows touches stops the touch from reaching the listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    /// Touch-down; return true to claim the touch. Without it, no touch is ever claimed.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    /// A claimed touch moved.
    std::function<void(Touch*, Event*)> onTouchMoved;
    /// A claimed touch was lifted.
    std::function<void(Touch*, Event*)> onTouchEnded;
    /// A claimed touch was cancelled by the host.
    std::function<void(Touch*, Event*)> onTouchCancelled;

    /// A listener with no callbacks that does not swallow.
    static RefPtr<EventListenerTouchOneByOne> create();
    /// A new, unregistered listener with the same callbacks and swallowing (claims are not copied).
    RefPtr<EventListenerTouchOneByOne> clone() const;

    /// When true, a touch this listener claims reaches no listener behind it.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    /// True when claimed touches are swallowed.
    bool isSwallowTouches() const { return _swallowTouches; }
    /// True while this listener holds the touch of `touchId`.
    bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    void claim(int touchId);
    void release(int touchId);

    bool _swallowTouches = false;
    std::vector<int> _claimedTouches;
};

} // namespace engine
