#pragma once

#include "engine/base/Math.hpp"
#include "engine/render/GLContext.hpp"
#include "engine/render/GLRenderer.hpp"

#include <cstdint>
#include <memory>
#include <string>

/// The game's window: an SDL window titled "Orbolo" with a GL 3.3 core context and the GL
/// renderer drawing into it. Sizes are in points; on a high-density screen the drawable has more
/// pixels and the renderer stretches the view over them. Under SDL's offscreen driver there is
/// no visible window, yet everything draws the same.
class Window {
public:
    /// How the window is made.
    struct Options {
        int width = 720;           ///< points
        int height = 1280;         ///< points
        bool fitToDisplay = false; ///< shrink (keeping the shape) when the screen is too small
        bool hidden = false;       ///< never shown (offscreen runs)
    };

    /// Room left above the window for its title bar when fitting it to the screen, points.
    static constexpr int TITLE_BAR_ALLOWANCE = 48;

    /// A window with a current context and its renderer; null (with `error`) when either cannot
    /// be made.
    static std::unique_ptr<Window> create(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The renderer; lives as long as the window.
    engine::GLRenderer& getRenderer() { return *_renderer; }
    /// The window's size now, points.
    engine::Size getSize() const;
    /// SDL's id of the window, to match its events.
    uint32_t getId() const;
    /// True while the window is minimised.
    bool isMinimized() const;
    /// Shows the frame drawn since the last call.
    void present() { _context->swapBuffers(); }
    /// Tells the renderer the drawable's size in pixels (after the window changed size or screen).
    void updateDrawableSize();
    /// True when each swap waits for the screen and the screen shows about one frame per
    /// `interval` seconds, so swapping alone keeps the frame rate.
    bool swapKeepsPace(float interval) const;
    /// A mouse position in window points (origin top-left) as a point of a view of `viewSize`
    /// (origin bottom-left), stretched when the window's size differs from the view's.
    engine::Vec2 toViewPoint(int x, int y, const engine::Size& viewSize) const;

    /// `width` × `height` shrunk, keeping its shape, to fit `maxWidth` × `maxHeight`; unchanged when
    /// it fits.
    static void fitInside(int& width, int& height, int maxWidth, int maxHeight);

private:
    Window(std::unique_ptr<engine::GLContext> context, std::unique_ptr<engine::GLRenderer> renderer);

    std::unique_ptr<engine::GLContext> _context;
    std::unique_ptr<engine::GLRenderer> _renderer;
};
