/*
 * Builds the popup that pays the tutorial reward and then leaves for the main menu. create() hands
 * out a popup only when setUp() has found the nodes it needs in the layout, added the spinning
 * coin, written the amount and wired the claim button. A press on that button ends in
 * menuClaimCallback(), which pays and navigates.
 */
#include "ui/CongratulationPopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/FormatWithCommas.hpp"

#include "engine/actions/Animate.hpp"
#include "engine/actions/Animation.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrameCache.hpp"
#include "engine/ui/Button.hpp"

#include <string>
#include <vector>

using engine::RefPtr;
using engine::layout::find;

RefPtr<CongratulationPopup> CongratulationPopup::create() {
    RefPtr<CongratulationPopup> popup(new CongratulationPopup());
    if (!popup->setUp()) return nullptr;
    return popup;
}

bool CongratulationPopup::setUp() {
    if (!initPopup(NAME, COLOR, "")) return false;
    gameui::playEffect("Sounds/level_success.mp3");
    RefPtr<engine::Node> layout = loadLayout(LAYOUT_FILE);
    if (!layout) return false;
    _canvas = find(layout.get(), "Canvas");
    engine::Node* coin = find(layout.get(), "coin");
    auto* value = find<engine::Label>(layout.get(), "coin-value");
    _claimButton = find<engine::ui::Button>(layout.get(), "claim-button");
    // These checks come before addChild(), so an incomplete layout is never attached; create()
    // then drops the popup together with the pointers stored so far.
    if (!_canvas || !coin || !value || !_claimButton || !addSpinningCoin(coin)) return false;
    addChild(layout);
    value->setString(FormatWithCommas(REWARD));

    centreCanvas(_canvas);
    _claimButton->setClickCallback([this](engine::ui::Widget*) { menuClaimCallback(); });
    return true;
}

bool CongratulationPopup::addSpinningCoin(engine::Node* holder) {
    std::vector<RefPtr<engine::SpriteFrame>> frames;
    // Picture numbers start at 1, so the names run from coin_anim_1 to coin_anim_23. One missing
    // frame makes the whole popup fail.
    for (int i = 1; i <= COIN_FRAMES; ++i) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("coin/coin_anim_" + std::to_string(i) + ".png");
        if (!frame) return false;
        frames.emplace_back(frame);
    }
    RefPtr<engine::Sprite> coin = engine::Sprite::createWithSpriteFrame(frames.front());
    coin->setPosition(holder->getContentSize().width / 2.0f, holder->getContentSize().height / 2.0f);
    // 23 frames at 0.05 seconds give a pass of 1.15 seconds, repeated for as long as the sprite
    // runs.
    coin->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(frames, COIN_FRAME_SECONDS))));
    holder->addChild(coin);
    return true;
}

// One claim only: the button goes dark at once, so that a second press before the menu opens
// cannot pay twice.
void CongratulationPopup::menuClaimCallback() {
    if (!_claimButton->isEnabled()) return;
    _claimButton->setEnabled(false);
    gameui::playButtonSound();
    CoinBalance::earn(REWARD, "done tutorial");
    ScreenNavigator::openMainMenu();
}
