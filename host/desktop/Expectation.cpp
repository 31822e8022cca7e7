/*
 * Checks one scripted comparison against the state. `parse` turns three words into an expectation;
 * `check` follows the path with `find` and hands the field to `compare`, which picks a numeric,
 * text or boolean comparison by the field's type, reduces it to a three-way order and lets `holds`
 * match that against the operator. Failures travel back as text, and an empty text means success.
 */
#include "Expectation.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using engine::Value;

struct OpName {
    const char* text;
    Expectation::Op op;
};

constexpr std::array<OpName, 6> OPS = {{
    {"==", Expectation::Op::EQUAL},
    {"!=", Expectation::Op::NOT_EQUAL},
    {"<", Expectation::Op::LESS},
    {"<=", Expectation::Op::LESS_EQUAL},
    {">", Expectation::Op::GREATER},
    {">=", Expectation::Op::GREATER_EQUAL},
}};

// Cuts at each dot and keeps empty parts: `grid.0.3` gives three parts, `a..b` gives `a`, an empty
// part and `b`, and an empty path gives one empty part.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        // Without a further dot the length is `npos - start`, still no less than what remains, so
        // `substr` takes the rest.
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

// The whole text must be digits: "3" gives 3, while "3x", "-1", an empty text and a number too
// large for `size_t` give nothing.
std::optional<size_t> parseIndex(const std::string& text) {
    size_t index = 0;
    auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || error != std::errc() || last != text.data() + text.size()) return std::nullopt;
    return index;
}

// One step down the path from `value`; nothing when `part` names nothing there.
std::optional<Value> step(const Value& value, const std::string& part) {
    if (value.getType() == Value::Type::MAP) {
        const engine::ValueMap& map = value.asValueMap();
        if (auto found = map.find(part); found != map.end()) return found->second;
        if (part == "length") return Value(static_cast<int64_t>(map.size()));
        return std::nullopt;
    }
    if (value.getType() == Value::Type::VECTOR) {
        const engine::ValueVector& list = value.asValueVector();
        if (part == "length") return Value(static_cast<int64_t>(list.size()));
        auto index = parseIndex(part);
        if (!index || *index >= list.size()) return std::nullopt;
        return list[*index];
    }
    return std::nullopt;
}

std::optional<double> parseNumber(const std::string& text) {
    // `strtod` reads nothing from an empty text and so stops at its end, which the test below
    // would take for a full match.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return number;
}

// Keeps all the digits of a 64-bit number, where a double would round 9007199254740993 to
// 9007199254740992. "2.5" stops at the dot and gives nothing.
std::optional<int64_t> parseInteger(const std::string& text) {
    int64_t number = 0;
    auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || last != text.data() + text.size()) return std::nullopt;
    return number;
}

// Built on `<` alone, so a NaN on either side comes out as 0, the same as equal; `compare` turns a
// NaN field away beforehand for that reason.
template <typename T>
int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// How a field is shown in a message.
std::string describe(const Value& value) {
    switch (value.getType()) {
    case Value::Type::STRING:
        return "\"" + value.asString() + "\"";
    case Value::Type::MAP:
        return "a map of " + std::to_string(value.asValueMap().size());
    case Value::Type::VECTOR:
        return "a list of " + std::to_string(value.asValueVector().size());
    case Value::Type::NONE:
        return "null";
    default:
        return value.asString();
    }
}

} // namespace

std::optional<Expectation> Expectation::parse(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.size() != 3) {
        error = "expect wants PATH OP VALUE";
        return std::nullopt;
    }
    for (const OpName& name : OPS) {
        if (arguments[1] == name.text) return Expectation(arguments[0], name.op, name.text, arguments[2]);
    }
    error = "expect: unknown comparison \"" + arguments[1] + "\" (use == != < <= > >=)";
    return std::nullopt;
}

std::optional<Value> Expectation::find(const engine::ValueMap& state, const std::string& path) {
    // The whole state is wrapped as a map value, so the first part of the path takes the same
    // `step` as the later ones.
    std::optional<Value> current = Value(state);
    for (const std::string& part : splitPath(path)) {
        current = step(*current, part);
        if (!current) return std::nullopt;
    }
    return current;
}

std::string Expectation::check(const engine::ValueMap& state) const {
    auto field = find(state, _path);
    if (!field) return "expect " + _path + " " + _opText + " " + _value + " failed: the state has no " + _path;
    std::string failure = compare(*field);
    if (failure.empty()) return {};
    return "expect " + _path + " " + _opText + " " + _value + " failed: " + failure;
}

bool Expectation::holds(int order) const {
    switch (_op) {
    case Op::EQUAL: return order == 0;
    case Op::NOT_EQUAL: return order != 0;
    case Op::LESS: return order < 0;
    case Op::LESS_EQUAL: return order <= 0;
    case Op::GREATER: return order > 0;
    case Op::GREATER_EQUAL: return order >= 0;
    }
    return false;
}

std::string Expectation::compare(const Value& field) const {
    std::string actual = _path + " is " + describe(field);
    switch (field.getType()) {
    case Value::Type::INTEGER:
        // Whole numbers compare exactly; a value with a fraction compares as a real.
        if (auto integer = parseInteger(_value)) return holds(order(field.asInt64(), *integer)) ? "" : actual;
        // Field 3 against "2.5" arrives here, since the text is no whole number, and is compared
        // as 3.0 with 2.5.
        [[fallthrough]];
    case Value::Type::REAL: {
        auto number = parseNumber(_value);
        if (!number) return actual + ", a number, which cannot be compared with \"" + _value + "\"";
        if (std::isnan(field.asDouble())) return actual + ", which is not a number";
        return holds(order(field.asDouble(), *number)) ? "" : actual;
    }
    case Value::Type::BOOLEAN: {
        if (_value != "true" && _value != "false") return actual + ", which compares only with true or false";
        if (_op != Op::EQUAL && _op != Op::NOT_EQUAL) return actual + ", which compares only with == or !=";
        // A mismatch becomes 1, which stands for no real order; that is enough because only == and
        // != get this far.
        return holds(field.asBool() == (_value == "true") ? 0 : 1) ? "" : actual;
    }
    case Value::Type::STRING:
        // Text is ordered character by character, so "10" is less than "9".
        return holds(field.asString().compare(_value)) ? "" : actual;
    default:
        return actual + "; compare its elements or its length";
    }
}
