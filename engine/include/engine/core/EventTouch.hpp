#pragma once

#include "engine/core/Event.hpp"

namespace engine {

class Touch;

/// A touch event: which phase, and the touch it is about (held by the dispatcher).
class EventTouch : public Event {
public:
    /// The phase of the touch.
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    /// An event of `code` about `touch` (not owned).
    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), _code(code), _touch(touch) {}

    /// The phase.
    EventCode getEventCode() const { return _code; }
    /// The touch; valid for the length of the dispatch.
    Touch* getTouch() const { return _touch; }

private:
    EventCode _code;
    Touch* _touch;
};

} // namespace engine
