/*
 * Opens an SDL window with a current OpenGL 3.3 core context and closes both when destroyed.
 * `create` starts video, then makes the window, then the context; a failure at any step releases
 * what the earlier ones made. The reason stays in one string shared by the process, which a later
 * success does not clear, so it means something just after `create` returned null.
 */
#include "engine/render/GLContext.hpp"

#include <SDL.h>

namespace engine {

namespace {

std::string& lastError() {
    static std::string error;
    return error;
}

// Fails `create` with SDL's message, undoing the video initialisation it did.
std::unique_ptr<GLContext> fail(const char* what, SDL_Window* window = nullptr) {
    // SDL's message is read first, since the clean-up calls below could replace it.
    lastError() = std::string(what) + ": " + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

} // namespace

const std::string& GLContext::getLastError() { return lastError(); }

std::unique_ptr<GLContext> GLContext::create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Does not go through `fail`, because there is no initialisation to undo yet.
        lastError() = std::string("video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it makes the window and the context, so they must all be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The surface the game asks for: 24-bit depth, 8-bit stencil, no multisampling.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A missing coordinate centres the window on that axis alone.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                                          options.y.value_or(SDL_WINDOWPOS_CENTERED), options.width,
                                          options.height, flags);
    if (!window) return fail("window");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail("GL 3.3 core context", window);
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        // `fail` knows about the window but not the context, so the context goes here, before its
        // window.
        SDL_GL_DeleteContext(context);
        return fail("make current", window);
    }
    // The interval applies to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<GLContext>(new GLContext(window, context));
}

GLContext::~GLContext() {
    // Released in the reverse order of `create`. SDL counts subsystem starts, so the last call
    // balances the one made there.
    SDL_GL_MakeCurrent(_window, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLContext::swapBuffers() { SDL_GL_SwapWindow(_window); }

// In pixels, which can exceed the window's size on a high-density display: 800 × 600 may give 1600
// × 1200.
void GLContext::getDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

} // namespace engine
