/*
 * Lets a script start the game screen's shockwave and read its time from the state. Both handlers
 * look the screen up on each call, so none is held across a change of scene.
 */
#include "EffectScript.hpp"

#include "ScriptDriver.hpp"
#include "StateDump.hpp"

#include "ui/GamePlayScene.hpp"

namespace {

GamePlayScene* gameScreenOnShow() { return dynamic_cast<GamePlayScene*>(StateDump::sceneOnShow()); }

std::string shockwave(ScriptDriver&, const ScriptDriver::Arguments&) {
    GamePlayScene* screen = gameScreenOnShow();
    if (!screen) return "shockwave: no game screen on show";
    screen->PlayEffect();
    // Success is read from the screen after the call; an empty text means it worked.
    return screen->isEffectPlaying() ? "" : "shockwave: this game screen has no shockwave";
}

engine::Value effectState() {
    GamePlayScene* screen = gameScreenOnShow();
    if (!screen || !screen->isEffectPlaying()) return {};
    return engine::Value(engine::ValueMap{{"time", engine::Value(screen->getEffectTime())}});
}

} // namespace

void registerEffectScript(ScriptDriver& driver) {
    driver.addCommand("shockwave", {"shockwave", 0, 0, shockwave});
    driver.getStateDump().addSection("effect", effectState);
}
