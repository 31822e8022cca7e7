/*
 * Asks for confirmation before a Classic game is given up. `setUp` builds the panel with its texts
 * and two buttons, and fails when a needed piece is missing. Accepting deletes both Classic saves
 * and then opens the game screen; cancelling closes the popup and leaves the files alone.
 */
#include "ui/ConfirmRestartPopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "modes/classic/ClassicSave.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

using engine::RefPtr;
using engine::Vec2;

namespace {

// Shares of the panel's width and height given to the message.
constexpr Vec2 MESSAGE_BOX{0.85f, 0.3f};
constexpr float ACCEPT_X = 0.75f;
constexpr float CANCEL_X = 0.25f;
/// The buttons stand this many button heights above the panel's bottom.
constexpr float BUTTON_RISE = 1.1f;

void deleteSave(const char* name) {
    engine::FileUtils::getInstance()->removeFile(ClassicSave::pathOf(name));
}

} // namespace

RefPtr<ConfirmRestartPopup> ConfirmRestartPopup::create() {
    RefPtr<ConfirmRestartPopup> popup(new ConfirmRestartPopup());
    if (!popup->setUp()) return nullptr;
    return popup;
}

bool ConfirmRestartPopup::setUp() {
    if (!initPopup(NAME, DIM_COLOR, CATEGORY)) return false;
    float s = fitScale();
    engine::Sprite* panel = addGamePanel(s);
    engine::Sprite* title = addTitle(panel, "popups/result_item.png", widthScale(), s);
    RefPtr<engine::Label> heading = gameui::makeLabel("RESTART?", GameParams::TITLE_FONT_NAME, HEADING_FONT_SIZE);
    const engine::Size& box = panel->getContentSize();
    // The text box is divided by `s` because the label is scaled by `s` below. On a panel 600 wide
    // with `s` = 0.5, the box is 600 * 0.85 / 0.5 = 1020 wide and is drawn at 510, 85% of the
    // panel.
    RefPtr<engine::Label> message = engine::Label::createWithTTF(
        "Are you sure you want to restart this game?", GameParams::TEXT_FONT_NAME, MESSAGE_FONT_SIZE,
        engine::Size(box.width * MESSAGE_BOX.x / s, box.height * MESSAGE_BOX.y / s), engine::TextHAlignment::CENTER,
        engine::TextVAlignment::CENTER);
    if (!title || !heading || !message) return false;
    // Half the title picture's drawn height below the panel's top: with a panel 800 high, a title
    // 120 high and `s` = 0.5, y = 800 - 30 = 770.
    heading->setPosition(box.width / 2.0f, box.height - title->getContentSize().height * s / 2.0f);
    heading->setScale(s);
    message->setPosition(box.width / 2.0f, box.height / 2.0f);
    message->setScale(s);
    panel->addChild(heading);
    panel->addChild(message);

    // Both buttons start at a zero position, since their row is worked out from the height of the
    // finished accept button.
    _acceptButton = addButton(panel, "accept-button", "popups/button_yellow.png", "popups/button_yellow_a.png", "Accept", Vec2(), s,
                              [this](engine::ui::Widget*) { menuAcceptCallback(); });
    _cancelButton = addButton(panel, "cancel-button", "popups/button_blue.png", "popups/button_blue_a.png", "Cancel", Vec2(), s,
                              [this](engine::ui::Widget*) { menuCancelCallback(); });
    if (!_acceptButton || !_cancelButton) return false;
    // A button 100 high at `s` = 0.5 gives y = 1.1 * 100 * 0.5 = 55; both buttons share it.
    float y = BUTTON_RISE * _acceptButton->getContentSize().height * s;
    _acceptButton->setPosition(box.width * ACCEPT_X, y);
    _cancelButton->setPosition(box.width * CANCEL_X, y);
    _acceptButton->setTitleFontSize(BUTTON_FONT_SIZE);
    _cancelButton->setTitleFontSize(BUTTON_FONT_SIZE);
    return true;
}

void ConfirmRestartPopup::menuAcceptCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "accept");
    // Both files go before the game screen opens, so that it finds neither the game in progress
    // nor its checkpoint to start from.
    deleteSave(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME);
    deleteSave(GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME);
    ScreenNavigator::openGame({GameMode::CLASSIC});
}

void ConfirmRestartPopup::menuCancelCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "cancel");
    close();
}
