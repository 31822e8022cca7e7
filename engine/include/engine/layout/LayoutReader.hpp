#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

#include <string>

namespace engine::layout {

/// Builds a tree of engine nodes from a `.layout` file: a JSON object describing the root node,
/// each node with a type, a name, a transform, a look and its children (the format is described
/// in content/README.md). Pictures, sprite frames and fonts must exist when the file is loaded.
///
/// The reader is strict: a file that cannot be read, is not JSON, holds a key the node's type
/// does not know, a value of the wrong kind or out of range, names a picture or font that cannot
/// be loaded, or nests deeper than `MAX_DEPTH`, yields null and nothing is built. Nothing is
/// logged; the reason is handed back through `error` when asked for.
class LayoutReader {
public:
    /// Deepest nesting of nodes a file may hold (the root is at depth 1).
    static constexpr int MAX_DEPTH = 64;

    /// The tree of the file `path` (relative to the resource root, or absolute), or null. When
    /// `error` is given it receives the reason for a null result (and is cleared otherwise).
    static RefPtr<Node> load(const std::string& path, std::string* error = nullptr);
    /// The tree described by the JSON `text`, or null (see `load`).
    static RefPtr<Node> loadFromString(const std::string& text, std::string* error = nullptr);
};

/// `root` itself when it is called `name`, else the first node called `name` below it (depth
/// first, in drawing order), provided it is a `T`; null otherwise or for a null root.
template <typename T = Node>
T* find(Node* root, const std::string& name) {
    if (!root) return nullptr;
    Node* node = root->getName() == name ? root : root->findChildByName(name);
    return dynamic_cast<T*>(node);
}

} // namespace engine::layout
