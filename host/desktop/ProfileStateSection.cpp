/*
 * Reports the coin balance and the current ball skin, reading both from GameParams anew each time
 * a section is collected.
 */
#include "ProfileStateSection.hpp"

#include "StateDump.hpp"

#include "profile/GameParams.hpp"

void addProfileStateSections(StateDump& dump) {
    dump.addSection("coins", [] { return engine::Value(static_cast<long long>(GameParams::getInstance()->getTotalCoin())); });
    dump.addSection("skin", [] { return engine::Value(GameParams::getInstance()->getCurrentOrbixType()); });
}
