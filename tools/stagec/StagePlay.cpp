/*
 * Plays one Puzzle stage through the script driver, with the board's own save file deciding where
 * play begins. Starting removes that file and resuming overwrites it; both then run the same
 * `puzzle` command and step frames until the board has settled. A shot relies on that settled
 * board: it fires, steps one frame at a time until the board settles again or the time is used up,
 * and then reads the standing off the board. The board is looked up again after frames have run,
 * because the screen can close in between.
 */
#include "StagePlay.hpp"

#include "ScriptDriver.hpp"
#include "ShotTouch.hpp"

#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "board/Brick.hpp"
#include "board/Square.hpp"
#include "board/Triangle.hpp"
#include "profile/GameParams.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/FileUtils.hpp"

#include <sstream>

namespace stagec {

namespace {

std::string savePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME;
}

/// Hits a stage cell still needs: its value, a brick's twice.
int hitsOf(unsigned code, int value) {
    if (!orbix::Map::isBlockCode(code)) return 0;
    return code == orbix::Map::BRICK ? 2 * value : value;
}

} // namespace

std::string StagePlay::start() {
    // A turn saved by an earlier play must be gone before the screen opens, or the stage would not
    // begin from its start.
    engine::FileUtils::getInstance()->removeFile(savePath());
    return open();
}

std::string StagePlay::resume(const std::string& save) {
    if (!engine::FileUtils::getInstance()->writeStringToFile(save, savePath())) return "the saved turn cannot be written";
    return open();
}

std::string StagePlay::open() {
    std::ostringstream errors;
    if (!_driver.run("puzzle " + std::to_string(_stage), "stagec", errors)) return errors.str();
    // The first turn slides in before the board takes an aim.
    for (int frame = 0; frame < 600; ++frame) {
        PuzzleGame* game = board();
        if (!game) return "the Puzzle screen closed";
        if (game->isSettled()) return {};
        if (std::string error = _driver.runFrames(1); !error.empty()) return error;
    }
    // Reached after 600 frames, ten seconds at 1/60 s each.
    return "the stage does not come to its first aim";
}

// Null both when no board is on show and when the board is not a Puzzle one, so callers check it
// before use.
PuzzleGame* StagePlay::board() const { return dynamic_cast<PuzzleGame*>(boardOnShow()); }

std::string StagePlay::save() const { return engine::FileUtils::getInstance()->getStringFromFile(savePath()); }

VolleyResult StagePlay::shoot(int aim) {
    // Counted before anything can go wrong, so a refused shot uses up the search's budget as well.
    ++_volleys;
    PuzzleGame* game = board();
    // A stage already decided fires nothing and reports its outcome again.
    if (game && game->getOutcome()) return standing(game->getOutcome()->won ? VolleyResult::End::WON : VolleyResult::End::LOST);
    VolleyResult refused;
    refused.problem = shootAt(_driver, aim / 100.0, std::to_string(aim / 100.0));
    if (!refused.problem.empty()) return refused;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // At a time scale of 2 a frame of 1/60 s adds 1/30 s, so the limit of 120 s is reached after
    // about 3600 frames.
    double seconds = 0.0;
    while (seconds <= VOLLEY_SECONDS) {
        game = board();
        if (!game) {
            refused.problem = "the Puzzle screen closed";
            return refused;
        }
        if (game->isSettled()) {
            if (!game->getOutcome()) return standing(VolleyResult::End::AIMING);
            return standing(game->getOutcome()->won ? VolleyResult::End::WON : VolleyResult::End::LOST);
        }
        // Game time runs at the board's time scale, fast-forward included.
        seconds += static_cast<double>(_driver.getFrameTime()) * static_cast<double>(scheduler->getTimeScale());
        if (std::string error = _driver.runFrames(1); !error.empty()) {
            refused.problem = error;
            return refused;
        }
    }
    return standing(VolleyResult::End::TIMED_OUT);
}

VolleyResult StagePlay::standing(VolleyResult::End end) const {
    VolleyResult result;
    result.end = end;
    const PuzzleGame* game = board();
    if (!game) return result;
    if (game->getOutcome()) result.stars = game->getOutcome()->stars;
    result.score = game->getScore();
    result.lowestRow = game->lastRow();
    for (int row = 0; row < PuzzleGame::ROWS; ++row) {
        for (int col = 0; col < PuzzleGame::COLUMNS; ++col) {
            const Brick* brick = game->getBrick(row, col);
            // An intact brick of value 5 counts 10 and a broken one 5, in step with `hitsOf`,
            // which counts bricks still to come twice.
            result.hitsLeft += game->getSquare(row, col)->GetValue() + game->getTriangle(row, col)->GetValue() +
                               brick->GetValue() * (brick->IsBroken() ? 1 : 2);
        }
    }
    const orbix::Map& map = game->getMap();
    // Rows below this index have already been loaded onto the board and were counted above;
    // starting here keeps them from counting twice.
    for (int row = game->getRowsLoaded(); row < map.Row(); ++row) {
        for (int col = 0; col < orbix::Map::COLUMNS; ++col) result.hitsLeft += hitsOf(map.GetType(row, col), map.GetValue(row, col));
    }
    return result;
}

} // namespace stagec
