#include "engine/scene/TransitionProgressHorizontal.hpp"

namespace engine {

// The clipped reveal is drawn by the renderer's drawing code, which replaces this definition;
// until then both scenes are drawn whole, the incoming one over the outgoing one.
void TransitionProgressHorizontal::drawScenes(Renderer& renderer, const AffineTransform& nodeToWorld) {
    visitScene(getOutScene(), renderer, nodeToWorld);
    visitScene(getInScene(), renderer, nodeToWorld);
}

} // namespace engine
