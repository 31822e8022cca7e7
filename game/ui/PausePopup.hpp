#pragma once

#include "ui/PopupLayer.hpp"

#include "modes/GameMode.hpp"

#include <optional>

class BaseGame;

/// The pause popup over a running game: Continue, the mode's middle button (Restart in Classic,
/// Replay in Puzzle, none in Hundred Balls; `GameModeInfo::pauseChoice`), Main Menu, the sound and
/// shop buttons and the watch-video button, for the profile's game type. Once shown it pauses the
/// board and receives the rewarded-video reward; Continue resumes the board.
class PausePopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "PausePopup";
    /// Analytics category of its buttons.
    static constexpr const char* CATEGORY = "pause popup";

    /// A pause popup for `game` (not owned; the board under it, or null). Null when a picture is missing.
    static engine::RefPtr<PausePopup> create(BaseGame* game);

    /// Pauses the board and takes the video rewards.
    void onEnterTransitionDidFinish() override;

    engine::Sprite* getPanel() const { return _panel; }
    engine::ui::Button* getContinueButton() const { return _continueButton; }
    /// The Restart button of a Classic game, or null.
    engine::ui::Button* getRestartButton() const { return _restartButton; }
    /// The Replay button of a Puzzle game, or null.
    engine::ui::Button* getReplayButton() const { return _replayButton; }
    engine::ui::Button* getMainMenuButton() const { return _mainMenuButton; }

private:
    PausePopup() = default;
    bool init(BaseGame* game);
    bool createButtons(float s);
    bool createChoiceButton(GameModeInfo::PauseChoice choice, float s);
    /// Forgets the mode's game in progress: an empty dictionary in its save file, if it has one.
    void eraseCurrentSave() const;
    void menuContinueCallback();
    void menuMainMenuCallback();
    void menuRestartCallback();
    void menuReplayCallback();

    BaseGame* _game = nullptr;
    std::optional<GameMode> _mode;
    engine::Sprite* _panel = nullptr;
    engine::ui::Button* _continueButton = nullptr;
    engine::ui::Button* _restartButton = nullptr;
    engine::ui::Button* _replayButton = nullptr;
    engine::ui::Button* _mainMenuButton = nullptr;
};
