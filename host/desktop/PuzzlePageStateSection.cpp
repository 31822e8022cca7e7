/*
 * Describes the Puzzle page of the main menu for the state dump: totals, the two top labels and
 * one entry per stage. Both the menu and the page must be found in the scene on show, or the
 * section is an empty Value. Looks, stars and counts come from PuzzleLayout, while positions are
 * worked out from the stage items' nodes.
 */
#include "PuzzlePageStateSection.hpp"

#include "StateDump.hpp"

#include "ui/MenuScene.hpp"
#include "ui/PuzzleLayout.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// The labels of the page's top band: the dump's key, the label's name.
constexpr std::pair<const char*, const char*> LABELS[] = {{"stageLabel", "stage-label"}, {"starLabel", "star-label"}};

const char* lookName(PuzzleLayout::ItemLook look) {
    switch (look) {
    case PuzzleLayout::ItemLook::WON: return "won";
    case PuzzleLayout::ItemLook::READY: return "ready";
    case PuzzleLayout::ItemLook::LOCKED: return "locked";
    }
    return "";
}

/// Where `node`'s content rectangle lies on the screen, [x, y, w, h] in points.
engine::Value screenRect(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
    // The smaller coordinate and the absolute difference keep the size from going negative when a
    // transform swaps the corners: a = (100, 50) and b = (40, 90) give [40, 50, 60, 40].
    return engine::Value(engine::ValueVector{engine::Value(std::min(a.x, b.x)), engine::Value(std::min(a.y, b.y)),
                                             engine::Value(std::abs(b.x - a.x)), engine::Value(std::abs(b.y - a.y))});
}

engine::Value stageEntry(const PuzzleLayout& page, int stage) {
    engine::ValueMap entry;
    PuzzleLayout::ItemLook look = page.lookOf(stage);
    entry["look"] = engine::Value(lookName(look));
    // Stars are indexed by stage, counted from 0, and read only for won stages.
    if (look == PuzzleLayout::ItemLook::WON) entry["stars"] = engine::Value(page.getStars()[static_cast<size_t>(stage)]);
    // A stage without an item keeps its entry and look but has no rect, so the list stays aligned
    // with the stage numbers.
    if (const engine::ui::Widget* item = page.getItem(stage)) entry["rect"] = screenRect(*item);
    return engine::Value(entry);
}

engine::Value puzzlePageState() {
    engine::Scene* scene = StateDump::sceneOnShow();
    if (!engine::layout::find<MenuScene>(scene, MenuScene::NODE_NAME)) return {};
    auto* page = engine::layout::find<PuzzleLayout>(scene, PuzzleLayout::NODE_NAME);
    if (!page) return {};
    engine::ValueMap state;
    state["stageTotal"] = engine::Value(page->getStageTotal());
    state["won"] = engine::Value(page->getWonCount());
    state["stars"] = engine::Value(page->getTotalStars());
    for (const auto& [key, name] : LABELS) {
        auto* label = engine::layout::find<engine::Label>(page, name);
        // The key is kept even when its label is missing, with an empty Value.
        state[key] = label ? engine::Value(label->getString()) : engine::Value();
    }
    engine::ValueVector stages;
    for (int stage = 0; stage < page->getStageTotal(); ++stage) stages.push_back(stageEntry(*page, stage));
    state["stages"] = engine::Value(stages);
    return engine::Value(state);
}

} // namespace

void addPuzzlePageStateSection(StateDump& dump) { dump.addSection("puzzlePage", puzzlePageState); }
