#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;

/// A map of named values; ordered by key so that written files and dumps are stable.
using ValueMap = std::map<std::string, Value>;
/// A list of values.
using ValueVector = std::vector<Value>;

/// A dynamically typed value: nothing, an integer, a real, a boolean, a string, a map or a list.
/// The `as…` readers convert between the scalar kinds (a string "12" reads as 12, a real
/// truncates towards zero as an integer, saturating at the 64-bit limits, any non-zero number
/// is true) and yield a default (0, false, empty) for kinds that do not convert.
class Value {
public:
    enum class Type { NONE, INTEGER, REAL, BOOLEAN, STRING, MAP, VECTOR };

    Value() = default;
    Value(int v) : _type(Type::INTEGER), _int(v) {}
    Value(long v) : _type(Type::INTEGER), _int(v) {}
    Value(long long v) : _type(Type::INTEGER), _int(v) {}
    Value(unsigned v) : _type(Type::INTEGER), _int(v) {}
    Value(unsigned long v) : _type(Type::INTEGER), _int(static_cast<int64_t>(v)) {}
    Value(float v) : _type(Type::REAL), _real(v) {}
    Value(double v) : _type(Type::REAL), _real(v) {}
    Value(bool v) : _type(Type::BOOLEAN), _bool(v) {}
    Value(const char* v) : _type(Type::STRING), _string(v) {}
    Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
    Value(ValueMap v);
    Value(ValueVector v);

    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    int asInt() const { return static_cast<int>(asInt64()); }
    int64_t asInt64() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    bool asBool() const;
    /// Text form: integers in decimal, reals with up to 17 significant digits, booleans as "true"/"false".
    std::string asString() const;
    /// The map; an empty map when this value is not a map.
    const ValueMap& asValueMap() const;
    /// The list; an empty list when this value is not a list.
    const ValueVector& asValueVector() const;
    /// The map for changing in place; turns this value into an empty map first if it is not one.
    ValueMap& asValueMap();
    /// The list for changing in place; turns this value into an empty list first if it is not one.
    ValueVector& asValueVector();

    /// Deep equality of kind and contents (an integer 1 and a real 1.0 are different).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Type _type = Type::NONE;
    int64_t _int = 0;
    double _real = 0.0;
    bool _bool = false;
    std::string _string;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueVector> _vector;
};

/// Reads `key` of `map` as an integer, or `fallback` when absent.
int64_t valueInt(const ValueMap& map, const std::string& key, int64_t fallback = 0);
/// Reads `key` of `map` as a real, or `fallback` when absent.
double valueReal(const ValueMap& map, const std::string& key, double fallback = 0.0);
/// Reads `key` of `map` as a boolean, or `fallback` when absent.
bool valueBool(const ValueMap& map, const std::string& key, bool fallback = false);
/// Reads `key` of `map` as a string, or `fallback` when absent.
std::string valueString(const ValueMap& map, const std::string& key, const std::string& fallback = "");

} // namespace engine
