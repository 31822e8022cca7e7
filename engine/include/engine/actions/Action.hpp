#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

namespace engine {

class Node;

/// Something that changes a node over time. The action manager starts it on a target
/// (`startWithTarget`), steps it every frame with the scaled frame time (`step`) until it is done
/// (`isDone`), then stops it (`stop`). An action runs on one target at a time; `clone` makes a
/// fresh copy to run elsewhere. Actions of a node die with the node's cleanup.
class Action : public Ref {
public:
    /// Tag of an action that has none.
    static constexpr int INVALID_TAG = -1;

    /// A fresh, not running copy (the tag is not copied).
    RefPtr<Action> clone() const { return RefPtr<Action>(cloneAction()); }
    /// An action that undoes this one, or null when there is none.
    RefPtr<Action> reverse() const { return RefPtr<Action>(reverseAction()); }

    /// Binds the action to `target` (not owned) and starts it from the beginning.
    virtual void startWithTarget(Node* target);
    /// Ends the action; it no longer touches its target.
    virtual void stop();
    /// Advances by `dt` seconds (already scaled).
    virtual void step(float dt) = 0;
    /// Applies progress `t` (0 to 1; past 1 for some eases) to the target.
    virtual void update(float t);
    /// True when the action has nothing more to do.
    virtual bool isDone() const { return true; }

    /// The node it runs on, or null when not running.
    Node* getTarget() const { return _target; }
    /// The node it was last started on, or null.
    Node* getOriginalTarget() const { return _originalTarget; }
    /// Sets the tag used to find or stop the action.
    void setTag(int tag) { _tag = tag; }
    /// The tag.
    int getTag() const { return _tag; }

protected:
    Action() = default;
    /// The copy made by `clone`, owned by the caller.
    virtual Action* cloneAction() const = 0;
    /// The action made by `reverse`, owned by the caller; null when there is none.
    virtual Action* reverseAction() const { return nullptr; }

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;

private:
    int _tag = INVALID_TAG;
};

} // namespace engine
