/*
 * Assembles the trial offer and turns a finished rewarded video into a running trial. The id is
 * checked and the layout loaded before the popup is handed out, so a caller gets a complete popup
 * or null. The try button merely asks for a video; the reward comes back later through
 * onWatchVideoCallback, which does the real work. Video rewards are requested after the enter
 * transition has finished.
 */
#include "economy/TryPopup.hpp"

#include "economy/TrialClock.hpp"
#include "ui/GameUi.hpp"

#include "board/BaseGame.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <string>

using engine::RefPtr;
using engine::layout::find;

namespace {

/// Sets the text of the label called `name` below `root`; false when there is none.
bool setText(engine::Node* root, const char* name, const std::string& text) {
    auto* label = find<engine::Label>(root, name);
    if (!label) return false;
    label->setString(text);
    return true;
}

} // namespace

RefPtr<TryPopup> TryPopup::create(int id) {
    RefPtr<TryPopup> popup(new TryPopup());
    if (!popup->init(id)) return nullptr;
    return popup;
}

bool TryPopup::init(int id) {
    const std::vector<sShopOrbixType>& skins = GameParams::getInstance()->getShopOrbixList();
    // Skin ids count from 1 and the list from 0, so id 5 reads entry 4. The range tests stand
    // first because they keep that index valid; a skin without trial hours gets no popup.
    if (id < 1 || id > static_cast<int>(skins.size()) || skins[id - 1].tryHours <= 0) return false;
    if (!initPopup(NAME, COLOR, CATEGORY)) return false;
    _skinId = id;

    RefPtr<engine::Node> layout = loadLayout(LAYOUT_FILE);
    if (!layout) return false;
    // These members are plain pointers into the layout tree, which stays alive past this method
    // because addChild below makes it a child of the popup.
    _canvas = find(layout.get(), "Canvas");
    _closeButton = find<engine::ui::Button>(layout.get(), "close-button");
    _tryButton = find<engine::ui::Button>(layout.get(), "try-button");
    if (!_canvas || !_closeButton || !_tryButton || !showSkin(layout.get())) return false;
    addChild(layout);

    centreCanvas(_canvas);
    _closeButton->setClickCallback([this](engine::ui::Widget*) { menuCloseCallback(); });
    _tryButton->setClickCallback([this](engine::ui::Widget*) { menuTryBallCallback(); });
    return true;
}

bool TryPopup::showSkin(engine::Node* layout) {
    const sShopOrbixType& skin = GameParams::getInstance()->getShopOrbixList()[_skinId - 1];
    engine::Node* ball = find(layout, "ball");
    engine::Node* info = find(layout, "info");
    RefPtr<engine::Sprite> picture = engine::Sprite::create("Fidgets/ball-" + std::to_string(_skinId) + ".png");
    if (!ball || !info || !picture) return false;
    picture->setScale(BALL_SCALE);
    picture->setPosition(ball->getContentSize().width / 2.0f, ball->getContentSize().height / 2.0f);
    ball->addChild(picture);
    // The radius is cut to a whole number, so 23.8 shows as 23. The chain stops at the first
    // missing label, and that makes init fail.
    return setText(info, "px", std::to_string(static_cast<int>(skin.radius))) &&
           setText(info, "speed", "+" + std::to_string(skin.speed) + "%") &&
           setText(info, "aim", "+" + std::to_string(skin.aim) + "%") &&
           setText(layout, "try-label", "Try " + std::to_string(skin.tryHours) + "h");
}

void TryPopup::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    receiveVideoRewards();
}

void TryPopup::menuCloseCallback() {
    gameui::sendButtonEvent(CATEGORY, "close");
    gameui::playButtonSound();
    close();
}

void TryPopup::menuTryBallCallback() {
    gameui::sendButtonEvent(CATEGORY, "try ball");
    gameui::playButtonSound();
    RewardedVideoAdsManager* videos = RewardedVideoAdsManager::getInstance();
    // Without a ready video the press has no further effect and the popup stays open.
    if (videos->isVideoAdReady()) videos->showVideoAd();
}

void TryPopup::onWatchVideoCallback(int) {
    // The reward amount is ignored, since the trial itself is the reward. The skin is selected
    // before Resume so that the board finds the new choice.
    TrialClock::startTrial(_skinId);
    GameParams::getInstance()->setCurrentOrbixType(_skinId);
    // The board on screen takes the new skin at once when it is aiming or waiting.
    if (BaseGame* game = BaseGame::current()) game->Resume();
    close();
}
