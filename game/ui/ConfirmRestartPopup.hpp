#pragma once

#include "ui/PopupLayer.hpp"

/// Asks whether to give up the Classic game in progress. Accept deletes the current save and the
/// checkpoint and opens a new Classic game at level 1; Cancel closes the question.
class ConfirmRestartPopup : public PopupLayer {
public:
    /// Name of the popup's node.
    static constexpr const char* NAME = "ConfirmRestartPopup";
    /// Analytics category of its buttons.
    static constexpr const char* CATEGORY = "restart game";
    /// Font sizes of the heading, the message and the button captions, design units.
    static constexpr float HEADING_FONT_SIZE = 160.0f;
    static constexpr float MESSAGE_FONT_SIZE = 90.0f;
    static constexpr float BUTTON_FONT_SIZE = 68.0f;

    /// The question; null when a picture or font is missing.
    static engine::RefPtr<ConfirmRestartPopup> create();

    engine::ui::Button* getAcceptButton() const { return _acceptButton; }
    engine::ui::Button* getCancelButton() const { return _cancelButton; }

private:
    ConfirmRestartPopup() = default;
    bool setUp();
    void menuAcceptCallback();
    void menuCancelCallback();

    engine::ui::Button* _acceptButton = nullptr;
    engine::ui::Button* _cancelButton = nullptr;
};
