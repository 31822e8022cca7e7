/*
 * Lets a script tap a board cell by row and column, and reports the power-up stocks. The tap goes
 * through the driver's own touch calls at the cell's place on screen, and the stocks are read from
 * the settings store each time the section is collected.
 */
#include "PowerUpScript.hpp"

#include "ScriptDriver.hpp"
#include "StateDump.hpp"

#include "board/BaseGame.hpp"
#include "powerups/PowerUpKind.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/scene/Scene.hpp"

#include <cmath>
#include <optional>

namespace {

/// Cells as far off the grid as this are still taken, so a point can be anywhere around it.
constexpr double CELL_LIMIT = 1'000'000.0;

std::optional<int> toCell(const std::string& word) {
    std::optional<double> number = ScriptDriver::toNumber(word);
    // "3" and "-2" pass, "2.5" does not; the limit also keeps the cast below within the range of
    // int.
    if (!number || std::floor(*number) != *number || std::abs(*number) > CELL_LIMIT) return std::nullopt;
    return static_cast<int>(*number);
}

std::string tapCell(ScriptDriver& driver, const ScriptDriver::Arguments& arguments) {
    std::optional<int> row = toCell(arguments[0]);
    std::optional<int> col = toCell(arguments[1]);
    if (!row || !col) {
        return "malformed line: tap-cell wants a whole row and column, got \"" + arguments[0] + "\" \"" +
               arguments[1] + "\"";
    }
    BaseGame* board = BaseGame::current();
    engine::Scene* scene = StateDump::sceneOnShow();
    // A board whose scene is not the one on show is refused, as the touch would reach whatever the
    // shown scene holds there.
    if (!board || !scene || board->getScene() != scene) return "tap-cell: no board on screen";
    engine::Vec2 point = board->convertToWorldSpace(board->CellToPixel(*row, *col));
    driver.touchDown(point);
    driver.touchUp(point);
    return {};
}

engine::Value stocks() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    engine::ValueMap state;
    // A stock that was never stored counts as 0.
    for (const PowerUpInfo& info : PowerUpInfo::all()) state[info.stateName] = store->getIntegerForKey(info.stockKey, 0);
    return state;
}

} // namespace

void registerPowerUpScript(ScriptDriver& driver) {
    driver.addCommand("tap-cell", {"tap-cell ROW COL", 2, 2, tapCell});
    driver.getStateDump().addSection("powerups", stocks);
}
