/*
 * Checks the lookup from a key's name to the engine's key code, including names that must give no
 * code.
 */
#include "KeyNames.hpp"

#include <gtest/gtest.h>

#include <optional>

TEST(KeyNamesTest, NamesOfTheScriptAndTheWindowSystem) {
    using KeyCode = engine::EventKeyboard::KeyCode;
    struct Case {
        const char* name;
        std::optional<KeyCode> code;
    };
    // Case does not matter, and "Return" and "enter" share one code. Function keys run from F1 to
    // F12 without leading zeros, so "f01" and "F13" give nothing, while a bare "F" is the letter.
    // "é" takes more than one byte in UTF-8 and is not taken for a letter key.
    for (const Case& c : {Case{"escape", KeyCode::ESCAPE}, Case{"Escape", KeyCode::ESCAPE}, Case{"back", KeyCode::BACK},
                          Case{"Return", KeyCode::ENTER}, Case{"enter", KeyCode::ENTER}, Case{"Space", KeyCode::SPACE},
                          Case{"Left", KeyCode::LEFT_ARROW}, Case{"down", KeyCode::DOWN_ARROW},
                          Case{"A", KeyCode::KEY_A}, Case{"z", KeyCode::KEY_Z}, Case{"0", KeyCode::KEY_0},
                          Case{"9", KeyCode::KEY_9}, Case{"F1", KeyCode::F1}, Case{"f10", KeyCode::F10},
                          Case{"F12", KeyCode::F12}, Case{"F13", std::nullopt}, Case{"F0", std::nullopt},
                          Case{"f01", std::nullopt}, Case{"Fx", std::nullopt}, Case{"F", KeyCode::KEY_F},
                          Case{"", std::nullopt}, Case{"Keypad Enter", std::nullopt}, Case{"é", std::nullopt}}) {
        EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
    }
}
