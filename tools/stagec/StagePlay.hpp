#pragma once

#include <cstdint>
#include <string>

class PuzzleGame;
class ScriptDriver;

namespace stagec {

/// Longest a volley may take to end by itself, seconds of game time.
constexpr double VOLLEY_SECONDS = 120.0;

/// Where a stage stands after a volley.
struct VolleyResult {
    enum class End {
        AIMING,    ///< the turn changed and the board waits for the next aim
        WON,       ///< every block broken
        LOST,      ///< a block reached the losing row
        TIMED_OUT, ///< the volley had not ended after `VOLLEY_SECONDS`
        REFUSED,   ///< the board did not take the shot
    };
    End end = End::REFUSED;
    int stars = 0;        ///< of a win
    int hitsLeft = 0;     ///< hits still needed: values on the board and in the rows to come, bricks twice
    int lowestRow = -1;   ///< lowest board row holding a block; -1 when none
    int score = 0;        ///< the board's score
    std::string problem;  ///< why a shot was refused
};

/// One Puzzle stage played as a player plays it, on the driver's game screen: the real board on
/// 1/60 s frames with its own fast-forward, opened by the driver's `puzzle` and fired by its
/// `shoot` aim. Powers-ups are never used and the collect button never pressed. Turns can be
/// played on from the stage's start, or from a turn saved by the board itself.
class StagePlay {
public:
    StagePlay(ScriptDriver& driver, int stage) : _driver(driver), _stage(stage) {}

    /// Opens the stage from its start (no stage in progress). Empty, or why it cannot be opened.
    std::string start();
    /// Opens the stage at the turn `save` (the text of a saved stage in progress, `save()`).
    std::string resume(const std::string& save);
    /// Fires at `aim` (hundredths of a degree) and runs frames until the board waits again, the
    /// stage is decided or the volley has run too long.
    VolleyResult shoot(int aim);
    /// The stage in progress as the board saved it at its last turn change.
    std::string save() const;
    /// Volleys fired so far.
    int64_t volleys() const { return _volleys; }

private:
    std::string open();
    PuzzleGame* board() const;
    VolleyResult standing(VolleyResult::End end) const;

    ScriptDriver& _driver;
    int _stage;
    int64_t _volleys = 0;
};

} // namespace stagec
