/*
 * Builds the dump's menu section from the main menu's nodes, found by name in the scene on show.
 * Labels are read as displayed, so the section tells what the player sees and not the stored
 * values behind it.
 */
#include "MenuStateSection.hpp"

#include "StateDump.hpp"

#include "ui/HundredBallsLayout.hpp"
#include "ui/MenuScene.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/PageView.hpp"

namespace {

engine::Value labelText(engine::Node* root, const char* name) {
    auto* label = engine::layout::find<engine::Label>(root, name);
    // A missing label gives an empty Value instead of failing the whole section.
    return label ? engine::Value(label->getString()) : engine::Value();
}

engine::Value menuState() {
    engine::Scene* scene = StateDump::sceneOnShow();
    auto* menu = engine::layout::find<MenuScene>(scene, MenuScene::NODE_NAME);
    if (!menu || !menu->getPageView()) return {};
    engine::ValueMap state;
    state["page"] = engine::Value(menu->getPageView()->getCurrentPageIndex());
    state["coinLabel"] = labelText(scene, "coin-label");
    state["bestLevel"] = labelText(scene, "best-level");
    state["currentLevel"] = labelText(scene, "current-level");
    engine::ValueVector hundred;
    auto* page = engine::layout::find(scene, "hundred-balls-page");
    // Missing labels still get an entry, so each position keeps matching FILLED_LABELS.
    for (const char* name : HundredBallsLayout::FILLED_LABELS) hundred.push_back(page ? labelText(page, name) : engine::Value());
    state["hundred"] = engine::Value(hundred);
    return engine::Value(state);
}

} // namespace

void addMenuStateSection(StateDump& dump) { dump.addSection("menu", menuState); }
