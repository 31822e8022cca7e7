#pragma once

#include "profile/GameParams.hpp"

#include "engine/core/Application.hpp"
#include "engine/render/NullRenderer.hpp"

#include <array>

/// The game's entry object: starts the game when the program has launched, and stops and
/// restarts it when the program moves to the background and back. Main thread only.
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

    /// An entry object whose launch asks for the day from `timeSource` (copied); by default
    /// from nowhere.
    explicit GameApp(GameParams::TimeSource timeSource = {}) : _timeSource(std::move(timeSource)) {}
    /// Lets go of its headless view and shuts the audio engine down.
    ~GameApp() override;

    /// Sets the frame interval, the platform bridges, the profile (with its tall-screen check), the
    /// ball pool and the sounds up, runs the main menu, then asks for the day. False when the
    /// menu cannot be built.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop and pauses the sound: nothing on the board moves meanwhile.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and resumes the sound.
    void applicationWillEnterForeground() override;

private:
    void ensureView();
    static void preloadSounds();

    GameParams::TimeSource _timeSource;
    // The view of a launch that finds none set up: draws nothing, so the game still runs headless.
    engine::NullRenderer _headlessView;
};
