/*
 * Builds the fixed table of the four power-ups, joining the names and positions given here with
 * the stock keys and prices kept elsewhere.
 */
#include "powerups/PowerUpKind.hpp"

#include "economy/Prices.hpp"
#include "profile/GameParams.hpp"

namespace {

constexpr float PANEL_ROW_Y = 90.0f;

PowerUpInfo entry(PowerUpKind kind, const char* icon, float x, const char* spendItem, const char* buttonName,
                  const char* stateName) {
    // The kind's number indexes both arrays, so they must keep the enum's order: HAMMER is 2 and
    // takes the third key and the third price.
    auto index = static_cast<size_t>(kind);
    return {kind,
            icon,
            GameParams::POWER_UP_KEYS[index],
            Prices::POWER_UPS[index],
            {x, PANEL_ROW_Y},
            spendItem,
            buttonName,
            stateName};
}

} // namespace

const std::array<PowerUpInfo, 4>& PowerUpInfo::all() {
    // Built on the first call and kept until the program ends, so references to entries stay
    // valid. The rows must follow the enum, because `of` uses the kind as the index.
    static const std::array<PowerUpInfo, 4> table{
        entry(PowerUpKind::ERASER, "powerups/ereaser_icon.png", 325.0f, "power-up ereaser", "power-eraser", "eraser"),
        entry(PowerUpKind::ADD_BALLS, "powerups/add_balls_icon.png", 535.0f, "power-up add balls", "power-add-balls",
              "addBalls"),
        entry(PowerUpKind::HAMMER, "powerups/hammer_icon.png", 745.0f, "power-up hammer", "power-hammer", "hammer"),
        entry(PowerUpKind::QUAKE, "powerups/quake_icon.png", 955.0f, "power-up quake", "power-quake", "quake"),
    };
    return table;
}

const PowerUpInfo& PowerUpInfo::of(PowerUpKind kind) { return all()[static_cast<size_t>(kind)]; }
