#pragma once

#include "engine/scene/TransitionScene.hpp"

namespace engine {

/// The incoming scene is revealed from the left edge to the right over the outgoing one: at
/// progress t it shows through the left t × width of the screen.
class TransitionProgressHorizontal : public TransitionScene {
public:
    /// A reveal of `duration` seconds to `scene`; null when `scene` is null.
    static RefPtr<TransitionProgressHorizontal> create(float duration, const RefPtr<Scene>& scene);

    /// The part of the screen the incoming scene shows through now, world points.
    Rect getRevealRect() const;

protected:
    TransitionProgressHorizontal() = default;
    /// Draws the outgoing scene, then the incoming one clipped to `getRevealRect()`; defined with
    /// the renderer's drawing code (TransitionProgressHorizontalDraw.cpp).
    void drawScenes(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

} // namespace engine
