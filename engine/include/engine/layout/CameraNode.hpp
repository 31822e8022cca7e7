#pragma once

#include "engine/scene/Node.hpp"

namespace engine::layout {

/// The node a layout file places for a camera of its screen. It draws nothing and does
/// nothing: screens drop it after loading (`removeCameras`). Named "Camera" unless the file
/// names it.
class CameraNode : public Node {
public:
    /// The name a camera node gets when the file gives none.
    static constexpr const char* DEFAULT_NAME = "Camera";

    /// A camera node called `DEFAULT_NAME`.
    static RefPtr<CameraNode> create();

protected:
    CameraNode() = default;
};

/// Removes (and cleans up) every camera node among the children of `root`; does nothing for null.
void removeCameras(Node* root);

} // namespace engine::layout
