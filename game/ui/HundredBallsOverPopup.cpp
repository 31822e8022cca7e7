/*
 * Shows the figures of a finished round and offers another at the same bet. Building it reads the
 * hits, blocks and coins from the game once and writes them into labels; a later press needs only
 * the stored bet, and goes through the bet popup's static checks and start.
 */
#include "ui/HundredBallsOverPopup.hpp"

#include "ui/GameUi.hpp"
#include "ui/HundredBallsBetPopup.hpp"

#include "modes/hundred/HundredBallsGame.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr float BLOCKS_Y = 300.0f;
constexpr float TOTAL_Y = 200.0f;
constexpr float BONUS_Y = 100.0f;
constexpr engine::Color3B WHITE{255, 255, 255};

} // namespace

RefPtr<HundredBallsOverPopup> HundredBallsOverPopup::create(HundredBallsGame* game) {
    RefPtr<HundredBallsOverPopup> popup(new HundredBallsOverPopup());
    if (!popup->init(game)) return nullptr;
    return popup;
}

bool HundredBallsOverPopup::init(HundredBallsGame* game) {
    if (!game || !initGameOver(NAME, game)) return false;
    _bet = game->getBet();
    setValue(game->GetCurrentHit());
    setBestValue(GameParams::getInstance()->getBestHundredBallsHit());
    int blocks = game->GetCurrentBlock();
    // The cast takes the finished sum, so a fraction would be cut from the total and not from each
    // product.
    int64_t total = static_cast<int64_t>(blocks * GameParams::BLOCK_TO_POINT + game->GetCurrentHit() * GameParams::HIT_TO_POINT);
    _blocks = addRow("Blocks", blocks, BLOCKS_Y, WHITE);
    _total = addRow("Total", total, TOTAL_Y, WHITE);
    _bonus = addRow("Bonus", game->coinsSoFar(), BONUS_Y, BONUS_COLOR);
    if (!_blocks || !_total || !_bonus) return false;
    // The bonus was paid when the round was settled; the popup plays the reward.
    gameui::playRewardSound();
    return true;
}

engine::Label* HundredBallsOverPopup::addRow(const char* name, int64_t number, float y, const engine::Color3B& color) {
    engine::Node* area = getContentArea();
    RefPtr<engine::Label> title = gameui::makeLabel(name, GameParams::TEXT_FONT_NAME, ROW_FONT_SIZE);
    RefPtr<engine::Label> value = gameui::makeLabel(std::to_string(number), GameParams::NUMBER_FONT_NAME, ROW_FONT_SIZE);
    if (!title || !value) return nullptr;
    title->setAnchorPoint(Vec2(0.0f, 0.5f));
    title->setPosition(0.0f, y);
    title->setColor(color);
    value->setAnchorPoint(Vec2(1.0f, 0.5f));
    // Anchored by its right edge, so a longer number grows to the left, towards its title.
    value->setPosition(area->getContentSize().width, y);
    value->setColor(color);
    area->addChild(title);
    area->addChild(value);
    return value.get();
}

void HundredBallsOverPopup::onNewGame() {
    if (_started) return;
    if (!HundredBallsBetPopup::canStake(_bet)) {
        HundredBallsBetPopup::showNotEnough(getParent(), _bet);
        return;
    }
    // Set only by a successful start: after a refusal or a failed start the button still works.
    // The balance is checked separately above because a false from here does not tell why.
    _started = HundredBallsBetPopup::startRound(_bet);
}
