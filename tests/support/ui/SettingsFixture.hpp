#pragma once

// The settings and help screens over the main menu, on a fresh install (see MenuFixture).

#include "support/ui/MenuFixture.hpp"

#include "ui/HelpScene.hpp"
#include "ui/SettingsScene.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/layout/LayoutReader.hpp"

#include <string>

class SettingsFixture : public MenuFixture {
protected:
    /// Frames that see any screen transition through.
    static constexpr int TRANSITION_FRAMES = 40;

    /// The menu on a screen of `visible` points, then the settings screen pushed from it and
    /// settled; null when it does not show.
    SettingsScene* openSettings(engine::Size visible = PHONE) {
        if (!openMenu(visible)) return nullptr;
        menu()->menuSettingsCallback();
        tick(TRANSITION_FRAMES);
        return settings();
    }
    /// The settings node of the scene on show, or null.
    static SettingsScene* settings() {
        return engine::layout::find<SettingsScene>(running(), SettingsScene::NODE_NAME);
    }
    /// The help screen on show, or null.
    static HelpScene* help() { return dynamic_cast<HelpScene*>(running()); }
    /// The scene on show.
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static std::string runningName() { return running() ? running()->getName() : ""; }
    /// The first node called `name` on the scene on show.
    template <typename T = engine::Node>
    static T* shown(const std::string& name) {
        return engine::layout::find<T>(running(), name);
    }
    /// A tap on the node called `name` on the scene on show.
    static void tapShown(const std::string& name) {
        engine::Node* target = shown(name);
        ASSERT_NE(target, nullptr) << name;
        tap(centreOf(target));
    }
    /// A press and release of the back key (Escape), with no frame between.
    static void pressBack() {
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchKeyPressed(engine::EventKeyboard::KeyCode::BACK);
        events->dispatchKeyReleased(engine::EventKeyboard::KeyCode::BACK);
    }
    static float effectsVolume() { return engine::AudioEngine::getInstance()->getEffectsVolume(); }
};
