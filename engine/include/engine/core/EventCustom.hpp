#pragma once

#include "engine/core/Event.hpp"

#include <string>

namespace engine {

/// An event the game names itself ("UPDATE_COIN_LABEL"), with an optional user data pointer.
class EventCustom : public Event {
public:
    /// An event called `name`, carrying `userData` (not owned; may be null).
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::CUSTOM), _name(std::move(name)), _userData(userData) {}

    /// The event's name.
    const std::string& getEventName() const { return _name; }
    /// The pointer given by the sender, or null.
    void* getUserData() const { return _userData; }
    /// Replaces the user data pointer (not owned).
    void setUserData(void* userData) { _userData = userData; }

private:
    std::string _name;
    void* _userData;
};

} // namespace engine
