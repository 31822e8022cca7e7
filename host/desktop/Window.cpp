#include "Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Largest gap between the screen's refresh rate and the frame rate that swapping alone keeps, Hz.
constexpr float REFRESH_TOLERANCE = 2.0f;

// The size of the window once it is fitted to the usable part of the first screen.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    Window::fitInside(width, height, usable.w, usable.h - Window::TITLE_BAR_ALLOWANCE);
}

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
    engine::GLContext::Options context;
    context.width = options.width;
    context.height = options.height;
    context.hidden = options.hidden;
    context.vsync = true;
    if (options.fitToDisplay) fitToScreen(context.width, context.height);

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
    std::unique_ptr<Window> window(new Window(std::move(gl), std::move(renderer)));
    window->updateDrawableSize();
    return window;
}

Window::Window(std::unique_ptr<engine::GLContext> context, std::unique_ptr<engine::GLRenderer> renderer)
    : _context(std::move(context)), _renderer(std::move(renderer)) {}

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

void Window::updateDrawableSize() {
    int width = 0;
    int height = 0;
    _context->getDrawableSize(width, height);
    _renderer->setDrawableSize(width, height);
}

bool Window::swapKeepsPace(float interval) const {
    if (SDL_GL_GetSwapInterval() == 0 || interval <= 0) return false;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_context->getWindow(), &mode) != 0 || mode.refresh_rate <= 0) return false;
    return std::fabs(static_cast<float>(mode.refresh_rate) - 1.0f / interval) <= REFRESH_TOLERANCE;
}

engine::Vec2 Window::toViewPoint(int x, int y, const engine::Size& viewSize) const {
    engine::Size size = getSize();
    float scaleX = size.width > 0 ? viewSize.width / size.width : 1.0f;
    float scaleY = size.height > 0 ? viewSize.height / size.height : 1.0f;
    return engine::Vec2(static_cast<float>(x) * scaleX, (size.height - static_cast<float>(y)) * scaleY);
}

void Window::fitInside(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return;
    if (width <= maxWidth && height <= maxHeight) return;
    double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    width = std::max(1, static_cast<int>(std::floor(width * scale)));
    height = std::max(1, static_cast<int>(std::floor(height * scale)));
}
