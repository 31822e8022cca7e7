#pragma once

#include "engine/scene/Node.hpp"

namespace engine {
class Scene;
}

/// The small notice "Progress cannot be saved" across the top of the screen on show, after a save
/// or the settings store could not be written. It takes no touches, so play goes on under it; it
/// fades out by itself, and a failure while it shows keeps it up longer.
class SaveNotice : public engine::Node {
public:
    /// Node name of the notice.
    static constexpr const char* NAME = "save-notice";
    /// What the notice says.
    static constexpr const char* TEXT = "Progress cannot be saved";
    /// Drawing order over the scene's other children: above every popup.
    static constexpr int Z_ORDER = 10000;
    /// Seconds of game time it shows after the last failure; then it fades out in `FADE_SECONDS`.
    static constexpr float SHOW_SECONDS = 3.5f;
    static constexpr float FADE_SECONDS = 0.4f;
    /// Distance of its centre from the top of the screen, design units (just under a game header).
    static constexpr float TOP_MARGIN = 400.0f;
    /// Font size of the text, design units.
    static constexpr float FONT_SIZE = 58.0f;

    /// Shows the notice on `scene` (not null), or keeps the one already there up for another
    /// `SHOW_SECONDS`. False when its pictures or font are missing.
    static bool showOn(engine::Scene* scene);
    /// As `showOn`, on the scene on show (the incoming one during a transition); false when there is none.
    static bool showOnScreen();

private:
    SaveNotice() = default;
    bool build(float scale);
    /// Holds the notice shown for `SHOW_SECONDS`, then fades it out and removes it.
    void restartTimer();
};
