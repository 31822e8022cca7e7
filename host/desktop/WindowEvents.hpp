#pragma once

#include "engine/base/Math.hpp"
#include "engine/core/Application.hpp"

union SDL_Event;
class Window;

/// Turns the window's events into the game's: the left mouse button and the mouse moving while
/// it is held are the single touch (began, moved, ended; cancelled when the window loses the
/// mouse), mapped through the letterboxed view (a press on a bar beside it is no touch, a drag
/// off it stays on its edge); keys are key events (Escape is the back button) but F11, which
/// toggles full screen; minimising (or hiding) and restoring the window move the application to
/// the background and back; a new size, place or screen is followed; closing the window ends the
/// program.
class WindowEvents {
public:
    /// Longest wait for an event while the frame loop is stopped, milliseconds.
    static constexpr int WAIT_TIMEOUT_MS = 100;
    /// Id of the mouse's touch.
    static constexpr int TOUCH_ID = 0;

    /// Events of `window` for `application`; holds references to both.
    WindowEvents(Window& window, engine::Application& application) : _window(window), _application(application) {}

    /// Handles every waiting event; with `wait`, first waits a little for one. False once the
    /// window has been closed.
    bool pump(bool wait);
    /// Handles every waiting event as `pump` does but passes no input on and leaves the
    /// application's state alone (a script drives the game); it still follows the window's size.
    /// False once the window has been closed.
    bool pumpWithoutInput();
    /// Handles one event; false when it closes the window.
    bool handle(const SDL_Event& event);
    /// True while the application is in the background.
    bool isInBackground() const { return _inBackground; }
    /// As when the window is minimised: a touch held is cancelled, the application goes to the
    /// background (once).
    void enterBackground();
    /// As when the window is restored: the application comes back (once).
    void enterForeground();

private:
    void handleWindowEvent(const SDL_Event& event);
    void handleMouseButton(const SDL_Event& event);
    void handleMouseMotion(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void cancelTouch();
    engine::Vec2 viewPoint(int x, int y) const;

    Window& _window;
    engine::Application& _application;
    bool _touchDown = false;
    engine::Vec2 _touchLocation;
    bool _inBackground = false;
};
