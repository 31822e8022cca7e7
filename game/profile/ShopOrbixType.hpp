#pragma once

#include <cstdint>

/// One ball skin of the shop's catalogue.
struct sShopOrbixType {
    /// Skin id, 1..20; pictures "balls/ball-%d.png" (games) and "Fidgets/ball-%d.png" (shop).
    int32_t id = 0;
    /// Ball radius, design units.
    float radius = 0.0f;
    /// Price, coins.
    int64_t price = 0;
    /// Speed bonus, percent: a volley runs at its time scale × (1 + speed / 100).
    int32_t speed = 0;
    /// Aim bonus, percent: the aiming guide is longer by aim / 100.
    int32_t aim = 0;
    /// Owned by the player.
    bool unlocked = false;
    /// Length of a free trial, hours; 0 when the skin cannot be tried.
    int32_t tryHours = 0;
};
