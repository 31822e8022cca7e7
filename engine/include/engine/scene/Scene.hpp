#pragma once

#include "engine/scene/Node.hpp"

namespace engine {

/// The root of a screen: as large as the visible size when it is created, positioned by its
/// bottom-left corner at (0, 0), anchor in the middle.
class Scene : public Node {
public:
    /// An empty scene of the visible size.
    static RefPtr<Scene> create();

protected:
    Scene();
};

} // namespace engine
