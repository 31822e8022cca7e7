/*
 * Builds a scrolling page of quest rows on top of a loaded canvas. The canvas is scaled to fit the
 * page and hung from its top edge, then an area, a scroll view and a column are nested in it, and
 * one row is made for each quest the manager returns. The rows are remembered so that a refresh
 * can update them without rebuilding the page.
 */
#include "economy/QuestLayout.hpp"

#include "economy/QuestManager.hpp"
#include "economy/QuestWidget.hpp"

#include "engine/layout/CameraNode.hpp"
#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VBox.hpp"

#include <algorithm>

using engine::RefPtr;
using engine::Vec2;

RefPtr<QuestLayout> QuestLayout::create(const engine::Size& pageSize, std::function<void()> onClaimed) {
    RefPtr<QuestLayout> page(new QuestLayout());
    if (!page->init() || !page->initWithSize(pageSize, std::move(onClaimed))) return nullptr;
    return page;
}

bool QuestLayout::initWithSize(const engine::Size& pageSize, std::function<void()> onClaimed) {
    setName(NAME);
    setContentSize(pageSize);
    RefPtr<engine::Node> canvas = engine::layout::LayoutReader::load(LAYOUT_FILE);
    if (!canvas || canvas->getName() != "Canvas") return false;
    engine::layout::removeCameras(canvas.get());
    addChild(canvas);
    engine::Size size = canvas->getContentSize();
    // A zero canvas side or page height would lead to a division by zero below.
    if (size.width <= 0.0f || size.height <= 0.0f || pageSize.height <= 0.0f) return false;
    // The smaller ratio keeps the whole canvas inside the page: a 600 × 1200 page and a 1200 ×
    // 2000 canvas give 0.5 and 0.6, so 0.5. The list is then 1200 / 0.5 = 2400 high, and its area
    // starts at 2000 - 2400 = -400, below the canvas.
    float scale = std::min(pageSize.width / size.width, pageSize.height / size.height);
    canvas->setAnchorPoint(Vec2(0.5f, 1.0f));
    canvas->setPosition(pageSize.width / 2.0f, pageSize.height);
    canvas->setScale(scale);

    // The list reaches from the canvas's top down to the bottom of the page.
    float height = pageSize.height / scale;
    RefPtr<engine::LayerColor> area = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size.width, height);
    area->setName("quest-area");
    area->setPosition(0.0f, size.height - height);
    canvas->addChild(area);

    std::vector<std::shared_ptr<QuestItem>> items = QuestManager::getInstance()->getQuestItems();
    RefPtr<engine::ui::ScrollView> scroll = engine::ui::ScrollView::create();
    scroll->setName("quest-list");
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setContentSize(engine::Size(LIST_WIDTH, height));
    scroll->setClippingEnabled(true);
    scroll->setBounceEnabled(true);
    scroll->setAnchorPoint(Vec2(0.5f, 0.5f));
    scroll->setPosition(size.width / 2.0f, height / 2.0f);
    // One margin for each row and one more to close the column: three rows need four margins and
    // three heights.
    float inner = QuestWidget::MARGIN + (QuestWidget::MARGIN + QuestWidget::SIZE.height) * static_cast<float>(items.size());
    scroll->setInnerContainerSize(engine::Size(LIST_WIDTH, inner));
    area->addChild(scroll);
    _scroll = scroll.get();

    RefPtr<engine::ui::VBox> column = engine::ui::VBox::create(engine::Size(LIST_WIDTH, inner));
    _scroll->getInnerContainer()->addChild(column);
    for (const std::shared_ptr<QuestItem>& item : items) {
        // The callback is passed without a move, since every later row needs it too.
        RefPtr<QuestWidget> row = QuestWidget::create(item, onClaimed);
        if (!row) return false;
        column->addChild(row);
        _rows.push_back(row.get());
    }
    _scroll->jumpToTop();
    return true;
}

void QuestLayout::refresh() {
    for (QuestWidget* row : _rows) row->showInfo();
}
