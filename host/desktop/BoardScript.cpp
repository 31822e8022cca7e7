/*
 * Gives scripts the commands that open a Classic or Puzzle game, shoot, and wait for the board to
 * come to rest, and adds what the board and its header show to the state dump. Each command hands
 * back an empty string for success or the reason it failed. Opening a game sets the mode in the
 * shared GameParams first, then opens the screen and runs one frame, because the board can be
 * found only once its screen is on show. The shooting, waiting and dumping code looks up the board
 * or scene on show by itself, so a script opens a game before using them.
 */
#include "BoardScript.hpp"

#include "ScriptDriver.hpp"
#include "ScriptLimits.hpp"
#include "ShotTouch.hpp"
#include "StateDump.hpp"

#include "board/BaseGame.hpp"
#include "modes/puzzle/Map.hpp"
#include "profile/GameParams.hpp"
#include "ui/GamePlayScene.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/ScreenNavigator.hpp"

#include "engine/scene/Label.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

#include <cstdio>

namespace {

using engine::Value;
using engine::ValueMap;

/// Longest `settle` without a limit given, seconds.
constexpr double DEFAULT_SETTLE_SECONDS = 600.0;

// Text that is not a number is refused before any touch is made; after that the result of shootAt
// is the command's result.
std::string shoot(ScriptDriver& driver, const ScriptDriver::Arguments& arguments) {
    auto degrees = ScriptDriver::toNumber(arguments[0]);
    if (!degrees) return "malformed line: shoot wants degrees, got \"" + arguments[0] + "\"";
    return shootAt(driver, *degrees, arguments[0]);
}

std::string classic(ScriptDriver& driver, const ScriptDriver::Arguments& arguments) {
    int bonus = 0;
    if (!arguments.empty()) {
        auto given = ScriptDriver::toCount(arguments[0]);
        // The range is checked on the unsigned value before the cast to int below, so a huge count
        // is refused and cannot wrap round to a small bonus.
        if (!given || *given > static_cast<uint64_t>(ScriptLimits::MAX_START_BONUS)) {
            return "malformed line: classic wants a whole start bonus from 0 to " +
                   std::to_string(ScriptLimits::MAX_START_BONUS) + ", got \"" + arguments[0] + "\"";
        }
        bonus = static_cast<int>(*given);
    }
    // As the Classic page does before it opens the game.
    GameParams::getInstance()->setGameType(GameMode::CLASSIC);
    ScreenNavigator::openGame({GameMode::CLASSIC, bonus});
    // The new screen takes over at the next frame.
    std::string error = driver.runFrames(1);
    if (!error.empty()) return error;
    return boardOnShow() ? "" : "classic: the Classic game screen could not be opened";
}

/// The whole number `text` within 0 … `most`, or nothing.
std::optional<int> wholeUpTo(const std::string& text, int most) {
    auto given = ScriptDriver::toCount(text);
    if (!given || *given > static_cast<uint64_t>(most)) return std::nullopt;
    return static_cast<int>(*given);
}

/// Why stage `stage` of the stage file cannot be played; empty when it can.
std::string stageProblem(int stage) {
    // Tested first, so that a bad file is reported as such and not blamed on the one stage asked
    // for.
    if (orbix::Map::stageCount() == 0) {
        return "the stage file \"" + orbix::Map::stageFile() + "\" is missing or its head is damaged";
    }
    // The map built here serves only this check and is dropped at once; the game is later given
    // just the stage number.
    if (!orbix::Map(stage).IsLoaded()) {
        return "stage " + std::to_string(stage) + " of \"" + orbix::Map::stageFile() +
               "\" is damaged or places no block";
    }
    return {};
}

std::string puzzle(ScriptDriver& driver, const ScriptDriver::Arguments& arguments) {
    std::optional<int> stage = wholeUpTo(arguments[0], ScriptLimits::MAX_STAGE);
    if (!stage) {
        return "malformed line: puzzle wants a stage from 0 to " + std::to_string(ScriptLimits::MAX_STAGE) + ", got \"" +
               arguments[0] + "\"";
    }
    // With one argument the 0 becomes a filled optional, so a left-out bonus passes the check
    // below. Only a bad second argument leaves it empty, which is why the message can read
    // arguments[1].
    std::optional<int> bonus = arguments.size() > 1 ? wholeUpTo(arguments[1], ScriptLimits::MAX_PUZZLE_BONUS) : 0;
    if (!bonus) {
        return "malformed line: puzzle wants bonus balls from 0 to " + std::to_string(ScriptLimits::MAX_PUZZLE_BONUS) +
               ", got \"" + arguments[1] + "\"";
    }
    // Comes before the mode is set and the screen is replaced, so a stage that cannot be played
    // leaves the running game as it was.
    if (std::string problem = stageProblem(*stage); !problem.empty()) return "puzzle: " + problem;
    // As the stage select does before it opens the game.
    GameParams::getInstance()->setGameType(GameMode::PUZZLE);
    if (!ScreenNavigator::openGame({.mode = GameMode::PUZZLE, .bonus = *bonus, .stage = *stage})) {
        return "puzzle: the Puzzle game screen could not be opened";
    }
    std::string error = driver.runFrames(1);
    if (!error.empty()) return error;
    return boardOnShow() ? "" : "puzzle: the Puzzle game screen could not be opened";
}

// Looks at the board before each frame, so a board already at rest costs no frame. A limit of 60
// frames means up to 61 looks: one at the start and one after each frame.
std::string settle(ScriptDriver& driver, const ScriptDriver::Arguments& arguments) {
    double seconds = DEFAULT_SETTLE_SECONDS;
    if (!arguments.empty()) {
        auto given = ScriptDriver::toSeconds(arguments[0]);
        if (!given) return ScriptDriver::malformedSeconds("settle", arguments[0]);
        seconds = *given;
    }
    uint64_t frames = driver.framesFor(seconds);
    for (uint64_t frame = 0;; ++frame) {
        // Looked up afresh on every pass, because a frame may change the screen and take the old
        // board with it.
        BaseGame* board = boardOnShow();
        if (!board) return "settle: no board on screen";
        if (board->isSettled()) return {};
        // Stands after the check for rest, so a board that settles in the very last frame still
        // passes.
        if (frame == frames) break;
        if (std::string error = driver.runFrames(1); !error.empty()) return error;
    }
    char shown[32];
    // %g drops needless zeros: 600 is shown as "600" and 2.5 as "2.5", where std::to_string would
    // give "600.000000".
    std::snprintf(shown, sizeof shown, "%g", seconds);
    return std::string("settle: the board is still busy after ") + shown + " s";
}

Value boardSection() {
    BaseGame* board = boardOnShow();
    // The empty value makes the dump leave the section out.
    if (!board) return Value();
    ValueMap state;
    board->describe(state);
    return state;
}

/// The text of `label` as shown; "" when hidden.
Value shownText(const engine::Label* label) {
    // A null label reads the same as a hidden one.
    return label && label->isVisible() ? label->getString() : std::string();
}

/// The header's stage panel on a game screen that has one: the stage, the rows still to come
/// (title and number), the big value, and how many stars are lit.
Value headerSection() {
    auto* screen = dynamic_cast<GamePlayScene*>(StateDump::sceneOnShow());
    HeaderArea* header = screen ? screen->GetHeader() : nullptr;
    // The header is null whenever the cast to a game screen failed, so the first test also keeps
    // getMode from being called on a null screen.
    if (!header || !GameModeInfo::of(screen->getMode()).stagePanel) return Value();
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += header->getStar(i)->isVisible() ? 1 : 0;
    return ValueMap{{"stage", shownText(header->getStageLabel())},
                    {"rowsTitle", shownText(header->getRowsTitle())},
                    {"rows", shownText(header->getRowsLabel())},
                    {"value", shownText(header->getValueLabel())},
                    {"stars", lit}};
}

} // namespace

// The two numbers of each command are the fewest and the most arguments it takes. The handlers
// rely on them: shoot and puzzle read arguments[0] without looking at the size, so their minimum
// must stay at 1.
void registerBoardScript(ScriptDriver& driver) {
    driver.addCommand("shoot", {"shoot DEG", 1, 1, shoot});
    driver.addCommand("settle", {"settle [S]", 0, 1, settle});
    driver.addCommand("classic", {"classic [BONUS]", 0, 1, classic});
    driver.addCommand("puzzle", {"puzzle STAGE [BONUS]", 1, 2, puzzle});
    driver.getStateDump().addSection("board", boardSection);
    driver.getStateDump().addSection("header", headerSection);
}
