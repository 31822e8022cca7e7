#pragma once

#include "engine/scene/Node.hpp"

namespace engine {

/// A plain grouping node as large as the visible size when it is created, positioned by its
/// bottom-left corner, anchor in the middle (see `Node::setIgnoreAnchorPointForPosition`).
class Layer : public Node {
public:
    /// An empty layer of the visible size.
    static RefPtr<Layer> create();

protected:
    Layer();
};

} // namespace engine
