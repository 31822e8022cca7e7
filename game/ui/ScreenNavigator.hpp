#pragma once

#include "modes/GameMode.hpp"

#include "engine/base/RefPtr.hpp"

#include <functional>

namespace engine {
class Scene;
}

/// What a game screen opens on: the mode, and what its board starts from.
struct GameStart {
    GameMode mode = GameMode::CLASSIC;
    /// Classic: levels added to where the game starts (the checkpoint, or level 1) when there is
    /// no game in progress.
    int bonus = 0;
    /// Classic: the tutorial game.
    bool tutorial = false;
    /// Puzzle: the stage, from 0 (`bonus` is then the extra balls).
    int stage = 0;
};

/// Every change of the screen on show, with the transitions the game uses. The menu and the game
/// screens replace the running screen (the stack stays one deep), at once; the settings screen
/// is pushed over the running one moving in from the right and goes back with a horizontal
/// progress; the shop and help screens are pushed and popped plainly. The settings, shop and help
/// screens come with their own classes, which hand themselves to the push operations here.
class ScreenNavigator {
public:
    /// Seconds of the settings screen's entrance, moving in from the right.
    static constexpr float SETTINGS_IN_SECONDS = 0.26f;
    /// Seconds of the horizontal progress back from the settings screen.
    static constexpr float SETTINGS_BACK_SECONDS = 0.4f;

    /// Replaces the running screen with a new main menu; nothing changes when it cannot be built.
    static void openMainMenu();
    /// Replaces the running screen with a new game screen of `start`. False, changing nothing,
    /// when it cannot be built (a Puzzle stage that cannot be loaded). A Hundred-balls screen plays
    /// at the profile's bet; its stake is the opener's (`HundredBallsBetPopup`).
    static bool openGame(const GameStart& start);
    /// As `openGame`, with a price: once the screen is built, `pay` is asked, and the screen
    /// opens only when it answers true (a screen that cannot be built is never paid for).
    static bool openGame(const GameStart& start, const std::function<bool()>& pay);

    /// Pushes the settings screen `settings` over the running one, moving in from the right.
    static void pushSettings(const engine::RefPtr<engine::Scene>& settings);
    /// Leaves the settings screen for the one below it with the horizontal progress; with none
    /// below, a new main menu replaces it.
    static void popSettings();
    /// Pushes `screen` (the shop, the help) over the running one, plainly.
    static void pushScreen(const engine::RefPtr<engine::Scene>& screen);
    /// Leaves the pushed screen on show for the one below it, plainly; with none below, a new
    /// main menu replaces it.
    static void popScreen();

    ScreenNavigator() = delete;
};
