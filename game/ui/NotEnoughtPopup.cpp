/*
 * Shows a message on a panel with an OK button that closes the notice and opens the shop on its
 * coins. When asked to, it pauses the board as the last step of setting up and resumes it on OK.
 * The board is held as a plain pointer, so it has to outlive the popup.
 */
#include "ui/NotEnoughtPopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "economy/ShopScene.hpp"

#include "board/BaseGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

using engine::RefPtr;
using engine::Vec2;

namespace {
// Width and height of the message's text box, as shares of the panel.
constexpr Vec2 MESSAGE_BOX{0.8f, 0.3f};
}

RefPtr<NotEnoughtPopup> NotEnoughtPopup::create(const std::string& message, bool pauseGame, BaseGame* game) {
    RefPtr<NotEnoughtPopup> popup(new NotEnoughtPopup());
    if (!popup->init(message, pauseGame, game)) return nullptr;
    return popup;
}

bool NotEnoughtPopup::init(const std::string& message, bool pauseGame, BaseGame* game) {
    // The category stays empty because the OK button sends no analytics event.
    if (!initPopup(NAME, DIM_COLOR, "")) return false;
    _message = message;
    _pauseGame = pauseGame;
    _game = game;

    float s = widthScale();
    const engine::Size& screen = getContentSize();
    // The panel is laid out in design units and scaled as a whole: with `s` 0.5, a screen 800 wide
    // gives a panel 1600 wide that shows as 800. Its title and button therefore take scale 1.
    RefPtr<engine::Sprite> panel =
        gameui::makePanel(engine::Size(screen.width / s, GameParams::POPUP_HEIGHT), PANEL_COLOR);
    panel->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    panel->setScale(s);
    addChild(panel);
    if (!addTitle(panel.get(), "not_enought_title.png", 1.0f, 1.0f)) return false;

    const engine::Size& box = panel->getContentSize();
    RefPtr<engine::Label> label = engine::Label::createWithTTF(
        message, GameParams::TEXT_FONT_NAME, MESSAGE_FONT_SIZE, engine::Size(box.width * MESSAGE_BOX.x, box.height * MESSAGE_BOX.y),
        engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (!label) return false;
    label->setPosition(box.width / 2.0f, box.height / 2.0f);
    panel->addChild(label);
    _messageLabel = label.get();

    _okButton = addButton(panel.get(), "ok-button", "popups/button_blue.png", "popups/button_blue_a.png", "OK",
                          Vec2(box.width / 2.0f, box.height - BUTTON_DEPTH), 1.0f,
                          [this](engine::ui::Widget*) { menuOkCallback(); });
    if (!_okButton) return false;
    _okButton->setTitleFontSize(BUTTON_FONT_SIZE);
    // Comes after every step that can fail, since a popup dropped halfway would leave the board
    // paused with no OK button to resume it.
    if (_pauseGame && _game) _game->Pause();
    return true;
}

void NotEnoughtPopup::menuOkCallback() {
    gameui::playButtonSound();
    if (_pauseGame && _game) _game->Resume();
    // Closing may destroy the popup, so `_game` is used before it and no member after it.
    close();
    ScreenNavigator::pushScreen(ShopScene::create(ShopScene::COINS_STATE));
}
