#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Layout.hpp"

namespace engine {
class Label;
class Scene;
namespace ui {
class Button;
}
} // namespace engine

/// The Classic page of the main menu: the best and the current Classic level and the play button.
/// Built from its layout, fitted into the page.
class ClassicLayout : public engine::ui::Layout {
public:
    /// The layout the page is built from.
    static constexpr const char* LAYOUT_FILE = "layouts/Scene/classic.layout";
    /// Height of the play button's centre above the bottom of the page, design units of the page's canvas.
    static constexpr float PLAY_BUTTON_HEIGHT = 220.0f;
    /// Room kept between the best level and the current level, design units of the canvas.
    static constexpr float STAT_GAP = 60.0f;

    /// The page for the menu's `scene` (not held: the scene holds the page), of `pageSize` design
    /// units; null when its layout cannot be built.
    static engine::RefPtr<ClassicLayout> create(engine::Scene* scene, const engine::Size& pageSize);

    /// Play button: resumes the Classic game in progress; without one, offers the new-game choice
    /// when a video is ready, or starts a new game.
    void menuPlayCallback();

    /// The scale that fits the canvas into the page.
    float getCanvasScale() const { return _canvasScale; }

protected:
    ClassicLayout() = default;
    bool initWithScene(engine::Scene* scene, const engine::Size& pageSize);

private:
    engine::Scene* _scene = nullptr;
    engine::Size _pageSize;
    float _canvasScale = 1.0f;
};
