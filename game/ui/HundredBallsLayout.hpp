#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Layout.hpp"

namespace engine {
class Scene;
}

/// The Hundred-balls page of the main menu: what a round costs and how it pays, and the play
/// button, which opens the bet popup (with the rules over it while the show-rule preference is
/// on) or, below the smallest stake, the not-enough-coins notice. Built from its layout, fitted
/// into the page.
class HundredBallsLayout : public engine::ui::Layout {
public:
    /// The layout the page is built from.
    static constexpr const char* LAYOUT_FILE = "layouts/Scene/hundred-balls.layout";
    /// Height of the play button's centre above the bottom of the page, design units of the canvas.
    static constexpr float PLAY_BUTTON_HEIGHT = 220.0f;
    /// The canvas labels the page fills, in order: the stake and the three scoring rules.
    static constexpr const char* FILLED_LABELS[] = {"label1", "label3", "label4", "label5"};

    /// The page for the menu's `scene` (not held: the scene holds the page), of `pageSize` design
    /// units; null when its layout cannot be built.
    static engine::RefPtr<HundredBallsLayout> create(engine::Scene* scene, const engine::Size& pageSize);

    /// Play button: the bet popup when the balance covers the smallest stake, else the notice.
    void menuPlayCallback();

    float getCanvasScale() const { return _canvasScale; }

private:
    HundredBallsLayout() = default;
    bool initWithScene(engine::Scene* scene, const engine::Size& pageSize);

    engine::Scene* _scene = nullptr;
    float _canvasScale = 1.0f;
};
