/*
 * Keeps the running actions grouped by target node and steps them once per frame. `_entries` fixes
 * the stepping order, while `_byTarget` finds a node's entry quickly. Removals during `update`
 * only empty their slots, because the stepping loops still index these lists; `compact` closes the
 * gaps and drops empty entries once the frame is done. Paused targets live in their own set, so a
 * node can be paused with or without actions.
 */
#include "engine/actions/ActionManager.hpp"

#include "engine/actions/Action.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto found = _byTarget.find(target);
    return found == _byTarget.end() ? nullptr : found->second;
}

// Passing false for `paused` does not lift a pause already set on the target. An action that still
// has a target is refused, because it can hold the state of only one run.
void ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    assert(!action->getTarget() && "action already running");
    if (action->getTarget()) return;
    if (paused) _paused.insert(target);
    Entry* entry = find(target);
    if (!entry) {
        // Entries are held by pointer, so the addresses kept in `_byTarget` stay valid when this
        // vector grows.
        _entries.push_back(std::make_unique<Entry>(Entry{target, {}}));
        entry = _entries.back().get();
        _byTarget[target] = entry;
    }
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, size_t index) {
    // This reference keeps the action alive for `stop` after its slot is cleared or erased.
    RefPtr<Action> action = entry.actions[index];
    if (_updating) {
        // Stepping goes on over this list: leave a hole, filled in when the frame's stepping ends.
        entry.actions[index].reset();
        entry.removedSome = true;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    action->stop();
}

void ActionManager::removeAllActions() {
    for (const auto& entry : _entries) {
        // Runs backwards because an erase outside `update` shifts the later actions down.
        for (size_t i = entry->actions.size(); i > 0; --i) {
            if (entry->actions[i - 1]) removeAt(*entry, i - 1);
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    // The pause mark goes too, even when the node has no actions.
    _paused.erase(target);
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = entry->actions.size(); i > 0; --i) {
        if (entry->actions[i - 1]) removeAt(*entry, i - 1);
    }
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Looks up by the original target, which `stop` leaves in place, unlike the current one.
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].get() == action) {
            removeAt(*entry, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(*entry, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = entry->actions.size(); i > 0; --i) {
        if (entry->actions[i - 1] && entry->actions[i - 1]->getTag() == tag) removeAt(*entry, i - 1);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const RefPtr<Action>& action : entry->actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

// Counts only filled slots, as removals during stepping leave null ones behind.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const RefPtr<Action>& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    _paused.insert(target);
}

void ActionManager::resumeTarget(const Node* target) {
    _paused.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return _paused.count(target) != 0;
}

// While `_updating` is set, no entry moves or disappears, so indexes and references stay valid
// across the callbacks.
void ActionManager::update(float dt) {
    _updating = true;
    // Targets that get their first action during this frame sit beyond `count`.
    for (size_t i = 0, count = _entries.size(); i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.target && !isTargetPaused(entry.target)) stepTarget(entry, dt);
    }
    _updating = false;
    compact();
}

void ActionManager::stepTarget(Entry& entry, float dt) {
    // The action may release the last reference to its node; keep it alive until its actions
    // are stepped. Entries outlive this call: they are only dropped by `compact`.
    RefPtr<Node> keepAlive(entry.target);
    // The count is taken up front, so an action added to this node during the loop gets its first
    // step next frame.
    for (size_t i = 0, count = entry.actions.size(); i < count; ++i) {
        // A reference of its own is needed, since the step may empty this slot or make the vector
        // reallocate.
        RefPtr<Action> action = entry.actions[i];
        if (!action || !entry.target || isTargetPaused(entry.target)) continue;
        action->step(dt);
        // The step may have removed the action, or every action of the node.
        if (i < entry.actions.size() && entry.actions[i] == action && action->isDone()) removeAt(entry, i);
    }
}

// Does nothing during stepping; `update` calls it again after clearing `_updating`.
void ActionManager::compact() {
    if (_updating) return;
    for (auto& entry : _entries) {
        if (entry->removedSome) {
            std::erase_if(entry->actions, [](const RefPtr<Action>& a) { return !a; });
            entry->removedSome = false;
        }
        if (entry->actions.empty() && entry->target) {
            // The map key must go before the target is nulled, as the null then marks the entry
            // for the erase below.
            _byTarget.erase(entry->target);
            entry->target = nullptr;
        }
    }
    std::erase_if(_entries, [](const auto& e) { return !e->target; });
}

} // namespace engine
