/*
 * Plugs the game's own commands and state sections into a script driver. One pass calls each part
 * in turn, passing either the driver itself or the StateDump it holds. Nothing is computed at that
 * point: the `video` handler looks up the platform when a script reaches the command.
 */
#include "ScriptExtensions.hpp"

#include "BoardScript.hpp"
#include "ClockScript.hpp"
#include "DesktopPlatform.hpp"
#include "EffectScript.hpp"
#include "HundredScript.hpp"
#include "HundredStateSection.hpp"
#include "MenuStateSection.hpp"
#include "PopupStateSection.hpp"
#include "PowerUpScript.hpp"
#include "ProfileStateSection.hpp"
#include "PuzzlePageStateSection.hpp"
#include "PuzzleResultStateSection.hpp"
#include "QuestStateSection.hpp"
#include "ScriptDriver.hpp"
#include "SettingsStateSection.hpp"
#include "ShopStateSection.hpp"

namespace {

// `video complete` / `video close`: finishes the rewarded video on screen with or without its reward.
std::string video(ScriptDriver&, const ScriptDriver::Arguments& arguments) {
    // There is always a first word here when a script runs: the command is registered with a
    // minimum and maximum of one, and `run` checks word counts beforehand.
    const std::string& how = arguments[0];
    if (how != "complete" && how != "close") return "malformed line: use video complete|close";
    DesktopPlatform* platform = getDesktopPlatform();
    if (!platform) return "video: the platform side is not set up";
    bool finished = how == "complete" ? platform->completeVideo() : platform->closeVideo();
    return finished ? "" : "video " + how + ": no rewarded video is on screen";
}

void registerVideoCommands(ScriptDriver& driver) { driver.addCommand("video", {"video complete|close", 1, 1, video}); }

} // namespace

// Commands and sections are keyed by name and a later one replaces an earlier one, so each part
// needs names of its own.
void registerScriptExtensions(ScriptDriver& driver) {
    registerVideoCommands(driver);
    addProfileStateSections(driver.getStateDump());
    addMenuStateSection(driver.getStateDump());
    addPopupStateSection(driver.getStateDump());
    addQuestStateSections(driver.getStateDump());
    addPuzzlePageStateSection(driver.getStateDump());
    addPuzzleResultStateSection(driver.getStateDump());
    addShopStateSections(driver.getStateDump());
    addSettingsStateSections(driver.getStateDump());
    registerBoardScript(driver);
    registerClockScript(driver);
    registerEffectScript(driver);
    registerPowerUpScript(driver);
    registerHundredScript(driver);
    addHundredStateSections(driver.getStateDump());
}
