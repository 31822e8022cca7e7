// The window's events as the game receives them, in a hidden window.
#include "Window.hpp"
#include "WindowEvents.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerKeyboard.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Touch.hpp"
#include "engine/scene/Scene.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Vec2;
using KeyCode = engine::EventKeyboard::KeyCode;

// Records the lifecycle calls the host makes.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    // Both calls go into one list, so a test can check their order as well as their number.
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;
};

class WindowEventsGLTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already set in the environment, so the tests can
        // also run on another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        Window::Options options;
        options.width = 200;
        options.height = 400;
        options.hidden = true;
        _window = Window::create(options, error);
        // A failed assertion skips the test body, but TearDown still runs. Its resets work on
        // empty pointers too.
        ASSERT_TRUE(_window) << error;
        _events = std::make_unique<WindowEvents>(*_window, _application);

        Director* director = Director::getInstance();
        director->reset();
        // A view twice the window's size: mouse points are stretched onto it.
        director->setVisibleSize(engine::Size(400, 800));
        _scene = engine::Scene::create();
        director->runWithScene(_scene);
        director->tick(1.0f / 60);
        listen();
        // Creating the window may queue events of its own. They are discarded so that the tests
        // see what they push and nothing earlier.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The events were built on the window, so they are released before it.
        _events.reset();
        _window.reset();
    }

    void listen() {
        auto touches = engine::EventListenerTouchOneByOne::create();
        // Adds to both lists at once, so an index in _touches and the same index in _locations
        // describe one event.
        auto record = [this](const char* phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                _touches.push_back(phase);
                _locations.push_back(touch->getLocation());
            };
        };
        // Wraps the recording callback to supply the bool that this one has to return; true
        // accepts the touch.
        touches->onTouchBegan = [record](engine::Touch* touch, engine::Event* event) {
            record("began")(touch, event);
            return true;
        };
        touches->onTouchMoved = record("moved");
        touches->onTouchEnded = record("ended");
        touches->onTouchCancelled = record("cancelled");
        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, engine::Event*) { _keys.emplace_back(code, true); };
        keys->onKeyReleased = [this](KeyCode code, engine::Event*) { _keys.emplace_back(code, false); };
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, _scene.get());
        dispatcher->addEventListenerWithSceneGraphPriority(keys, _scene.get());
    }

    bool push(SDL_Event event) {
        // SDL copies the event into its queue, so passing the address of a local is fine.
        SDL_PushEvent(&event);
        // Handles the event at once, so a test sees its effect after the call. The result is false
        // when the window should close.
        return _events->pump(false);
    }
    // `x` and `y` are window points, counted from the top left as SDL does.
    bool mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // The events carry the window's own id, as real ones from SDL would.
        event.button.windowID = _window->getId();
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return push(event);
    }
    bool mouseMove(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = _window->getId();
        event.motion.x = x;
        event.motion.y = y;
        return push(event);
    }
    bool windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = _window->getId();
        event.window.event = what;
        return push(event);
    }
    // `repeat` marks the key-down events that a held key produces.
    bool key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = _window->getId();
        event.key.keysym.sym = sym;
        event.key.repeat = repeat ? 1 : 0;
        return push(event);
    }

    RecordingApplication _application;
    std::unique_ptr<Window> _window;
    std::unique_ptr<WindowEvents> _events;
    engine::RefPtr<engine::Scene> _scene;
    std::vector<std::string> _touches;
    std::vector<Vec2> _locations;
    std::vector<std::pair<KeyCode, bool>> _keys;
};

} // namespace

TEST_F(WindowEventsGLTest, TheLeftButtonIsTheTouchWithTheOriginAtTheBottomLeft) {
    ASSERT_EQ(_window->getSize(), engine::Size(200, 400));
    mouseMove(10, 10); // no button held: nothing
    // The right button is no touch, so the list must begin with the left button's press below.
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 100);
    mouseMove(60, 0);
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 400);
    // The button is up again, so this move adds nothing, like the first one.
    mouseMove(70, 70);

    EXPECT_EQ(_touches, (std::vector<std::string>{"began", "moved", "ended"}));
    // The view is twice the window's size and y is flipped: (50, 100) becomes (50 * 2, (400 - 100)
    // * 2) = (100, 600). The top edge, y = 0, gives 800, and the window's bottom right corner
    // (200, 400) gives (400, 0).
    EXPECT_EQ(_locations, (std::vector<Vec2>{Vec2(100, 600), Vec2(120, 800), Vec2(400, 0)}));
}

TEST_F(WindowEventsGLTest, MinimisingSendsTheGameToTheBackgroundOnceAndCancelsTheTouch) {
    // Leaves a touch open, so there is something to cancel when the window is minimised.
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 100);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // One minimise can bring both window events, but the game must be told once. The same holds
    // for the two events that bring it back.
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(_events->isInBackground());
    // Input while in the background is dropped.
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 100);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(_events->isInBackground());

    EXPECT_EQ(_application.calls, (std::vector<std::string>{"background", "foreground"}));
    // The touch ended with the cancel. The release pushed in the background adds no "ended", which
    // would have finished the same touch twice.
    EXPECT_EQ(_touches, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_TRUE(_keys.empty());
}

TEST_F(WindowEventsGLTest, KeysReachTheGameWithoutRepeats) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    // Marked as a repeat, so it gives no second press.
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYDOWN, SDLK_KP_9); // not a key of the game
    // The back key and Return keep their own codes, and the keypad 9 leaves no entry. Three keys
    // were not released, so they have a press alone.
    EXPECT_EQ(_keys, (std::vector<std::pair<KeyCode, bool>>{
                         {KeyCode::ESCAPE, true}, {KeyCode::ESCAPE, false}, {KeyCode::BACK, true}, {KeyCode::ENTER, true}}));
}

TEST_F(WindowEventsGLTest, ClosingTheWindowEndsTheLoop) {
    // A window event that is not a close keeps the loop going.
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(windowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit for the whole program ends the loop just as closing the window does.
    EXPECT_FALSE(push(quit));
    // A script run only looks for the close.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(_events->pumpWithoutInput());
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    // The close found by the call before is not remembered: with no new one in the queue, the loop
    // may go on.
    EXPECT_TRUE(_events->pumpWithoutInput());
}
