/*
 * Makes keyboard listeners, each handed out inside a RefPtr.
 */
#include "engine/core/EventListenerKeyboard.hpp"

namespace engine {

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

} // namespace engine
