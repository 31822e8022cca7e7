/*
 * Holds one value of a tagged type and converts it to the type the caller asks for. Scalars and
 * strings sit directly in the value, while a map or vector lives on the heap behind its own
 * pointer, so copies are deep. Const reads of a kind that doesn't convert give zero, false, an
 * empty string or a shared empty container. The free functions at the end look up a key in a map
 * and use the fallback only when the key is absent.
 */
#include "engine/base/Value.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// The const accessors return references to these, so they have to be objects that outlast the
// call.
const ValueMap EMPTY_MAP;
const ValueVector EMPTY_VECTOR;

// Reads the leading number and ignores the rest: "12abc" gives 12, "abc" gives 0, and a number too
// large stops at the limit.
int64_t parseInt(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 10);
}

double parseReal(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

// Truncates towards zero, saturating at the 64-bit limits (a cast of a real outside them is
// undefined); not-a-number and the infinities read as 0.
int64_t truncateReal(double real) {
    constexpr double LIMIT = 9223372036854775808.0; // 2^63
    if (!std::isfinite(real)) return 0;
    // 2^63 itself is one more than the largest int64_t, hence >=, while -2^63 still fits and
    // passes the test below.
    if (real >= LIMIT) return std::numeric_limits<int64_t>::max();
    if (real < -LIMIT) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(real);
}

} // namespace

Value::Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(const Value& other)
    : _type(other._type), _int(other._int), _real(other._real), _bool(other._bool), _string(other._string) {
    if (other._map) _map = std::make_unique<ValueMap>(*other._map);
    if (other._vector) _vector = std::make_unique<ValueVector>(*other._vector);
}

Value& Value::operator=(const Value& other) {
    // The full copy exists before the old content goes, so other may be an element of this value's
    // own map or vector.
    if (this != &other) *this = Value(other);
    return *this;
}

Value::~Value() = default;

int64_t Value::asInt64() const {
    switch (_type) {
    case Type::INTEGER: return _int;
    case Type::REAL: return truncateReal(_real);
    case Type::BOOLEAN: return _bool ? 1 : 0;
    case Type::STRING: return parseInt(_string);
    default: return 0;
    }
}

double Value::asDouble() const {
    switch (_type) {
    case Type::INTEGER: return static_cast<double>(_int);
    case Type::REAL: return _real;
    case Type::BOOLEAN: return _bool ? 1.0 : 0.0;
    case Type::STRING: return parseReal(_string);
    default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (_type) {
    case Type::INTEGER: return _int != 0;
    case Type::REAL: return _real != 0.0;
    case Type::BOOLEAN: return _bool;
    // "0.5" is true, while "0" and "yes" are false, the latter because it parses as 0.
    case Type::STRING: return _string == "true" || (_string != "false" && parseReal(_string) != 0.0);
    default: return false;
    }
}

std::string Value::asString() const {
    switch (_type) {
    case Type::INTEGER: return std::to_string(_int);
    case Type::REAL: {
        char buf[32];
        // 17 significant digits bring the same double back when parsed; 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", _real);
        return buf;
    }
    case Type::BOOLEAN: return _bool ? "true" : "false";
    case Type::STRING: return _string;
    default: return {};
    }
}

const ValueMap& Value::asValueMap() const {
    return _map ? *_map : EMPTY_MAP;
}

const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : EMPTY_VECTOR;
}

ValueMap& Value::asValueMap() {
    // A value of another type loses its content and becomes an empty map, ready to be filled.
    if (_type != Type::MAP) *this = Value(ValueMap{});
    return *_map;
}

ValueVector& Value::asValueVector() {
    if (_type != Type::VECTOR) *this = Value(ValueVector{});
    return *_vector;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: integer 1 and real 1.0 differ.
    if (_type != other._type) return false;
    switch (_type) {
    case Type::NONE: return true;
    case Type::INTEGER: return _int == other._int;
    case Type::REAL: return _real == other._real;
    case Type::BOOLEAN: return _bool == other._bool;
    case Type::STRING: return _string == other._string;
    case Type::MAP: return *_map == *other._map;
    case Type::VECTOR: return *_vector == *other._vector;
    }
    return false;
}

int64_t valueInt(const ValueMap& map, const std::string& key, int64_t fallback) {
    auto it = map.find(key);
    // A key holding an unconvertible value gives 0, not the fallback.
    return it == map.end() ? fallback : it->second.asInt64();
}

double valueReal(const ValueMap& map, const std::string& key, double fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.asDouble();
}

bool valueBool(const ValueMap& map, const std::string& key, bool fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.asBool();
}

std::string valueString(const ValueMap& map, const std::string& key, const std::string& fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.asString();
}

} // namespace engine
