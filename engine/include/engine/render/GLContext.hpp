#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

/// A window with an OpenGL 3.3 core context, made current on creation: what the desktop host
/// shows the game in, and, hidden, what GL tests draw into (under `SDL_VIDEODRIVER=offscreen`
/// it is an EGL context without a display). Keeps SDL's video part initialised while it lives.
class GLContext {
public:
    /// How the window is made.
    struct Options {
        std::string title = "Orbolo"; ///< window title
        int width = 720;              ///< window width, screen points
        int height = 1280;            ///< window height, screen points
        std::optional<int> x;         ///< left edge on the desktop, screen points; centred when not given
        std::optional<int> y;         ///< top edge on the desktop, screen points; centred when not given
        bool hidden = false;          ///< never shown (tests)
        bool resizable = false;       ///< the player may resize it
        bool maximized = false;       ///< opens maximised
        bool fullScreen = false;      ///< opens covering its screen (at the screen's own mode)
        bool vsync = true;            ///< swap in step with the display when it can
    };

    /// A window and a current context; null when either cannot be made (`getLastError` says why).
    static std::unique_ptr<GLContext> create(const Options& options);
    /// The reason the last `create` failed.
    static const std::string& getLastError();
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    /// The window; owned by this object.
    SDL_Window* getWindow() const { return _window; }
    /// Shows the frame drawn since the last swap.
    void swapBuffers();
    /// Size of the window's framebuffer in pixels.
    void getDrawableSize(int& width, int& height) const;

private:
    GLContext(SDL_Window* window, void* context) : _window(window), _context(context) {}

    SDL_Window* _window;
    void* _context;
};

} // namespace engine
