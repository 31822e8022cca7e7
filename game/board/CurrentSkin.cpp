/*
 * Copies the chosen entry of the profile's skin table into the board's own form; types count from
 * 1, so type 3 reads index 2, and a type outside the table keeps the defaults.
 */
#include "board/CurrentSkin.hpp"

#include "profile/GameParams.hpp"

CurrentSkin CurrentSkin::read() {
    CurrentSkin skin;
    GameParams* params = GameParams::getInstance();
    const auto& skins = params->getShopOrbixList();
    int index = params->getCurrentOrbixType() - 1;
    if (index < 0 || index >= static_cast<int>(skins.size())) return skin;
    const auto& entry = skins[index];
    skin.id = entry.id;
    skin.radius = static_cast<float>(entry.radius);
    skin.speed = static_cast<float>(entry.speed);
    skin.aim = static_cast<float>(entry.aim);
    return skin;
}
