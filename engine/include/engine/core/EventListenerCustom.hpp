#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/core/EventListener.hpp"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

/// Listens to the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    /// Called with each event of the name.
    using Callback = std::function<void(EventCustom*)>;

    /// A listener for events called `eventName`; copies the callback.
    static RefPtr<EventListenerCustom> create(const std::string& eventName, Callback callback);

    /// The name of the events it takes.
    const std::string& getEventName() const { return _eventName; }

private:
    friend class EventDispatcher;

    EventListenerCustom(std::string eventName, Callback callback)
        : EventListener(Type::CUSTOM), _eventName(std::move(eventName)), _callback(std::move(callback)) {}

    std::string _eventName;
    Callback _callback;
};

} // namespace engine
