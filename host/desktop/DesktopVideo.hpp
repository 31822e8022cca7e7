#pragma once

/// The rewarded-video stand-in of the desktop: a video is ready unless the game was started
/// with --no-video. Showing it leaves a video pending until it is completed (the reward entry
/// point with `REWARD_AMOUNT`, then the closed one) or closed early (only the closed one). The
/// windowed game shows `DesktopVideoScreen`, which completes it after its countdown; headless
/// runs complete or close it by the script's `video complete` / `video close`.
class DesktopVideo {
public:
    /// The reward the platform reports for one watched video (the game decides the coins).
    static constexpr int REWARD_AMOUNT = 1;

    /// A stand-in whose videos are ready when `available`.
    explicit DesktopVideo(bool available = true) : _available(available) {}

    /// True when a video can be shown: videos are available and none is on screen.
    bool isReady() const { return _available && !_pending; }
    /// Starts a video when one is ready and returns true; otherwise reports the failure to show
    /// through its entry point and returns false.
    bool show();
    /// True while a shown video has been neither completed nor closed.
    bool isPending() const { return _pending; }
    /// Finishes the pending video with its reward; false when none is pending.
    bool complete();
    /// Closes the pending video without a reward; false when none is pending.
    bool close();
    /// Number of videos shown so far.
    int getShownCount() const { return _shownCount; }

private:
    bool _available;
    bool _pending = false;
    int _shownCount = 0;
};
