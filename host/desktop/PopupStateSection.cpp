/*
 * Lists the names of the scene's direct children that are PopupLayer objects, in child order; no
 * scene gives an empty Value, no popup an empty list.
 */
#include "PopupStateSection.hpp"

#include "StateDump.hpp"

#include "ui/PopupLayer.hpp"

#include "engine/scene/Scene.hpp"

namespace {

engine::Value openPopups() {
    engine::Scene* scene = StateDump::sceneOnShow();
    if (!scene) return {};
    engine::ValueVector names;
    for (const auto& child : scene->getChildren()) {
        if (dynamic_cast<PopupLayer*>(child.get())) names.emplace_back(child->getName());
    }
    return engine::Value(names);
}

} // namespace

void addPopupStateSection(StateDump& dump) { dump.addSection("popups", openPopups); }
