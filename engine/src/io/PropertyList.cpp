#include "engine/io/PropertyList.hpp"

#include "engine/io/BinaryPropertyList.hpp"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace engine {

namespace {

// libplist allocates with malloc; every buffer and node it hands out is freed here.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
    void operator()(void* buffer) const { std::free(buffer); }
};

std::optional<Value> fromNode(plist_t node, int depth);

std::optional<Value> fromDict(plist_t node, int depth) {
    ValueMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    std::unique_ptr<void, MallocDeleter> iterHolder(iter);
    while (iter) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &rawKey, &item);
        std::unique_ptr<char, MallocDeleter> key(rawKey);
        if (!item) break;
        std::optional<Value> value = fromNode(item, depth + 1);
        if (!value) return std::nullopt;
        if (key && !value->isNull()) map[key.get()] = std::move(*value);
    }
    return Value(std::move(map));
}

std::optional<Value> fromArray(plist_t node, int depth) {
    ValueVector vector;
    uint32_t size = plist_array_get_size(node);
    vector.reserve(size);
    for (uint32_t i = 0; i < size; ++i) {
        std::optional<Value> value = fromNode(plist_array_get_item(node, i), depth + 1);
        if (!value) return std::nullopt;
        if (!value->isNull()) vector.push_back(std::move(*value));
    }
    return Value(std::move(vector));
}

// A null Value (not nothing) stands for a kind that is left out; nothing means the list is
// unusable as a whole.
std::optional<Value> fromNode(plist_t node, int depth) {
    if (depth > PropertyList::MAX_DEPTH) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: return fromDict(node, depth);
    case PLIST_ARRAY: return fromArray(node, depth);
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        // Negative integers come back as their 64-bit two's complement.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        return Value(static_cast<long long>(static_cast<int64_t>(u)));
    }
    case PLIST_REAL: {
        double d = 0.0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return Value(text ? std::string(text, length) : std::string());
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return Value(bytes ? std::string(bytes, length) : std::string());
    }
    default: return Value();
    }
}

// Text that XML cannot carry (a NUL or another control character) is written as a data
// block, which reads back as the same string.
bool isXmlText(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

plist_t toString(const std::string& text) {
    if (isXmlText(text)) return plist_new_string(text.c_str());
    return plist_new_data(text.data(), text.size());
}

plist_t toNode(const Value& value);

plist_t toDict(const ValueMap& map) {
    plist_t dict = plist_new_dict();
    for (const auto& [key, item] : map) {
        // Cut at its NUL, the key would silently become another one (and replace its entry).
        if (!PropertyList::isWritableKey(key)) continue;
        if (plist_t node = toNode(item)) plist_dict_set_item(dict, key.c_str(), node);
    }
    return dict;
}

plist_t toArray(const ValueVector& vector) {
    plist_t array = plist_new_array();
    for (const Value& item : vector) {
        if (plist_t node = toNode(item)) plist_array_append_item(array, node);
    }
    return array;
}

plist_t toNode(const Value& value) {
    switch (value.getType()) {
    case Value::Type::MAP: return toDict(value.asValueMap());
    case Value::Type::VECTOR: return toArray(value.asValueVector());
    case Value::Type::BOOLEAN: return plist_new_bool(value.asBool() ? 1 : 0);
    case Value::Type::INTEGER: return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
    case Value::Type::REAL: return plist_new_real(value.asDouble());
    case Value::Type::STRING: return toString(value.asString());
    case Value::Type::NONE: return nullptr;
    }
    return nullptr;
}

} // namespace

bool PropertyList::isWritableKey(std::string_view key) {
    return key.find('\0') == std::string_view::npos;
}

std::optional<Value> PropertyList::parse(std::string_view bytes) {
    // Binary lists are read by our own checked reader: libplist's aborts on some broken ones.
    if (BinaryPropertyList::looksBinary(bytes)) return BinaryPropertyList::parse(bytes);
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    plist_t root = nullptr;
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return std::nullopt;
    PlistPtr holder(root);
    return fromNode(root, 0);
}

std::string PropertyList::toXml(const Value& value) {
    PlistPtr root(value.isNull() ? plist_new_dict() : toNode(value));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::unique_ptr<char, MallocDeleter> buffer(xml);
    return xml ? std::string(xml, length) : std::string();
}

} // namespace engine
