/*
 * Runs the band under the board: hit count, cheers, undo and collect buttons. init() creates the
 * parts and Init() places them, so Init() must follow once the size is final. ShowHit() feeds a
 * small state machine held in _cheeringLevel and _pendingLevel: a milestone starts a cheer or is
 * queued, and the end of each cheer calls onCheeringFinished(), which plays the next level or
 * brings the hit count back. The buttons stay hidden until a show method slides them in, and a
 * press hides them again before its effect takes place.
 */
#include "ui/FooterArea.hpp"

#include "ui/GamePlayScene.hpp"
#include "ui/GameUi.hpp"
#include "ui/NotEnoughtPopup.hpp"

#include "board/BaseGame.hpp"
#include "economy/CoinBalance.hpp"
#include "economy/QuestCounters.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/Actions.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

const char* const CHEERING_PICTURES[FooterArea::CHEER_LEVELS] = {"ingame/Good.png", "ingame/Great.png",
                                                                  "ingame/Awesome.png", "ingame/Crazy.png"};
constexpr int CHEERING_Z = 1000;
constexpr float CHEER_START_SCALE = 0.5f;
constexpr float CHEER_END_SCALE = 1.5f;
// On the price tag of the undo picture, right of its coin.
constexpr Vec2 PRICE_PLACE{0.4f, 0.3f};
// Shares of the footer width. The undo button is anchored at its right edge and the collect button
// at its left edge, so 0.98 and 0.02 leave the same 2% margin on both sides.
constexpr float UNDO_X = 0.98f;
constexpr float COLLECT_X = 0.02f;
constexpr float UNDO_START_X = 1.2f;
constexpr float COLLECT_START_X = -0.2f;
constexpr int SLIDE_ACTION_TAG = 1;
/// Share of the undo picture's width its price may take.
constexpr float PRICE_WIDTH_SHARE = 0.5f;
/// Room kept between the hit count and the undo button, design units.
constexpr float PROMPT_GAP = 20.0f;

std::string undoMessage(int price) { return "You need " + std::to_string(price) + " coins to use this function!"; }

} // namespace

RefPtr<FooterArea> FooterArea::create(GamePlayScene* screen, float height) {
    RefPtr<FooterArea> footer(new FooterArea());
    if (!footer->init(screen, height)) return nullptr;
    return footer;
}

bool FooterArea::init(GamePlayScene* screen, float height) {
    if (!initWithColor(COLOR, GamePlayScene::bandWidth(screen), height)) return false;
    // Makes the centre anchor count in setPosition(); GamePlayScene places the footer by its
    // centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _screen = screen;
    _height = height;

    RefPtr<engine::Sprite> background = engine::Sprite::create("ingame/bg_footer.png");
    RefPtr<engine::Label> prompt = gameui::makeLabel(PROMPT_TEXT, GameParams::TEXT_FONT_NAME, PROMPT_FONT_SIZE);
    if (!background || !prompt) return false;
    addChild(background);
    addChild(prompt);
    _background = background.get();
    _promptLabel = prompt.get();
    for (int i = 0; i < CHEER_LEVELS; ++i) {
        RefPtr<engine::Sprite> cheer = engine::Sprite::create(CHEERING_PICTURES[i]);
        if (!cheer) return false;
        // Cheers stay in the tree at zero opacity and only show while startCheering() runs their
        // fade.
        cheer->setOpacity(0);
        addChild(cheer, CHEERING_Z);
        _cheering[i] = cheer.get();
    }
    return createButtons();
}

bool FooterArea::createButtons() {
    RefPtr<engine::ui::Button> undo =
        gameui::makeButton("ingame/undo_button.png", "ingame/undo_button_a.png", [this](engine::ui::Widget*) {
            menuUndoCallback();
        });
    // Only the Puzzle board reacts to the collect button (it ends the volley): its screen sets
    // the handler.
    RefPtr<engine::ui::Button> collect =
        gameui::makeButton("ingame/icon-collect.png", "ingame/icon-collect_a.png", [this](engine::ui::Widget*) {
            menuCollectCallback();
        });
    RefPtr<engine::Label> price = gameui::makeLabel("0", GameParams::NUMBER_FONT_NAME, PRICE_FONT_SIZE);
    if (!undo || !collect || !price) return false;
    undo->setName("undo-button");
    collect->setName("collect-button");
    undo->setAnchorPoint(Vec2(1.0f, 0.5f));
    undo->setVisible(false);
    const engine::Size& box = undo->getContentSize();
    price->setAnchorPoint(Vec2(0.0f, 0.5f));
    price->setPosition(box.width * PRICE_PLACE.x, box.height * PRICE_PLACE.y);
    // The price starts at 40% of the picture's width and may take 50%, so it ends at 90% at the
    // latest, however many digits it has.
    price->setFitWidth(box.width * PRICE_WIDTH_SHARE);
    price->setString(std::to_string(GameParams::getInstance()->getClassicUndoPrice()));
    undo->addChild(price);
    collect->setAnchorPoint(Vec2(0.0f, 0.5f));
    collect->setVisible(false);
    addChild(undo);
    addChild(collect);
    _undoButton = undo.get();
    _undoPriceLabel = price.get();
    _collectButton = collect.get();
    return true;
}

float FooterArea::contentY() const {
    return getContentSize().height / 2.0f + (gameui::isTallScreen() ? TALL_SCREEN_RISE : 0.0f);
}

void FooterArea::Init() {
    const engine::Size& size = getContentSize();
    Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    _background->setPosition(centre);
    _background->setContentSize(size);
    float y = contentY();
    _promptLabel->setPosition(centre.x, y);
    for (engine::Sprite* cheer : _cheering) cheer->setPosition(centre.x, y);
    _undoButton->setPosition(size.width * UNDO_X, y);
    _collectButton->setPosition(size.width * COLLECT_X, y);
    // The hit count stays centred between the undo and the collect buttons.
    float buttonWidth = std::max(_undoButton->getContentSize().width, _collectButton->getContentSize().width);
    // Room from the centre to the undo button, doubled because the count is centred. With a width
    // of 1000 and the wider button at 150: 980 - 150 - 500 - 20 = 310, so the text may take 620. A
    // very narrow footer gives 0 instead of a negative width.
    float half = size.width * UNDO_X - buttonWidth - centre.x - PROMPT_GAP;
    _promptLabel->setFitWidth(2.0f * std::max(half, 0.0f));
}

int FooterArea::milestone(int level, int volleySize, GameMode mode) {
    const std::optional<std::array<float, 4>>& milestones = GameModeInfo::of(mode).hitMilestones;
    if (level < 0 || level >= CHEER_LEVELS || !milestones) return 0;
    // The first whole count strictly above the share of the volley: a share of 0.5 of 30 balls
    // gives 15 + 1 = 16.
    return static_cast<int>((*milestones)[level] * static_cast<float>(volleySize)) + 1;
}

void FooterArea::ShowHit(int hits, int volleySize, GameMode mode) {
    _lastHits = hits;
    _promptLabel->setString(std::to_string(hits) + " hits");
    // Small volleys skip the milestones; the count is made visible here because an earlier cheer
    // may have hidden it.
    if (volleySize < MIN_CHEERING_VOLLEY) {
        _promptLabel->setVisible(true);
        return;
    }
    for (int level = 0; level < CHEER_LEVELS; ++level) {
        // Equality, not "at least", makes a milestone fire on the one call that reports its exact
        // count. A level without a milestone yields 0, which a count of 1 or more never matches.
        if (hits != milestone(level, volleySize, mode)) continue;
        _promptLabel->setVisible(false);
        if (_cheeringLevel == NO_CHEER) {
            startCheering(level);
            return;
        }
        // Only the highest level needs storing, since onCheeringFinished() climbs one level at a
        // time. If level 2 is reached while level 0 plays, the order is 0, 1, 2.
        _pendingLevel = level;
    }
}

void FooterArea::startCheering(int level) {
    if (level < 0 || level >= CHEER_LEVELS) return;
    _cheeringLevel = level;
    gameui::playEffect("Sounds/Cheering" + std::to_string(level) + ".ogg");
    engine::Sprite* cheer = _cheering[level];
    // Stops a run still going on this sprite; otherwise its closing callback would fire too and
    // advance the queue twice.
    cheer->stopAllActions();
    cheer->setScale(CHEER_START_SCALE);
    // Grows from 0.5 to 1 while fading in, holds, then grows to 1.5 while fading out: 0.2 + 0.5 +
    // 0.2 = 0.9 seconds before the callback.
    cheer->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(CHEER_FADE_SECONDS), engine::ScaleTo::create(CHEER_FADE_SECONDS, 1.0f)),
        engine::DelayTime::create(CHEER_HOLD_SECONDS),
        engine::Spawn::create(engine::FadeOut::create(CHEER_FADE_SECONDS),
                              engine::ScaleTo::create(CHEER_FADE_SECONDS, CHEER_END_SCALE)),
        engine::CallFunc::create([this] { onCheeringFinished(); })));
    // Counted when the top cheer starts, so a queued one counts only when its turn comes.
    if (level == CHEER_LEVELS - 1) QuestCounters::add(QuestCounter::CRAZY_SHOTS, 1);
}

void FooterArea::onCheeringFinished() {
    // Goes up by one rather than jumping to the queued level. Once the level played equals the
    // queued one, both fields are reset and the count returns.
    if (_pendingLevel != NO_CHEER && _pendingLevel > _cheeringLevel) {
        startCheering(_cheeringLevel + 1);
        return;
    }
    _cheeringLevel = NO_CHEER;
    _pendingLevel = NO_CHEER;
    showPrompt();
}

void FooterArea::showPrompt() { _promptLabel->setVisible(true); }

void FooterArea::slideIn(engine::ui::Button* button, float fromX, float toX) {
    float y = contentY();
    // A slide still under way would fight the new one over position and opacity. The tag lets this
    // method and the hide methods stop the slide alone.
    button->stopActionByTag(SLIDE_ACTION_TAG);
    button->setVisible(true);
    button->setOpacity(0);
    button->setPosition(fromX, y);
    RefPtr<engine::Spawn> slide = engine::Spawn::create(engine::MoveTo::create(SLIDE_SECONDS, Vec2(toX, y)),
                                                        engine::FadeIn::create(SLIDE_SECONDS));
    slide->setTag(SLIDE_ACTION_TAG);
    button->runAction(slide);
}

void FooterArea::showUndoButton() {
    // Read again at each showing, as the stored price may have changed since the footer was
    // created.
    _undoPriceLabel->setString(std::to_string(GameParams::getInstance()->getClassicUndoPrice()));
    float width = getContentSize().width;
    slideIn(_undoButton, width * UNDO_START_X, width * UNDO_X);
}

void FooterArea::hideUndoButton() {
    _undoButton->stopActionByTag(SLIDE_ACTION_TAG);
    _undoButton->setVisible(false);
}

void FooterArea::showCollectButton() {
    float width = getContentSize().width;
    slideIn(_collectButton, width * COLLECT_START_X, width * COLLECT_X);
}

void FooterArea::hideCollectButton() {
    _collectButton->stopActionByTag(SLIDE_ACTION_TAG);
    _collectButton->setVisible(false);
}

void FooterArea::menuCollectCallback() {
    gameui::playButtonSound();
    // Hidden at once: the volley ends only once.
    hideCollectButton();
    if (_collectHandler) _collectHandler();
}

void FooterArea::menuUndoCallback() {
    gameui::playButtonSound();
    GameParams* profile = GameParams::getInstance();
    BaseGame* game = BaseGame::current();
    int price = profile->getClassicUndoPrice();
    // Too few coins: the popup explains the price, and the undo button stays where it is for
    // another try.
    if (!CoinBalance::covers(price)) {
        RefPtr<NotEnoughtPopup> popup = NotEnoughtPopup::create(undoMessage(price), true, game);
        if (popup && _screen) _screen->addPopup(popup);
        return;
    }
    // Checked before the charge: with no current board there is nothing to replay, so no coins are
    // taken.
    if (!game) return;
    // Hidden at once, so that a second press before the screen changes cannot charge again.
    hideUndoButton();
    CoinBalance::spend(price, "undo");
    profile->saveClassicUndoPrice(price);
    game->Replay();
}
