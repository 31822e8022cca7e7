#include "StageSearch.hpp"

#include <algorithm>
#include <tuple>

namespace stagec {

namespace {

/// The sweep of aims at a turn, hundredths of a degree: 10 to 170 degrees, 3 apart.
constexpr int SWEEP_FIRST = 1000;
constexpr int SWEEP_LAST = 17000;
constexpr int SWEEP_STEP = 300;
/// Steps of the refinement around the best aim of a sweep, down to a hundredth of a degree.
constexpr int REFINE_STEPS[] = {150, 75, 40, 20, 10, 5, 2, 1};
/// Most volleys a line of one aim repeated plays: more than any stage lasts (its rows come in
/// one a turn and the board holds ten).
constexpr int REPEATED_VOLLEYS = 300;
/// Candidates of a turn replayed from the stage's start, best first, before the search goes back
/// to the turn before.
constexpr size_t REPLAYED_CANDIDATES = 4;
/// The row a block stands in when the next turn change loses unless it breaks.
constexpr int LAST_SAFE_ROW = 2;

std::vector<int> sweepAims() {
    std::vector<int> aims;
    for (int aim = SWEEP_FIRST; aim <= SWEEP_LAST; aim += SWEEP_STEP) aims.push_back(aim);
    return aims;
}

/// How good a volley's outcome is, larger better: a win by its stars and score; a stage played
/// on by its safety, then the hits it still needs (or, looking for stars, its score first).
std::tuple<int, int, int, int> rank(const VolleyResult& result, bool forStars) {
    using End = VolleyResult::End;
    if (result.end == End::WON) return {3, result.stars, result.score, 0};
    if (result.end != End::AIMING) return {0, 0, 0, 0};
    const int safe = result.lowestRow < 0 || result.lowestRow > LAST_SAFE_ROW ? 1 : 0;
    if (forStars) return {2, safe, result.score, -result.hitsLeft};
    return {2, safe, -result.hitsLeft, result.score};
}

std::string volleyFailure(const VolleyResult& result, size_t volley) {
    const std::string at = "volley " + std::to_string(volley);
    switch (result.end) {
    case VolleyResult::End::LOST: return "lost at " + at;
    case VolleyResult::End::TIMED_OUT: return at + " did not end by itself within 120 s";
    case VolleyResult::End::REFUSED: return at + ": " + result.problem;
    default: return {};
    }
}

} // namespace

Proof StageSearch::playLine(const std::vector<int>& aims) {
    Proof proof;
    const int64_t before = _play.volleys();
    if (std::string error = _play.start(); !error.empty()) {
        proof.failure = error;
        return proof;
    }
    for (size_t at = 0; at < aims.size(); ++at) {
        VolleyResult result = _play.shoot(aims[at]);
        if (result.end == VolleyResult::End::WON) {
            proof.line = Line{std::vector<int>(aims.begin(), aims.begin() + static_cast<long>(at) + 1), result.stars};
            break;
        }
        if (result.end != VolleyResult::End::AIMING) {
            proof.failure = volleyFailure(result, at + 1);
            break;
        }
    }
    if (!proof.line && proof.failure.empty()) {
        proof.failure = "blocks are left after the line's " + std::to_string(aims.size()) + " volleys";
    }
    proof.volleys = _play.volleys() - before;
    return proof;
}

Proof StageSearch::prove(const std::optional<Line>& given, int minStars, bool moreStars) {
    _minStars = minStars;
    _moreStars = moreStars;
    bool done = false;
    std::vector<int> first;
    if (given) {
        Proof proof = playLine(given->aims);
        _failure = proof.line ? "the line wins with " + std::to_string(proof.line->stars) + " stars, not " +
                                    std::to_string(given->stars)
                              : "the line no longer wins: " + proof.failure;
        done = offer(proof);
        first.push_back(given->aims.front());
    }
    if (!done) done = repeatedAims(first);
    if (!done) done = sweepTurns(false);
    // Ranked by score the sweep takes another way: to more stars, or past a dead end.
    if (!done && (!_best || _best->stars < 3)) sweepTurns(true);
    Proof result;
    result.line = _best;
    result.volleys = _play.volleys();
    if (!_best) result.failure = (given ? _failure + "; " : std::string()) + "no line found in " +
                                 std::to_string(result.volleys) + " volleys (" + _lastFailure + ")";
    return result;
}

bool StageSearch::offer(const Proof& proof) {
    if (!proof.failure.empty()) _lastFailure = proof.failure;
    if (!proof.line || proof.line->stars < _minStars) return false;
    if (!_best || proof.line->stars > _best->stars) _best = proof.line;
    if (_wonAt < 0) _wonAt = _play.volleys();
    return _best->stars == 3 || !_moreStars;
}

bool StageSearch::spent() const {
    const int64_t volleys = _play.volleys();
    return volleys >= _budget.volleys || (_wonAt >= 0 && volleys - _wonAt >= _budget.moreStars);
}

bool StageSearch::repeatedAims(const std::vector<int>& first) {
    std::vector<int> aims = first;
    for (int aim : sweepAims()) {
        if (std::find(aims.begin(), aims.end(), aim) == aims.end()) aims.push_back(aim);
    }
    for (int aim : aims) {
        if (spent()) return false;
        if (offer(playLine(std::vector<int>(REPEATED_VOLLEYS, aim)))) return true;
    }
    return false;
}

std::vector<StageSearch::Try> StageSearch::sweepTurn(const std::string& save, bool forStars) {
    std::vector<Try> tries;
    auto attempt = [&](int aim) {
        VolleyResult result;
        result.problem = _play.resume(save);
        if (result.problem.empty()) result = _play.shoot(aim);
        tries.push_back(Try{aim, result});
        return tries.back();
    };
    auto better = [forStars](const Try& a, const Try& b) { return rank(a.result, forStars) > rank(b.result, forStars); };
    Try best;
    for (int aim : sweepAims()) {
        Try tried = attempt(aim);
        if (tries.size() == 1 || better(tried, best)) best = tried;
    }
    for (int step : REFINE_STEPS) {
        for (int aim : {best.aim - step, best.aim + step}) {
            if (aim < SWEEP_FIRST || aim > SWEEP_LAST) continue;
            Try tried = attempt(aim);
            if (better(tried, best)) best = tried;
        }
    }
    std::stable_sort(tries.begin(), tries.end(), better);
    // Past the first that ends the stage without a win, every one does.
    auto alive = std::find_if(tries.begin(), tries.end(), [](const Try& t) {
        return t.result.end != VolleyResult::End::WON && t.result.end != VolleyResult::End::AIMING;
    });
    tries.erase(alive, tries.end());
    if (tries.size() > REPLAYED_CANDIDATES) tries.resize(REPLAYED_CANDIDATES);
    return tries;
}

bool StageSearch::sweepTurns(bool forStars) {
    if (std::string error = _play.start(); !error.empty()) {
        _lastFailure = error;
        return false;
    }
    // Depth first: each turn's best aims in order, back to the turn before when none holds.
    struct Turn {
        std::vector<Try> candidates;
        size_t next = 0;
    };
    std::vector<int> line;
    std::vector<Turn> turns{{sweepTurn(_play.save(), forStars)}};
    size_t deepest = 0;
    while (!turns.empty() && !spent()) {
        Turn& turn = turns.back();
        if (turn.next == turn.candidates.size()) {
            turns.pop_back();
            if (!line.empty()) line.pop_back();
            continue;
        }
        std::vector<int> next = line;
        next.push_back(turn.candidates[turn.next++].aim);
        // The line goes on along an aim only if it holds when the whole line is played again.
        Proof proof = playLine(next);
        if (proof.line) {
            if (offer(proof)) return true;
            continue;
        }
        if (proof.failure.rfind("blocks are left", 0) != 0) continue;
        line = std::move(next);
        deepest = std::max(deepest, line.size());
        turns.push_back({sweepTurn(_play.save(), forStars)});
    }
    _lastFailure = "the sweep reached volley " + std::to_string(deepest + 1) + " at most";
    return false;
}

} // namespace stagec
