#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/core/EventKeyboard.hpp"
#include "engine/core/EventListener.hpp"

#include <functional>

namespace engine {

/// Listens to key presses and releases.
class EventListenerKeyboard : public EventListener {
public:
    /// A key went down.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    /// A key went up.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    /// A listener with no callbacks.
    static RefPtr<EventListenerKeyboard> create();

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

} // namespace engine
