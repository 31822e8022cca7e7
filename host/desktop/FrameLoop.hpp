#pragma once

#include <optional>

class Window;
class WindowEvents;

/// The loop that runs the game's frames in a window until it ends (a script runs its own frames).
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
};
