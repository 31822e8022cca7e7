#pragma once

#include "StagePlay.hpp"

#include <optional>
#include <string>
#include <vector>

namespace stagec {

/// A line of shots: one aim per volley (hundredths of a degree) and the stars it wins with.
struct Line {
    std::vector<int> aims;
    int stars = 0;
};

/// What playing a stage proved.
struct Proof {
    std::optional<Line> line; ///< the line that won, played uninterrupted from the stage's start
    std::string failure;      ///< without a line: why none was found
    int64_t volleys = 0;      ///< volleys fired on the way
};

/// How long a search may go on, in volleys fired (a count, so the search ends the same way on
/// every machine).
struct SearchBudget {
    int64_t volleys = 3000; ///< in all, so that an unwinnable stage fails instead of running on
    int64_t moreStars = 1000; ///< of those, spent looking for more stars once a line has won
};

/// Finds and proves a winning line of one stage by playing it. The proof of a line is always one
/// uninterrupted play of it from the stage's start. The cheap candidates come first: the line the
/// stage already has, then one aim repeated every turn, then a sweep of aims at every turn,
/// refined around the best, branching from the turn the board saved.
class StageSearch {
public:
    StageSearch(StagePlay& play, SearchBudget budget) : _play(play), _budget(budget) {}

    /// Plays `aims` from the stage's start: the line with the stars it won, or why it did not win.
    /// A line that wins before its end is cut to the aims played.
    Proof playLine(const std::vector<int>& aims);
    /// Proves `given` when it wins with at least `minStars`; otherwise searches for a line that
    /// does. With `moreStars` the search goes on past a win without three stars, within the budget.
    Proof prove(const std::optional<Line>& given, int minStars, bool moreStars);

private:
    /// Takes the line of `proof`, if any, as the best so far; true when the search can stop.
    bool offer(const Proof& proof);
    bool spent() const;
    /// Each aim repeated every turn: the given line's first, then the sweep's. True when done.
    bool repeatedAims(const std::vector<int>& first);
    /// One aim tried at a turn and where it left the stage.
    struct Try {
        int aim = 0;
        VolleyResult result;
    };
    /// The aims of a turn tried from its `save`: the sweep and its refinement around the best.
    /// The best few that keep the stage going or win, best first.
    std::vector<Try> sweepTurn(const std::string& save, bool forStars);
    /// The sweep of aims at every turn, depth first; `forStars` ranks the turns by score. True
    /// when done.
    bool sweepTurns(bool forStars);

    StagePlay& _play;
    SearchBudget _budget;
    std::optional<Line> _best;
    std::string _failure;     ///< why the given line did not prove
    std::string _lastFailure; ///< how the last line played failed
    int _minStars = 1;
    bool _moreStars = false;
    int64_t _wonAt = -1; ///< volleys fired when the first win was found
};

} // namespace stagec
