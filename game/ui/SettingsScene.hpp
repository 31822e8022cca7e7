#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

#include <array>

namespace engine {
class Scene;
namespace ui {
class Button;
}
} // namespace engine

/// The settings screen: three on/off switches (sound, the power-up panel in games, automatic fast
/// forward), the rating page, how to play, the leaderboards and the social page. The node lives
/// inside the scene built from its layout file. Each switch is a pair of buttons of which the one
/// matching the setting is shown; tapping it switches the setting. The screen is pushed over the
/// menu and goes back once, by its back button or the back key.
class SettingsScene : public engine::Node {
public:
    /// The three switches, in the order they are drawn.
    enum Switch { SOUND, POWER_UPS, FAST_FORWARD, SWITCH_COUNT };

    /// The layout the screen is built from.
    static constexpr const char* LAYOUT_FILE = "layouts/Scene/settings.layout";
    /// Name of the screen's scene (what the script driver reports as the running screen).
    static constexpr const char* SCENE_NAME = "SettingsScene";
    /// Name of the settings node inside its scene.
    static constexpr const char* NODE_NAME = "settings";
    /// Analytics category of the screen's events.
    static constexpr const char* ANALYTICS_CATEGORY = "settings";
    /// Tall screens: the margins kept above and below the canvas, points.
    static constexpr float TALL_TOP_MARGIN = 100.0f;
    static constexpr float TALL_BOTTOM_MARGIN = 140.0f;
    /// Tall screens: the bands that fill the margins, their width in design units and colours.
    static constexpr float TALL_BAND_WIDTH = 1705.0f;
    static constexpr engine::Color4B TOP_BAND_COLOR{12, 4, 42, 255};
    static constexpr engine::Color4B BOTTOM_BAND_COLOR{33, 33, 33, 255};
    /// Names of the tall-screen bands.
    static constexpr const char* TOP_BAND_NAME = "top-band";
    static constexpr const char* BOTTOM_BAND_NAME = "bottom-band";

    /// A scene holding a new settings screen, or null when its layout cannot be built.
    static engine::RefPtr<engine::Scene> createScene();

    /// True while the switch's on-button is the one shown.
    bool isShownOn(Switch which) const;
    /// The on-button and the off-button of a switch.
    engine::ui::Button* getOnButton(Switch which) const { return _switches[which].on; }
    engine::ui::Button* getOffButton(Switch which) const { return _switches[which].off; }
    /// The canvas's scale, points per design unit.
    float getContentScale() const { return _scale; }

    /// Goes back to the screen below, once: a second back before the screen has gone does nothing.
    void menuBackCallback();
    void menuRateCallback();
    /// Pushes the help screen, once until this screen is back on show.
    void menuHowToPlayCallback();
    void menuLeaderboardCallback();
    void menuSocialCallback();

    /// Shows the button of each pair that matches its setting.
    void onEnter() override;

private:
    struct Pair {
        engine::ui::Button* on = nullptr;
        engine::ui::Button* off = nullptr;
    };

    SettingsScene() = default;
    bool init(engine::Scene* scene);
    bool findSwitches();
    void placeContent();
    void addTallBands(engine::Node* canvas);
    bool wireButtons();
    void showSwitches();
    void toggle(Switch which);

    engine::Scene* _scene = nullptr; // the parent
    std::array<Pair, SWITCH_COUNT> _switches{};
    float _scale = 1.0f;
    bool _leaving = false;
    bool _helpPushed = false;
};
