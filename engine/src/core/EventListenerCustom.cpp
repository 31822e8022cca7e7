/*
 * Hands out each new custom-event listener inside a RefPtr, with its callback set.
 */
#include "engine/core/EventListenerCustom.hpp"

namespace engine {

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return RefPtr<EventListenerCustom>(new EventListenerCustom(eventName, std::move(callback)));
}

} // namespace engine
