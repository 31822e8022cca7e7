#pragma once

#include "profile/GameParams.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/EventListenerCustom.hpp"
#include "engine/render/NullRenderer.hpp"

#include <array>

/// The game's entry object: starts the game when the program has launched, and stops and
/// restarts it when the program moves to the background and back. From launch on, a save or a
/// settings-store write that fails shows the save notice on the screen on show. Main thread only.
class GameApp : public engine::Application {
public:
    /// Frame interval the game asks for, seconds.
    static constexpr float FRAME_INTERVAL = 1.0f / 60.0f;
    /// Every sound effect of the game, preloaded at start in this order.
    static constexpr std::array<const char*, 18> SOUND_EFFECTS{
        "Sounds/BrickCrash.ogg",  "Sounds/HitBrick.ogg",      "Sounds/HitItems.ogg",  "Sounds/NewTurn.ogg",
        "Sounds/blop.ogg",        "Sounds/Clear.ogg",         "Sounds/ShowBonus.ogg", "Sounds/laser.ogg",
        "Sounds/level_failed.mp3", "Sounds/level_success.mp3", "Sounds/Ereaser.ogg",   "Sounds/AddBalls.ogg",
        "Sounds/Hammer.ogg",      "Sounds/Quake.ogg",         "Sounds/Cheering0.ogg", "Sounds/Cheering1.ogg",
        "Sounds/Cheering2.ogg",   "Sounds/Cheering3.ogg"};
    /// The game's save files in the writable folder (the settings store is the engine's).
    static constexpr std::array<const char*, 4> SAVE_FILES{
        GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME, GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME,
        GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME, GameParams::PUZZLE_SAVED_STAGE_FILE_NAME};

    /// An entry object whose launch asks for the day from `timeSource` (copied); by default
    /// from nowhere.
    explicit GameApp(GameParams::TimeSource timeSource = {}) : _timeSource(std::move(timeSource)) {}
    /// Lets go of its headless view and its listener, and shuts the audio engine down.
    ~GameApp() override;

    /// Removes what killed saves left, listens for failed saves, sets the frame interval, the
    /// platform bridges, the profile (with its tall-screen check), the ball pool and the sounds up,
    /// settles a Hundred-balls round left open, runs the main menu, then asks for the day. False when the menu cannot be built.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop and pauses the sound: nothing on the board moves meanwhile.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and resumes the sound.
    void applicationWillEnterForeground() override;

private:
    void ensureView();
    static void preloadSounds();
    static void removeStaleTemporaries();
    void listenForFailedSaves();
    /// Shows the save notice on the screen on show, or on the first screen once there is one.
    void onSaveFailed();

    GameParams::TimeSource _timeSource;
    // The view of a launch that finds none set up: draws nothing, so the game still runs headless.
    engine::NullRenderer _headlessView;
    engine::RefPtr<engine::EventListenerCustom> _saveFailedListener;
    /// A save failed before any screen was on show (the profile writes as it loads).
    bool _saveNoticePending = false;
};
