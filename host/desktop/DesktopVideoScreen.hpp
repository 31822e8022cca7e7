#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/LayerColor.hpp"

class DesktopVideo;

namespace engine {
class Label;
}

/// The on-screen stand-in of a rewarded video: a dark layer over the running scene that counts
/// down `COUNTDOWN_SECONDS` of frame time and then completes the video with its reward, with a
/// "Close" button that closes it without one. It swallows every touch while shown, and removes
/// itself as soon as the video ends by any path (also the script's `video complete` / `video close`).
class DesktopVideoScreen : public engine::LayerColor {
public:
    /// Length of the countdown, seconds.
    static constexpr float COUNTDOWN_SECONDS = 5.0f;
    /// Z-order over everything the game shows.
    static constexpr int Z_ORDER = 100000;
    /// Name of the screen's node.
    static constexpr const char* NAME = "video-screen";
    /// Name of the close button's node.
    static constexpr const char* CLOSE_BUTTON_NAME = "video-close";
    /// Name of the label that shows the whole seconds left.
    static constexpr const char* COUNTDOWN_LABEL_NAME = "video-countdown";

    /// A screen for the video now pending in `video`, which must outlive the screen; null when
    /// it cannot be built.
    static engine::RefPtr<DesktopVideoScreen> create(DesktopVideo* video);

    /// Seconds left of the countdown.
    float getSecondsLeft() const { return _secondsLeft; }
    /// Counts down; completes the video at zero, and leaves once the video has ended.
    void update(float dt) override;

private:
    explicit DesktopVideoScreen(DesktopVideo* video) : _video(video) {}
    bool initScreen();
    void addCloseButton();
    void listenToTouches();
    void refreshCountdown();
    bool isOnCloseButton(engine::Vec2 location) const;
    void leave();

    DesktopVideo* _video;
    float _secondsLeft = COUNTDOWN_SECONDS;
    engine::Node* _closeButton = nullptr;
    engine::Label* _countdownLabel = nullptr;
};
