/*
 * Draws the outgoing scene whole and the incoming one over it, clipped to the reveal rectangle;
 * while that is empty, just the outgoing scene is drawn.
 */
#include "engine/render/Renderer.hpp"
#include "engine/scene/TransitionProgressHorizontal.hpp"

namespace engine {

void TransitionProgressHorizontal::drawScenes(Renderer& renderer, const AffineTransform& nodeToWorld) {
    visitScene(getOutScene(), renderer, nodeToWorld);
    const Rect reveal = getRevealRect();
    if (reveal.size.width <= 0 || reveal.size.height <= 0) return;
    renderer.pushClipRect(reveal);
    visitScene(getInScene(), renderer, nodeToWorld);
    renderer.popClipRect();
}

} // namespace engine
