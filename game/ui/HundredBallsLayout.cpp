/*
 * Builds the menu page for Hundred Balls and opens its popups. The loaded canvas must hold the
 * button and the filled labels before it is attached; it is then scaled to the page, and the
 * labels take their text from the rules popup, so both show the same numbers. A press checks the
 * smallest stake, sets the game mode and puts the bet popup on the menu scene.
 */
#include "ui/HundredBallsLayout.hpp"

#include "ui/GameUi.hpp"
#include "ui/HundredBallsBetPopup.hpp"
#include "ui/HundredBallsRulePopup.hpp"
#include "ui/PopupLayer.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/Prices.hpp"
#include "profile/GameParams.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/layout/CameraNode.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

using engine::layout::find;

engine::RefPtr<HundredBallsLayout> HundredBallsLayout::create(engine::Scene* scene, const engine::Size& pageSize) {
    engine::RefPtr<HundredBallsLayout> page(new HundredBallsLayout());
    if (!page->init() || !page->initWithScene(scene, pageSize)) return nullptr;
    return page;
}

bool HundredBallsLayout::initWithScene(engine::Scene* scene, const engine::Size& pageSize) {
    _scene = scene;
    setName("hundred-balls-page");
    setContentSize(pageSize);
    engine::RefPtr<engine::Node> canvas = engine::layout::LayoutReader::load(LAYOUT_FILE);
    if (!canvas || canvas->getName() != "Canvas") return false;
    auto* play = find<engine::ui::Button>(canvas.get(), "play-button");
    std::vector<engine::Label*> labels;
    for (const char* name : FILLED_LABELS) labels.push_back(find<engine::Label>(canvas.get(), name));
    if (!play || std::count(labels.begin(), labels.end(), nullptr) > 0) return false;
    engine::layout::removeCameras(canvas.get());
    addChild(canvas);

    // The canvas hangs from the top centre of the page, as large as the page allows.
    engine::Size size = canvas->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return false;
    // The smaller ratio keeps both sides inside the page. A 1000 by 2000 canvas in a 1000 by 2400
    // page stays at scale 1 with 400 left below it, so the play button goes to 2000 - 2400 + 220 =
    // -180, under the canvas's own bottom edge.
    _canvasScale = std::min(pageSize.width / size.width, pageSize.height / size.height);
    canvas->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    canvas->setPosition(pageSize.width / 2.0f, pageSize.height);
    canvas->setScale(_canvasScale);

    // The stake and the three rules, from the numbers the game plays by. (label2 is fixed text.)
    std::vector<std::string> rules = HundredBallsRulePopup::ruleLines();
    const size_t lines[] = {0, 2, 3, 4};
    for (size_t index = 0; index < labels.size(); ++index) labels[index]->setString(rules[lines[index]]);

    // The play button keeps to the bottom of the page, however tall the page is.
    play->setPositionY(size.height - pageSize.height / _canvasScale + PLAY_BUTTON_HEIGHT);
    play->setClickCallback([this](engine::ui::Widget*) { menuPlayCallback(); });
    return true;
}

void HundredBallsLayout::menuPlayCallback() {
    gameui::playButtonSound();
    int smallest = Prices::HUNDRED_BALLS_BETS[0];
    if (!HundredBallsBetPopup::canStake(smallest)) {
        HundredBallsBetPopup::showNotEnough(_scene, smallest);
        return;
    }
    GameParams* profile = GameParams::getInstance();
    profile->setGameType(GameMode::HUNDRED_BALLS);
    engine::RefPtr<HundredBallsBetPopup> bets = HundredBallsBetPopup::create();
    if (!bets) return;
    // Both popups share one z, so the rules, added second, lie over the bets.
    _scene->addChild(bets, PopupLayer::POPUP_Z);
    if (profile->getShowRuleEnable()) {
        if (engine::RefPtr<HundredBallsRulePopup> rules = HundredBallsRulePopup::create()) {
            rules->ShowClose();
            _scene->addChild(rules, PopupLayer::POPUP_Z);
        }
    }
    // The menu listens for this event and rewrites its coin label from the current balance.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(CoinBalance::UPDATE_COIN_LABEL_EVENT);
}
