#pragma once

#include "engine/scene/Node.hpp"

#include <functional>

namespace engine {

/// A node whose drawing is a callback, run at the node's place in the drawing order with the
/// renderer (everything drawn before it has been flushed) and the node-to-world transform.
/// The callback may submit drawings, push clips or render targets (and pop them again).
class CustomDrawNode : public Node {
public:
    /// What the node runs when drawn.
    using DrawCallback = std::function<void(Renderer& renderer, const AffineTransform& nodeToWorld)>;

    /// A node running `callback` (copied; may be empty: draws nothing).
    static RefPtr<CustomDrawNode> create(DrawCallback callback);

    /// Replaces the callback (copied).
    void setDrawCallback(DrawCallback callback) { _callback = std::move(callback); }
    /// Flushes the renderer and runs the callback.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    CustomDrawNode() = default;

private:
    DrawCallback _callback;
};

} // namespace engine
