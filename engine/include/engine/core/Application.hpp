#pragma once

namespace engine {

/// The game's entry object. The host creates it once it has set up the files, the sound, the
/// renderer and the view, then calls it when the program has started and each time the program
/// moves to the background (window minimised) and back. All calls come on the main thread.
class Application {
public:
    virtual ~Application() = default;

    /// The program has started: set up the game and run its first scene. False when the game
    /// cannot start; the host then exits with an error.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The program moved to the background: stop the frame loop and pause the sound.
    virtual void applicationDidEnterBackground() = 0;
    /// The program is back in the foreground: restart the frame loop and resume the sound.
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

} // namespace engine
