#pragma once

#include "engine/base/Value.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

/// The state of the running game as the script driver's `dump` writes it and `expect` reads it:
/// named sections, each computed when the state is taken. It starts with `scene` (the name of the
/// running scene); the game's parts add theirs (`coins`, `skin`, `popups`, `board`, ...) with
/// `addSection`.
class StateDump {
public:
    /// Computes a section now. A null value leaves the section out: it does not apply at the moment
    /// (e.g. `board` outside a game screen).
    using Section = std::function<engine::Value()>;

    /// A dump with the `scene` section.
    StateDump();

    /// Adds the section `name`, or replaces the one of that name; copies `section`.
    void addSection(const std::string& name, Section section);
    /// Removes the section `name`, if there is one.
    void removeSection(const std::string& name);
    /// True when a section called `name` has been added.
    bool hasSection(const std::string& name) const;

    /// Every section that applies now, by name.
    engine::ValueMap collect() const;
    /// `state` as JSON text (an object, keys in order, two-space indents, ending in a new line).
    static std::string toJson(const engine::ValueMap& state);
    /// The scene on show: the running scene, or while a transition plays, the scene it brings in;
    /// null when there is none.
    static engine::Scene* sceneOnShow();
    /// The name of the scene on show; a null value when there is none.
    static engine::Value sceneName();

private:
    std::vector<std::pair<std::string, Section>> _sections;
};
