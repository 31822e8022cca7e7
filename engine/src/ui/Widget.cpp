/*
 * Turns engine touches into presses and clicks on a node. The constructor makes one listener,
 * onEnter registers it and setTouchEnabled switches it on. An accepted touch then runs through the
 * handlers, which offer each event to the nearest ancestor widget, when propagation is on, before
 * reporting it to the touch callback. They share _pressCancelled: once it is set, the later moves
 * and the end of that touch still go to the ancestor but are neither reported nor clicked.
 */
#include "engine/ui/Widget.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Touch.hpp"
#include "engine/ui/Layout.hpp"

namespace engine::ui {

RefPtr<Widget> Widget::create() {
    RefPtr<Widget> widget(new Widget());
    return widget->init() ? widget : nullptr;
}

Widget::Widget() : _listener(EventListenerTouchOneByOne::create()) {
    _listener->setSwallowTouches(true);
    // Off until setTouchEnabled(true), so a widget takes no touches unless asked to.
    _listener->setEnabled(false);
    _listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
}

Widget::~Widget() {
    // The dispatcher forgets the listener with the node; the callbacks must not outlive `this`.
    _listener->onTouchBegan = nullptr;
    _listener->onTouchMoved = nullptr;
    _listener->onTouchEnded = nullptr;
    _listener->onTouchCancelled = nullptr;
}

void Widget::onEnter() {
    Node::onEnter();
    // A node can enter a scene more than once; a listener still registered must not be added
    // again.
    if (!_listener->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

// The listener is left alone, as _enabled is tested when a touch arrives. If the widget is
// disabled in mid-press and stays so, the release reports CANCELED instead of a click.
void Widget::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!enabled) setHighlighted(false);
    onLookChanged();
}

void Widget::setBright(bool bright) {
    if (_bright == bright) return;
    _bright = bright;
    onLookChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    _listener->setEnabled(enabled);
}

void Widget::setSwallowTouches(bool swallow) { _listener->setSwallowTouches(swallow); }

bool Widget::isSwallowTouches() const { return _listener->isSwallowTouches(); }

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // The point is converted to the widget's own space, so its scale and rotation are accounted
    // for: with a 100 by 40 widget, local (50, 20) hits and (120, 20) misses.
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

// True when no ancestor hides the point: each Layout up the tree that has clipping on must contain
// it, and other nodes are stepped over.
bool Widget::isClippedIn(const Vec2& worldPoint) const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    // _bright plays no part here: it changes the look, not whether touches are taken.
    return _enabled && _touchEnabled && hitTest(worldPoint) && isClippedIn(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!acceptsTouchAt(touch->getLocation())) return false;
    // A callback below may drop the last other reference to this widget; this one keeps the
    // members valid until the method returns.
    RefPtr<Widget> keepAlive(this);
    _touchBeganPosition = _touchMovePosition = touch->getLocation();
    _pressCancelled = false;
    setHighlighted(true);
    passTouchOn(TouchEventType::BEGAN, touch);
    reportTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    _touchMovePosition = touch->getLocation();
    if (!_pressCancelled) setHighlighted(_enabled && hitTest(_touchMovePosition) && isClippedIn(_touchMovePosition));
    passTouchOn(TouchEventType::MOVED, touch);
    // Tested again because the ancestor just called may have used cancelTouchFromParent, which has
    // already reported CANCELED.
    if (!_pressCancelled) reportTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    _touchEndPosition = touch->getLocation();
    passTouchOn(TouchEventType::ENDED, touch);
    if (_pressCancelled) return;
    // Only the release point counts, so a finger that slides out and back in still clicks.
    bool clicked = _enabled && hitTest(_touchEndPosition) && isClippedIn(_touchEndPosition);
    setHighlighted(false);
    if (!clicked) {
        reportTouch(TouchEventType::CANCELED);
        return;
    }
    reportTouch(TouchEventType::ENDED);
    onClicked();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    _touchEndPosition = touch->getLocation();
    passTouchOn(TouchEventType::CANCELED, touch);
    if (_pressCancelled) return;
    _pressCancelled = true;
    setHighlighted(false);
    reportTouch(TouchEventType::CANCELED);
}

void Widget::onClicked() {
    if (_clickCallback) _clickCallback(this);
}

// The climb keeps the original sender at each step; an override that does not call this version
// ends it there.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, sender, touch);
}

// Lets an ancestor take over a press, for example from its interceptTouchEvent. The early return
// keeps CANCELED from being reported twice for one press.
void Widget::cancelTouchFromParent() {
    if (_pressCancelled) return;
    _pressCancelled = true;
    setHighlighted(false);
    reportTouch(TouchEventType::CANCELED);
}

void Widget::passTouchOn(TouchEventType type, Touch* touch) {
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::reportTouch(TouchEventType type) {
    if (_touchCallback) _touchCallback(this, type);
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    onLookChanged();
}

} // namespace engine::ui
