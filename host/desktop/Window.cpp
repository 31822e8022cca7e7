#include "Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Largest gap between the screen's refresh rate and the frame rate that swapping alone keeps, Hz.
constexpr float REFRESH_TOLERANCE = 2.0f;

// The usable part of screen `display` (the desktop less its panels), or nothing.
std::optional<WindowGeometry::Area> usableArea(int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    return WindowGeometry::Area{usable.x, usable.y, usable.w, usable.h};
}

// The usable part of the screen that holds the centre of `area`, or of the first screen when
// none does (the screen it was on is gone).
std::optional<WindowGeometry::Area> screenOf(const WindowGeometry::Area& area) {
    const SDL_Point centre{area.x + area.width / 2, area.y + area.height / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0 || !SDL_PointInRect(&centre, &bounds)) continue;
        return usableArea(display);
    }
    return usableArea(0);
}

// The size of the window once it is fitted to the usable part of the first screen.
void fitToScreen(int& width, int& height) {
    std::optional<WindowGeometry::Area> usable = usableArea(0);
    if (!usable) return;
    WindowGeometry::fitInside(width, height, usable->width, usable->height - WindowGeometry::TITLE_BAR_ALLOWANCE);
}

// The context options for `options`: the kept geometry made to fit its screen, or the asked size.
engine::GLContext::Options contextOptions(const Window::Options& options) {
    engine::GLContext::Options context;
    context.hidden = options.hidden;
    context.resizable = true;
    context.vsync = true;
    if (options.geometry) {
        WindowGeometry geometry = *options.geometry;
        std::optional<WindowGeometry::Area> usable = screenOf(geometry.area);
        if (usable) geometry = geometry.fittedInto(*usable);
        context.x = geometry.area.x;
        context.y = geometry.area.y;
        context.width = geometry.area.width;
        context.height = geometry.area.height;
        context.maximized = geometry.maximized;
        context.fullScreen = geometry.fullScreen;
        return context;
    }
    context.width = options.width;
    context.height = options.height;
    if (options.fitToDisplay) fitToScreen(context.width, context.height);
    return context;
}

// The states in which the window is not at its own place and size.
constexpr Uint32 NOT_NORMAL =
    SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

} // namespace

std::unique_ptr<Window> Window::create(const Options& options, std::string& error) {
    // Held for the window's life, so the screen can be asked about before the window exists.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("video: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing; a player would wait for a
    // window that never comes. Asking for such a driver by name is still allowed.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        error = "no display found";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const engine::GLContext::Options context = contextOptions(options);
    auto gl = engine::GLContext::create(context);
    if (!gl) {
        error = engine::GLContext::getLastError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto renderer = engine::GLRenderer::create();
    if (!renderer) {
        error = "the GL renderer cannot start (no OpenGL 3.3 core context)";
        gl.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const WindowGeometry::Area opened{context.x.value_or(0), context.y.value_or(0), context.width, context.height};
    std::unique_ptr<Window> window(new Window(std::move(gl), std::move(renderer), opened));
    window->followChanges();
    return window;
}

Window::Window(std::unique_ptr<engine::GLContext> context, std::unique_ptr<engine::GLRenderer> renderer,
               const WindowGeometry::Area& normalArea)
    : _context(std::move(context)), _renderer(std::move(renderer)), _normalArea(normalArea) {}

Window::~Window() {
    // The renderer frees its GL objects in the context, so it goes first.
    _renderer.reset();
    _context.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Size Window::getSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_context->getWindow(), &width, &height);
    return engine::Size(static_cast<float>(width), static_cast<float>(height));
}

uint32_t Window::getId() const { return SDL_GetWindowID(_context->getWindow()); }

bool Window::isMinimized() const { return (SDL_GetWindowFlags(_context->getWindow()) & SDL_WINDOW_MINIMIZED) != 0; }

bool Window::isFullScreen() const {
    return (SDL_GetWindowFlags(_context->getWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::toggleFullScreen() {
    SDL_Window* window = _context->getWindow();
    if (!isFullScreen()) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        followChanges();
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    // Back to the place and size it had, whatever the screen's driver remembered.
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) == 0) {
        SDL_SetWindowSize(window, _normalArea.width, _normalArea.height);
        SDL_SetWindowPosition(window, _normalArea.x, _normalArea.y);
    }
    followChanges();
}

WindowGeometry Window::getGeometry() const {
    const Uint32 flags = SDL_GetWindowFlags(_context->getWindow());
    WindowGeometry geometry;
    geometry.area = _normalArea;
    geometry.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    geometry.fullScreen = isFullScreen();
    return geometry;
}

void Window::followChanges() {
    int width = 0;
    int height = 0;
    _context->getDrawableSize(width, height);
    _renderer->setDrawableSize(width, height);
    SDL_Window* window = _context->getWindow();
    if ((SDL_GetWindowFlags(window) & NOT_NORMAL) != 0) return;
    SDL_GetWindowPosition(window, &_normalArea.x, &_normalArea.y);
    SDL_GetWindowSize(window, &_normalArea.width, &_normalArea.height);
}

bool Window::swapKeepsPace(float interval) const {
    if (SDL_GL_GetSwapInterval() == 0 || interval <= 0) return false;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_context->getWindow(), &mode) != 0 || mode.refresh_rate <= 0) return false;
    return std::fabs(static_cast<float>(mode.refresh_rate) - 1.0f / interval) <= REFRESH_TOLERANCE;
}

engine::Rect Window::getViewBox(const engine::Size& viewSize) const {
    // The box is centred, so it is the same measured from the top as from the bottom.
    return engine::Rect::letterbox(viewSize, getSize());
}

bool Window::isOnView(int x, int y, const engine::Size& viewSize) const {
    const engine::Rect box = getViewBox(viewSize);
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    return px >= box.getMinX() && px < box.getMaxX() && py >= box.getMinY() && py < box.getMaxY();
}

engine::Vec2 Window::toViewPoint(int x, int y, const engine::Size& viewSize) const {
    const engine::Rect box = getViewBox(viewSize);
    if (box.size.width <= 0 || box.size.height <= 0) return {};
    const float scale = viewSize.width / box.size.width;
    const float fromLeft = engine::clampf((static_cast<float>(x) - box.getMinX()) * scale, 0.0f, viewSize.width);
    const float fromTop = engine::clampf((static_cast<float>(y) - box.getMinY()) * scale, 0.0f, viewSize.height);
    return engine::Vec2(fromLeft, viewSize.height - fromTop);
}

engine::Size Window::viewSizeFor(const engine::Size& design, const engine::Size& window) {
    const engine::Rect box = engine::Rect::letterbox(design, window);
    const engine::Size fitted(std::round(box.size.width), std::round(box.size.height));
    const bool sameShape =
        std::fabs(fitted.width - window.width) <= 1.0f && std::fabs(fitted.height - window.height) <= 1.0f;
    return sameShape ? window : fitted;
}
