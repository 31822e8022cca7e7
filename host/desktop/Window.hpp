#pragma once

#include "WindowGeometry.hpp"

#include "engine/base/Math.hpp"
#include "engine/render/GLContext.hpp"
#include "engine/render/GLRenderer.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// The game's window: a resizable SDL window titled "Orbolo" with a GL 3.3 core context and the GL
/// renderer drawing into it. Sizes are in points; on a high-density screen the drawable has more
/// pixels. The game's view keeps its own size and shape whatever the window's: it is drawn
/// letterboxed (scaled to the largest part of the window that has its shape, centred, black bars
/// beside it), and the mouse maps through the same box. Under SDL's offscreen driver there is no
/// visible window, yet everything draws the same.
class Window {
public:
    /// How the window is made.
    struct Options {
        int width = 720;                          ///< points, when no geometry is given
        int height = 1280;                        ///< points, when no geometry is given
        bool fitToDisplay = false;                ///< shrink that size (keeping the shape) when the screen is too small
        std::optional<WindowGeometry> geometry;   ///< the place, size and state to open with, made to fit its screen
        bool hidden = false;                      ///< never shown (offscreen runs)
    };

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
    /// True while the window covers its screen.
    bool isFullScreen() const;
    /// Covers the screen with the window, or gives it back its place and size.
    void toggleFullScreen();
    /// The place and size the window had while neither maximised nor full screen (the last it
    /// had; those it opened with when it never had any), and whether it is maximised or full screen.
    WindowGeometry getGeometry() const;
    /// Shows the frame drawn since the last call.
    void present() { _context->swapBuffers(); }
    /// Follows a change of the window's size, place or screen: tells the renderer the drawable's
    /// size in pixels and notes the place and size while the window is neither maximised nor full screen.
    void followChanges();
    /// True when each swap waits for the screen and the screen shows about one frame per
    /// `interval` seconds, so swapping alone keeps the frame rate.
    bool swapKeepsPace(float interval) const;

    /// Where a view of `viewSize` points is drawn in the window: window points, origin top-left.
    engine::Rect getViewBox(const engine::Size& viewSize) const;
    /// True when the mouse position (`x`, `y`), in window points from the top-left, is on the
    /// view of `viewSize` (not on a bar beside it).
    bool isOnView(int x, int y, const engine::Size& viewSize) const;
    /// The mouse position (`x`, `y`), in window points from the top-left, as a point of the view
    /// of `viewSize` (origin bottom-left); a position beside the view gives the nearest point on its edge.
    engine::Vec2 toViewPoint(int x, int y, const engine::Size& viewSize) const;

    /// The view for a window of `window` points showing a game of `design`'s shape: the window's
    /// own size when it has that shape to within a point, else the largest part of it that has
    /// that shape (whole points).
    static engine::Size viewSizeFor(const engine::Size& design, const engine::Size& window);

private:
    Window(std::unique_ptr<engine::GLContext> context, std::unique_ptr<engine::GLRenderer> renderer,
           const WindowGeometry::Area& normalArea);

    std::unique_ptr<engine::GLContext> _context;
    std::unique_ptr<engine::GLRenderer> _renderer;
    WindowGeometry::Area _normalArea;
};
