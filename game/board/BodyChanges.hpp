#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <set>
#include <unordered_map>

/// The one way a board piece changes its body once balls may be flying: it asks, and the board
/// applies what was asked between the frame's steps. A body is never enabled, disabled or
/// destroyed inside a contact report (the ball sweep holds the pieces it tests, and every ball of
/// a step must meet the same pieces).
///
/// Every body is tracked from the moment it is made, and the wishes are applied in the order the
/// bodies were made, the last wish of a body counting. The blocks of the grid have theirs applied
/// at the start of the board's next frame, before its fixed steps; pickups at the end of the frame
/// that asked, after its steps. Either way no step sees a change half-way through a
/// frame, and the world meets the changes in the same order as the pieces were made, which decides
/// the order of its later contacts (so the same seed and touches play the same game).
class BodyChanges {
public:
    /// When the wishes of a body are applied.
    enum class Moment { BEFORE_STEPS, AFTER_STEPS };
    /// A tracked body; `NONE` is none (asking for it does nothing).
    using Id = uint64_t;
    static constexpr Id NONE = 0;

    /// Tracks `body` (just made), whose wishes are applied at `moment`.
    Id track(b2Body* body, Moment moment);
    /// The body of `id` is to be enabled or disabled.
    void setEnabled(Id id, bool enabled);
    /// Enables or disables the body of `id` now, forgetting any wish: only outside a world step.
    void setEnabledNow(Id id, bool enabled);
    /// The body of `id` is to leave its world; the piece lets go of it now and `id` is forgotten
    /// once it is applied.
    void destroy(Id id);
    /// The piece of `id` goes: its wishes are forgotten, and a body it let go of for destruction is
    /// destroyed now. The piece destroys a body it still holds itself.
    void release(Id id);
    /// Applies the wishes of `moment`, in the order the bodies were made.
    void apply(Moment moment);

private:
    enum class Wish { NONE, ENABLE, DISABLE, DESTROY };
    struct Entry {
        b2Body* body;
        Moment moment;
        Wish wish = Wish::NONE;
    };

    void ask(Id id, Wish wish);
    std::set<Id>& pendingAt(Moment moment) { return _pending[moment == Moment::BEFORE_STEPS ? 0 : 1]; }

    std::unordered_map<Id, Entry> _entries;
    std::set<Id> _pending[2];
    Id _next = NONE + 1;
};
