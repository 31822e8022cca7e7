/*
 * Holds the fixed table of what differs between the modes and looks entries up by mode. The table
 * is constant data built at compile time, and its position in the array stands in for a search.
 * That works because a compile-time check ties the order of the entries to the numbers of the
 * enum.
 */
#include "modes/GameMode.hpp"

#include "modes/classic/ClassicSave.hpp"
#include "modes/puzzle/PuzzleSave.hpp"
#include "profile/GameParams.hpp"

#include <cassert>

namespace {

using PauseChoice = GameModeInfo::PauseChoice;

// Binds the file name, because the table's function pointer takes no arguments.
bool eraseClassicGame() { return ClassicSave::erase(GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME); }

// The Hundred-balls winnings stand out from the white of the other modes.
constexpr engine::Color3B YELLOW{255, 255, 0};

// In the order of the game-type numbers.
constexpr GameModeInfo MODES[] = {
    {.mode = GameMode::CLASSIC,
     .name = "classic",
     .screenName = "Classic Scene",
     .bestLevelPanel = true,
     .hitPanel = true,
     .stagePanel = false,
     .valueColor = GameParams::INGAME_COLOR_LABEL,
     .shockwave = true,
     .hitMilestones = std::array<float, 4>{3.0f, 4.0f, 5.0f, 8.0f},
     .pauseChoice = PauseChoice::RESTART,
     .eraseCurrentGame = eraseClassicGame,
     .leavingForgetsGame = false},
    {.mode = GameMode::HUNDRED_BALLS,
     .name = "hundred-balls",
     .screenName = "100 Balls Scene",
     .bestLevelPanel = false,
     .hitPanel = true,
     .stagePanel = false,
     .valueColor = YELLOW,
     .shockwave = false,
     .hitMilestones = std::array<float, 4>{10.0f, 15.0f, 20.0f, 30.0f},
     .pauseChoice = PauseChoice::NONE,
     .eraseCurrentGame = nullptr,
     .leavingForgetsGame = false},
    {.mode = GameMode::PUZZLE,
     .name = "puzzle",
     .screenName = "Puzzle Scene",
     .bestLevelPanel = false,
     .hitPanel = false,
     .stagePanel = true,
     .valueColor = GameParams::INGAME_COLOR_LABEL,
     .shockwave = true,
     .hitMilestones = std::nullopt,
     .pauseChoice = PauseChoice::REPLAY,
     .eraseCurrentGame = PuzzleSave::erase,
     .leavingForgetsGame = true},
};

// Entry i must carry the number i + 1, so entry 2 has to be PUZZLE, which is 3. A swapped or
// misplaced entry stops the build at the assertion below.
constexpr bool inOrder() {
    for (int i = 0; i < static_cast<int>(std::size(MODES)); ++i) {
        if (static_cast<int>(MODES[i].mode) != i + 1) return false;
    }
    return true;
}
static_assert(inOrder(), "the table follows the game-type numbers");

} // namespace

const GameModeInfo& GameModeInfo::of(GameMode mode) {
    // Mode numbers start at 1: HUNDRED_BALLS gives 2 - 1 = 1, the second entry.
    int index = static_cast<int>(mode) - static_cast<int>(GameMode::CLASSIC);
    bool known = index >= 0 && index < static_cast<int>(std::size(MODES));
    assert(known && "a mode is one of the three");
    // Where asserts are compiled out, an unknown number falls back to the Classic entry: 0 gives
    // index -1, which is replaced by 0.
    return MODES[known ? index : 0];
}
