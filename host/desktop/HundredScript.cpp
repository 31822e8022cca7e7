/*
 * Registers a script command that fixes the map of the Hundred-balls rounds or releases it again,
 * through a static setting of the game class.
 */
#include "HundredScript.hpp"

#include "ScriptDriver.hpp"

#include "modes/hundred/HundredBallsGame.hpp"

#include <string>

namespace {

std::string hundred(ScriptDriver&, const ScriptDriver::Arguments& arguments) {
    const std::string& choice = arguments[0];
    if (choice == "random") {
        HundredBallsGame::setMapChoice(std::nullopt);
        return {};
    }
    auto map = ScriptDriver::toCount(choice);
    // Compared as an unsigned 64-bit count before the cast to `int`, so a huge number is refused
    // instead of wrapping to a valid map.
    if (!map || *map >= static_cast<uint64_t>(HundredMaps::COUNT)) {
        return "malformed line: hundred wants a map from 0 to " + std::to_string(HundredMaps::COUNT - 1) +
               " or \"random\", got \"" + choice + "\"";
    }
    HundredBallsGame::setMapChoice(static_cast<int>(*map));
    return {};
}

} // namespace

void registerHundredScript(ScriptDriver& driver) { driver.addCommand("hundred", {"hundred MAP|random", 1, 1, hundred}); }
