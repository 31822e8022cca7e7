/*
 * Exposes the settings switches, effects volume, time scale and platform records as sections of a
 * state dump. Each section is a function that StateDump calls when the state is collected, so
 * values are current rather than those at registration. A section that does not apply returns a
 * null value and is left out.
 */
#include "SettingsStateSection.hpp"

#include "DesktopPlatform.hpp"
#include "StateDump.hpp"

#include "ui/SettingsScene.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Scene.hpp"

#include <cmath>

namespace {

// A float setting as the number it was set to (0.001, not 0.0010000000474974513).
engine::Value shortNumber(float value) { return engine::Value(std::round(static_cast<double>(value) * 1e6) / 1e6); }

// The switches are read from the scene on show, so the section is absent when no settings node is
// found there.
engine::Value settingsState() {
    auto* settings = engine::layout::find<SettingsScene>(StateDump::sceneOnShow(), SettingsScene::NODE_NAME);
    if (!settings) return {};
    engine::ValueMap state;
    state["sound"] = engine::Value(settings->isShownOn(SettingsScene::SOUND));
    state["powerUps"] = engine::Value(settings->isShownOn(SettingsScene::POWER_UPS));
    state["fastForward"] = engine::Value(settings->isShownOn(SettingsScene::FAST_FORWARD));
    return engine::Value(state);
}

engine::Value platformState() {
    DesktopPlatform* platform = getDesktopPlatform();
    if (!platform) return {};
    engine::ValueVector links;
    for (const std::string& link : platform->getDevice().getOpenedLinks()) links.emplace_back(link);
    engine::ValueMap state;
    state["links"] = engine::Value(links);
    state["leaderboardsShown"] = engine::Value(platform->getLeaderboards().getShownCount());
    return engine::Value(state);
}

} // namespace

void addSettingsStateSections(StateDump& dump) {
    dump.addSection("settings", settingsState);
    // Rounding to six decimals also turns anything below 0.0000005 into 0: 0.0000004 becomes 0.4
    // millionths, which rounds down.
    dump.addSection("volume", [] { return shortNumber(engine::AudioEngine::getInstance()->getEffectsVolume()); });
    dump.addSection("timeScale",
                    [] { return shortNumber(engine::Director::getInstance()->getScheduler()->getTimeScale()); });
    dump.addSection("platform", platformState);
}
