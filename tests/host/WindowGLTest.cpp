// The game's window under SDL's offscreen driver: whatever its size, shape or state, the portrait
// view is drawn whole, letterboxed, and a click maps through the same box; the place and size it
// is left with open the next run, made to fit the screen.
#include "Window.hpp"
#include "WindowEvents.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerTouchOneByOne.hpp"
#include "engine/core/Touch.hpp"
#include "engine/render/Image.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Rect;
using engine::Size;
using engine::Vec2;

class QuietApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class WindowGLTest : public testing::Test {
protected:
    /// The game's shape: a portrait view of 200 × 400 points.
    static constexpr Size DESIGN{200, 400};
    /// The offscreen driver's screen; its windows never draw beyond the size they were opened at.
    static constexpr Size SCREEN{1024, 768};

    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
    void TearDown() override {
        Director::getInstance()->reset();
        _events.reset();
        _window.reset();
    }

    /// Opens the window with `options` and shows a scene filled red on a view that keeps the
    /// design's shape, as the host does.
    void open(Window::Options options) {
        options.hidden = true;
        std::string error;
        _window = Window::create(options, error);
        ASSERT_TRUE(_window) << error;
        _events = std::make_unique<WindowEvents>(*_window, _application);
        Director* director = Director::getInstance();
        director->reset();
        director->setRenderer(&_window->getRenderer());
        director->setVisibleSize(Window::viewSizeFor(DESIGN, _window->getSize()));
        auto scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255)));
        director->runWithScene(scene);
        listen(scene.get());
        pump();
    }
    /// Opens a window at the screen's size, so that it can draw at every smaller size it is given.
    void openLarge() {
        Window::Options options;
        options.width = static_cast<int>(SCREEN.width);
        options.height = static_cast<int>(SCREEN.height);
        open(options);
    }

    void listen(engine::Node* scene) {
        auto touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            _touches.push_back(touch->getLocation());
            return true;
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            _touches.push_back(touch->getLocation());
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    }

    void pump() { _events->pump(false); }
    void push(SDL_Event event) {
        SDL_PushEvent(&event);
        pump();
    }
    void resize(int width, int height) {
        SDL_SetWindowSize(SDL_GetWindowFromID(_window->getId()), width, height);
        pump();
    }
    void pressKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = _window->getId();
            event.key.keysym.sym = key;
            push(event);
        }
    }
    /// A left click at (`x`, `y`) window points from the top-left; the touches it made.
    std::vector<Vec2> click(float x, float y) {
        _touches.clear();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = _window->getId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(x);
            event.button.y = static_cast<int>(y);
            push(event);
        }
        return _touches;
    }

    /// Where the view is on the window now, window points from the top-left.
    Rect viewBox() const { return _window->getViewBox(Director::getInstance()->getVisibleSize()); }

    /// Draws a frame and checks that the whole view is on the window inside `box` (window points
    /// from the top-left) and that everything beside it is black.
    void expectDrawnLetterboxed(const Rect& box, const char* what) {
        Director::getInstance()->tick(1.0f / 60);
        const engine::Image frame = _window->getRenderer().readPixels();
        const Size window = _window->getSize();
        ASSERT_EQ(frame.width, static_cast<int>(window.width)) << what;
        ASSERT_EQ(frame.height, static_cast<int>(window.height)) << what;
        const auto red = [&](float x, float y) {
            const uint8_t* p = frame.pixelAt(static_cast<int>(x), static_cast<int>(y));
            return p[0] > 200 && p[1] < 50 && p[2] < 50;
        };
        const auto black = [&](float x, float y) {
            const uint8_t* p = frame.pixelAt(static_cast<int>(x), static_cast<int>(y));
            return p[0] < 10 && p[1] < 10 && p[2] < 10;
        };
        // The view's four corners and its centre are drawn.
        for (Vec2 p : {Vec2(box.getMinX() + 1, box.getMinY() + 1), Vec2(box.getMaxX() - 2, box.getMinY() + 1),
                       Vec2(box.getMinX() + 1, box.getMaxY() - 2), Vec2(box.getMaxX() - 2, box.getMaxY() - 2),
                       Vec2(box.getMidX(), box.getMidY())}) {
            EXPECT_TRUE(red(p.x, p.y)) << what << ": the view at " << p.x << ", " << p.y;
        }
        // Just outside it, where there is room, the bars are black.
        const auto expectBar = [&](bool room, float x, float y, const char* side) {
            if (!room) return;
            EXPECT_TRUE(black(x, y)) << what << ": " << side << " bar";
        };
        expectBar(box.getMinX() >= 2, box.getMinX() - 2, box.getMidY(), "left");
        expectBar(box.getMaxX() + 2 <= window.width, box.getMaxX() + 1, box.getMidY(), "right");
        expectBar(box.getMinY() >= 2, box.getMidX(), box.getMinY() - 2, "top");
        expectBar(box.getMaxY() + 2 <= window.height, box.getMidX(), box.getMaxY() + 1, "bottom");
    }

    /// Checks that clicks at the view's centre and near its corners reach the same design points
    /// as on a window of the view's own size, and that a click on a bar is no touch.
    void expectClicksMapThroughTheBox(const char* what) {
        const Rect box = viewBox();
        const Size view = Director::getInstance()->getVisibleSize();
        const float scale = view.width / box.size.width;
        const auto expectAt = [&](float x, float y, Vec2 expected) {
            std::vector<Vec2> touches = click(x, y);
            ASSERT_EQ(touches.size(), 2u) << what << ": a click at " << x << ", " << y;
            // A window point is a whole point: the view point is within one window point of it.
            EXPECT_NEAR(touches[0].x, expected.x, scale + 0.01f) << what;
            EXPECT_NEAR(touches[0].y, expected.y, scale + 0.01f) << what;
        };
        expectAt(box.getMidX(), box.getMidY(), Vec2(view.width / 2, view.height / 2));
        expectAt(std::ceil(box.getMinX()), std::ceil(box.getMinY()), Vec2(0, view.height));  // top-left corner
        expectAt(box.getMaxX() - 1, box.getMaxY() - 1, Vec2(view.width, 0));  // bottom-right corner
        // A click on a bar, where there is one, touches nothing.
        const auto expectNoTouch = [&](bool room, float x, float y, const char* side) {
            if (!room) return;
            EXPECT_TRUE(click(x, y).empty()) << what << ": " << side << " bar";
        };
        expectNoTouch(box.getMinX() >= 1, box.getMinX() - 1, box.getMidY(), "left");
        expectNoTouch(box.getMinY() >= 1, box.getMidX(), box.getMinY() - 1, "top");
    }

    QuietApplication _application;
    std::unique_ptr<Window> _window;
    std::unique_ptr<WindowEvents> _events;
    std::vector<Vec2> _touches;
};

TEST_F(WindowGLTest, AWindowOfTheViewsShapeShowsItWithoutBars) {
    Window::Options options;
    options.width = 200;
    options.height = 400;
    open(options);
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), DESIGN);
    EXPECT_EQ(viewBox(), Rect(0, 0, 200, 400));
    expectDrawnLetterboxed(Rect(0, 0, 200, 400), "as opened");
    expectClicksMapThroughTheBox("as opened");
}

TEST_F(WindowGLTest, AResizedWindowKeepsThePortraitViewWholeAndCentred) {
    openLarge();
    const Size view = Director::getInstance()->getVisibleSize();
    EXPECT_EQ(view, Size(384, 768)) << "the view takes the largest portrait part of the window it opens in";
    struct Case {
        const char* what;
        int width, height;
        Rect box;
    };
    for (const Case& c : {Case{"wider", 1000, 500, {375, 0, 250, 500}},
                          Case{"taller", 300, 760, {0, 80, 300, 600}},
                          Case{"smaller, of the view's shape", 192, 384, {0, 0, 192, 384}}}) {
        resize(c.width, c.height);
        EXPECT_EQ(_window->getSize(), Size(static_cast<float>(c.width), static_cast<float>(c.height))) << c.what;
        EXPECT_EQ(viewBox(), c.box) << c.what;
        expectDrawnLetterboxed(c.box, c.what);
        expectClicksMapThroughTheBox(c.what);
    }
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), view) << "the game's view never changes";
}

TEST_F(WindowGLTest, AMaximisedWindowShowsTheViewLetterboxedOnTheWholeScreen) {
    openLarge();
    resize(400, 600);
    // What a window manager does on maximising: a new size, then the news that it is maximised.
    resize(static_cast<int>(SCREEN.width), static_cast<int>(SCREEN.height));
    SDL_Event maximised{};
    maximised.type = SDL_WINDOWEVENT;
    maximised.window.windowID = _window->getId();
    maximised.window.event = SDL_WINDOWEVENT_MAXIMIZED;
    push(maximised);
    const Rect box(320, 0, 384, 768);
    EXPECT_EQ(viewBox(), box);
    expectDrawnLetterboxed(box, "maximised");
    expectClicksMapThroughTheBox("maximised");
}

TEST_F(WindowGLTest, F11TogglesFullScreenAndTheViewStaysLetterboxed) {
    Window::Options options;
    options.geometry = WindowGeometry{{100, 60, 300, 500}, false, true};
    open(options);
    ASSERT_TRUE(_window->isFullScreen()) << "opened full screen, as it was left";
    EXPECT_EQ(_window->getSize(), SCREEN);
    const Rect box(320, 0, 384, 768);
    EXPECT_EQ(viewBox(), box);
    expectDrawnLetterboxed(box, "full screen");
    expectClicksMapThroughTheBox("full screen");

    pressKey(SDLK_F11);
    EXPECT_FALSE(_window->isFullScreen());
    EXPECT_EQ(_window->getGeometry(), (WindowGeometry{{100, 60, 300, 500}, false, false}))
        << "back to the place and size it had before full screen";
    expectClicksMapThroughTheBox("windowed again");
    pressKey(SDLK_F11);
    EXPECT_TRUE(_window->isFullScreen());
    EXPECT_TRUE(_window->getGeometry().fullScreen);
    EXPECT_EQ(_window->getGeometry().area, (WindowGeometry::Area{100, 60, 300, 500}));
}

TEST_F(WindowGLTest, TheKeptPlaceAndSizeOpenTheWindowAndFollowItsMoves) {
    Window::Options options;
    options.geometry = WindowGeometry{{40, 100, 300, 500}, false, false};
    open(options);
    EXPECT_EQ(_window->getGeometry(), *options.geometry);
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(250, 500));

    SDL_Window* window = SDL_GetWindowFromID(_window->getId());
    SDL_SetWindowPosition(window, 220, 90);
    resize(320, 600);
    EXPECT_EQ(_window->getGeometry().area, (WindowGeometry::Area{220, 90, 320, 600}));
}

TEST_F(WindowGLTest, AKeptWindowTooLargeForTheScreenIsMadeToFit) {
    Window::Options options;
    options.geometry = WindowGeometry{{700, 500, 720, 1280}, false, false};
    open(options);
    // 768 points less the title bar's 48: 720 high, of the kept shape, moved on to the screen.
    const WindowGeometry::Area fitted{619, 48, 405, 720};
    EXPECT_EQ(_window->getGeometry().area, fitted);
    EXPECT_EQ(_window->getSize(), Size(405, 720));
    expectDrawnLetterboxed(viewBox(), "made to fit");
}

} // namespace
