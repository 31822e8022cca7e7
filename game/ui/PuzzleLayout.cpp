/*
 * Builds the Puzzle page from a loaded canvas with two count labels and a scrolling grid made in
 * code, and turns taps on its items into opened games. Setup runs in a fixed order: the stage
 * total, the canvas with its scale, the empty grid, the saved progress, and then the items, the
 * glide and the counts that show that progress. The length of `_stars` is the won count, and it
 * decides how each item looks, where the grid scrolls to and which taps are accepted. The node
 * tree owns the labels, the grid and the items, and the page keeps plain pointers to them.
 */
#include "ui/PuzzleLayout.hpp"

#include "modes/GameMode.hpp"
#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/PuzzleProgress.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/actions/EaseSineIn.hpp"
#include "engine/actions/MoveTo.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/layout/CameraNode.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

using engine::layout::find;

namespace {

constexpr const char* UNLOCKED = "stage_button_unlocked.png";
constexpr const char* UNLOCKED_PRESSED = "stage_button_unlocked_active.png";
constexpr const char* CURRENT = "stage_button_current.png";
constexpr const char* CURRENT_PRESSED = "stage_button_current_active.png";
constexpr const char* LOCKED = "stage_button_locked.png";
constexpr const char* LOCKED_PRESSED = "stage_button_locked_active.png";
constexpr const char* STAR_SLOT = "star_stage_bg.png";
constexpr const char* STAR = "star_stage.png";
/// Key of the stage a saved stage in progress belongs to.
constexpr const char* SAVED_STAGE_KEY = "level";

// Stages count from 0 in code and from 1 in names, so stage 0 gives "stage-1".
std::string itemName(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, PuzzleLayout::ITEM_NAME_FORMAT, stage + 1);
    return name;
}

/// Puts `child` on `parent` at `share` of the parent's size.
void placeAt(engine::Node* parent, const engine::RefPtr<engine::Node>& child, engine::Vec2 share) {
    const engine::Size& size = parent->getContentSize();
    child->setPosition(size.width * share.x, size.height * share.y);
    parent->addChild(child);
}

/// A saved stage in progress of another stage than `stage` is forgotten: opening a stage resumes
/// only its own game.
void forgetOtherStage(int stage) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string path = files->getWritablePath() + GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME;
    engine::ValueMap saved = files->getValueMapFromFile(path);
    auto level = saved.find(SAVED_STAGE_KEY);
    // A save with no whole-number stage under the key is left untouched.
    if (level == saved.end() || level->second.getType() != engine::Value::Type::INTEGER) return;
    // The file is overwritten with an empty map rather than deleted. A save of stage 4 survives
    // opening stage 4 and is emptied by opening stage 7.
    if (level->second.asInt() != stage) files->writeValueMapToFile({}, path);
}

} // namespace

engine::RefPtr<PuzzleLayout> PuzzleLayout::create(const engine::Size& pageSize) {
    engine::RefPtr<PuzzleLayout> page(new PuzzleLayout());
    if (!page->init() || !page->initWithSize(pageSize)) return nullptr;
    return page;
}

bool PuzzleLayout::initWithSize(const engine::Size& pageSize) {
    _pageSize = pageSize;
    setName(NODE_NAME);
    setContentSize(pageSize);
    // Needed before the next steps: buildGrid() derives the row count from it and loadData() cuts
    // the progress to it.
    _stageTotal = orbix::Map::stageCount();
    engine::Node* canvas = loadCanvas();
    if (!canvas) return false;
    buildGrid(canvas);
    // A file that is there but cannot be read is left as it is: only a first visit writes one.
    if (!loadData(GameParams::PUZZLE_SAVED_STAGE_FILE_NAME)) {
        PuzzleProgress::read(GameParams::PUZZLE_SAVED_STAGE_FILE_NAME).createIfMissing();
    }
    // Has to follow loadData(), because the look of each item comes from the won count.
    fillGrid();
    scrollToReadyRow();
    showCounts();
    return true;
}

// The canvas hangs from the top centre of the page, as large as the page allows.
engine::Node* PuzzleLayout::loadCanvas() {
    engine::RefPtr<engine::Node> canvas = engine::layout::LayoutReader::load(LAYOUT_FILE);
    if (!canvas || canvas->getName() != "Canvas") return nullptr;
    _stageLabel = find<engine::Label>(canvas.get(), "stage-label");
    _starLabel = find<engine::Label>(canvas.get(), "star-label");
    engine::Size size = canvas->getContentSize();
    // The size divides the page size below, so an empty canvas is refused along with one that
    // lacks a label.
    if (!_stageLabel || !_starLabel || size.width <= 0.0f || size.height <= 0.0f) return nullptr;
    engine::layout::removeCameras(canvas.get());
    addChild(canvas);
    // The smaller ratio keeps the whole canvas on the page: a 1000 × 2000 canvas on a 500 × 1500
    // page gives min(0.5, 0.75) = 0.5.
    _canvasScale = std::min(_pageSize.width / size.width, _pageSize.height / size.height);
    canvas->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // With the top edges aligned, height the canvas does not fill is left below it, where
    // buildGrid() extends the grid.
    canvas->setPosition(_pageSize.width / 2.0f, _pageSize.height);
    canvas->setScale(_canvasScale);
    return canvas.get();
}

// Below the counts, down to the bottom of the page, a clear layer holds the grid's scroll view.
void PuzzleLayout::buildGrid(engine::Node* canvas) {
    engine::Size size = canvas->getContentSize();
    // The page height in canvas units, since the grid's area is a child of the scaled canvas: 1500
    // ÷ 0.5 = 3000.
    float pageHeight = _pageSize.height / _canvasScale;
    // A page shorter than the room for the counts gives a height of zero, not a negative one.
    float height = std::max(pageHeight - TOP_ROOM, 0.0f);
    engine::RefPtr<engine::LayerColor> area =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 0), size.width, height);
    area->setName("stage-area");
    // Puts the area's bottom on the page's bottom edge. For a canvas 2000 high and a page of 3000
    // canvas units, y is -1000, and the area of 2800 ends 200 below the top.
    area->setPosition(0.0f, size.height - pageHeight);
    canvas->addChild(area);

    engine::RefPtr<engine::ui::ScrollView> grid = engine::ui::ScrollView::create();
    grid->setName(GRID_NAME);
    grid->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    grid->setContentSize(engine::Size(GRID_WIDTH, height));
    grid->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    grid->setPosition(size.width / 2.0f, height / 2.0f);
    grid->setClippingEnabled(true);
    grid->setBounceEnabled(true);
    grid->setContentLayoutType(engine::ui::Layout::Type::VERTICAL);
    // Rounds up so that a part-filled last row counts: 9 stages give (9 + 3) ÷ 4 = 3 rows, and an
    // inner height of 40 + 3 × 306 = 958.
    int rows = (_stageTotal + COLUMNS - 1) / COLUMNS;
    grid->setInnerContainerSize(engine::Size(GRID_WIDTH, GRID_BOTTOM_ROOM + static_cast<float>(rows) * ROW_HEIGHT));
    area->addChild(grid);
    _grid = grid.get();
}

bool PuzzleLayout::loadData(const std::string& fileName) {
    PuzzleProgress progress = PuzzleProgress::read(fileName);
    const std::vector<int>& stars = progress.stars();
    // Progress beyond the stage file's total is dropped, so an index into `_stars` is also a valid
    // stage.
    _stars.assign(stars.begin(), stars.begin() + std::min(progress.wonCount(), _stageTotal));
    _totalStars = std::accumulate(_stars.begin(), _stars.end(), 0);
    return !progress.isUnreadable() && engine::FileUtils::getInstance()->isFileExist(progress.path());
}

// Starts a new row at each stage divisible by COLUMNS and appends it to the inner container. Rows
// already there are not removed, so it expects a freshly built grid. `_items` is filled in stage
// order, which lets getItem() use the stage as the index.
void PuzzleLayout::fillGrid() {
    engine::RefPtr<engine::ui::HBox> row;
    _items.clear();
    for (int stage = 0; stage < _stageTotal; ++stage) {
        if (stage % COLUMNS == 0) {
            row = engine::ui::HBox::create(engine::Size(GRID_WIDTH, ROW_HEIGHT));
            _grid->getInnerContainer()->addChild(row);
        }
        engine::RefPtr<engine::ui::Widget> item;
        switch (lookOf(stage)) {
        case ItemLook::WON: item = createLevelItemUnlock(stage, _stars[static_cast<size_t>(stage)]); break;
        case ItemLook::READY: item = createLevelItemReady(stage); break;
        case ItemLook::LOCKED: item = createLevelItemLock(); break;
        }
        item->setName(itemName(stage));
        row->addChild(item);
        _items.push_back(item.get());
    }
}

// The grid glides down to the row of the stage to play next, so that it comes into view; a grid
// shorter than its view stays at the top.
void PuzzleLayout::scrollToReadyRow() {
    float view = _grid->getContentSize().height;
    float inner = _grid->getInnerContainerSize().height;
    // The container's y at which its top edge meets the view's top; y = 0 shows its bottom. A view
    // of 1500 over 10 rows (inner height 3100) gives -1600.
    float top = view - inner;
    float readyRow = std::floor(static_cast<float>(getWonCount()) / COLUMNS);
    // One row less than the ready row keeps the row before it in view. With 13 stages won the
    // ready row is 3, so the target is -1600 + 2 × 306 = -988; in row 0 the clamp holds it at the
    // top.
    float target = std::clamp(top + (readyRow - 1.0f) * ROW_HEIGHT, top, 0.0f);
    engine::ui::Layout* content = _grid->getInnerContainer();
    // The start is set before the action, because MoveTo begins from wherever the container then
    // is. In the example -988 - 918 passes the top, so the glide starts at -1600.
    _grid->setInnerContainerPosition(engine::Vec2(0.0f, std::max(target - SCROLL_LEAD, top)));
    content->runAction(engine::EaseSineIn::create(engine::MoveTo::create(SCROLL_SECONDS, engine::Vec2(0.0f, target))));
}

void PuzzleLayout::showCounts() {
    _stageLabel->setString(std::to_string(getWonCount()) + "/" + std::to_string(_stageTotal));
    _starLabel->setString(std::to_string(_totalStars));
}

// With 5 stages won, 0 to 4 are WON, 5 is READY and the rest LOCKED. Once the whole file is won,
// no stage is READY.
PuzzleLayout::ItemLook PuzzleLayout::lookOf(int stage) const {
    if (stage < getWonCount()) return ItemLook::WON;
    return stage == getWonCount() ? ItemLook::READY : ItemLook::LOCKED;
}

engine::ui::Widget* PuzzleLayout::getItem(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(stage)];
}

engine::RefPtr<engine::ui::Widget> PuzzleLayout::createItem(const char* normal, const char* pressed, int stage) {
    engine::RefPtr<engine::ui::Widget> item = engine::ui::Widget::create();
    item->setContentSize(engine::Size(ITEM_SIZE, ITEM_SIZE));
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Size and margin add up to the row height (250 + 56 = 306), and four items with three gaps
    // fill the grid's width (1168).
    item->setLayoutMargin(ITEM_MARGIN);
    engine::ui::Widget::ClickCallback onTap;
    // A negative stage marks a locked item, which gets no tap handler.
    if (stage >= 0) onTap = [this](engine::ui::Widget* sender) { menuLevelCallback(sender); };
    engine::RefPtr<engine::ui::Button> button = gameui::makeButton(normal, pressed, std::move(onTap));
    // Without its pictures the item stays empty but still takes its place, so the later ones keep
    // their columns.
    if (!button) return item;
    button->setName("stage-button");
    // The tag is how menuLevelCallback() learns which stage was tapped.
    button->setTag(stage);
    button->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    button->setPosition(0.0f, 0.0f);
    item->addChild(button);
    return item;
}

engine::RefPtr<engine::ui::Widget> PuzzleLayout::createLevelItemUnlock(int stage, int stars) {
    engine::RefPtr<engine::ui::Widget> item = createItem(UNLOCKED, UNLOCKED_PRESSED, stage);
    engine::Node* button = find(item.get(), "stage-button");
    if (!button) return item;
    if (engine::RefPtr<engine::Label> number =
            gameui::makeLabel(std::to_string(stage + 1), GameParams::TEXT_FONT_NAME, ITEM_FONT_SIZE)) {
        placeAt(button, number, ITEM_TEXT_PLACE);
    }
    // A slot is filled when the star count exceeds its index, so 2 stars fill slots 0 and 1.
    // STAR_PLACES has three entries, which MAX_STARS must not exceed.
    for (int slot = 0; slot < PuzzleProgress::MAX_STARS; ++slot) {
        engine::RefPtr<engine::Sprite> back = engine::Sprite::createWithSpriteFrameName(STAR_SLOT);
        if (!back) continue;
        back->setName("star-slot");
        placeAt(button, back, engine::Vec2(STAR_PLACES[slot], STAR_HEIGHT));
        if (stars <= slot) continue;
        engine::RefPtr<engine::Sprite> star = engine::Sprite::createWithSpriteFrameName(STAR);
        if (star) placeAt(back.get(), star, engine::Vec2(0.5f, 0.5f));
    }
    return item;
}

engine::RefPtr<engine::ui::Widget> PuzzleLayout::createLevelItemReady(int stage) {
    engine::RefPtr<engine::ui::Widget> item = createItem(CURRENT, CURRENT_PRESSED, stage);
    engine::Node* button = find(item.get(), "stage-button");
    if (!button) return item;
    if (engine::RefPtr<engine::Label> ready = gameui::makeLabel(READY_TEXT, GameParams::TEXT_FONT_NAME, ITEM_FONT_SIZE)) {
        placeAt(button, ready, ITEM_TEXT_PLACE);
    }
    return item;
}

engine::RefPtr<engine::ui::Widget> PuzzleLayout::createLevelItemLock() { return createItem(LOCKED, LOCKED_PRESSED, -1); }

void PuzzleLayout::menuLevelCallback(engine::ui::Widget* sender) {
    // Both points are converted to the page's own space, so that TAP_DISTANCE is measured in
    // design units whatever the page's scale on screen.
    engine::Vec2 start = convertToNodeSpace(sender->getTouchBeganPosition());
    engine::Vec2 end = convertToNodeSpace(sender->getTouchEndPosition());
    if (_opened || start.distance(end) >= TAP_DISTANCE) return;
    int stage = sender->getTag();
    // The stage equal to the won count is the ready one and passes; the total check refuses it
    // when there is no such stage.
    if (stage < 0 || stage > getWonCount() || stage >= _stageTotal) return;
    gameui::playButtonSound();
    // Stays false when the game could not be opened, so the player can tap again.
    _opened = openStage(stage);
}

bool PuzzleLayout::openStage(int stage) {
    // Done before the game is opened, so that it does not meet a save of another stage.
    forgetOtherStage(stage);
    GameParams::getInstance()->setGameType(GameMode::PUZZLE);
    return ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .stage = stage});
}
