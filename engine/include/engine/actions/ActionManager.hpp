#pragma once

#include "engine/base/RefPtr.hpp"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs the actions of every node, stepping them each frame in the order their targets first got
/// an action, and each target's actions in the order they were added. Holds a reference to each
/// action until it ends or is removed; keeps a target alive while its actions are being stepped,
/// so an action may remove (and release) its own node. Adding and removing from inside an action
/// is safe: removed actions are not stepped again, added ones first run in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` on `target` (not owned), paused when `paused` (the target's pause state is
    /// then set). Does nothing for a null action or target, or an action already running.
    void addAction(const RefPtr<Action>& action, Node* target, bool paused);
    /// Stops and removes every action of every target.
    void removeAllActions();
    /// Stops and removes every action of `target` and forgets its pause.
    void removeAllActionsFromTarget(const Node* target);
    /// Stops and removes `action`.
    void removeAction(Action* action);
    /// Stops and removes the first action of `target` with `tag`.
    void removeActionByTag(int tag, const Node* target);
    /// Stops and removes every action of `target` with `tag`.
    void removeAllActionsByTag(int tag, const Node* target);
    /// The first live action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Number of live actions of `target`.
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    /// Suspends the actions of `target` (also those added later).
    void pauseTarget(const Node* target);
    /// Resumes the actions of `target`.
    void resumeTarget(const Node* target);
    /// True while `target`'s actions are suspended.
    bool isTargetPaused(const Node* target) const;

    /// Steps every action of every target that is not paused by `dt` seconds (already scaled).
    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::vector<RefPtr<Action>> actions;
        bool removedSome = false;
    };

    Entry* find(const Node* target) const;
    void removeAt(Entry& entry, size_t index);
    void stepTarget(Entry& entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;  // in order of first action
    std::unordered_map<const Node*, Entry*> _byTarget;
    std::unordered_set<const Node*> _paused;
    bool _updating = false;
};

} // namespace engine
