#pragma once

#include <optional>

class Window;
class WindowEvents;

/// The loops that run the game's frames until it ends.
class FrameLoop {
public:
    /// Longest frame time handed to the game, seconds: after a stall (the window dragged, the
    /// machine busy) the game takes one long frame instead of leaping ahead.
    static constexpr float MAX_FRAME_TIME = 0.1f;

    /// Plays in `window`: handles its events, ticks the director with the time measured on the
    /// real clock since the previous frame and shows each frame, one per `interval` seconds (the
    /// director's frame interval when not given; swapping in step with the screen does the waiting
    /// when the screen's rate matches, sleeping does it otherwise). While the frame loop is stopped
    /// (in the background) it only waits for events. Returns when the window is closed or the
    /// game ends.
    static void runLive(Window& window, WindowEvents& events, std::optional<float> interval);
    /// Ticks the director by `frameTime` seconds per frame, as fast as the machine allows, until
    /// the game ends or the process is asked to stop (SIGINT, SIGTERM).
    static void runFixed(float frameTime);
};
