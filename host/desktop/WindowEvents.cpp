#include "WindowEvents.hpp"

#include "KeyNames.hpp"
#include "Window.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"

#include <SDL.h>

namespace {

// The key that toggles full screen.
constexpr SDL_Keycode FULL_SCREEN_KEY = SDLK_F11;

engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

engine::Size viewSize() { return engine::Director::getInstance()->getVisibleSize(); }

// True for the window events after which the window's size, place or screen may be new.
bool followsWindow(Uint8 event) {
    return event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_MOVED ||
           event == SDL_WINDOWEVENT_DISPLAY_CHANGED;
}

} // namespace

bool WindowEvents::pump(bool wait) {
    // Every waiting event is taken, even after a close: SDL marks the end of each round of polling
    // in its queue, and a round left unfinished would hold back the events that come after it.
    SDL_Event event;
    bool open = true;
    if (wait && SDL_WaitEventTimeout(&event, WAIT_TIMEOUT_MS)) open = handle(event);
    while (SDL_PollEvent(&event)) open = handle(event) && open;
    return open;
}

bool WindowEvents::pumpWithoutInput() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && followsWindow(event.window.event)) _window.followChanges();
    }
    return open;
}

bool WindowEvents::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != _window.getId()) return true;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        handleWindowEvent(event);
        return true;
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground();
        return true;
    case SDL_APP_WILLENTERFOREGROUND:
        enterForeground();
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouseButton(event);
        return true;
    case SDL_MOUSEMOTION:
        handleMouseMotion(event);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event);
        return true;
    default:
        return true;
    }
}

void WindowEvents::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        cancelTouch();
        break;
    default:
        if (followsWindow(event.window.event)) _window.followChanges();
        break;
    }
}

void WindowEvents::handleMouseButton(const SDL_Event& event) {
    if (event.button.button != SDL_BUTTON_LEFT || _inBackground) return;
    engine::Vec2 location = viewPoint(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press on a bar beside the view is off the phone's screen.
        if (!_window.isOnView(event.button.x, event.button.y, viewSize())) return;
        _touchDown = true;
        _touchLocation = location;
        dispatcher().dispatchTouchBegan(TOUCH_ID, location);
    } else if (_touchDown) {
        _touchDown = false;
        dispatcher().dispatchTouchEnded(TOUCH_ID, location);
    }
}

void WindowEvents::handleMouseMotion(const SDL_Event& event) {
    if (!_touchDown) return;
    _touchLocation = viewPoint(event.motion.x, event.motion.y);
    dispatcher().dispatchTouchMoved(TOUCH_ID, _touchLocation);
}

void WindowEvents::handleKey(const SDL_Event& event) {
    // A held key repeats; the game wants one press per press, as from a phone's back button.
    if (event.key.repeat) return;
    SDL_Keycode sym = event.key.keysym.sym;
    // F11 belongs to the window, not to the game.
    if (sym == FULL_SCREEN_KEY) {
        if (event.type == SDL_KEYDOWN) _window.toggleFullScreen();
        return;
    }
    if (_inBackground) return;
    auto code = sym == SDLK_AC_BACK ? engine::EventKeyboard::KeyCode::BACK : keyCodeFromName(SDL_GetKeyName(sym));
    if (!code) return;
    if (event.type == SDL_KEYDOWN) {
        dispatcher().dispatchKeyPressed(*code);
    } else {
        dispatcher().dispatchKeyReleased(*code);
    }
}

void WindowEvents::enterBackground() {
    if (_inBackground) return;
    cancelTouch();
    _inBackground = true;
    _application.applicationDidEnterBackground();
}

void WindowEvents::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    _application.applicationWillEnterForeground();
}

void WindowEvents::cancelTouch() {
    if (!_touchDown) return;
    _touchDown = false;
    dispatcher().dispatchTouchCancelled(TOUCH_ID, _touchLocation);
}

engine::Vec2 WindowEvents::viewPoint(int x, int y) const { return _window.toViewPoint(x, y, viewSize()); }
