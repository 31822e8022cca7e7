#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/core/EventKeyboard.hpp"
#include "engine/core/EventListener.hpp"
#include "engine/core/EventListenerCustom.hpp"
#include "engine/core/EventTouch.hpp"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Event;
class Node;
class Touch;

/// Delivers touches, keys and custom events to registered listeners (see `EventListener` for the
/// two kinds of priority). Node-bound listeners are served front to back in the running scene's
/// drawing order, so a popup added on top gets every touch first. Touches only reach listeners of
/// nodes that are visible (with all their ancestors), running and not paused. Listeners may be
/// added or removed, and nodes removed, from inside any callback: each dispatch works on a snapshot,
/// and a listener removed during a dispatch is not called afterwards.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` bound to `node` (not owned; the node's cleanup or destruction removes
    /// it). Holds a reference to the listener. Does nothing if either is null or the listener is
    /// already registered.
    void addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener, Node* node);
    /// Registers `listener` with a fixed, non-zero priority (negative: before the scene graph,
    /// positive: after it; lower first, equal ones in order of registration). Holds a reference.
    void addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int fixedPriority);
    /// Registers a custom-event listener with fixed priority 1 and returns it as the handle to remove it.
    RefPtr<EventListenerCustom> addCustomEventListener(const std::string& eventName,
                                                       EventListenerCustom::Callback callback);
    /// Unregisters `listener`; it is not called again, even later in a dispatch under way.
    void removeEventListener(EventListener* listener);
    /// Unregisters the listeners bound to `node`, and to its descendants when `recursive`.
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    /// Unregisters every listener and forgets every touch on the screen.
    void removeAllEventListeners();

    /// Delivers a custom event called `eventName` carrying `userData` (not owned).
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// Host entry point: finger `id` went down at `location` (screen points, origin bottom-left).
    /// A touch already down with the same id is cancelled first.
    void dispatchTouchBegan(int id, Vec2 location);
    /// Host entry point: finger `id` moved to `location`. Unknown ids are ignored.
    void dispatchTouchMoved(int id, Vec2 location);
    /// Host entry point: finger `id` was lifted at `location`. Unknown ids are ignored.
    void dispatchTouchEnded(int id, Vec2 location);
    /// Host entry point: the host cancelled finger `id`. Unknown ids are ignored.
    void dispatchTouchCancelled(int id, Vec2 location);
    /// Host entry point: `keyCode` was pressed.
    void dispatchKeyPressed(EventKeyboard::KeyCode keyCode);
    /// Host entry point: `keyCode` was released.
    void dispatchKeyReleased(EventKeyboard::KeyCode keyCode);

    /// Turns delivery of new touches and of keys on or off (scene transitions turn it off).
    /// Touches claimed before still receive their moves and end. On by default.
    void setInputEnabled(bool enabled) { _inputEnabled = enabled; }
    /// True while new touches and keys are delivered.
    bool isInputEnabled() const { return _inputEnabled; }
    /// Number of registered listeners (of every kind).
    size_t getListenerCount() const { return _listeners.size(); }
    /// Number of fingers on the screen right now.
    size_t getTouchCount() const { return _touches.size(); }

private:
    using Snapshot = std::vector<RefPtr<EventListener>>;

    bool registerListener(const RefPtr<EventListener>& listener);
    void unregister(EventListener* listener);
    void removeMatching(const std::function<bool(const EventListener&)>& matches);
    Snapshot orderedListeners(EventListener::Type type, const std::string* customName, bool visibleOnly) const;
    void collectSceneGraph(Node* node, EventListener::Type type, const std::string* customName, bool visibleOnly,
                           Snapshot& out) const;
    static bool accepts(const EventListener& listener, EventListener::Type type, const std::string* customName);
    static bool canCall(const EventListener& listener, bool needsVisible);
    void deliverCustom(EventCustom& event);
    void deliverKeyboard(EventKeyboard& event);
    void deliverTouch(EventTouch& event);
    void deliverTouchBegan(EventTouch& event);
    void deliverTouchFollowUp(EventTouch& event);
    void finishTouch(int id, Vec2 location, EventTouch::EventCode code);

    std::vector<RefPtr<EventListener>> _listeners;                  // every registered one
    std::unordered_map<Node*, std::vector<EventListener*>> _byNode;  // node-bound, registration order
    std::vector<EventListener*> _fixed;                             // fixed priority, sorted stably
    std::map<int, RefPtr<Touch>> _touches;                          // fingers down, by id
    bool _inputEnabled = true;
};

} // namespace engine
