#pragma once

#include "engine/core/Event.hpp"

namespace engine {

/// A key pressed or released on the desktop keyboard (or the device's back button).
class EventKeyboard : public Event {
public:
    /// The keys the host reports. The device's back button is the Escape key.
    enum class KeyCode {
        NONE,
        ESCAPE,
        BACK = ESCAPE,
        ENTER,
        SPACE,
        BACKSPACE,
        TAB,
        LEFT_ARROW,
        RIGHT_ARROW,
        UP_ARROW,
        DOWN_ARROW,
        KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
        F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    };

    /// An event for `keyCode`, pressed (`isPressed`) or released.
    EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(isPressed) {}

    /// The key.
    KeyCode getKeyCode() const { return _keyCode; }
    /// True for a press, false for a release.
    bool isPressed() const { return _pressed; }

private:
    KeyCode _keyCode;
    bool _pressed;
};

} // namespace engine
