/*
 * Lets a callback draw in place of a node's own content, flushing the renderer first so that
 * earlier drawing is not left pending behind it.
 */
#include "engine/scene/CustomDrawNode.hpp"

#include "engine/render/Renderer.hpp"

namespace engine {

RefPtr<CustomDrawNode> CustomDrawNode::create(DrawCallback callback) {
    RefPtr<CustomDrawNode> node(new CustomDrawNode());
    node->_callback = std::move(callback);
    return node;
}

void CustomDrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_callback) return;
    renderer.flush();
    _callback(renderer, nodeToWorld);
}

} // namespace engine
