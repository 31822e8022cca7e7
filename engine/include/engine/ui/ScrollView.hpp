#pragma once

#include "engine/ui/Layout.hpp"

#include <deque>
#include <functional>

namespace engine::ui {

/// A window onto an inner container larger than itself, scrolled along one axis by dragging.
/// Content goes into `getInnerContainer()` (a layout: absolute by default, or set to stack its
/// children with `setLayoutType`). The inner container is never smaller than the view; its
/// position is the scroll offset: along the axis it lies between (view length − inner length),
/// which shows the top (vertical) or the left end (horizontal), and 0, which shows the bottom or
/// the right end.
///
/// A drag starts once the finger has moved more than `DRAG_START_DISTANCE` scene points along
/// the axis (and more along it than across); a button or other widget inside that held the
/// touch is then cancelled and does not click. On release the content glides on with the
/// finger's speed and slows down (inertia), or, when pulled past an end with bounce on, springs
/// back within bounds; without bounce it never leaves them. Clips its content by default.
/// All motion runs in the node's frame time. A touch on a moving view stops it.
class ScrollView : public Layout {
public:
    /// The axis of scrolling.
    enum class Direction { VERTICAL, HORIZONTAL };
    /// What the scroll callback reports.
    enum class EventType {
        SCROLLING,       ///< the offset changed
        SCROLLING_ENDED, ///< the content came to rest after a drag, a glide or an animated scroll
    };
    /// Called with the view and what happened.
    using ScrollCallback = std::function<void(ScrollView* sender, EventType type)>;

    /// Movement along the axis after which a touch becomes a drag, scene points.
    static constexpr float DRAG_START_DISTANCE = 10.0f;
    /// Share of the finger's movement applied while the content is pulled past an end.
    static constexpr float OUT_OF_BOUNDS_DRAG_RESISTANCE = 0.5f;
    /// Furthest the content can be pulled past an end, as a share of the view's length.
    static constexpr float MAX_OVERSHOOT = 0.5f;
    /// Time the content takes to spring back within bounds, seconds.
    static constexpr float BOUNCE_BACK_DURATION = 0.3f;
    /// The finger's speed on release is measured over this last stretch of time, seconds.
    static constexpr float RELEASE_SAMPLE_TIME = 0.1f;
    /// Rate at which a glide slows down, 1/seconds (its speed falls by e every 1/rate seconds).
    static constexpr float INERTIA_DECELERATION = 4.0f;
    /// Rate at which a glide past an end slows down, 1/seconds.
    static constexpr float OUT_OF_BOUNDS_DECELERATION = 30.0f;
    /// Speed below which a glide stops, design units per second.
    static constexpr float INERTIA_STOP_SPEED = 20.0f;

    /// A vertical view of size 0 × 0 that clips, glides, and does not bounce.
    static RefPtr<ScrollView> create();

    /// Sets the axis of scrolling (the offset is brought within bounds).
    virtual void setDirection(Direction direction);
    /// The axis of scrolling.
    Direction getDirection() const { return _direction; }
    /// The container that holds the content; owned by the view.
    Layout* getInnerContainer() const { return _inner.get(); }
    /// Sets the size of the content, at least the view's size; the content keeps its distance
    /// from the top edge (vertical) or the left edge (horizontal), within bounds.
    void setInnerContainerSize(const Size& size);
    /// The size of the content.
    const Size& getInnerContainerSize() const;
    /// Puts the inner container at `position` (its bottom-left corner in the view) at once,
    /// without bounds.
    void setInnerContainerPosition(const Vec2& position);
    /// The inner container's bottom-left corner in the view.
    const Vec2& getInnerContainerPosition() const;
    /// Arranges the content in a line (see `Layout::Type`); sets the inner container's layout type.
    void setContentLayoutType(Layout::Type type);

    /// When true, the content can be pulled past its ends and springs back.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    /// True when the content can be pulled past its ends.
    bool isBounceEnabled() const { return _bounceEnabled; }
    /// When true (the default), the content glides on after a fast drag.
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    /// True when the content glides on after a fast drag.
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }

    /// Scrolls to the top in `time` seconds; `attenuated` eases the end of the movement.
    void scrollToTop(float time, bool attenuated = true);
    /// Scrolls to the bottom in `time` seconds.
    void scrollToBottom(float time, bool attenuated = true);
    /// Scrolls to the right end in `time` seconds.
    void scrollToRight(float time, bool attenuated = true);
    /// Scrolls a vertical view to `percent` (0 top .. 100 bottom, limited) in `time` seconds.
    void scrollToPercentVertical(float percent, float time, bool attenuated = true);
    /// Shows the top at once.
    void jumpToTop();
    /// Shows the bottom at once.
    void jumpToBottom();
    /// Shows `percent` of a vertical view (0 top .. 100 bottom, limited) at once.
    void jumpToPercentVertical(float percent);
    /// How far a vertical view is scrolled, percent (0 top .. 100 bottom); 0 when the content fits.
    float getScrolledPercentVertical() const;
    /// Stops a glide, a spring-back or an animated scroll where the content is.
    void stopAutoScroll();
    /// True while the finger drags the content.
    bool isDragging() const { return _dragging; }
    /// True while the content moves by itself (glide, spring-back or animated scroll).
    bool isAutoScrolling() const { return _motion != Motion::NONE; }

    /// Sets the function called when the offset changes and when the content comes to rest
    /// (replaces the previous one). Copies it.
    void setScrollCallback(ScrollCallback callback) { _scrollCallback = std::move(callback); }

    /// Sets the view's size; the inner container grows to it when smaller.
    void setContentSize(const Size& size) override;
    /// Follows a touch held inside: takes it over as a drag once it moves far enough along the
    /// axis, and offers it to the enclosing widgets until then.
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    /// An enclosing view took the touch over: stops following it and cancels the press inside.
    void cancelTouchFromParent() override;
    /// Enters and starts the motion timer.
    void onEnter() override;

protected:
    ScrollView();
    ~ScrollView() override;
    bool init() override;

    /// Touches the view claims itself are followed like the ones passed up from inside.
    void passTouchOn(TouchEventType type, Touch* touch) override;

    /// The finger that dragged the content was lifted while moving at `velocity` (design units
    /// per second along the axis). The base glides, springs back or stops.
    virtual void onDragReleased(float velocity);
    /// The offset along the axis: the inner container's x or y.
    float getOffset() const;
    /// The lowest offset within bounds (view length − inner length, at most 0).
    float getMinOffset() const;
    /// The length of the view along the axis.
    float getViewLength() const;
    /// Moves the offset to `target` in `time` seconds (at once when `time` is not above 0).
    void scrollOffsetTo(float target, float time, bool attenuated);
    /// `offset` limited to the bounds.
    float clampOffset(float offset) const;

private:
    enum class Motion { NONE, GLIDE, ANIMATED };
    struct Sample {
        double time;
        float offset;
    };

    void setOffset(float offset);
    void step(float dt);
    void stepGlide(float dt);
    void stepAnimated(float dt);
    void finishMotion();
    void springBackOrStop();
    bool isOutOfBounds() const;
    float alongAxis(const Vec2& v) const;
    float acrossAxis(const Vec2& v) const;
    float localAlongAxis(const Vec2& worldPoint) const;

    void trackBegan(Touch* touch, Widget* sender);
    void trackMoved(Touch* touch);
    void trackEnded(Touch* touch);
    void cancelSender();
    void moveByDrag(float delta);
    void forwardUp(TouchEventType type, Touch* touch);
    float releaseVelocity();
    float maxOvershoot() const;
    void scrollAlong(Direction axis, float target, float time, bool attenuated);

    RefPtr<Layout> _inner;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    ScrollCallback _scrollCallback;

    // the touch being followed
    bool _tracking = false;
    bool _dragging = false;
    int _touchId = -1;
    bool _ownTouch = false;         // the view claimed the touch itself
    RefPtr<Widget> _touchChild;     // or the widget inside that passed it up
    float _lastTouchAlong = 0.0f;
    std::deque<Sample> _samples;

    // motion by itself
    Motion _motion = Motion::NONE;
    float _velocity = 0.0f;
    float _from = 0.0f;
    float _to = 0.0f;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _attenuated = true;
    bool _movedSinceRest = false;
    double _clock = 0.0; // frame time run while on screen, seconds
};

} // namespace engine::ui
