/*
 * Shows the rules of Hundred Balls on a panel and keeps the choice to hide them. Creation builds
 * the panel, title, lines and box, and hooks up the back key; the caller adds the close button
 * separately through `ShowClose`. The rule texts come from a static method, which the menu page
 * also uses without creating a popup. Ticking the box writes to the profile at once, so closing
 * has nothing to save.
 */
#include "ui/HundredBallsRulePopup.hpp"

#include "ui/BackKey.hpp"
#include "ui/GameUi.hpp"

#include "economy/Prices.hpp"
#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CheckBox.hpp"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* CATEGORY = "100 balls rule";

/// Where each rule line starts: left of the panel's centre and below its top, design units.
constexpr Vec2 LINE_PLACES[] = {{480.0f, 380.0f}, {480.0f, 450.0f}, {420.0f, 520.0f}, {420.0f, 590.0f}, {420.0f, 660.0f}};
// Measured like the line places: on a panel 1280 wide the box's centre is at x = 640 - 400 = 240.
constexpr Vec2 BOX_PLACE{400.0f, 1100.0f};
/// The box's text starts this far right of and below the box's centre.
constexpr Vec2 BOX_TEXT_OFFSET{80.0f, 30.0f};
// Below the panel's top, between the last rule line at 660 and the box at 1100.
constexpr float CLOSE_DEPTH = 880.0f;

// The cast drops the decimals that `std::to_string` would print for a float, such as "1.000000"; a
// fraction is cut, not rounded.
std::string integer(float value) { return std::to_string(static_cast<int>(value)); }

} // namespace

std::vector<std::string> HundredBallsRulePopup::ruleLines() {
    return {
        "- Need " + std::to_string(Prices::hundredBallsStake(Prices::HUNDRED_BALLS_BETS[0])) + " coins to play",
        "- Shoot blocks to earn coins:",
        "+ 1 hit ~ " + integer(GameParams::HIT_TO_POINT) + " point",
        "+ break a block ~ " + integer(GameParams::BLOCK_TO_POINT) + " points",
        "+ " + integer(GameParams::COIN_TO_POINT) + " points ~ 1 coin",
    };
}

RefPtr<HundredBallsRulePopup> HundredBallsRulePopup::create() {
    RefPtr<HundredBallsRulePopup> popup(new HundredBallsRulePopup());
    if (!popup->initRulePopup()) return nullptr;
    return popup;
}

bool HundredBallsRulePopup::initRulePopup() {
    if (!initPopup(NAME, DIM_COLOR, CATEGORY)) return false;
    const engine::Size& screen = getContentSize();
    RefPtr<engine::Sprite> panel =
        gameui::makePanel(engine::Size(GameParams::DESIGN_SIZE.width, GameParams::POPUP_HEIGHT), engine::Color3B(0, 0, 0));
    panel->setPosition(screen.width / 2.0f, screen.height / 2.0f);
    panel->setScale(widthScale());
    addChild(panel);
    // Must be set before the lines and the box are created, since both measure and fill `_panel`.
    _panel = panel.get();
    if (!addTitle(_panel, "gamerule_title.png", 1.0f, 1.0f)) return false;
    if (!createLines() || !createDontShowBox()) return false;
    gameui::onBackKey(this, [this] { menuCloseCallback(); });
    return true;
}

bool HundredBallsRulePopup::createLines() {
    const engine::Size& box = _panel->getContentSize();
    std::vector<std::string> texts = ruleLines();
    for (size_t index = 0; index < texts.size(); ++index) {
        RefPtr<engine::Label> line = gameui::makeLabel(texts[index], GameParams::TEXT_FONT_NAME, TEXT_FONT_SIZE);
        if (!line) return false;
        line->setAnchorPoint(Vec2(0.0f, 0.5f));
        // On a panel 1280 wide the first two lines start at 640 - 480 = 160 and the three scoring
        // lines at 220, which indents them by 60. A sixth text would need a sixth place.
        line->setPosition(box.width / 2.0f - LINE_PLACES[index].x, box.height - LINE_PLACES[index].y);
        _panel->addChild(line);
        _lines.push_back(line.get());
    }
    return true;
}

bool HundredBallsRulePopup::createDontShowBox() {
    const engine::Size& box = _panel->getContentSize();
    RefPtr<engine::ui::CheckBox> check = engine::ui::CheckBox::create("check_off.png", "check_on.png");
    if (!check) check = engine::ui::CheckBox::create("check_off.png", "check_on.png", engine::ui::Widget::TextureType::FRAME);
    RefPtr<engine::Label> text = gameui::makeLabel("Don't show it again", GameParams::TEXT_FONT_NAME, TEXT_FONT_SIZE);
    if (!check || !text) return false;
    Vec2 place(box.width / 2.0f - BOX_PLACE.x, box.height - BOX_PLACE.y);
    check->setName("dont-show-box");
    check->setPosition(place);
    // The box says "don't show", so it is ticked when the preference is off. The callback is
    // attached afterwards, so setting this first state neither clicks nor stores anything.
    check->setSelected(!GameParams::getInstance()->getShowRuleEnable());
    check->setSelectedCallback([this](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
        checkBoxSelectedEvent(type == engine::ui::CheckBox::EventType::SELECTED);
    });
    text->setAnchorPoint(Vec2(0.0f, 0.0f));
    text->setPosition(place.x + BOX_TEXT_OFFSET.x, place.y - BOX_TEXT_OFFSET.y);
    _panel->addChild(check);
    _panel->addChild(text);
    _dontShowBox = check.get();
    return true;
}

void HundredBallsRulePopup::ShowClose() {
    // A second call adds no second button.
    if (_closeButton) return;
    const engine::Size& box = _panel->getContentSize();
    _closeButton = addButton(_panel, "rules-close-button", "popups/button_pause_green.png", "popups/button_pause_green_a.png",
                             "CLOSE", Vec2(box.width / 2.0f, box.height - CLOSE_DEPTH), 1.0f,
                             [this](engine::ui::Widget*) { menuCloseCallback(); });
    if (_closeButton) _closeButton->setTitleFontSize(CLOSE_FONT_SIZE);
}

void HundredBallsRulePopup::checkBoxSelectedEvent(bool ticked) {
    gameui::playButtonSound();
    GameParams::getInstance()->enableShowRule(!ticked);
}

void HundredBallsRulePopup::menuCloseCallback() {
    gameui::playButtonSound();
    close();
}
