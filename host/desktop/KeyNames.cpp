/*
 * Turns a key's name into its key code: the name is lowered, looked up in a table of special keys,
 * then tried as one letter, one digit and finally a function key.
 */
#include "KeyNames.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

struct NamedKey {
    const char* name;
    KeyCode code;
};

constexpr std::array<NamedKey, 11> NAMED_KEYS = {{
    {"escape", KeyCode::ESCAPE},
    {"back", KeyCode::BACK},
    {"enter", KeyCode::ENTER},
    {"return", KeyCode::ENTER},
    {"space", KeyCode::SPACE},
    {"backspace", KeyCode::BACKSPACE},
    {"tab", KeyCode::TAB},
    {"left", KeyCode::LEFT_ARROW},
    {"right", KeyCode::RIGHT_ARROW},
    {"up", KeyCode::UP_ARROW},
    {"down", KeyCode::DOWN_ARROW},
}};

// Relies on the engine numbering letters, digits and function keys consecutively: 'c' is KEY_A
// plus 2.
KeyCode offset(KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); }

} // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedKey& key : NAMED_KEYS) {
        if (lower == key.name) return key.code;
    }
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return offset(KeyCode::KEY_A, lower[0] - 'a');
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return offset(KeyCode::KEY_0, lower[0] - '0');
    // A lone "f" was already taken as a letter. The zero check turns away "f01", and the whole
    // rest must be a number from 1 to 12: "f12" gives F1 plus 11, while "f13" and "f1x" give
    // nothing.
    if (lower.size() >= 2 && lower[0] == 'f' && lower[1] != '0') {
        int number = 0;
        const char* end = lower.data() + lower.size();
        auto [last, error] = std::from_chars(lower.data() + 1, end, number);
        if (error == std::errc() && last == end && number >= 1 && number <= 12) return offset(KeyCode::F1, number - 1);
    }
    return std::nullopt;
}
