// The power-ups played by the program itself, headless, from a fresh install: the stock, then
// coins, then the notice; the hammer aimed with tap-cell; the board where it was through the quake.
#include "support/OrboloProcess.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Plays the power-ups in headless child processes and checks them in three ways: expect lines
// inside the script, integers read from the store file, and state dumps compared with each other.
// The name given to run picks both the script file and the data folder, so runs under different
// names are separate fresh installs. The seed is fixed at 7, and the cells named in the scripts
// depend on the board it deals.
class PowerUpScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    // Reusing a name within a test would go on from the earlier run's data folder instead of a
    // fresh install.
    OrboloProcess::Result run(const std::string& script, const std::string& name, bool tall = false) {
        std::vector<std::string> arguments{"--headless", "--seed", "7", "--data-dir", _folder.file(name)};
        if (tall) arguments.push_back("--tall");
        return OrboloProcess::runScript(script, _folder.file(name + ".txt"), arguments);
    }

    /// The integer the store file of `name`'s data folder holds under `key`, or -1.
    int storedInteger(const std::string& name, const std::string& key) {
        // A missing file gives empty text, which matches nothing and so ends in -1.
        std::ifstream file(_folder.file(name) + "/orbolo-store.plist");
        std::stringstream text;
        text << file.rdbuf();
        std::smatch match;
        std::string all = text.str();
        // The key goes into the pattern as it stands, so it must hold no regex characters. The
        // integer has to follow its key directly, with only whitespace between.
        if (!std::regex_search(all, match, std::regex("<key>" + key + "</key>\\s*<integer>(-?\\d+)</integer>"))) return -1;
        return std::stoi(match[1]);
    }

    /// A script that opens a Classic game, then plays a quake with dumps before, during and after.
    std::string quakeScript(const std::string& prefix) {
        // The board settles before the first dump, so that one shows it at rest. The expect on
        // effect.time fails the run unless the quake is under way when the second dump is taken.
        return "frames 2\nclassic\nsettle\ndump " + _folder.file(prefix + "-before.json") +
               "\ntap-node power-quake\nframes 20\nexpect effect.time > 0.3\ndump " + _folder.file(prefix + "-during.json") +
               "\nsettle\ndump " + _folder.file(prefix + "-after.json") + "\n";
    }

    TempFolder _folder;
};

// A fresh game of seed 7 has blocks of 1 in row 7, columns 1, 2 (with the trajectory icon) and 5.
TEST_F(PowerUpScriptTest, FromAFreshInstallTheStockThenCoinsThenTheNotice) {
    // The first two hammers come from the stock of 2, after which the label turns from x2 to the
    // price, 120. The third is paid with coins, 200 - 120 = 80, and takes the last block, so the
    // board goes to CLEARING instead of AIMING. The quake then lowers a block from 2 to 1. The
    // fourth hammer is refused because 80 is less than 120, and it must leave coins, stock and
    // state untouched.
    const std::string script = R"(frames 2
classic
settle
expect coins == 200
expect powerups.hammer == 2
expect board.panel.state == OPEN
expect board.panel.labels.hammer == x2
tap-node power-hammer
frames 1
expect board.hammer == true
expect board.state == POWER_UP
tap-cell 7 1
wait 0.6
expect board.state == AIMING
expect board.hammer == false
expect board.grid.7.1 == 0
tap-node power-hammer
frames 1
tap-cell 7 2
wait 0.6
expect board.grid.7.2 == 0
expect board.items.length == 1
expect powerups.hammer == 0
expect board.panel.labels.hammer == 120
tap-node power-hammer
frames 1
tap-cell 7 5
wait 0.6
expect coins == 80
expect board.state == CLEARING
expect board.panel.visible == false
settle
expect board.grid.7.1 == 2
tap-node power-quake
wait 1.3
expect board.grid.7.1 == 1
expect powerups.quake == 1
tap-node power-eraser
wait 0.6
expect board.state == CLEARING
settle
expect powerups.eraser == 1
tap-node power-hammer
frames 1
expect popups.0 == NotEnoughtPopup
expect board.state == AIMING
expect board.hammer == false
expect coins == 80
expect powerups.hammer == 0
expect powerups.addBalls == 2
)";
    OrboloProcess::Result result = run(script, "fresh");
    // The stored counts below mean something only if the whole script ran, so a failure stops the
    // test here.
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // Three hammers, a quake and an eraser; the refused hammer is not counted.
    EXPECT_EQ(storedInteger("fresh", "puc"), 5);
    // A real 0 in the file, since an absent entry would read as -1.
    EXPECT_EQ(storedInteger("fresh", "puh"), 0);
}

TEST_F(PowerUpScriptTest, TheBoardStaysWhereItIsOnScreenThroughTheQuake) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "normal");
        std::string prefix = tall ? "tall" : "normal";
        // The prefix also names the data folder, so the tall run does not resume the normal run's
        // game.
        OrboloProcess::Result result = run(quakeScript(prefix), prefix, tall);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        nlohmann::json before = OrboloProcess::readDump(_folder.file(prefix + "-before.json"));
        nlohmann::json during = OrboloProcess::readDump(_folder.file(prefix + "-during.json"));
        nlohmann::json after = OrboloProcess::readDump(_folder.file(prefix + "-after.json"));
        ASSERT_FALSE(before.is_null());
        ASSERT_FALSE(during.is_null());
        ASSERT_FALSE(after.is_null());
        const nlohmann::json& rect = before["board"]["rect"];
        ASSERT_EQ(rect.size(), 4u);
        // Rules out an empty rectangle, which would pass the comparisons below without showing
        // anything.
        EXPECT_GT(rect[2].get<double>(), 0.0);
        for (int i = 0; i < 4; ++i) {
            // Each of the four numbers is held to its value before the quake, so neither a shift
            // nor a change of size gets through.
            EXPECT_NEAR(during["board"]["rect"][i].get<double>(), rect[i].get<double>(), 0.01) << i;
            EXPECT_NEAR(after["board"]["rect"][i].get<double>(), rect[i].get<double>(), 0.01) << i;
        }
        // Together with the effect check below, this proves that the middle dump caught the quake;
        // a board at rest would match trivially.
        EXPECT_EQ(during["board"]["state"], "POWER_UP");
        EXPECT_EQ(after["board"]["state"], "AIMING");
        EXPECT_TRUE(during.contains("effect"));
        EXPECT_FALSE(after.contains("effect"));
    }
}

TEST_F(PowerUpScriptTest, TapCellWantsWholeNumbersAndABoard) {
    struct Case {
        const char* script;
        const char* error;
    };
    // A fraction, a word, a menu without a board, and a missing column. For the last one only the
    // command's name is looked for in the error.
    const Case cases[] = {
        {"frames 2\nclassic\nsettle\ntap-cell 1.5 2\n", "tap-cell wants a whole row and column"},
        {"frames 2\nclassic\nsettle\ntap-cell one 2\n", "tap-cell wants a whole row and column"},
        {"frames 2\ntap-cell 1 2\n", "tap-cell: no board on screen"},
        {"frames 2\nclassic\nsettle\ntap-cell 1\n", "tap-cell"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new name for every case, case0 to case3, keeps a game opened by one script out of the
        // next.
        OrboloProcess::Result result = run(c.script, "case" + std::to_string(index++));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.errors.find(c.error), std::string::npos) << result.errors;
    }
    // Any whole numbers, also off the grid, are a point to touch.
    OrboloProcess::Result off = run("frames 2\nclassic\nsettle\ntap-cell -3 40\nexpect board.state == AIMING\n", "off");
    // Exit code 0 also covers the script's own last line: the touch off the grid leaves the board
    // AIMING.
    EXPECT_EQ(off.exitCode, 0) << off.errors;
}

} // namespace
