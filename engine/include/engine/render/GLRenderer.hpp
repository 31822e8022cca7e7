#pragma once

#include "engine/render/Renderer.hpp"

#include <memory>

namespace engine {

/// The OpenGL 3.3 core renderer. It draws into the GL context current when it is created
/// (made by the host, or by `GLContext`), which must stay current and alive while the
/// renderer is used. Textures are uploaded on first use, shader programs compiled and linked
/// on first use; a program that fails to build is reported once on stderr and replaced by
/// the default program.
class GLRenderer : public Renderer {
public:
    /// A renderer for the current context; null when no GL 3.3 core (or later) context is
    /// current or the default program cannot be built.
    static std::unique_ptr<GLRenderer> create();
    ~GLRenderer() override;

    /// Sets the size in pixels of the screen's framebuffer (the window's drawable size). The view
    /// given to `beginFrame` is drawn over the largest part of it that has the view's shape,
    /// centred, with black bars beside it (letterboxed). Starts as the viewport at creation.
    void setDrawableSize(int width, int height);
    /// The drawable size over the view size of the last frame begun ((1, 1) before the first).
    Vec2 getScreenPixelsPerPoint() const override;
    /// "gl".
    const char* getName() const override { return "gl"; }

protected:
    void onBeginFrame(const Size& viewSize, const Color4F& clearColor) override;
    void onEndFrame() override;
    void onBindTarget(Texture2D* target, const Size& size, const std::optional<Color4F>& clearColor) override;
    void onSetClip(const std::optional<Rect>& clip) override;
    Image onReadPixels() override;
    void onDrawBatch(const RenderState& state, const std::vector<Vertex>& vertices,
                     const std::vector<uint32_t>& indices) override;

private:
    GLRenderer();
    bool init();
    void bindScreenViewport(const Size& viewSize);
    void clearTarget(const Color4F& color);

    struct Backend;
    std::unique_ptr<Backend> _backend;
};

} // namespace engine
