#pragma once

#include "engine/base/Math.hpp"

#include <array>
#include <cstdint>
#include <optional>

/// The three modes of play. Each number is the one the profile's game type holds for the mode
/// (no mode entered yet is no value at all). The tutorial is a Classic game with its own flag.
enum class GameMode : int32_t { CLASSIC = 1, HUNDRED_BALLS = 2, PUZZLE = 3 };

/// What differs by mode around its board: the name it goes by, the game screen's header, footer and
/// shockwave, the pause popup's buttons and the files a game of the mode is saved in. One entry
/// per mode (`of`); the board itself is the mode's own class.
struct GameModeInfo {
    /// The button of the pause popup between Continue and Main Menu.
    enum class PauseChoice {
        NONE,    ///< none: Continue and Main Menu stand closer together
        RESTART, ///< "Restart": asks to start the game over from level 1
        REPLAY,  ///< "Replay": the stage again from its start
    };

    GameMode mode;
    /// The mode's name in the headless driver's state ("classic").
    const char* name;
    /// Name of its game screen in the analytics screen views.
    const char* screenName;
    /// Header panels: the best level, the hit count, the stage with its rows and star bar.
    bool bestLevelPanel;
    bool hitPanel;
    bool stagePanel;
    /// Colour of the header's big value.
    engine::Color3B valueColor;
    /// The board can be drawn through the quake's shockwave.
    bool shockwave;
    /// Hits at which the footer cheers (levels 0 to 3), as multiples of the volley size; none: the
    /// mode never cheers.
    std::optional<std::array<float, 4>> hitMilestones;
    /// The pause popup's middle button.
    PauseChoice pauseChoice;
    /// Erases the game in progress of the mode (true when written); null: a game of the mode is
    /// never saved.
    bool (*eraseCurrentGame)();
    /// The game in progress is forgotten when the player leaves it from the pause popup (it can
    /// then only start over); otherwise it is taken up again the next time.
    bool leavingForgetsGame;

    /// The entry of `mode`.
    static const GameModeInfo& of(GameMode mode);
};
