#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Margin.hpp"

#include <functional>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace engine::ui {

/// A node that takes touches on its content rectangle. While it runs, it listens for single
/// touches (scene-graph priority, so the front-most widget under the finger gets the touch first)
/// and claims a touch that goes down inside its rectangle in world space, unless it is disabled,
/// not touch-enabled, hidden, or the point lies outside the clip of an enclosing clipping layout.
/// A claimed touch is swallowed by default. The widget is highlighted while the finger stays on
/// it, reports every phase to its touch callback, and fires its click callback when the finger
/// is lifted inside. Every claimed touch ends in exactly one ENDED or CANCELED report.
///
/// Touches a widget claims are also passed to the enclosing widgets (see `interceptTouchEvent`),
/// so that a scroll view can take over a drag that began on a button inside it; the button is
/// then cancelled and does not click.
class Widget : public Node {
public:
    /// The phase of a touch on a widget.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    /// Where a picture comes from: a picture file of the resource root, or a loaded sprite frame.
    enum class TextureType { FILE, FRAME };

    /// Called with the widget and the phase of each touch it claimed.
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    /// Called with the widget when a touch is lifted inside it.
    using ClickCallback = std::function<void(Widget* sender)>;

    /// An empty widget of size 0 × 0 that takes no touches until `setTouchEnabled(true)`.
    static RefPtr<Widget> create();

    /// Enables or disables the widget; a disabled widget ignores touches and shows its disabled
    /// look. A touch in progress does not click once the widget is disabled. On by default.
    virtual void setEnabled(bool enabled);
    /// True unless disabled.
    bool isEnabled() const { return _enabled; }
    /// Shows the normal look (true) or the disabled look (false) without changing `isEnabled`.
    virtual void setBright(bool bright);
    /// True unless dimmed with `setBright(false)`.
    bool isBright() const { return _bright; }
    /// Lets the widget claim touches (off for plain widgets, images and texts; on for buttons,
    /// check boxes, scroll views and page views).
    void setTouchEnabled(bool enabled);
    /// True when the widget claims touches.
    bool isTouchEnabled() const { return _touchEnabled; }
    /// When true (the default), a touch the widget claims reaches no listener behind it.
    void setSwallowTouches(bool swallow);
    /// True when claimed touches are swallowed.
    bool isSwallowTouches() const;
    /// When true (the default), touches this widget claims are also passed to the enclosing
    /// widgets, so an enclosing scroll view can scroll with them.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    /// True when claimed touches are passed to the enclosing widgets.
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    /// True while a claimed touch is down on the widget (the pressed look).
    bool isHighlighted() const { return _highlighted; }

    /// Sets the function called with each phase of the touches the widget claims (replaces the
    /// previous one; an empty function removes it). Copies it.
    void setTouchCallback(TouchCallback callback) { _touchCallback = std::move(callback); }
    /// Sets the function called when a touch is lifted inside the widget (replaces the previous
    /// one; an empty function removes it). Copies it.
    void setClickCallback(ClickCallback callback) { _clickCallback = std::move(callback); }

    /// True when `worldPoint` (scene points) lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// True when no enclosing clipping layout cuts `worldPoint` off.
    bool isClippedIn(const Vec2& worldPoint) const;
    /// Where the last claimed touch went down, scene points.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    /// Where the last claimed touch last moved to, scene points (the start until it moves).
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    /// Where the last claimed touch was lifted or cancelled, scene points.
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    /// Sets the space kept around the widget by a linear layout, design units.
    void setLayoutMargin(const Margin& margin) { _margin = margin; }
    /// The space kept around the widget by a linear layout.
    const Margin& getLayoutMargin() const { return _margin; }
    /// Sets where the widget sits across the axis of a linear layout.
    void setLayoutGravity(Gravity gravity) { _gravity = gravity; }
    /// Where the widget sits across the axis of a linear layout.
    Gravity getLayoutGravity() const { return _gravity; }

    /// A touch claimed by `sender` (this widget or one inside it) is in phase `type`. The base
    /// passes it on to the nearest enclosing widget; scroll views look at it to take over drags.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// An enclosing widget took over the touch this widget holds: the press ends without a
    /// click (reported as CANCELED); later phases of that touch are only passed on.
    virtual void cancelTouchFromParent();
    /// The nearest enclosing widget, or null.
    Widget* getParentWidget() const;

    /// Enters, and registers the touch listener bound to this widget (once).
    void onEnter() override;

protected:
    Widget();
    ~Widget() override;

    /// Touch-down: claims the touch when it lies on the widget and the widget takes touches.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    /// A claimed touch moved.
    virtual void onTouchMoved(Touch* touch, Event* event);
    /// A claimed touch was lifted.
    virtual void onTouchEnded(Touch* touch, Event* event);
    /// A claimed touch was cancelled by the host.
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// True when the widget would claim a touch going down at `worldPoint`.
    bool acceptsTouchAt(const Vec2& worldPoint) const;
    /// Passes a phase of a touch this widget holds on: to the enclosing widgets, when propagating.
    virtual void passTouchOn(TouchEventType type, Touch* touch);
    /// Calls the touch callback.
    void reportTouch(TouchEventType type);
    /// The look to show now changed (enabled, bright or highlighted).
    virtual void onLookChanged() {}
    /// The widget was clicked: calls the click callback. Subclasses act first, then call this.
    virtual void onClicked();
    /// True when the disabled look is to be shown.
    bool showsDisabledLook() const { return !_enabled || !_bright; }
    /// True while the held touch was taken over by an enclosing widget.
    bool isPressCancelled() const { return _pressCancelled; }

private:
    void setHighlighted(bool highlighted);

    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _propagateTouchEvents = true;
    bool _highlighted = false;
    bool _pressCancelled = false;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    Margin _margin;
    Gravity _gravity = Gravity::NONE;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
};

} // namespace engine::ui
