/*
 * Creates camera nodes under their default name and strips them from a node's direct children.
 */
#include "engine/layout/CameraNode.hpp"

#include <vector>

namespace engine::layout {

RefPtr<CameraNode> CameraNode::create() {
    RefPtr<CameraNode> node(new CameraNode());
    if (!node->init()) return nullptr;
    node->setName(DEFAULT_NAME);
    return node;
}

void removeCameras(Node* root) {
    if (!root) return;
    // Gathered first, since removing a child inside the loop would change the list being walked.
    std::vector<Node*> cameras;
    for (const RefPtr<Node>& child : root->getChildren()) {
        if (dynamic_cast<CameraNode*>(child.get())) cameras.push_back(child.get());
    }
    for (Node* camera : cameras) root->removeChild(camera);
}

} // namespace engine::layout
