#pragma once

#include "engine/base/RefPtr.hpp"

#include <string>

namespace engine {
class Animate;
class Sprite;
} // namespace engine

/// Pictures, animations and sounds of the board by name. A picture is taken from the loaded
/// sprite sheets when they hold a frame of that name, otherwise from the file; a missing
/// picture leaves an empty sprite, so a board is never lost to one bad file.
struct BoardArt {
    /// A sprite showing `picture`, or an empty sprite when the picture is missing.
    static engine::RefPtr<engine::Sprite> createSprite(const std::string& picture);
    /// Initialises `sprite` with `picture`; false when the picture is missing.
    static bool initSprite(engine::Sprite* sprite, const std::string& picture);
    /// Shows `picture` on `sprite`; nothing changes when the picture is missing.
    static void setPicture(engine::Sprite* sprite, const std::string& picture);
    /// An animation of the frames `pattern` (with one "%d") from `first` to `last`, each shown
    /// `frameSeconds`; null when no frame exists.
    static engine::RefPtr<engine::Animate> createAnimate(const std::string& pattern, int first, int last,
                                                         float frameSeconds);
    /// The board picture of the ball skin `skinId`: "balls/ball-<skinId>.png".
    static std::string ballPicture(int skinId);
    /// Plays the sound effect `file` at pitch 1, pan 0, gain 1.
    static void playEffect(const std::string& file);
};
