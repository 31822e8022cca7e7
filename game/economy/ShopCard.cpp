/*
 * Builds a skin's card once and then changes its look only by showing and hiding children.
 * create() adds the children in drawing order and gives up with null if one of them fails. The
 * show and hide methods each touch a part of the children and leave the rest as they were, so the
 * result can depend on the calls before. No look is stored: getLook() works it out from what is
 * visible. The buttons are made without handlers, which the host has to attach.
 */
#include "economy/ShopCard.hpp"

#include "profile/GameParams.hpp"
#include "profile/ShopOrbixType.hpp"
#include "ui/GameUi.hpp"

#include "engine/actions/EaseInOut.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/actions/RotateBy.hpp"
#include "engine/actions/ScaleTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* BUTTON_NORMAL = "button_buy_ball_n.png";
constexpr const char* BUTTON_PRESSED = "button_buy_ball_a.png";
constexpr float INFO_FONT_SIZE = 46.0f;
constexpr engine::Color4B INFO_SHADOW{0, 0, 0, 255};
constexpr engine::Size INFO_SHADOW_OFFSET{2.0f, -2.0f};
/// The info lines start here and go down by `INFO_LINE_STEP`, card units.
constexpr Vec2 INFO_FIRST_LINE{40.0f, 458.0f};
// The three lines of addInfo() land at y 458, 410 and 362.
constexpr float INFO_LINE_STEP = 48.0f;
constexpr engine::Color4B RADIUS_COLOR{248, 196, 42, 255};
constexpr engine::Color4B SPEED_COLOR{110, 238, 241, 255};
constexpr engine::Color4B AIM_COLOR{236, 93, 134, 255};
constexpr float PRICE_FONT_SIZE = 64.0f;
constexpr engine::Color4B PRICE_COLOR{249, 168, 37, 255};
/// The price ends here on its button, and the coin sits this far left of the button's right edge.
constexpr float PRICE_RIGHT = 290.0f;
constexpr float PRICE_COIN_INSET = 70.0f;
constexpr float PRICE_COIN_RISE = 8.0f;
constexpr float PRICE_COIN_SCALE = 0.25f;
/// The try button shows the price again this much higher.
constexpr float TRY_PRICE_RISE = 140.0f;
constexpr float BUTTON_TEXT_FONT_SIZE = 64.0f;
constexpr float TRY_TEXT_LEFT = 40.0f;
constexpr float SOCIAL_TEXT_FONT_SIZE = 60.0f;
constexpr float SOCIAL_ICON_X = 80.0f;
constexpr float SOCIAL_TEXT_X = 140.0f;
constexpr float TIME_FONT_SIZE = 56.0f;
constexpr float BUMP_SCALE = 1.15f;
constexpr float BUMP_SECONDS = 0.1f;
// That is four full turns, so each half of the spin ends at the angle where it began and the loop
// repeats without a jump.
constexpr float SPIN_DEGREES = 1440.0f;
constexpr float SPIN_SECONDS = 3.5f;
constexpr float SPIN_EASE_RATE = 2.0f;

// Skin 3 gives "Fidgets/ball-3.png". The card's icon and the turning ball of the selection both
// use this picture.
std::string skinPicture(int id) { return "Fidgets/ball-" + std::to_string(id) + ".png"; }

/// A line of the info: `value` in white, then `caption` in `color`, from `start` on.
bool addInfoLine(engine::Node* info, const std::string& value, const std::string& caption,
                 const engine::Color4B& color, Vec2 start) {
    RefPtr<engine::Label> number = gameui::makeLabel(value, GameParams::TEXT_FONT_NAME, INFO_FONT_SIZE);
    RefPtr<engine::Label> words = gameui::makeLabel(caption, GameParams::TEXT_FONT_NAME, INFO_FONT_SIZE);
    if (!number || !words) return false;
    for (engine::Label* label : {number.get(), words.get()}) {
        label->enableShadow(INFO_SHADOW, INFO_SHADOW_OFFSET);
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
    }
    words->setTextColor(color);
    number->setPosition(start);
    // The words start where the number's measured width ends, so a number 90 units wide puts them
    // at x = 40 + 90 = 130. The gap between the two comes from the space that opens each caption.
    words->setPosition(start.x + number->getContentSize().width, start.y);
    info->addChild(number);
    info->addChild(words);
    return true;
}

} // namespace

RefPtr<ShopCard> ShopCard::create(const sShopOrbixType& skin) {
    RefPtr<ShopCard> card(new ShopCard());
    if (!card->init() || !card->initWithSkin(skin)) return nullptr;
    return card;
}

// The children in drawing order: the background, the info, the pictures, the buttons, the
// selection on top of the background and the picture, and the trial time.
bool ShopCard::initWithSkin(const sShopOrbixType& skin) {
    // The tag has to be set before the children are built: addBackground() copies it, and
    // getSkinId() reads it later.
    setTag(skin.id);
    setName("skin-" + std::to_string(skin.id));
    setContentSize(SIZE);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The chain stops at the first failure, and create() then drops the half-built card.
    if (!addBackground() || !addInfo(skin) || !addPictures(skin.id) || !addBuyButton(skin) || !addTryButton(skin) ||
        !addSelection(skin.id) || !addTimeLabel()) {
        return false;
    }
    // Only the social skin gets the extra button, and only while it is locked. On other cards
    // _socialButton stays null, which is why its users test it first.
    bool social = skin.id == GameParams::SOCIAL_ORBIX_TYPE && !skin.unlocked;
    return !social || addSocialButton();
}

bool ShopCard::addBackground() {
    RefPtr<engine::ui::Button> background = gameui::makeButton("ball_bg_n.png", "ball_bg_a.png", nullptr);
    if (!background) return false;
    background->setName("background");
    background->setTag(getTag());
    background->setAnchorPoint(Vec2(0.0f, 0.0f));
    background->setPosition(0.0f, 0.0f);
    // The background is as large as the card, so it answers a press with its other picture and
    // does not scale.
    background->setPressedActionEnabled(false);
    addChild(background);
    _background = background.get();
    return true;
}

bool ShopCard::addInfo(const sShopOrbixType& skin) {
    RefPtr<engine::Node> info = engine::Node::create();
    info->setName("infoNode");
    info->setContentSize(SIZE);
    struct Line {
        std::string value;
        const char* caption;
        engine::Color4B color;
    };
    // The cast cuts the radius off rather than rounding it: 18.7 shows as "18 px".
    const Line lines[] = {{std::to_string(static_cast<int>(skin.radius)), " px", RADIUS_COLOR},
                          {"+" + std::to_string(skin.speed) + "%", " speed", SPEED_COLOR},
                          {"+" + std::to_string(skin.aim) + "%", " aim", AIM_COLOR}};
    Vec2 start = INFO_FIRST_LINE;
    for (const Line& line : lines) {
        if (!addInfoLine(info.get(), line.value, line.caption, line.color, start)) return false;
        start.y -= INFO_LINE_STEP;
    }
    addChild(info);
    _infoNode = info.get();
    return true;
}

bool ShopCard::addPictures(int id) {
    RefPtr<engine::Sprite> hidden = engine::Sprite::create("hidden_ball.png");
    RefPtr<engine::Sprite> icon = engine::Sprite::create(skinPicture(id));
    if (!hidden || !icon) return false;
    hidden->setName("hiddenBall");
    hidden->setPosition(BALL_CENTRE);
    // A new card shows its background, info and icon, so getLook() answers USABLE until the host
    // picks a look; the social card answers SOCIAL.
    hidden->setVisible(false);
    icon->setName("orbixIcon");
    icon->setPosition(BALL_CENTRE);
    icon->setScale(ICON_SCALE);
    addChild(hidden);
    addChild(icon);
    _hiddenBall = hidden.get();
    _orbixIcon = icon.get();
    return true;
}

bool ShopCard::addSelection(int id) {
    RefPtr<engine::Sprite> selection = engine::Sprite::create("ball_bg_selected.png");
    // The selection needs its own sprite of the skin, since a node has one parent and the icon
    // belongs to the card. This one also keeps its full size, while the icon is scaled to 0.6.
    RefPtr<engine::Sprite> ball = engine::Sprite::create(skinPicture(id));
    if (!selection || !ball) return false;
    selection->setName("ballSelection");
    selection->setAnchorPoint(Vec2(0.0f, 0.0f));
    selection->setPosition(0.0f, 0.0f);
    selection->setVisible(false);
    const engine::Size& box = selection->getContentSize();
    ball->setPosition(box.width / 2.0f, box.height / 2.0f);
    // The action repeats for as long as the sprite lives: 3.5 seconds one way and 3.5 back, each
    // eased at both ends.
    ball->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::RotateBy::create(SPIN_SECONDS, SPIN_DEGREES), SPIN_EASE_RATE),
        engine::EaseInOut::create(engine::RotateBy::create(SPIN_SECONDS, -SPIN_DEGREES), SPIN_EASE_RATE))));
    selection->addChild(ball);
    addChild(selection);
    _ballSelection = selection.get();
    return true;
}

bool ShopCard::addPrice(engine::ui::Button* button, long long price, float rise) {
    RefPtr<engine::Label> label = gameui::makeLabel(std::to_string(price), GameParams::NUMBER_FONT_NAME, PRICE_FONT_SIZE);
    RefPtr<engine::Sprite> coin = engine::Sprite::create(gameui::COIN_PICTURE);
    if (!label || !coin) return false;
    // Places are counted from the button's own corner. As children of the button, the price and
    // the coin show and hide with it.
    const engine::Size& box = button->getContentSize();
    label->setName("price");
    label->setTextColor(PRICE_COLOR);
    label->setAnchorPoint(Vec2(1.0f, 0.5f));
    // With the button's centre at card y 80, the buy price sits at y 80 and the try price at 80 +
    // 140 = 220, close to the ball's centre at 240. showLocked() keeps both pictures hidden there
    // during a trial offer.
    label->setPosition(PRICE_RIGHT, box.height / 2.0f + rise);
    coin->setScale(PRICE_COIN_SCALE);
    coin->setPosition(box.width - PRICE_COIN_INSET, box.height / 2.0f + PRICE_COIN_RISE + rise);
    button->addChild(label);
    button->addChild(coin);
    return true;
}

bool ShopCard::addBuyButton(const sShopOrbixType& skin) {
    RefPtr<engine::ui::Button> button = gameui::makeButton(BUTTON_NORMAL, BUTTON_PRESSED, nullptr);
    if (!button || !addPrice(button.get(), skin.price, 0.0f)) return false;
    button->setName("buyButton");
    // The tag lets a handler that receives only the button find the skin.
    button->setTag(skin.id);
    button->setPosition(BUTTON_CENTRE);
    button->setVisible(false);
    addChild(button);
    _buyButton = button.get();
    return true;
}

// The try button carries the price above it, so that the player sees what the skin would cost.
bool ShopCard::addTryButton(const sShopOrbixType& skin) {
    RefPtr<engine::ui::Button> button = gameui::makeButton("button_try_n.png", "button_try_a.png", nullptr);
    RefPtr<engine::Label> text =
        gameui::makeLabel("Try " + std::to_string(skin.tryHours) + "h", GameParams::TEXT_FONT_NAME, BUTTON_TEXT_FONT_SIZE);
    if (!button || !text || !addPrice(button.get(), skin.price, TRY_PRICE_RISE)) return false;
    button->setName("tryButton");
    button->setTag(skin.id);
    button->setPosition(BUTTON_CENTRE);
    // The button starts hidden, and only showLocked() brings it up.
    button->setVisible(false);
    text->setName("try-text");
    text->setAnchorPoint(Vec2(0.0f, 0.5f));
    text->setPosition(TRY_TEXT_LEFT, button->getContentSize().height / 2.0f);
    button->addChild(text);
    addChild(button);
    _tryButton = button.get();
    return true;
}

bool ShopCard::addSocialButton() {
    RefPtr<engine::ui::Button> button = gameui::makeButton(BUTTON_NORMAL, BUTTON_PRESSED, nullptr);
    RefPtr<engine::Sprite> icon = engine::Sprite::create("fb_icon.png");
    RefPtr<engine::Label> text = gameui::makeLabel("Like Us", GameParams::TEXT_FONT_NAME, SOCIAL_TEXT_FONT_SIZE);
    if (!button || !icon || !text) return false;
    // Unlike the buy and try buttons, this one carries no tag and starts visible. It is also added
    // last, so it draws above the other children.
    button->setName("fbButton");
    button->setPosition(BUTTON_CENTRE);
    float middle = button->getContentSize().height / 2.0f;
    icon->setPosition(SOCIAL_ICON_X, middle);
    text->setAnchorPoint(Vec2(0.0f, 0.5f));
    text->setPosition(SOCIAL_TEXT_X, middle);
    button->addChild(icon);
    button->addChild(text);
    addChild(button);
    _socialButton = button.get();
    return true;
}

bool ShopCard::addTimeLabel() {
    // The text is only a filler: showUsable() writes the real time whenever it makes the label
    // visible.
    RefPtr<engine::Label> label = gameui::makeLabel("00:00", GameParams::NUMBER_FONT_NAME, TIME_FONT_SIZE);
    if (!label) return false;
    label->setName("timeLabel");
    label->setAnchorPoint(Vec2(1.0f, 0.5f));
    label->setPosition(TIME_PLACE);
    label->setVisible(false);
    addChild(label);
    _timeLabel = label.get();
    return true;
}

ShopCard::Look ShopCard::getLook() const {
    // The order matters because several of these can be visible together. showSelected() leaves
    // the social button alone, for example, and the card must still answer SELECTED.
    if (_ballSelection->isVisible()) return Look::SELECTED;
    if (_socialButton && _socialButton->isVisible()) return Look::SOCIAL;
    if (_tryButton->isVisible()) return Look::TRY;
    if (_buyButton->isVisible()) return Look::BUYABLE;
    return Look::USABLE;
}

const char* ShopCard::lookName(Look look) {
    switch (look) {
    case Look::SELECTED: return "selected";
    case Look::SOCIAL: return "social";
    case Look::TRY: return "try";
    case Look::BUYABLE: return "buyable";
    case Look::USABLE: return "usable";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new look lacks a name.
    return "usable";
}

void ShopCard::showSelected() {
    _ballSelection->setVisible(true);
    // The casts give the list a single element type, which the braces need. The time label is not
    // in the list, so a trial skin in use keeps showing its time.
    for (engine::Node* node : {_infoNode, _hiddenBall, static_cast<engine::Node*>(_buyButton),
                               static_cast<engine::Node*>(_tryButton), _orbixIcon}) {
        node->setVisible(false);
    }
}

void ShopCard::showUnselected() {
    _infoNode->setVisible(true);
    _hiddenBall->setVisible(false);
    // The buy button was hidden by showSelected() and is not brought back here, so a card that was
    // selected and then released reads as USABLE.
    _tryButton->setVisible(false);
    _orbixIcon->setVisible(true);
    _ballSelection->setVisible(false);
}

void ShopCard::showUsable(bool inUse, long long minutesLeft) {
    // The buy, try and social buttons are not touched. A card that showLocked() left with its buy
    // button still answers BUYABLE until hideBuyButton() is called.
    _hiddenBall->setVisible(false);
    _orbixIcon->setVisible(!inUse);
    // Zero minutes still counts as a trial and shows "0:0"; -1 hides the label.
    _timeLabel->setVisible(minutesLeft >= 0);
    if (minutesLeft >= 0) _timeLabel->setString(trialTimeText(minutesLeft));
}

void ShopCard::showLocked(bool offerTrial) {
    // Exactly one of the two buttons is visible afterwards. The selection is not touched, so a
    // card still showing it goes on answering SELECTED.
    _buyButton->setVisible(!offerTrial);
    _tryButton->setVisible(offerTrial);
    _hiddenBall->setVisible(!offerTrial);
    _orbixIcon->setVisible(false);
    _timeLabel->setVisible(false);
}

void ShopCard::hideBuyButton() { _buyButton->setVisible(false); }

void ShopCard::hideSocialButton() {
    if (_socialButton) _socialButton->setVisible(false);
}

void ShopCard::bump() {
    // Both scales are absolute, so repeated bumps do not add up, and each ends at 1. The card's
    // anchor is its centre, so it swells evenly on all sides for 0.2 seconds in total.
    runAction(engine::Sequence::create(engine::ScaleTo::create(BUMP_SECONDS, BUMP_SCALE),
                                       engine::ScaleTo::create(BUMP_SECONDS, 1.0f)));
}

std::string ShopCard::trialTimeText(long long minutesLeft) {
    // 125 minutes give "2:5" and 59 give "0:59". showUsable() passes no negative values here.
    return std::to_string(minutesLeft / 60) + ":" + std::to_string(minutesLeft % 60);
}
