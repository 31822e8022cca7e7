#pragma once

#include "engine/scene/Node.hpp"

#include <string>

namespace engine::utils {

/// The first node called `name` below `root` (depth first, in drawing order), or null.
inline Node* findChild(const Node* root, const std::string& name) {
    return root ? root->findChildByName(name) : nullptr;
}

/// The first node called `name` below `root` that is a `T`, or null.
template <typename T>
T* findChild(const Node* root, const std::string& name) {
    return dynamic_cast<T*>(findChild(root, name));
}

} // namespace engine::utils
