/*
 * Lays out the pause menu for the game type read from the profile and carries out its choices on
 * the board below. The mode decides on the middle button, on the spacing of the others and on
 * whether leaving for the main menu erases the game. The board is paused once the popup is fully
 * shown, and it is Continue or Replay that sets it going again. The board may be null, and then
 * the buttons skip it.
 */
#include "ui/PausePopup.hpp"

#include "ui/ConfirmRestartPopup.hpp"
#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "board/BaseGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Sprite.hpp"

using engine::RefPtr;
using engine::Vec2;

namespace {

/// Button heights as shares of the panel height; without a middle button, Continue and Main Menu
/// stand closer together.
constexpr float CONTINUE_Y = 0.74f;
// On a panel 1000 high the buttons stand at 740, 580 and 420 with a middle button, and at 680 and
// 480 without one.
constexpr float CONTINUE_Y_CLOSE = 0.68f;
constexpr float CHOICE_Y = 0.58f;
constexpr float MAIN_MENU_Y = 0.42f;
constexpr float MAIN_MENU_Y_CLOSE = 0.48f;
constexpr float SOUND_ROW_Y = 0.2f;

const char* const BLUE = "popups/button_pause_blue.png";
const char* const BLUE_PRESSED = "popups/button_pause_blue_a.png";
const char* const GREEN = "popups/button_pause_green.png";
const char* const GREEN_PRESSED = "popups/button_pause_green_a.png";

} // namespace

RefPtr<PausePopup> PausePopup::create(BaseGame* game) {
    RefPtr<PausePopup> popup(new PausePopup());
    if (!popup->init(game)) return nullptr;
    return popup;
}

bool PausePopup::init(BaseGame* game) {
    if (!initPopup(NAME, DIM_COLOR, CATEGORY)) return false;
    _game = game;
    // Read once and kept, so the buttons and the save to erase belong to the same mode. It is
    // empty before any mode is entered.
    _mode = GameParams::getInstance()->getGameType();
    float s = fitScale();
    _panel = addGamePanel(s);
    // The title follows the full screen width but keeps the height scale of the buttons; the two
    // differ where the screen's height limits the fit.
    if (!addTitle(_panel, "popups/pop_up_pause_title.png", widthScale(), s)) return false;
    if (!createButtons(s)) return false;
    if (!addSoundAndShopRow(_panel, SOUND_ROW_Y, s)) return false;
    return addWatchVideoButton(_panel, s) != nullptr;
}

// Before any mode is entered there is no middle button, and the other two keep their usual heights.
bool PausePopup::createButtons(float s) {
    // Without a mode there is no entry to look up, so the choice falls back to NONE.
    GameModeInfo::PauseChoice choice = _mode ? GameModeInfo::of(*_mode).pauseChoice : GameModeInfo::PauseChoice::NONE;
    // NONE alone is not enough to close the gap, because it also stands for a missing mode.
    bool twoButtons = _mode && choice == GameModeInfo::PauseChoice::NONE;
    const engine::Size& box = _panel->getContentSize();
    auto at = [&box](float share) { return Vec2(box.width / 2.0f, box.height * share); };
    _continueButton = addButton(_panel, "continue-button", BLUE, BLUE_PRESSED, "Continue", at(twoButtons ? CONTINUE_Y_CLOSE : CONTINUE_Y),
                                s, [this](engine::ui::Widget*) { menuContinueCallback(); });
    _mainMenuButton = addButton(_panel, "main-menu-button", GREEN, GREEN_PRESSED, "Main Menu",
                                at(twoButtons ? MAIN_MENU_Y_CLOSE : MAIN_MENU_Y), s,
                                [this](engine::ui::Widget*) { menuMainMenuCallback(); });
    return _continueButton && _mainMenuButton && createChoiceButton(choice, s);
}

bool PausePopup::createChoiceButton(GameModeInfo::PauseChoice choice, float s) {
    Vec2 place(_panel->getContentSize().width / 2.0f, _panel->getContentSize().height * CHOICE_Y);
    switch (choice) {
    case GameModeInfo::PauseChoice::RESTART:
        _restartButton = addButton(_panel, "restart-button", BLUE, BLUE_PRESSED, "Restart", place, s,
                                   [this](engine::ui::Widget*) { menuRestartCallback(); });
        return _restartButton != nullptr;
    case GameModeInfo::PauseChoice::REPLAY:
        _replayButton = addButton(_panel, "replay-button", BLUE, BLUE_PRESSED, "Replay", place, s,
                                  [this](engine::ui::Widget*) { menuReplayCallback(); });
        return _replayButton != nullptr;
    // A mode without a middle button is no failure, so this ends in true with both pointers left
    // null.
    case GameModeInfo::PauseChoice::NONE:
        break;
    }
    return true;
}

void PausePopup::eraseCurrentSave() const {
    // The eraser is a plain function pointer that may be null, for a mode with nothing to erase.
    bool (*erase)() = _mode ? GameModeInfo::of(*_mode).eraseCurrentGame : nullptr;
    if (erase) erase();
}

void PausePopup::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    // Registered each time the popup comes on show, because PopupLayer::onExit gives the
    // registration up.
    receiveVideoRewards();
    // Pausing here and not in `init` means that a popup that could not be built never stops the
    // board.
    if (_game) _game->Pause();
}

void PausePopup::menuContinueCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "continue");
    // The board is resumed first, since closing may destroy the popup along with its `_game`
    // pointer.
    if (_game) _game->Resume();
    close();
}

void PausePopup::menuMainMenuCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "main menu");
    // A Classic game keeps its save and can be resumed from the menu; a Puzzle stage starts over.
    if (_mode && GameModeInfo::of(*_mode).leavingForgetsGame) eraseCurrentSave();
    // Nothing here resumes the board or closes the popup; the save, if it has to go, is erased
    // before the menu opens.
    ScreenNavigator::openMainMenu();
}

void PausePopup::menuRestartCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "reset game");
    // The confirmation opens over this popup, which stays open beneath it.
    RefPtr<ConfirmRestartPopup> confirm = ConfirmRestartPopup::create();
    // Added as a sibling, so the confirmation does not depend on this popup staying open. Without
    // a parent there is nowhere to put it and the press has no further effect.
    if (confirm && getParent()) getParent()->addChild(confirm, POPUP_Z);
}

void PausePopup::menuReplayCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "replay");
    // The stage starts again from its first row.
    eraseCurrentSave();
    // Replay takes the place of Resume here, and closing comes last because it may destroy the
    // popup.
    if (_game) _game->Replay();
    close();
}
