/*
 * Collects named pieces of game state and turns them into JSON text. Sections are stored as
 * functions and run on each `collect`, which gathers the non-null results into a map that `toJson`
 * converts recursively. The built-in scene section and other sections share `sceneOnShow` to agree
 * on which scene counts during a transition.
 */
#include "StateDump.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionScene.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Maps and vectors recurse, so nested values convert to any depth. Null inside them is kept as
// JSON null; only `collect` drops nulls, and just at the top level.
nlohmann::json toJsonValue(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
    case Type::NONE:
        return nullptr;
    case Type::INTEGER:
        return value.asInt64();
    case Type::REAL:
        // JSON has no infinities or NaN.
        return std::isfinite(value.asDouble()) ? nlohmann::json(value.asDouble()) : nlohmann::json(nullptr);
    case Type::BOOLEAN:
        return value.asBool();
    case Type::STRING:
        return value.asString();
    case Type::MAP: {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value.asValueMap()) object[key] = toJsonValue(item);
        return object;
    }
    case Type::VECTOR: {
        nlohmann::json array = nlohmann::json::array();
        for (const engine::Value& item : value.asValueVector()) array.push_back(toJsonValue(item));
        return array;
    }
    }
    return nullptr;
}

} // namespace

StateDump::StateDump() { addSection("scene", &StateDump::sceneName); }

// A replaced section keeps its place in the vector, and names stay unique, which `collect` relies
// on to lose no result.
void StateDump::addSection(const std::string& name, Section section) {
    auto found = std::find_if(_sections.begin(), _sections.end(), [&](const auto& entry) { return entry.first == name; });
    if (found != _sections.end()) {
        found->second = std::move(section);
        return;
    }
    _sections.emplace_back(name, std::move(section));
}

void StateDump::removeSection(const std::string& name) {
    std::erase_if(_sections, [&](const auto& entry) { return entry.first == name; });
}

bool StateDump::hasSection(const std::string& name) const {
    return std::any_of(_sections.begin(), _sections.end(), [&](const auto& entry) { return entry.first == name; });
}

engine::ValueMap StateDump::collect() const {
    engine::ValueMap state;
    for (const auto& [name, section] : _sections) {
        // Calling an empty std::function would throw, so a section added without a function is
        // skipped.
        if (!section) continue;
        // A section must not add or remove sections while it runs, as that would change the vector
        // being looped over.
        engine::Value value = section();
        if (!value.isNull()) state[name] = std::move(value);
    }
    return state;
}

std::string StateDump::toJson(const engine::ValueMap& state) {
    // The JSON library throws when a string is not valid UTF-8, so sections must supply UTF-8
    // text.
    return toJsonValue(engine::Value(state)).dump(2) + "\n";
}

engine::Scene* StateDump::sceneOnShow() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // While a transition plays, the director's running scene is the transition itself, so it is
    // unwrapped; without an incoming scene the transition is returned.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene); transition && transition->getInScene()) {
        return transition->getInScene();
    }
    return scene;
}

engine::Value StateDump::sceneName() {
    engine::Scene* scene = sceneOnShow();
    if (!scene) return {};
    return scene->getName();
}
