/*
 * Builds one quest's row and replays its state whenever that may have changed. create() builds the
 * blocks, labels, bar and button once, and keeps plain pointers to the ones that change later.
 * showInfo() then sets texts and visibility and starts the bar, and onEndProgress() settles the
 * button and the colours when the bar has filled. A press on the button claims the stage and goes
 * through showInfo() again, so the next stage appears in the same nodes.
 */
#include "economy/QuestWidget.hpp"

#include "economy/FormatWithCommas.hpp"
#include "economy/QuestItem.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"

#include "engine/actions/CallFunc.hpp"
#include "engine/actions/ProgressTo.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/ProgressTimer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <string>

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr engine::Size LEFT_SIZE{260.0f, 320.0f};
// The right block starts where the left one ends, at x = 260, and reaches 260 + 937 = 1197 of the
// row's 1200 units.
constexpr engine::Size RIGHT_SIZE{937.0f, 320.0f};
constexpr engine::Size TRACK_SIZE{850.0f, 80.0f};
constexpr const char* REWARD_PICTURE = "coin_package_2.png";
constexpr Vec2 REWARD_PICTURE_PLACE{130.0f, 210.0f};
constexpr float REWARD_PICTURE_SCALE = 0.6f;
constexpr Vec2 REWARD_PLACE{130.0f, 72.0f};
constexpr float REWARD_FONT_SIZE = 72.0f;
constexpr Vec2 TITLE_PLACE{40.0f, 268.0f};
constexpr float TITLE_FONT_SIZE = 80.0f;
constexpr Vec2 DESCRIPTION_PLACE{40.0f, 194.0f};
constexpr float DESCRIPTION_FONT_SIZE = 42.0f;
// This is the middle of the track's left edge: at 80 units high, the track covers y 40 to 120 of
// the right block.
constexpr Vec2 TRACK_PLACE{40.0f, 80.0f};
constexpr float PROGRESS_FONT_SIZE = 48.0f;
constexpr float CLAIM_FONT_SIZE = 62.0f;
constexpr const char* CATEGORY = "quest";

/// A plain block of `size` and `color` added to `parent`, its bottom-left corner at `place`.
engine::Sprite* addBlock(engine::Node* parent, const engine::Size& size, const engine::Color3B& color, Vec2 place) {
    RefPtr<engine::Sprite> block = gameui::makePanel(size, color);
    if (!block) return nullptr;
    block->setAnchorPoint(Vec2(0.0f, 0.0f));
    block->setPosition(place);
    parent->addChild(block);
    // The parent now holds the block, so the plain pointer stays good as long as the block remains
    // its child.
    return block.get();
}

/// A label of `text` added to `parent` at `place`, anchored at `anchor`.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const char* font, float size, Vec2 place,
                        Vec2 anchor = Vec2(0.5f, 0.5f)) {
    RefPtr<engine::Label> label = gameui::makeLabel(text, font, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(place);
    parent->addChild(label);
    return label.get();
}

} // namespace

RefPtr<QuestWidget> QuestWidget::create(std::shared_ptr<QuestItem> item, std::function<void()> onClaimed) {
    RefPtr<QuestWidget> widget(new QuestWidget());
    // The null test must come first, since init() reads the quest's id without checking.
    if (!item || !widget->init(std::move(item), std::move(onClaimed))) return nullptr;
    return widget;
}

bool QuestWidget::init(std::shared_ptr<QuestItem> item, std::function<void()> onClaimed) {
    if (!Widget::init()) return false;
    _item = std::move(item);
    _onClaimed = std::move(onClaimed);
    setName("quest-" + std::to_string(_item->getId()));
    setContentSize(SIZE);
    setLayoutMargin(engine::ui::Margin(0.0f, MARGIN, 0.0f, 0.0f));
    if (!buildLeft() || !buildRight()) return false;
    // showInfo() uses the built nodes without null checks, so it may run only after both halves
    // have succeeded.
    showInfo();
    return true;
}

bool QuestWidget::buildLeft() {
    _left = addBlock(this, LEFT_SIZE, LEFT_COLOR, Vec2());
    if (!_left) return false;
    RefPtr<engine::Sprite> coins = engine::Sprite::create(REWARD_PICTURE);
    if (!coins) return false;
    coins->setPosition(REWARD_PICTURE_PLACE);
    coins->setScale(REWARD_PICTURE_SCALE);
    _left->addChild(coins);
    _rewardLabel = addLabel(_left, "", GameParams::NUMBER_FONT_NAME, REWARD_FONT_SIZE, REWARD_PLACE);
    // The reward and "DONE" share one place; showInfo() makes exactly one of them visible.
    _doneLabel = addLabel(_left, "DONE", GameParams::TITLE_FONT_NAME, REWARD_FONT_SIZE, REWARD_PLACE);
    return _rewardLabel && _doneLabel;
}

bool QuestWidget::buildRight() {
    _right = addBlock(this, RIGHT_SIZE, RIGHT_COLOR, Vec2(LEFT_SIZE.width, 0.0f));
    if (!_right) return false;
    const Vec2 left(0.0f, 0.5f);
    // The title stays the same through the stages, so only its success is kept, not a pointer.
    bool titled = addLabel(_right, _item->getTitle(), GameParams::TITLE_FONT_NAME, TITLE_FONT_SIZE, TITLE_PLACE, left);
    _descriptionLabel =
        addLabel(_right, "", GameParams::TEXT_FONT_NAME, DESCRIPTION_FONT_SIZE, DESCRIPTION_PLACE, left);
    return titled && _descriptionLabel && buildTrack();
}

bool QuestWidget::buildTrack() {
    _track = addBlock(_right, TRACK_SIZE, TRACK_COLOR, TRACK_PLACE);
    RefPtr<engine::Sprite> fill = gameui::makePanel(TRACK_SIZE, BAR_COLOR);
    if (!_track || !fill) return false;
    // The track is placed by its left middle.
    _track->setAnchorPoint(Vec2(0.0f, 0.5f));
    RefPtr<engine::ProgressTimer> bar = engine::ProgressTimer::create(fill);
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The bar grows from its left edge, and only in width.
    bar->setMidpoint(Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(Vec2(1.0f, 0.0f));
    bar->setPosition(TRACK_SIZE.width / 2.0f, TRACK_SIZE.height / 2.0f);
    _track->addChild(bar);
    _bar = bar.get();
    const Vec2 centre(TRACK_SIZE.width / 2.0f, TRACK_SIZE.height / 2.0f);
    _progressLabel = addLabel(_track, "", GameParams::TEXT_FONT_NAME, PROGRESS_FONT_SIZE, centre);
    RefPtr<engine::ui::Button> claim = gameui::makeButton("others/claim-button.png", "others/claim-button-a.png",
                                                          [this](engine::ui::Widget*) { menuClaimCallback(); });
    if (!_progressLabel || !claim || !claim->setTitleFontName(GameParams::TEXT_FONT_NAME)) return false;
    claim->setName(CLAIM_BUTTON_NAME);
    claim->setTitleFontSize(CLAIM_FONT_SIZE);
    claim->setTitleText("CLAIM");
    claim->setPosition(centre);
    claim->setVisible(false);
    // The button is added after the bar and the counter, so it draws over them. As children of the
    // track, all three disappear with it once the quest is done.
    _track->addChild(claim);
    _claimButton = claim.get();
    return true;
}

void QuestWidget::showInfo() {
    // An earlier fill may still be running. Left alone, it would compete for the bar and call
    // onEndProgress() before the new fill is over.
    _bar->stopAllActions();
    bool done = _item->isDone();
    _rewardLabel->setVisible(!done);
    _doneLabel->setVisible(done);
    _descriptionLabel->setVisible(!done);
    _track->setVisible(!done);
    if (done) {
        // With the track hidden there is no fill to wait for, so the colours are settled at once.
        onEndProgress();
        return;
    }
    _rewardLabel->setString(FormatWithCommas(_item->getRewards()));
    _descriptionLabel->setString(_item->getDescription());
    _progressLabel->setString(std::to_string(_item->getValue()) + "/" + std::to_string(_item->getNumbers()));
    _bar->setPercentage(0.0f);
    // The colours change only when the fill ends, so after a claim the row keeps its violet for
    // another 0.4 seconds.
    _bar->runAction(engine::Sequence::create(engine::ProgressTo::create(BAR_DURATION, _item->getPercentage()),
                                             engine::CallFunc::create([this] { onEndProgress(); })));
}

void QuestWidget::onEndProgress() {
    bool claimable = _item->isCanClaim();
    _claimButton->setVisible(claimable);
    _left->setColor(claimable ? LEFT_CLAIM_COLOR : LEFT_COLOR);
    _right->setColor(claimable ? RIGHT_CLAIM_COLOR : RIGHT_COLOR);
}

void QuestWidget::menuClaimCallback() {
    gameui::sendButtonEvent(CATEGORY, "claim");
    gameui::playButtonSound();
    // Hidden before the claim, the button comes back only through onEndProgress(), if the next
    // stage can be claimed too.
    _claimButton->setVisible(false);
    // A press that comes after the stage was claimed (or a counter read again) claims nothing.
    bool claimed = _item->Claim();
    showInfo();
    // The callback runs last, when the row has already been set to the state after the claim.
    if (claimed && _onClaimed) _onClaimed();
}
