#pragma once

#include "engine/base/Value.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Converts values to and from property lists. Dictionaries, arrays, integers, reals,
/// strings and booleans map onto `Value` kinds one to one; data blocks read as strings of
/// their bytes; dates and other kinds are left out. Readers accept XML lists (through
/// libplist) and binary ones (through `BinaryPropertyList`) and never fail on bad bytes:
/// they answer with nothing instead. A dictionary key holding a NUL character cannot be
/// written as XML, so such entries are left out when reading and when writing.
class PropertyList {
public:
    /// Deepest nesting of dictionaries and arrays that `parse` accepts.
    static constexpr int MAX_DEPTH = 512;

    /// The value held by an XML or binary property list; nothing when `bytes` is empty,
    /// broken or nested deeper than `MAX_DEPTH`.
    static std::optional<Value> parse(std::string_view bytes);
    /// True when a dictionary key can be written: it holds no NUL character.
    static bool isWritableKey(std::string_view key);
    /// `value` as an XML property list. Null values inside maps and lists are left out;
    /// a null root writes an empty dictionary. Entries whose key is not writable are left out.
    static std::string toXml(const Value& value);
};

} // namespace engine
