/*
 * Ties a keyboard listener to `owner` in the scene graph; it acts when the back key is released,
 * not when it is pressed.
 */
#include "ui/BackKey.hpp"

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerKeyboard.hpp"
#include "engine/scene/Node.hpp"

void gameui::onBackKey(engine::Node* owner, std::function<void()> onBack) {
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [onBack = std::move(onBack)](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        // Other keys leave before `stopPropagation`, so this listener does not hold them back.
        if (key != engine::EventKeyboard::KeyCode::BACK) return;
        event->stopPropagation();
        onBack();
    };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
}
