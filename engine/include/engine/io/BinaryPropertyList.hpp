#pragma once

#include "engine/base/Value.hpp"

#include <optional>
#include <string_view>

namespace engine {

/// Reads binary property lists ("bplist00"), checking every offset, reference and length
/// against the bytes, so that any input gives a value or nothing, never a crash. Kinds and
/// their mapping match `PropertyList`; UTF-16 strings read as UTF-8.
class BinaryPropertyList {
public:
    /// True when `bytes` start like a binary property list.
    static bool looksBinary(std::string_view bytes);
    /// The value held by the list; nothing when it is broken, cyclic, nested deeper than
    /// `PropertyList::MAX_DEPTH`, or would expand (through shared objects) far beyond its size.
    static std::optional<Value> parse(std::string_view bytes);
};

} // namespace engine
