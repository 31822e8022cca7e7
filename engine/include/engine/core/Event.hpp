#pragma once

namespace engine {

class Node;

/// Base of everything the event dispatcher delivers. Events live on the dispatcher's caller's
/// stack for the length of one dispatch; listeners must not keep pointers to them.
class Event {
public:
    /// What kind of event this is.
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    virtual ~Event() = default;

    /// The kind of event.
    Type getType() const { return _type; }
    /// Stops the dispatch: no further listener receives this event.
    void stopPropagation() { _stopped = true; }
    /// True once a listener has stopped the dispatch.
    bool isStopped() const { return _stopped; }
    /// The node the listener being called is bound to (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    /// Set by the dispatcher before each listener call.
    void setCurrentTarget(Node* target) { _currentTarget = target; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
