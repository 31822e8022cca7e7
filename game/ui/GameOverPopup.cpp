/*
 * Builds the frame shared by the end-of-game popups and handles its two main buttons. A derived
 * popup calls initGameOver(), which creates the panel, fixes the content scale and then adds
 * title, buttons, sound row and video button; afterwards it can set the numbers and fill the
 * content area. "New game" is passed on to the derived class through onNewGame(), while "Main
 * menu" is handled here. The board is paused only when the popup's entrance has finished.
 */
#include "ui/GameOverPopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "board/BaseGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

/// Button heights as shares of the panel height.
constexpr float NEW_GAME_Y = 0.5f;
constexpr float MAIN_MENU_Y = 0.36f;
constexpr float SOUND_ROW_Y = 0.17f;
constexpr float CONTENT_Y = 0.8f;
/// Where the main number and the best row sit, as shares of the result title's height from its top.
constexpr float VALUE_DEPTH = 0.4f;
constexpr float BEST_DEPTH = 0.78f;
constexpr float BEST_ICON_GAP = 20.0f;
constexpr float VALUE_SHADOW_DROP = 20.0f;
/// Share of the title's width the main number may take, and of the panel's the best row.
constexpr float VALUE_SHARE = 0.8f;
constexpr float BEST_SHARE = 0.8f;

} // namespace

bool GameOverPopup::initGameOver(const std::string& name, BaseGame* game) {
    if (!initPopup(name, engine::Color4B(30, 30, 30, 100), CATEGORY)) return false;
    _game = game;
    float s = fitScale();
    _panel = addGamePanel(s);
    const engine::Size& view = getContentSize();
    // The panel keeps the full scale and only its contents shrink. A view of 1536 by 2048 has a
    // ratio of 1.33, below 1.45, so its contents are drawn at 0.8 of the scale; 1080 by 1920 has
    // 1.78 and keeps it.
    _scale = view.height / view.width < SHORT_VIEW_RATIO ? s * SHORT_VIEW_FACTOR : s;
    // The steps need _panel and _scale from above. The chain stops at the first failure, leaving
    // the later members null, so a popup that returns false here must not be used.
    return createResultTitle() && createButtons() && addSoundAndShopRow(_panel, SOUND_ROW_Y, _scale) &&
           addWatchVideoButton(_panel, _scale) != nullptr;
}

bool GameOverPopup::createResultTitle() {
    _title = addTitle(_panel, "popups/result_item.png", widthScale(), _scale);
    RefPtr<engine::Label> value = gameui::makeLabel("0", GameParams::NUMBER_FONT_NAME, VALUE_FONT_SIZE);
    RefPtr<engine::Sprite> icon = engine::Sprite::create("popups/best_icon.png");
    RefPtr<engine::Label> best = gameui::makeLabel("Best 0", GameParams::TEXT_FONT_NAME, BEST_FONT_SIZE);
    if (!_title || !value || !icon || !best) return false;
    const engine::Size& box = _panel->getContentSize();
    float titleHeight = _title->getContentSize().height * _scale;
    value->enableShadow(AMOUNT_SHADOW_COLOR, engine::Size(0.0f, -VALUE_SHADOW_DROP));
    // Depth is measured down from the panel's top edge: for a title drawn 500 high, the number
    // sits 200 below it.
    value->setPosition(box.width / 2.0f, box.height - titleHeight * VALUE_DEPTH);
    value->setScale(_scale);
    // The fit width is in the label's own units, before its scale is applied, hence the division
    // by _scale. The best row's limit below is converted the same way, after the room for icon and
    // gap is taken off.
    value->setFitWidth(_title->getContentSize().width * widthScale() * VALUE_SHARE / _scale);
    icon->setPositionY(box.height - titleHeight * BEST_DEPTH);
    icon->setScale(_scale);
    best->setPositionY(icon->getPositionY());
    best->setScale(_scale);
    float iconRoom = (icon->getContentSize().width + BEST_ICON_GAP) * _scale;
    best->setFitWidth(std::max(box.width * BEST_SHARE - iconRoom, 0.0f) / _scale);
    _panel->addChild(value);
    _panel->addChild(icon);
    _panel->addChild(best);
    _valueLabel = value.get();
    _bestIcon = icon.get();
    _bestLabel = best.get();
    placeBest();
    return true;
}

bool GameOverPopup::createButtons() {
    const engine::Size& box = _panel->getContentSize();
    _newGameButton = addButton(_panel, "new-game-button", "popups/button_pause_green.png", "popups/button_pause_green_a.png", "New game",
                               Vec2(box.width / 2.0f, box.height * NEW_GAME_Y), _scale,
                               [this](engine::ui::Widget*) { menuNewGameCallback(); });
    _mainMenuButton = addButton(_panel, "main-menu-button", "button_puzzle_yellow.png", "button_puzzle_yellow_a.png", "Main menu",
                                Vec2(box.width / 2.0f, box.height * MAIN_MENU_Y), _scale,
                                [this](engine::ui::Widget*) { menuMainMenuCallback(); });
    if (!_newGameButton || !_mainMenuButton) return false;
    RefPtr<engine::Node> content = engine::Node::create();
    content->setContentSize(CONTENT_SIZE);
    // Anchored at the middle of its top edge, so the area hangs down from 80% of the panel height
    // whatever its scale.
    content->setAnchorPoint(Vec2(0.5f, 1.0f));
    content->setPosition(box.width / 2.0f, box.height * CONTENT_Y);
    content->setScale(_scale);
    _panel->addChild(content);
    _contentArea = content.get();
    return true;
}

// The best row is centred as a whole: the icon, a gap, then the text.
void GameOverPopup::placeBest() {
    float icon = _bestIcon->getContentSize().width * _scale;
    float text = _bestLabel->getContentSize().width * _scale;
    float gap = BEST_ICON_GAP * _scale;
    // With scale 1, a panel of 1000, an icon of 80, a gap of 20 and a text of 300, the row starts
    // at 300; the icon is centred at 340 and the text at 550.
    float left = (_panel->getContentSize().width - icon - gap - text) / 2.0f;
    _bestIcon->setPositionX(left + icon / 2.0f);
    _bestLabel->setPositionX(left + icon + gap + text / 2.0f);
}

void GameOverPopup::setValue(int value) { _valueLabel->setString(std::to_string(value)); }

void GameOverPopup::setBestValue(int best) {
    _bestLabel->setString("Best " + std::to_string(best));
    // A new number changes the text's width, so the row has to be centred again.
    placeBest();
}

void GameOverPopup::hideHeader() {
    for (engine::Node* node : std::initializer_list<engine::Node*>{_title, _valueLabel, _bestIcon, _bestLabel}) {
        node->setVisible(false);
    }
}

void GameOverPopup::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    receiveVideoRewards();
    // The board pointer may be null, in which case the popup works without pausing anything.
    if (_game) _game->Pause();
}

void GameOverPopup::menuNewGameCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "new game");
    onNewGame();
}

void GameOverPopup::menuMainMenuCallback() {
    gameui::playButtonSound();
    gameui::sendButtonEvent(CATEGORY, "main game");
    ScreenNavigator::openMainMenu();
}
