/*
 * Moves an inner container inside a clipped view along one axis. The position on that axis is the
 * offset, which normally lies between getMinOffset and 0. Touches reach interceptTouchEvent, where
 * trackBegan, trackMoved and trackEnded turn them into drags; a release or a scroll call can then
 * start a motion that step carries on from the timer. Scrolling passes through setOffset, which
 * leads to SCROLLING, and finishMotion reports SCROLLING_ENDED once for the movement since the
 * last rest.
 */
#include "engine/ui/ScrollView.hpp"

#include "engine/EngineConfig.hpp"
#include "engine/core/Touch.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
/// Key of the timer that moves the content by itself.
constexpr const char* MOTION_TIMER = "scrollview.motion";
/// Distance below which the content counts as within bounds, design units.
constexpr float BOUNDS_TOLERANCE = 1e-3f;
} // namespace

RefPtr<ScrollView> ScrollView::create() {
    RefPtr<ScrollView> view(new ScrollView());
    return view->init() ? view : nullptr;
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _inner = Layout::create();
    if (!_inner) return false;
    addChild(_inner);
    setTouchEnabled(true);
    setClippingEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // The timer runs even without motion, because _clock dates the drag samples. A view entered
    // again must not schedule it twice.
    if (!isScheduled(MOTION_TIMER)) schedule([this](float dt) { step(dt); }, 0.0f, MOTION_TIMER);
}

// --- geometry ------------------------------------------------------------------------------

void ScrollView::setDirection(Direction direction) {
    _direction = direction;
    setOffset(clampOffset(getOffset()));
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    setInnerContainerSize(getInnerContainerSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // The container is kept at least as large as the view. The result is worked out before the
    // container changes, since setContentSize passes in a reference to the container's own size.
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    Vec2 position = _inner->getPosition();
    // Growing the container from 500 to 800 high lowers y by 300, so y + height, and with it the
    // top edge, stays the same.
    if (_direction == Direction::VERTICAL) position.y += _inner->getContentSize().height - inner.height; // top stays
    _inner->setContentSize(inner);
    _inner->setPosition(position);
    setOffset(clampOffset(getOffset()));
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    if (_inner->getPosition() == position) return;
    _inner->setPosition(position);
    _movedSinceRest = true;
    if (_scrollCallback) _scrollCallback(this, EventType::SCROLLING);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::setContentLayoutType(Layout::Type type) { _inner->setLayoutType(type); }

float ScrollView::alongAxis(const Vec2& v) const { return _direction == Direction::VERTICAL ? v.y : v.x; }

float ScrollView::acrossAxis(const Vec2& v) const { return _direction == Direction::VERTICAL ? v.x : v.y; }

float ScrollView::localAlongAxis(const Vec2& worldPoint) const { return alongAxis(convertToNodeSpace(worldPoint)); }

float ScrollView::getOffset() const { return alongAxis(_inner->getPosition()); }

float ScrollView::getViewLength() const {
    const Size& view = getContentSize();
    return _direction == Direction::VERTICAL ? view.height : view.width;
}

float ScrollView::getMinOffset() const {
    const Size& inner = _inner->getContentSize();
    float innerLength = _direction == Direction::VERTICAL ? inner.height : inner.width;
    // A view of 300 with 1000 of content gives -700; content no longer than the view gives 0,
    // which leaves no range to scroll.
    return std::min(0.0f, getViewLength() - innerLength);
}

float ScrollView::clampOffset(float offset) const { return clampf(offset, getMinOffset(), 0.0f); }

bool ScrollView::isOutOfBounds() const {
    float offset = getOffset();
    return offset > BOUNDS_TOLERANCE || offset < getMinOffset() - BOUNDS_TOLERANCE;
}

float ScrollView::maxOvershoot() const { return MAX_OVERSHOOT * getViewLength(); }

void ScrollView::setOffset(float offset) {
    Vec2 position = _inner->getPosition();
    (_direction == Direction::VERTICAL ? position.y : position.x) = offset;
    setInnerContainerPosition(position);
}

// --- scrolling by code -----------------------------------------------------------------------

void ScrollView::scrollOffsetTo(float target, float time, bool attenuated) {
    if (time <= 0.0f) {
        _motion = Motion::NONE;
        setOffset(target);
        finishMotion();
        return;
    }
    _motion = Motion::ANIMATED;
    _from = getOffset();
    _to = target;
    _duration = time;
    _elapsed = 0.0;
    _attenuated = attenuated;
}

void ScrollView::scrollAlong(Direction axis, float target, float time, bool attenuated) {
    if (_direction == axis) scrollOffsetTo(target, time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    // With y pointing up, the lowest offset brings the top of the content into view and 0 its
    // bottom.
    scrollAlong(Direction::VERTICAL, getMinOffset(), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollAlong(Direction::VERTICAL, 0.0f, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated) {
    scrollAlong(Direction::HORIZONTAL, getMinOffset(), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    float share = clampf(percent, 0.0f, 100.0f) / 100.0f;
    // With a lowest offset of -400, 75 percent gives -400 * 0.25 = -100;
    // getScrolledPercentVertical turns that back into 75.
    scrollAlong(Direction::VERTICAL, getMinOffset() * (1.0f - share), time, attenuated);
}

void ScrollView::jumpToTop() { scrollToTop(0.0f); }
void ScrollView::jumpToBottom() { scrollToBottom(0.0f); }
void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0.0f); }

float ScrollView::getScrolledPercentVertical() const {
    float min = getMinOffset();
    if (_direction != Direction::VERTICAL || min == 0.0f) return 0.0f;
    return (1.0f - getOffset() / min) * 100.0f;
}

void ScrollView::stopAutoScroll() { _motion = Motion::NONE; }

// --- motion by itself ------------------------------------------------------------------------

void ScrollView::step(float dt) {
    _clock += dt;
    switch (_motion) {
    case Motion::NONE: return;
    case Motion::GLIDE: stepGlide(dt); return;
    case Motion::ANIMATED: stepAnimated(dt); return;
    }
}

void ScrollView::stepGlide(float dt) {
    float offset = getOffset() + _velocity * dt;
    if (!_bounceEnabled) {
        float limited = clampOffset(offset);
        setOffset(limited);
        if (limited != offset) springBackOrStop();
    } else {
        float limited = clampf(offset, getMinOffset() - maxOvershoot(), maxOvershoot());
        setOffset(limited);
        // At the overshoot limit the speed drops to 0, which the check below takes as the end of
        // the glide and turns into a spring back.
        if (limited != offset) _velocity = 0.0f;
    }
    // The stop above, or a callback from setOffset, may have replaced the glide, and the rest must
    // not disturb the new motion.
    if (_motion != Motion::GLIDE) return;
    float rate = isOutOfBounds() ? OUT_OF_BOUNDS_DECELERATION : INERTIA_DECELERATION;
    // The exponential makes the slowing independent of the frame rate: two steps of half the time
    // multiply to the same factor as one.
    _velocity *= std::exp(-rate * dt);
    if (std::fabs(_velocity) < INERTIA_STOP_SPEED) springBackOrStop();
}

void ScrollView::stepAnimated(float dt) {
    _elapsed += dt;
    bool done = _elapsed + EngineConfig::TIME_EPSILON >= _duration;
    float t = done ? 1.0f : static_cast<float>(_elapsed / _duration);
    // The attenuated curve starts fast and slows towards the end: t = 0.5 gives 1 - 0.125 = 0.875
    // of the way.
    float eased = _attenuated ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
    setOffset(done ? _to : _from + (_to - _from) * eased);
    if (!done) return;
    // Cleared before finishMotion so that a scroll started from its callback is not wiped out.
    _motion = Motion::NONE;
    finishMotion();
}

void ScrollView::springBackOrStop() {
    if (_bounceEnabled && isOutOfBounds()) {
        scrollOffsetTo(clampOffset(getOffset()), BOUNCE_BACK_DURATION, true);
        return;
    }
    _motion = Motion::NONE;
    finishMotion();
}

void ScrollView::finishMotion() {
    if (!_movedSinceRest) return;
    _movedSinceRest = false;
    if (_scrollCallback) _scrollCallback(this, EventType::SCROLLING_ENDED);
}

void ScrollView::onDragReleased(float velocity) {
    if (_bounceEnabled && isOutOfBounds()) {
        springBackOrStop();
        return;
    }
    if (_inertiaEnabled && std::fabs(velocity) > INERTIA_STOP_SPEED) {
        _motion = Motion::GLIDE;
        _velocity = velocity;
        return;
    }
    // Nothing more will move, so this ends the drag, or a motion that the touch stopped, with its
    // SCROLLING_ENDED.
    finishMotion();
}

// --- following a touch -----------------------------------------------------------------------

void ScrollView::passTouchOn(TouchEventType type, Touch* touch) { interceptTouchEvent(type, this, touch); }

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Callbacks run below can drop the last reference to this view, which is still used
    // afterwards.
    RefPtr<ScrollView> keepAlive(this);
    switch (type) {
    case TouchEventType::BEGAN: trackBegan(touch, sender); break;
    case TouchEventType::MOVED:
        trackMoved(touch);
        if (_dragging) return; // a drag of this view is not offered to the views around it
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: trackEnded(touch); break;
    }
    forwardUp(type, touch);
}

void ScrollView::forwardUp(TouchEventType type, Touch* touch) {
    if (!isPropagateTouchEvents()) return;
    // The view names itself as sender, so an outer scroll view that begins to drag cancels this
    // one, which in turn cancels its own sender.
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, this, touch);
}

void ScrollView::trackBegan(Touch* touch, Widget* sender) {
    // Stops the motion without reporting its end; _movedSinceRest stays set, so the report can
    // follow after the release.
    stopAutoScroll();
    _tracking = true;
    _dragging = false;
    _touchId = touch->getId();
    _ownTouch = sender == this;
    _touchChild = _ownTouch ? nullptr : sender;
    _lastTouchAlong = localAlongAxis(touch->getLocation());
    _samples.clear();
    _samples.push_back({_clock, getOffset()});
}

void ScrollView::trackMoved(Touch* touch) {
    if (!_tracking || touch->getId() != _touchId) return;
    if (!_dragging) {
        Vec2 moved = touch->getLocation() - touch->getStartLocation();
        float along = std::fabs(alongAxis(moved));
        // A drag needs enough travel, mostly along the scroll axis; until then the event goes on
        // to the outer views, so that one scrolling the other way can take it.
        if (along <= DRAG_START_DISTANCE || along <= std::fabs(acrossAxis(moved))) return;
        _dragging = true;
        cancelSender();
    }
    float along = localAlongAxis(touch->getLocation());
    // _lastTouchAlong still holds the starting point on the first dragged move, so the content
    // catches up with the finger's whole travel.
    moveByDrag(along - _lastTouchAlong);
    _lastTouchAlong = along;
    _samples.push_back({_clock, getOffset()});
    while (_samples.size() > 2 && _samples.front().time < _clock - RELEASE_SAMPLE_TIME) _samples.pop_front();
}

void ScrollView::moveByDrag(float delta) {
    float offset = getOffset();
    float target = offset + delta;
    if (!_bounceEnabled) {
        setOffset(clampOffset(target));
        return;
    }
    // Beyond the bounds the content follows the finger by just a part: from -5 a delta of 10 would
    // reach 5, so with a factor of 0.5 it stops at 0.
    if (target != clampOffset(target) || isOutOfBounds()) target = offset + delta * OUT_OF_BOUNDS_DRAG_RESISTANCE;
    setOffset(clampf(target, getMinOffset() - maxOvershoot(), maxOvershoot()));
}

void ScrollView::trackEnded(Touch* touch) {
    if (!_tracking || touch->getId() != _touchId) return;
    // The state is read and cleared before onDragReleased, which can run callbacks and start a new
    // motion.
    bool dragged = _dragging;
    _tracking = false;
    _dragging = false;
    _touchChild = nullptr;
    onDragReleased(dragged ? releaseVelocity() : 0.0f);
}

float ScrollView::releaseVelocity() {
    // The current offset is added and old samples fall away, so a finger held still before lifting
    // gives 0. Samples of -100 and -120 taken 0.04 seconds apart give -500 per second.
    _samples.push_back({_clock, getOffset()});
    while (!_samples.empty() && _samples.front().time < _clock - RELEASE_SAMPLE_TIME - EngineConfig::TIME_EPSILON)
        _samples.pop_front();
    if (_samples.size() < 2) return 0.0f;
    double span = _samples.back().time - _samples.front().time;
    if (span <= 0.0) return 0.0f;
    return static_cast<float>((_samples.back().offset - _samples.front().offset) / span);
}

void ScrollView::cancelSender() {
    if (_ownTouch) {
        // Calls the base version because the override below would clear _tracking and end the drag
        // that is just starting.
        Widget::cancelTouchFromParent();
    } else if (_touchChild) {
        _touchChild->cancelTouchFromParent();
    }
}

void ScrollView::cancelTouchFromParent() {
    if (!_tracking) return;
    _tracking = false;
    _dragging = false;
    cancelSender();
    _touchChild = nullptr;
}

} // namespace engine::ui
