#pragma once

#include "ui/PopupLayer.hpp"

/// The choice of where a new Classic game starts: from the last checkpoint, or, after a
/// rewarded video, 20 levels higher. Opened by the main menu when no game is in progress and by
/// the Classic game-over popup; either choice opens a new Classic screen.
class NewGamePopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "NewGamePopup";
    /// Analytics category of its buttons.
    static constexpr const char* CATEGORY = "new game";
    /// Levels (and balls) a watched video adds to the start.
    static constexpr int VIDEO_BONUS = 20;
    /// Font sizes of the level captions and of the checkpoint note, design units.
    static constexpr float LEVEL_FONT_SIZE = 80.0f;
    static constexpr float NOTE_FONT_SIZE = 70.0f;

    /// The choice; null when a picture or font is missing.
    static engine::RefPtr<NewGamePopup> create();

    /// The level of the checkpoint file ("level" of "checkpoint.plist"), or 1 without one.
    static int readCheckpointLevel();

    /// Takes the video rewards once shown.
    void onEnterTransitionDidFinish() override;
    /// A watched video: the game starts from the next frame on, 20 levels higher.
    void onWatchVideoCallback(int amount) override;
    /// Opens the game once the video's reward has arrived.
    void update(float dt) override;

    int getCheckpointLevel() const { return _checkpointLevel; }
    bool isRewardArrived() const { return _rewardArrived; }
    engine::ui::Button* getVideoButton() const { return _videoButton; }
    engine::ui::Button* getCheckpointButton() const { return _checkpointButton; }
    engine::Label* getVideoLevelLabel() const { return _videoLevelLabel; }

private:
    NewGamePopup() = default;
    bool setUp();
    bool createVideoButton(engine::Sprite* panel, float s);
    bool createCheckpointButton(engine::Sprite* panel, float s);
    void menuVideoCallback();
    void menuCheckpointCallback();

    int _checkpointLevel = 1;
    bool _rewardArrived = false;
    bool _leaving = false;
    engine::ui::Button* _videoButton = nullptr;
    engine::ui::Button* _checkpointButton = nullptr;
    engine::Label* _videoLevelLabel = nullptr;
};
