#pragma once

#include "ui/PopupLayer.hpp"

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

/// The first-run hint the menu lays over itself for a new player: a dim layer that takes every
/// touch, with a pulsing highlight and a "Ready" button over the Puzzle page's first stage.
/// "Ready" opens the first Puzzle stage; when that screen cannot be built the hint closes and
/// leaves the menu as it was. The back key does nothing here.
class HelpLayer : public PopupLayer {
public:
    /// Name of the layer (what the script driver lists among the popups).
    static constexpr const char* NAME = "HelpLayer";
    /// Name of the "Ready" button.
    static constexpr const char* READY_BUTTON_NAME = "ready-button";
    /// Name of the pulsing highlight.
    static constexpr const char* HIGHLIGHT_NAME = "ready-highlight";
    /// The stage area the Puzzle page fits into its window, and the first stage's place in it,
    /// design units.
    static constexpr engine::Size STAGE_AREA{1280.0f, 1800.0f};
    static constexpr engine::Vec2 FIRST_STAGE_PLACE{180.0f, 1476.0f};
    /// The highlight: its scale at rest, the scales it pulses to, and the times of the pulse.
    static constexpr float HIGHLIGHT_REST_SCALE = 0.6f;
    static constexpr float HIGHLIGHT_IN_SCALE = 1.2f;
    static constexpr float HIGHLIGHT_OUT_SCALE = 1.4f;
    static constexpr float HIGHLIGHT_FADE_SECONDS = 0.3f;
    static constexpr float HIGHLIGHT_BACK_SECONDS = 0.1f;
    /// "Ready": font size, and its place on the button as shares of the button's size.
    static constexpr float READY_FONT_SIZE = 72.0f;
    static constexpr engine::Vec2 READY_TEXT_PLACE{0.5f, 0.68f};

    /// The hint over a window of `size` (design units) whose top centre is at `position` in the
    /// hint's holder, which hangs from the top centre of the screen (one tall-screen offset lower
    /// on a tall screen) and is scaled by `scale`; null when a picture or the font is missing.
    static engine::RefPtr<HelpLayer> create(engine::Vec2 position, engine::Size size, float scale);
    /// The `position` for `create` that puts the window's top centre at the screen point
    /// `screenPoint`, with the holder scaled by `scale`.
    static engine::Vec2 windowPositionFor(engine::Vec2 screenPoint, float scale);

    /// The "Ready" button and the highlight.
    engine::ui::Button* getReadyButton() const { return _readyButton; }
    engine::Sprite* getHighlight() const { return _highlight; }

    /// "Ready": the first Puzzle stage replaces the menu; the hint closes when it cannot be built.
    void menuReadyCallback();

private:
    HelpLayer() = default;
    bool init(engine::Vec2 position, engine::Size size, float scale);
    bool addStageArea(engine::Node* window);
    void pulse();

    engine::ui::Button* _readyButton = nullptr;
    engine::Sprite* _highlight = nullptr;
    bool _started = false;
};
