#include "ui/PausePopup.hpp"

#include "ui/ConfirmRestartPopup.hpp"
#include "ui/GamePlayScene.hpp"
#include "ui/GameUi.hpp"

#include "board/BaseGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/scene/Sprite.hpp"

using engine::RefPtr;
using engine::Vec2;

namespace {

/// Button heights as shares of the panel height.
constexpr float CONTINUE_Y = 0.74f;
constexpr float CONTINUE_Y_HUNDRED = 0.68f;
constexpr float RESTART_Y = 0.58f;
constexpr float MAIN_MENU_Y = 0.42f;
constexpr float MAIN_MENU_Y_HUNDRED = 0.48f;
constexpr float SOUND_ROW_Y = 0.2f;

const char* const BLUE = "popups/button_pause_blue.png";
const char* const BLUE_PRESSED = "popups/button_pause_blue_a.png";
const char* const GREEN = "popups/button_pause_green.png";
const char* const GREEN_PRESSED = "popups/button_pause_green_a.png";

/// Forgets the Puzzle stage in progress: an empty dictionary in its save file.
void erasePuzzleSave() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->writeValueMapToFile(engine::ValueMap(),
                               files->getWritablePath() + GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME);
}

} // namespace

RefPtr<PausePopup> PausePopup::create(BaseGame* game) {
    RefPtr<PausePopup> popup(new PausePopup());
    if (!popup->init(game)) return nullptr;
    return popup;
}

bool PausePopup::init(BaseGame* game) {
    if (!initPopup(NAME, DIM_COLOR, CATEGORY)) return false;
    _game = game;
    float s = fitScale();
    _panel = addGamePanel(s);
    if (!addTitle(_panel, "popups/pop_up_pause_title.png", widthScale(), s)) return false;
    if (!createButtons(GameParams::getInstance()->getGameType(), s)) return false;
    if (!addSoundAndShopRow(_panel, SOUND_ROW_Y, s)) return false;
    return addWatchVideoButton(_panel, s) != nullptr;
}

bool PausePopup::createButtons(int gameType, float s) {
    bool hundred = gameType == HUNDRED_BALLS_GAME;
    const engine::Size& box = _panel->getContentSize();
    auto at = [&box](float share) { return Vec2(box.width / 2.0f, box.height * share); };
    _continueButton = addButton(_panel, "continue-button", BLUE, BLUE_PRESSED, "Continue", at(hundred ? CONTINUE_Y_HUNDRED : CONTINUE_Y),
                                s, [this](engine::ui::Widget*) { menuContinueCallback(); });
    _mainMenuButton = addButton(_panel, "main-menu-button", GREEN, GREEN_PRESSED, "Main Menu",
                                at(hundred ? MAIN_MENU_Y_HUNDRED : MAIN_MENU_Y), s,
                                [this](engine::ui::Widget*) { menuMainMenuCallback(); });
    if (!_continueButton || !_mainMenuButton) return false;
    if (gameType == CLASSIC_GAME) {
        _restartButton = addButton(_panel, "restart-button", BLUE, BLUE_PRESSED, "Restart", at(RESTART_Y), s,
                                   [this](engine::ui::Widget*) { menuRestartCallback(); });
        return _restartButton != nullptr;
    }
    if (gameType == PUZZLE_GAME) {
        _replayButton = addButton(_panel, "replay-button", BLUE, BLUE_PRESSED, "Replay", at(RESTART_Y), s,
                                  [this](engine::ui::Widget*) { menuReplayCallback(); });
        return _replayButton != nullptr;
    }
    return true;
}

void PausePopup::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    receiveVideoRewards();
    if (_game) _game->Pause();
}

void PausePopup::menuContinueCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "continue");
    if (_game) _game->Resume();
    close();
}

void PausePopup::menuMainMenuCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "main menu");
    // A Classic game keeps its save and can be resumed from the menu; a Puzzle stage starts over.
    if (GameParams::getInstance()->getGameType() == PUZZLE_GAME) erasePuzzleSave();
    gameui::openMainMenu();
}

void PausePopup::menuRestartCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "reset game");
    // The confirmation opens over this popup, which stays open beneath it.
    RefPtr<ConfirmRestartPopup> confirm = ConfirmRestartPopup::create();
    if (confirm && getParent()) getParent()->addChild(confirm, GamePlayScene::POPUP_Z);
}

void PausePopup::menuReplayCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "replay");
    erasePuzzleSave();
    if (_game) _game->Replay();
    close();
}
