/*
 * Reports the quests and the menu's quest mark. Quest entries copy what each QuestItem holds, in
 * the manager's order, whatever scene is on show; the mark is read from the menu's own node, so it
 * needs the main menu.
 */
#include "QuestStateSection.hpp"

#include "StateDump.hpp"

#include "economy/QuestManager.hpp"
#include "ui/MenuScene.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/Scene.hpp"

namespace {

engine::Value quests() {
    engine::ValueVector entries;
    for (const std::shared_ptr<QuestItem>& item : QuestManager::getInstance()->getQuestItems()) {
        entries.emplace_back(engine::ValueMap{
            {"id", item->getId()},
            {"stage", item->getStage()},
            {"value", item->getValue()},
            {"target", item->getNumbers()},
            {"claimable", item->isCanClaim()},
            {"done", item->isDone()},
        });
    }
    return engine::Value(entries);
}

engine::Value questMark() {
    auto* menu = engine::layout::find<MenuScene>(StateDump::sceneOnShow(), MenuScene::NODE_NAME);
    // An empty Value means no menu or no mark node, which differs from the false of a hidden mark.
    if (!menu || !menu->getQuestAttention()) return {};
    return engine::Value(menu->getQuestAttention()->isVisible());
}

} // namespace

void addQuestStateSections(StateDump& dump) {
    dump.addSection("quests", quests);
    dump.addSection("questMark", questMark);
}
