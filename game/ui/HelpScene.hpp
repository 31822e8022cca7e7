#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

/// The help screen: the how-to-play picture under a title bar with the back button, and a button
/// that opens the Hundred-balls rules. Built in code, scaled by the visible width ÷ 1280. Pushed
/// over the settings screen; it goes back once, by its back button or the back key (which first
/// closes the rules when they are open).
class HelpScene : public engine::Scene {
public:
    /// Name of the scene (what the script driver reports as the running screen).
    static constexpr const char* SCENE_NAME = "HelpScene";
    /// The how-to-play picture is drawn at this share of the width scale below these
    /// height ÷ width ratios, and at the full width scale above the last.
    static constexpr float SHORT_RATIO = 1.49f;
    static constexpr float SHORT_PICTURE_SCALE = 0.8f;
    static constexpr float MIDDLE_RATIO = 1.59f;
    static constexpr float MIDDLE_PICTURE_SCALE = 0.9f;
    /// Design units between the picture's drawn bottom and the rules button's centre.
    static constexpr float RULES_GAP = 160.0f;
    /// Design units kept free below the rules button; the picture shrinks to keep them.
    static constexpr float BOTTOM_MARGIN = 30.0f;
    /// Z-order of the rules over the screen.
    static constexpr int RULES_Z = 2000;
    /// Colour of the filler below the background on tall screens.
    static constexpr engine::Color4B TALL_FILLER_COLOR{172, 71, 213, 255};

    /// The share of the width scale the picture is drawn at on a screen of height ÷ width `ratio`
    /// (smaller still when the rules button would not fit below it).
    static float pictureShare(float ratio);

    /// A new help screen, or null when one of its pictures is missing.
    static engine::RefPtr<HelpScene> createScene();

    /// The how-to-play picture and the rules button.
    engine::Sprite* getPicture() const { return _picture; }
    engine::ui::Button* getRulesButton() const { return _rulesButton; }
    /// The width scale s: visible width ÷ 1280.
    float getContentScale() const { return _scale; }

    /// Goes back to the screen below, once.
    void menuBackCallback();
    /// Opens the Hundred-balls rules over the screen.
    void menuRulesCallback();

private:
    HelpScene() = default;
    bool initScreen();
    bool addBackground(float tallShift);
    bool addHeader(float tallShift);
    bool addPictureAndRules();
    void openRules();
    /// The back key: closes the topmost popup when one is open, else goes back.
    void onBackKey();

    float _scale = 1.0f;
    float _headerBottom = 0.0f; // y of the title bar's lower edge, points
    engine::Sprite* _picture = nullptr;
    engine::ui::Button* _rulesButton = nullptr;
    bool _leaving = false;
};
