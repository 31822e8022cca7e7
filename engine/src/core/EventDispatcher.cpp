/*
 * Delivers custom events, keys and touches to registered listeners. A dispatch first takes an
 * ordered snapshot: negative fixed priorities, then node-bound listeners from front to back, then
 * positive priorities. It checks each listener again just before calling it, so callbacks may add
 * or remove listeners. A touch is offered to listeners when it begins, and only those that claim
 * it get its moves and its end. _listeners owns the listeners; the two ordering tables hold plain
 * pointers and must change together with it.
 */
#include "engine/core/EventDispatcher.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventCustom.hpp"
#include "engine/core/EventListenerKeyboard.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/EventTouch.hpp"
#include "engine/core/Touch.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/TransitionScene.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Checks the ancestors too, since hiding a parent hides its whole subtree.
bool isVisibleInTree(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

EventListenerTouchOneByOne* asTouchListener(EventListener* listener) {
    return static_cast<EventListenerTouchOneByOne*>(listener);
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// --- registration --------------------------------------------------------------------------

bool EventDispatcher::registerListener(const RefPtr<EventListener>& listener) {
    if (!listener) return false;
    assert(!listener->_registered && "listener registered twice");
    // Where asserts are compiled out, a second registration is refused and changes nothing.
    if (listener->_registered) return false;
    listener->_registered = true;
    _listeners.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener, Node* node) {
    // The node is tested first, so a null one leaves the listener unregistered and free to be
    // added elsewhere.
    if (!node || !registerListener(listener)) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    _byNode[node].push_back(listener.get());
}

void EventDispatcher::addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int fixedPriority) {
    assert(fixedPriority != 0 && "fixed priority 0 is reserved for node-bound listeners");
    if (fixedPriority == 0 || !registerListener(listener)) return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    // Equal priorities keep their registration order: with -1, 1, 1, 5 in the list, another 1 goes
    // in just before the 5.
    auto at = std::upper_bound(_fixed.begin(), _fixed.end(), fixedPriority,
                               [](int priority, const EventListener* l) { return priority < l->_fixedPriority; });
    _fixed.insert(at, listener.get());
}

RefPtr<EventListenerCustom> EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                                    EventListenerCustom::Callback callback) {
    RefPtr<EventListenerCustom> listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 puts it after the node-bound listeners.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // Cleared first: a snapshot being worked through skips the listener from here on.
    listener->_registered = false;
    if (Node* node = listener->_node) {
        auto found = _byNode.find(node);
        if (found != _byNode.end()) {
            std::erase(found->second, listener);
            if (found->second.empty()) _byNode.erase(found);
        }
        listener->_node = nullptr;
    } else {
        std::erase(_fixed, listener);
    }
    // A listener added again later must not start out with claims from before.
    if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) asTouchListener(listener)->_claimedTouches.clear();
    // Last: this may release the listener. A dispatch in progress holds its own reference.
    std::erase_if(_listeners, [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto found = _byNode.find(node);
    if (found != _byNode.end()) {
        // Copied, because unregister() erases from this vector and drops the map entry once it is
        // empty.
        std::vector<EventListener*> listeners = found->second;
        for (EventListener* listener : listeners) unregister(listener);
    }
    if (!recursive) return;
    for (const RefPtr<Node>& child : node->getChildren()) removeEventListenersForTarget(child.get(), true);
}

void EventDispatcher::removeMatching(const std::function<bool(const EventListener&)>& matches) {
    // Collected first, since unregister() erases from the list being walked.
    std::vector<EventListener*> doomed;
    for (const RefPtr<EventListener>& listener : _listeners) {
        if (matches(*listener)) doomed.push_back(listener.get());
    }
    for (EventListener* listener : doomed) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    removeMatching([](const EventListener&) { return true; });
    // Moves and ends still to come for these touches are then ignored as unknown ids.
    _touches.clear();
}

// --- ordering ------------------------------------------------------------------------------

bool EventDispatcher::accepts(const EventListener& listener, EventListener::Type type, const std::string* customName) {
    if (!listener._registered || listener._type != type) return false;
    // A null name accepts any listener of the type; a name may be given only with the custom type,
    // as the cast depends on it.
    return !customName || static_cast<const EventListenerCustom&>(listener).getEventName() == *customName;
}

// Builds the call order as counted references, which keep a listener alive even if a callback
// removes it. With fixed priorities -5 and 1, the order is -5, the scene graph, 1. Listeners added
// during the dispatch aren't in the list and wait for the next event.
EventDispatcher::Snapshot EventDispatcher::orderedListeners(EventListener::Type type, const std::string* customName,
                                                             bool visibleOnly) const {
    Snapshot ordered;
    for (EventListener* listener : _fixed) {
        if (listener->_fixedPriority < 0 && accepts(*listener, type, customName)) ordered.emplace_back(listener);
    }
    // Saves walking the whole tree when no listener is bound to a node.
    if (!_byNode.empty()) {
        Scene* running = Director::getInstance()->getRunningScene();
        if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
            // The incoming scene is drawn over the outgoing one.
            collectSceneGraph(transition->getInScene(), type, customName, visibleOnly, ordered);
            collectSceneGraph(transition->getOutScene(), type, customName, visibleOnly, ordered);
        }
        collectSceneGraph(running, type, customName, visibleOnly, ordered);
    }
    for (EventListener* listener : _fixed) {
        if (listener->_fixedPriority > 0 && accepts(*listener, type, customName)) ordered.emplace_back(listener);
    }
    return ordered;
}

void EventDispatcher::collectSceneGraph(Node* node, EventListener::Type type, const std::string* customName,
                                        bool visibleOnly, Snapshot& out) const {
    // With visibleOnly, a hidden node cuts off its whole subtree.
    if (!node || (visibleOnly && !node->isVisible())) return;
    // Front to back is the drawing order reversed: the children in front of the node (z >= 0,
    // last drawn first), the node itself, then the children behind it.
    const std::vector<RefPtr<Node>>& children = node->getChildren();
    // Relies on children sorted by rising z. For z values -1, 0 and 2 the order is 2, 0, the node,
    // -1; i carries over from the first loop to the last.
    size_t i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) {
        collectSceneGraph(children[i - 1].get(), type, customName, visibleOnly, out);
    }
    auto own = _byNode.find(node);
    if (own != _byNode.end()) {
        for (EventListener* listener : own->second) {
            if (accepts(*listener, type, customName)) out.emplace_back(listener);
        }
    }
    for (; i > 0; --i) collectSceneGraph(children[i - 1].get(), type, customName, visibleOnly, out);
}

// Asked again before each call, because an earlier callback may have removed or disabled the
// listener, or paused or hidden its node. A listener without a node needs only to be registered
// and enabled.
bool EventDispatcher::canCall(const EventListener& listener, bool needsVisible) {
    if (!listener._registered || !listener._enabled) return false;
    const Node* node = listener._node;
    if (!node) return true;
    return node->isRunning() && !node->isPaused() && (!needsVisible || isVisibleInTree(node));
}

// --- dispatch ------------------------------------------------------------------------------

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack, so callbacks must not keep its pointer.
    EventCustom event(eventName, userData);
    deliverCustom(event);
}

void EventDispatcher::deliverCustom(EventCustom& event) {
    // Asks for no visibility, so listeners on hidden nodes hear custom events as well.
    for (const RefPtr<EventListener>& listener : orderedListeners(EventListener::Type::CUSTOM, &event.getEventName(), false)) {
        if (!canCall(*listener, false)) continue;
        auto& custom = static_cast<EventListenerCustom&>(*listener);
        if (!custom._callback) continue;
        event.setCurrentTarget(custom._node);
        custom._callback(&event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::deliverKeyboard(EventKeyboard& event) {
    // Disabled input drops keys and new touches, while custom events still go through.
    if (!_inputEnabled) return;
    for (const RefPtr<EventListener>& listener : orderedListeners(EventListener::Type::KEYBOARD, nullptr, false)) {
        if (!canCall(*listener, false)) continue;
        auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
        const auto& callback = event.isPressed() ? keyboard.onKeyPressed : keyboard.onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(keyboard._node);
        callback(event.getKeyCode(), &event);
        if (event.isStopped()) return;
    }
}

void EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode keyCode) {
    EventKeyboard event(keyCode, true);
    deliverKeyboard(event);
}

void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode keyCode) {
    EventKeyboard event(keyCode, false);
    deliverKeyboard(event);
}

void EventDispatcher::deliverTouch(EventTouch& event) {
    // Delivers a ready-made event without using the _touches table, so the caller keeps track of
    // the touch itself.
    if (!event.getTouch()) return;
    if (event.getEventCode() == EventTouch::EventCode::BEGAN) {
        deliverTouchBegan(event);
    } else {
        deliverTouchFollowUp(event);
    }
}

void EventDispatcher::deliverTouchBegan(EventTouch& event) {
    if (!_inputEnabled) return;
    Touch* touch = event.getTouch();
    for (const RefPtr<EventListener>& listener : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr, true)) {
        auto* touchListener = asTouchListener(listener.get());
        if (!canCall(*touchListener, true) || !touchListener->onTouchBegan) continue;
        event.setCurrentTarget(touchListener->_node);
        bool claimed = touchListener->onTouchBegan(touch, &event);
        // The callback may have removed its own listener. Such a listener gets no claim and
        // swallows nothing, so the touch passes on to the next one.
        if (claimed && touchListener->_registered) {
            touchListener->claim(touch->getId());
            if (touchListener->_swallowTouches) return;
        }
        if (event.isStopped()) return;
    }
}

// Brings moves, ends and cancels to the listeners that claimed the touch. Disabled input isn't
// checked here, so a touch begun earlier can still finish.
void EventDispatcher::deliverTouchFollowUp(EventTouch& event) {
    Touch* touch = event.getTouch();
    int id = touch->getId();
    bool ends = event.getEventCode() != EventTouch::EventCode::MOVED;
    // Claimers get the rest of their touch even if they were hidden meanwhile.
    for (const RefPtr<EventListener>& listener : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr, false)) {
        auto* touchListener = asTouchListener(listener.get());
        if (!touchListener->hasClaimed(id) || !canCall(*touchListener, false)) continue;
        // The claim goes before the callback runs, so the listener is done with this id whatever
        // the callback does.
        if (ends) touchListener->release(id);
        const auto& callback = event.getEventCode() == EventTouch::EventCode::MOVED   ? touchListener->onTouchMoved
                               : event.getEventCode() == EventTouch::EventCode::ENDED ? touchListener->onTouchEnded
                                                                                      : touchListener->onTouchCancelled;
        event.setCurrentTarget(touchListener->_node);
        if (callback) callback(touch, &event);
        // Leaves the loop without returning, because the release of leftover claims below must
        // still happen.
        if (touchListener->_swallowTouches || event.isStopped()) break;
    }
    if (!ends) return;
    // The id may come back with the next touch: no listener keeps a claim on it.
    for (const RefPtr<EventListener>& listener : _listeners) {
        if (listener->_type == EventListener::Type::TOUCH_ONE_BY_ONE) asTouchListener(listener.get())->release(id);
    }
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    // An id that is still down is cancelled first, at its last known place, so its claimers don't
    // wait for an end.
    if (_touches.count(id)) dispatchTouchCancelled(id, _touches[id]->getLocation());
    RefPtr<Touch> touch = Touch::create(id, location);
    // Recorded even while input is disabled, when no listener is offered the touch.
    _touches[id] = touch;
    EventTouch event(EventTouch::EventCode::BEGAN, touch.get());
    deliverTouchBegan(event);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    auto found = _touches.find(id);
    if (found == _touches.end()) return;
    // Keeps the touch alive if a callback ends it and so removes it from the table.
    RefPtr<Touch> touch = found->second;
    touch->moveTo(location);
    EventTouch event(EventTouch::EventCode::MOVED, touch.get());
    deliverTouchFollowUp(event);
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    finishTouch(id, location, EventTouch::EventCode::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    finishTouch(id, location, EventTouch::EventCode::CANCELLED);
}

void EventDispatcher::finishTouch(int id, Vec2 location, EventTouch::EventCode code) {
    auto found = _touches.find(id);
    if (found == _touches.end()) return;
    RefPtr<Touch> touch = found->second;
    // Erased before delivery, so a callback that ends the same id again finds nothing to finish.
    _touches.erase(found);
    touch->moveTo(location);
    EventTouch event(code, touch.get());
    deliverTouchFollowUp(event);
}

} // namespace engine
