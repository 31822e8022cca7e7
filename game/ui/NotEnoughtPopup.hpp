#pragma once

#include "ui/PopupLayer.hpp"

#include <string>

class BaseGame;

/// Tells the player that they lack the coins for what they asked, with one OK button that
/// closes the notice. Opened over a game by the undo button (pausing the board while open) and
/// by the power-up buttons (without pausing).
class NotEnoughtPopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "NotEnoughtPopup";
    /// Font sizes of the message and of the OK caption, design units.
    static constexpr float MESSAGE_FONT_SIZE = 90.0f;
    static constexpr float BUTTON_FONT_SIZE = 68.0f;
    /// The OK button sits this far under the panel's top, design units.
    static constexpr float BUTTON_DEPTH = 1000.0f;

    /// A notice of `message`; with `pauseGame`, `game` (not owned, may be null) is paused at once
    /// and resumed by OK. Null when a picture or font is missing.
    static engine::RefPtr<NotEnoughtPopup> create(const std::string& message, bool pauseGame, BaseGame* game);

    engine::Label* getMessageLabel() const { return _messageLabel; }
    engine::ui::Button* getOkButton() const { return _okButton; }

private:
    NotEnoughtPopup() = default;
    bool init(const std::string& message, bool pauseGame, BaseGame* game);
    void menuOkCallback();

    std::string _message;
    bool _pauseGame = false;
    BaseGame* _game = nullptr;
    engine::Label* _messageLabel = nullptr;
    engine::ui::Button* _okButton = nullptr;
};
