#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/BlendFunc.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/ProgramState.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/Vertex.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What a drawing is drawn with. Consecutive drawings of equal state go into one draw call.
struct RenderState {
    Texture2D* texture = nullptr;                        ///< null draws with the white texture
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;    ///< how it is combined with the target
    ProgramState* program = nullptr;                     ///< null draws with the default program

    constexpr bool operator==(const RenderState&) const = default;
};

/// Counts of one frame, from `beginFrame` on.
struct FrameStats {
    uint32_t drawCalls = 0;     ///< batches handed to the GPU
    uint32_t quads = 0;         ///< quads submitted
    uint32_t triangles = 0;     ///< triangles submitted (two per quad included)
    uint32_t targetSwitches = 0; ///< off-screen targets begun
};

/// Draws frames. The scene graph submits quads and triangles while visiting the running scene;
/// this class gathers consecutive submissions of equal state (texture, blend, program and its
/// uniform values) into one batch and hands each batch to the back end: the GL renderer draws
/// it, the null renderer (no GPU, no display) draws nothing. Both count the same draw calls.
/// Positions are in points of the current target: the screen (the view size given to
/// `beginFrame`, origin bottom-left, y up) or an off-screen texture (one point per pixel).
class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame of `viewSize` points on the screen, cleared to `clearColor`; resets the counts.
    void beginFrame(const Size& viewSize, const Color4F& clearColor);
    /// Finishes the frame: everything submitted since `beginFrame` is on the screen.
    void endFrame();
    /// True between `beginFrame` and `endFrame`.
    bool isInFrame() const { return _inFrame; }

    /// Submits `count` quads (copied) drawn with `state`.
    void drawQuads(const RenderState& state, const Quad* quads, size_t count);
    /// Submits triangles (copied): `indexCount` indices, three per triangle, into `vertices`.
    /// Indices out of range are dropped with their triangle.
    void drawTriangles(const RenderState& state, const Vertex* vertices, size_t vertexCount,
                       const uint32_t* indices, size_t indexCount);
    /// Draws what has been gathered so far (before anything that draws outside the batches).
    void flush();

    /// Limits drawing to `rect` (points of the current target) within the clip already in
    /// force, until the matching `popClipRect`.
    void pushClipRect(const Rect& rect);
    /// Ends the innermost clip pushed on the current target.
    void popClipRect();
    /// The clip in force on the current target, or nothing when drawing is not limited.
    std::optional<Rect> getClipRect() const;

    /// Draws into `target` (holds a reference until the matching pop), cleared to `clearColor`
    /// when given, kept as it was otherwise. Positions are then in the texture's pixels.
    void pushRenderTarget(Texture2D* target, std::optional<Color4F> clearColor);
    /// Goes back to the target drawn into before the matching push.
    void popRenderTarget();
    /// Size in points of the current target (the view size on the screen).
    Size getTargetSize() const;
    /// Pixels per point of the screen on each axis: the size of the part of its framebuffer the
    /// view is drawn over (all of it, or the letterboxed box) over the view size of the last frame
    /// begun; (1, 1) for a back end without pixels of its own. An off-screen texture of this many
    /// pixels per point is as sharp as the screen.
    virtual Vec2 getScreenPixelsPerPoint() const { return {1.0f, 1.0f}; }

    /// The counts of the frame in progress or, after `endFrame`, of the last frame.
    const FrameStats& getFrameStats() const { return _stats; }

    /// The pixels of the current target as drawn so far (premultiplied RGBA, rows from the
    /// top); empty when the back end draws nothing.
    Image readPixels();
    /// Writes `readPixels()` to a PNG file at `path`; false when there is nothing to write or
    /// the file cannot be written.
    bool saveFramebufferToPNG(const std::string& path);
    /// Name of the back end, for messages.
    virtual const char* getName() const = 0;

protected:
    Renderer() = default;

    /// Binds the screen and clears it to `clearColor`.
    virtual void onBeginFrame(const Size& viewSize, const Color4F& clearColor) = 0;
    /// Completes the frame on the screen.
    virtual void onEndFrame() = 0;
    /// Binds `target` (null: the screen) of `size` points, clearing it when `clearColor` is given.
    virtual void onBindTarget(Texture2D* target, const Size& size, const std::optional<Color4F>& clearColor) = 0;
    /// Limits drawing on the bound target to `clip` (points), or lifts the limit.
    virtual void onSetClip(const std::optional<Rect>& clip) = 0;
    /// Reads the pixels of the bound target (everything submitted has been drawn).
    virtual Image onReadPixels() = 0;
    /// Draws one batch: triangles by `indices` into `vertices`, all with `state`.
    virtual void onDrawBatch(const RenderState& state, const std::vector<Vertex>& vertices,
                             const std::vector<uint32_t>& indices) = 0;

private:
    struct Target {
        RefPtr<Texture2D> texture; // null: the screen
        Size size;
        std::vector<Rect> clips;
    };

    /// Starts a new batch unless `state` continues the current one.
    void prepareBatch(const RenderState& state);
    Target& currentTarget();
    const Target* findCurrentTarget() const;

    bool _inFrame = false;
    Size _viewSize;
    std::vector<Target> _targets;
    RenderState _batchState;
    uint64_t _batchProgramVersion = 0;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    FrameStats _stats;
};

} // namespace engine
