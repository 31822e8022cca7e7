#pragma once

#include "engine/base/Ref.hpp"

namespace engine {

class Node;

/// Base of the listeners registered with the event dispatcher. A listener is either bound to a
/// node (scene-graph priority: served front to back in drawing order, only while the node is
/// running and not paused, removed when the node is cleaned up or destroyed) or registered with a
/// fixed priority (served before the scene-graph listeners when negative, after them when positive,
/// lower first; removed only by hand). A listener can be registered once at a time.
class EventListener : public Ref {
public:
    /// The kind of events a listener takes.
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    /// The kind of events this listener takes.
    Type getType() const { return _type; }
    /// Turns the listener on or off without unregistering it (on by default).
    void setEnabled(bool enabled) { _enabled = enabled; }
    /// True while the listener is on.
    bool isEnabled() const { return _enabled; }
    /// True while the listener is registered with the dispatcher.
    bool isRegistered() const { return _registered; }
    /// The node it is bound to, or null for a fixed-priority listener or one not registered.
    Node* getAssociatedNode() const { return _node; }
    /// The fixed priority, or 0 for a node-bound listener.
    int getFixedPriority() const { return _fixedPriority; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

} // namespace engine
