#pragma once

#include "engine/base/Math.hpp"

#include <array>

/// The four power-ups, in panel order.
enum class PowerUpKind : int { ERASER = 0, ADD_BALLS = 1, HAMMER = 2, QUAKE = 3 };

/// What tells one power-up from another: its picture, its stock key, its price, its place in the
/// open panel and the names it goes by. The stock keys are the profile's (`GameParams::POWER_UP_KEYS`)
/// and the prices `Prices::POWER_UPS`, both in panel order.
struct PowerUpInfo {
    PowerUpKind kind;
    /// Sprite frame of the power-up's picture.
    const char* icon;
    /// Integer key of the settings store holding the owned count.
    const char* stockKey;
    /// Coins charged for a use when none is in stock.
    int price;
    /// Where the button stands in the open panel, panel units.
    engine::Vec2 openPosition;
    /// What a use paid with coins is reported as spent for.
    const char* spendItem;
    /// Name of the panel button (what `tap-node` finds).
    const char* buttonName;
    /// Name of its stock in the state dump.
    const char* stateName;

    /// The entry of `kind`.
    static const PowerUpInfo& of(PowerUpKind kind);
    /// Every entry, in panel order.
    static const std::array<PowerUpInfo, 4>& all();
};
