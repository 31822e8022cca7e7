#pragma once

#include "engine/base/Math.hpp"

namespace engine {

/// Draws frames. The scene graph calls it while visiting the running scene; back ends are
/// the GL renderer and the null renderer (which draws nothing, so everything else runs
/// without a GPU or a display).
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame of `viewSize` points, cleared to `clearColor`.
    virtual void beginFrame(const Size& viewSize, const Color4F& clearColor) = 0;
    /// Finishes the frame: everything submitted since `beginFrame` is on the target.
    virtual void endFrame() = 0;
};

} // namespace engine
