#pragma once

#include "engine/base/Value.hpp"

#include <optional>
#include <string>
#include <vector>

/// One `expect PATH OP VALUE` of a script: a field of the state compared with a value.
///
/// PATH is dotted: map keys by name, list elements by index from 0 (`board.grid.0.3`), and
/// `length` for the number of elements of a list or a map (`popups.length`) unless the map has
/// a key of that name. OP is one of == != < <= > >=. A number field compares numerically with
/// VALUE (which must then be a number), a text field as text, a true/false field with `true` or
/// `false` (only == and !=). Lists and maps compare only through their elements or `length`.
class Expectation {
public:
    /// The comparison.
    enum class Op { EQUAL, NOT_EQUAL, LESS, LESS_EQUAL, GREATER, GREATER_EQUAL };

    /// An expectation from the words after `expect`; nothing (with `error`) when they do not
    /// make one.
    static std::optional<Expectation> parse(const std::vector<std::string>& arguments, std::string& error);
    /// The value at `path` in `state`; nothing when there is none.
    static std::optional<engine::Value> find(const engine::ValueMap& state, const std::string& path);

    /// Empty when `state` meets the expectation; otherwise why not, naming the field and its value.
    std::string check(const engine::ValueMap& state) const;

private:
    Expectation(std::string path, Op op, std::string opText, std::string value)
        : _path(std::move(path)), _op(op), _opText(std::move(opText)), _value(std::move(value)) {}

    /// True when the three-way `order` (<0, 0, >0) of field against value satisfies the op.
    bool holds(int order) const;
    /// The check of a field holding `field`; empty when it holds.
    std::string compare(const engine::Value& field) const;

    std::string _path;
    Op _op;
    std::string _opText;
    std::string _value;
};
