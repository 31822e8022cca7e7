#pragma once

#include "engine/core/EventKeyboard.hpp"

#include <optional>
#include <string_view>

/// The key called `name`, in any case: "escape" (or "back"), "enter" (or "return"), "space",
/// "backspace", "tab", "left", "right", "up", "down", a letter, a digit, "f1" to "f12". These are
/// also the names the window system gives the keys. Nothing for any other name.
std::optional<engine::EventKeyboard::KeyCode> keyCodeFromName(std::string_view name);
