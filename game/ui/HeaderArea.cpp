/*
 * Builds and updates the band above the board: panels at the left, the big value in the middle,
 * the coin balance and the pause button at the right. `create` makes every child whatever the
 * mode, and `Init` then places them and shows the panels chosen by `_flag`, so the Show methods
 * can write to their labels without null checks. Reports come in through `GamePlayScene`, while
 * the balance also refreshes on a `CoinBalance` event. A press on pause goes the other way,
 * through the screen to the board, and may open a popup.
 */
#include "ui/HeaderArea.hpp"

#include "ui/GamePlayScene.hpp"
#include "ui/GameUi.hpp"
#include "ui/PausePopup.hpp"

#include "board/BaseGame.hpp"
#include "economy/CoinBalance.hpp"
#include "profile/GameParams.hpp"

#include "engine/actions/ProgressTo.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/EventListenerCustom.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/ProgressTimer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <string>

using engine::Label;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Above the panels, which are added at z 0.
constexpr int DIVIDER_Z = 10;
constexpr float DIVIDER_HEIGHT = 12.0f;
constexpr uint8_t DIVIDER_OPACITY = 120;
// The places and the `_Y` values are fractions of the parent's size; the insets, rises and drops
// are design units.
constexpr Vec2 PANEL_NUMBER_PLACE{0.5f, 0.28f};
constexpr float STAGE_TEXT_Y = 0.8f;
constexpr float ROWS_TITLE_Y = 0.42f;
constexpr float ROWS_NUMBER_Y = 0.2f;
constexpr float COIN_ICON_RIGHT_INSET = 300.0f;
constexpr float COIN_ICON_RISE = 40.0f;
constexpr float COIN_LABEL_DROP = 80.0f;
constexpr Vec2 VALUE_PLACE{0.55f, 0.5f};
constexpr float PUZZLE_VALUE_Y = 0.36f;
constexpr Vec2 PROGRESS_PLACE{0.55f, 0.8f};
constexpr int PROGRESS_ACTION_TAG = 1;
/// Share of a panel's width its number (or text) may take before it is shrunk.
constexpr float PANEL_TEXT_SHARE = 0.8f;
/// Room kept between a number and what is next to it, design units.
constexpr float NUMBER_GAP = 20.0f;

/// A label of `font` centred on (x, y) as fractions of `parent`'s size, shrunk when wider than
/// the panel's share.
Label* addLabelAt(engine::Node* parent, const std::string& text, const char* font, float size, Vec2 place) {
    RefPtr<Label> label = gameui::makeLabel(text, font, size);
    if (!label) return nullptr;
    const engine::Size& box = parent->getContentSize();
    label->setPosition(box.width * place.x, box.height * place.y);
    // A panel picture 250 units wide gives its text at most 250 × 0.8 = 200. Both the place and
    // the limit use the unscaled size, since the label is scaled along with its panel.
    label->setFitWidth(box.width * PANEL_TEXT_SHARE);
    parent->addChild(label);
    return label.get();
}

Sprite* addSprite(engine::Node* parent, const char* picture, int z = 0) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    if (!sprite) return nullptr;
    parent->addChild(sprite, z);
    // The plain pointer stays valid because the parent now holds a reference.
    return sprite.get();
}

/// Puts `panel` in the corner at `x`, as tall as the header; the x right after it.
float placePanel(Sprite* panel, float x, float height) {
    panel->setVisible(true);
    panel->setAnchorPoint(Vec2(0.0f, 0.0f));
    panel->setPosition(x, 0.0f);
    // A 200 × 150 picture in a header 300 high gets scale 2, so the next panel starts at x + 400.
    panel->setScale(height / panel->getContentSize().height);
    return x + panel->getContentSize().width * panel->getScale();
}

} // namespace

RefPtr<HeaderArea> HeaderArea::create(GamePlayScene* screen, int flag) {
    RefPtr<HeaderArea> header(new HeaderArea());
    if (!header->init(screen, flag)) return nullptr;
    return header;
}

// Makes the children and starts listening, but leaves the layout to `Init`. The first child that
// cannot be made ends the work, and `create` then returns null.
bool HeaderArea::init(GamePlayScene* screen, int flag) {
    if (!initWithColor(COLOR, GamePlayScene::bandWidth(screen), HEIGHT)) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _screen = screen;
    _flag = flag;
    // Must be read before `createCoinAndValue`, which writes it into the balance label.
    _coins = CoinBalance::get();

    RefPtr<Sprite> divider = Sprite::createWithTexture(engine::Texture2D::getWhite());
    divider->setColor(engine::Color3B(0, 0, 0));
    addChild(divider, DIVIDER_Z);
    _divider = divider.get();
    if (!createPanels() || !createPuzzlePanel() || !createProgressBar() || !createCoinAndValue() ||
        !createPauseButton())
        return false;

    // Lets coin changes made elsewhere reach the label. Registered last because `UpdateCoin`
    // writes to `_coinLabel` without a check; the callback captures this header, so the listener
    // must not outlive it.
    auto listener = engine::EventListenerCustom::create(CoinBalance::UPDATE_COIN_LABEL_EVENT,
                                                        [this](engine::EventCustom*) { UpdateCoin(); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool HeaderArea::createPanels() {
    _bestPanel = addSprite(this, "ingame/ingame_best.png");
    _hitPanel = addSprite(this, "ingame/ingame_hit.png");
    if (!_bestPanel || !_hitPanel) return false;
    _bestLabel = addLabelAt(_bestPanel, "0", GameParams::NUMBER_FONT_NAME, NUMBER_FONT_SIZE, PANEL_NUMBER_PLACE);
    _hitLabel = addLabelAt(_hitPanel, "0", GameParams::NUMBER_FONT_NAME, NUMBER_FONT_SIZE, PANEL_NUMBER_PLACE);
    return _bestLabel && _hitLabel;
}

bool HeaderArea::createPuzzlePanel() {
    _puzzlePanel = addSprite(this, "header_puzzle.png");
    if (!_puzzlePanel) return false;
    const char* font = GameParams::TEXT_FONT_NAME;
    _stageLabel = addLabelAt(_puzzlePanel, "Stage: 0", font, STAGE_FONT_SIZE, Vec2(0.5f, STAGE_TEXT_Y));
    _rowsTitle = addLabelAt(_puzzlePanel, "Remain rows", font, ROWS_TITLE_FONT_SIZE, Vec2(0.5f, ROWS_TITLE_Y));
    _rowsLabel = addLabelAt(_puzzlePanel, "0", font, STAGE_FONT_SIZE, Vec2(0.5f, ROWS_NUMBER_Y));
    return _stageLabel && _rowsTitle && _rowsLabel;
}

// The fill, the star markers and the lit stars all hang under the background, so showing, hiding
// or moving the background carries the whole bar with it.
bool HeaderArea::createProgressBar() {
    _progressBackground = addSprite(this, "puzzle_bar_bg.png");
    RefPtr<Sprite> fill = Sprite::create("puzzle_bar.png");
    if (!_progressBackground || !fill) return false;
    RefPtr<engine::ProgressTimer> bar = engine::ProgressTimer::create(fill);
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate in x alone make the bar grow from left to
    // right at full height.
    bar->setMidpoint(Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(Vec2(1.0f, 0.0f));
    bar->setPercentage(0.0f);
    const engine::Size& box = _progressBackground->getContentSize();
    bar->setPosition(box.width / 2.0f, box.height / 2.0f);
    _progressBackground->addChild(bar);
    _progressBar = bar.get();

    // Fractions of the bar's width. They match the thresholds in `ShowProgress`, so each star
    // lights about where the fill reaches its marker; change both together.
    const float places[3] = {0.0f, SECOND_STAR_PROGRESS, 1.0f};
    for (int i = 0; i < 3; ++i) {
        _starMarkers[i] = addSprite(_progressBackground, "star_bar_bg.png");
        if (!_starMarkers[i]) return false;
        _starMarkers[i]->setPosition(box.width * places[i], box.height / 2.0f);
        _stars[i] = addSprite(_starMarkers[i], "star_bar.png");
        if (!_stars[i]) return false;
        const engine::Size& marker = _starMarkers[i]->getContentSize();
        _stars[i]->setPosition(marker.width / 2.0f, marker.height / 2.0f);
        // Each lit star lies hidden on its empty marker until `ShowProgress` reveals it.
        _stars[i]->setVisible(false);
    }
    return true;
}

bool HeaderArea::createCoinAndValue() {
    _coinIcon = addSprite(this, gameui::COIN_PICTURE);
    if (!_coinIcon) return false;
    _coinIcon->setScale(COIN_ICON_SCALE);
    RefPtr<Label> coins = gameui::makeLabel(std::to_string(_coins), GameParams::NUMBER_FONT_NAME, NUMBER_FONT_SIZE);
    RefPtr<Label> value = gameui::makeLabel("0", GameParams::NUMBER_FONT_NAME, VALUE_FONT_SIZE);
    if (!coins || !value) return false;
    addChild(coins);
    addChild(value);
    _coinLabel = coins.get();
    _valueLabel = value.get();
    return true;
}

bool HeaderArea::createPauseButton() {
    RefPtr<engine::ui::Button> pause =
        gameui::makeButton("ingame/pause_bt.png", "ingame/pause_bt_a.png", [this](engine::ui::Widget*) {
            menuPauseCallback();
        });
    if (!pause) return false;
    pause->setName("pause-button");
    addChild(pause);
    _pauseButton = pause.get();
    return true;
}

// Needs the children made by `create`. The order counts: the puzzle layout overrides the value's
// height set just before it, and `fitNumbers` measures the final places and the visible panels.
void HeaderArea::Init() {
    const engine::Size& size = getContentSize();
    _divider->setContentSize(engine::Size(size.width, DIVIDER_HEIGHT));
    _divider->setPosition(size.width / 2.0f, DIVIDER_HEIGHT / 2.0f);
    _divider->setOpacity(DIVIDER_OPACITY);
    layoutPanels(size.height);
    _coinIcon->setPosition(size.width - COIN_ICON_RIGHT_INSET, size.height / 2.0f + COIN_ICON_RISE);
    _coinLabel->setPosition(_coinIcon->getPositionX(), size.height / 2.0f - COIN_LABEL_DROP);
    _valueLabel->setPosition(size.width * VALUE_PLACE.x, size.height * VALUE_PLACE.y);
    _pauseButton->setPosition(size.width - _pauseButton->getContentSize().width / 2.0f, size.height / 2.0f);
    layoutPuzzlePanel(size.width, size.height);
    fitNumbers();
}

// The balance stays under its icon, clear of the pause button; the big value stays between the
// panels and the balance. Longer numbers are shrunk, not moved.
void HeaderArea::fitNumbers() {
    float coinX = _coinIcon->getPositionX();
    float pauseLeft = _pauseButton->getBoundingBox().getMinX();
    // Half the balance's room, as the label is centred under the icon. With a header 1280 wide and
    // a pause button 160 wide, the icon is at 980 and the button starts at 1120, so 1120 − 980 −
    // 20 = 120 and the label may be 240 wide.
    float coinHalf = std::max(pauseLeft - coinX - NUMBER_GAP, 0.0f);
    _coinLabel->setFitWidth(2.0f * coinHalf);
    float panelsRight = 0.0f;
    for (const Sprite* panel : {_bestPanel, _hitPanel, _puzzlePanel}) {
        // Hidden panels take no room, so they must not push the limit to the right.
        if (panel->isVisible()) panelsRight = std::max(panelsRight, panel->getBoundingBox().getMaxX());
    }
    float valueX = _valueLabel->getPositionX();
    // The nearer neighbour decides, because the value grows equally to both sides. Continuing the
    // example with panels ending at 400: the value sits at 704, leaving 304 on the left and 980 −
    // 120 − 704 = 156 on the right; 156 − 20 = 136 gives a width of 272.
    float valueHalf = std::min(valueX - panelsRight, coinX - coinHalf - valueX) - NUMBER_GAP;
    _valueLabel->setFitWidth(2.0f * std::max(valueHalf, 0.0f));
}

// Hides both panels first, then lines up the flagged ones from the left. Without the best panel
// `x` stays 0, so the hit panel moves into the corner.
void HeaderArea::layoutPanels(float height) {
    float x = 0.0f;
    _bestPanel->setVisible(false);
    _hitPanel->setVisible(false);
    if (_flag & BEST_LEVEL_PANEL) x = placePanel(_bestPanel, x, height);
    if (_flag & HIT_PANEL) placePanel(_hitPanel, x, height);
}

// The puzzle panel starts in the same left corner as the other panels, so its flag does not go
// together with theirs.
void HeaderArea::layoutPuzzlePanel(float width, float height) {
    bool puzzle = (_flag & PUZZLE_PANEL) != 0;
    _puzzlePanel->setVisible(false);
    _progressBackground->setVisible(puzzle);
    if (!puzzle) return;
    placePanel(_puzzlePanel, 0.0f, height);
    _progressBackground->setPosition(width * PROGRESS_PLACE.x, height * PROGRESS_PLACE.y);
    // Lowers the value from the middle to make room for the progress bar above it; x stays as
    // `Init` set it.
    _valueLabel->setPositionY(height * PUZZLE_VALUE_Y);
}

// Books the coins without touching the label, which changes only in `UpdateCoin`.
void HeaderArea::AddCoin(int64_t coins) { CoinBalance::earn(coins, "collect coin"); }

// Reads the whole balance instead of adding to `_coins`, so repeated or late calls cannot make the
// number drift.
void HeaderArea::UpdateCoin() {
    _coins = CoinBalance::get();
    _coinLabel->setString(std::to_string(_coins));
}

void HeaderArea::ShowValue(long long value) { _valueLabel->setString(std::to_string(value)); }

void HeaderArea::ShowBestLevel(int level) { _bestLabel->setString(std::to_string(level)); }

void HeaderArea::ShowBestHit(int hits) { _hitLabel->setString(std::to_string(hits)); }

void HeaderArea::SetValueColor(const engine::Color3B& color) { _valueLabel->setColor(color); }

void HeaderArea::ShowStage(int stage) { _stageLabel->setString("Stage: " + std::to_string(stage)); }

// Zero or fewer rows hide both title and number; a later count of 1 or more brings them back.
void HeaderArea::ShowRows(int rows) {
    bool shown = rows >= 1;
    _rowsTitle->setVisible(shown);
    _rowsLabel->setVisible(shown);
    if (!shown) return;
    _rowsTitle->setString(rows == 1 ? "Remain row" : "Remain rows");
    _rowsLabel->setString(std::to_string(rows));
}

// Out-of-range input is clamped, so 1.3 fills the bar to 100 and lights all three stars. Stars
// light at once while the bar is still moving, and they are never switched off here: a lower value
// later shortens the bar but leaves them lit.
void HeaderArea::ShowProgress(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress > 0.0f) _stars[0]->setVisible(true);
    if (progress >= SECOND_STAR_PROGRESS) _stars[1]->setVisible(true);
    if (progress >= 1.0f) _stars[2]->setVisible(true);
    // Stops the previous move, or two actions would set the percentage at the same time when
    // reports come quickly.
    _progressBar->stopActionByTag(PROGRESS_ACTION_TAG);
    RefPtr<engine::ProgressTo> move = engine::ProgressTo::create(PROGRESS_SECONDS, progress * 100.0f);
    move->setTag(PROGRESS_ACTION_TAG);
    _progressBar->runAction(move);
}

// The sound comes before the checks, so a press is heard even when the board refuses to pause. The
// board is asked for at each press, not stored, because the screen owns that pointer and it may be
// null.
void HeaderArea::menuPauseCallback() {
    gameui::playButtonSound();
    if (!_screen) return;
    BaseGame* game = _screen->GetGame();
    if (!game || !game->acceptsPause()) return;
    RefPtr<PausePopup> popup = PausePopup::create(game);
    if (popup) _screen->addPopup(popup);
}
