// The game screen and its popups played through the program itself, headless, from a fresh data folder.
#include "support/OrboloProcess.hpp"

#include "support/ReturningFlags.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A script checks itself: a failed expect ends the program with a nonzero exit code. The tests
// therefore only compare the exit code and print the errors, which tell the line that failed.
class GameScreenScriptTest : public testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so no script starts without
    // the program or with the hint still in the way.
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        // Past the first-run hint, which would take the taps on the menu.
        ASSERT_TRUE(testing_support::storeFirstRunDone(_folder.file("data")));
    }

    // Runs `script` headless on a 720 × 1280 screen with the test's data folder.
    OrboloProcess::Result runScript(const std::string& script) {
        // The fixed seed and screen size give the same board and the same button positions on each
        // run, so the waits in the scripts can be fixed numbers.
        return OrboloProcess::runScript(script, _folder.file("script.txt"),
                                        {"--headless", "--seed", "5", "--size", "720x1280", "--data-dir", _folder.file("data")});
    }

    // New for each test, so a game saved by one test is not in progress in the next. OPEN_CLASSIC
    // depends on that, since it expects the new-game choice to appear.
    TempFolder _folder;
};

// With no game in progress and a video ready, play offers the new-game choice first.
const char* const OPEN_CLASSIC = "frames 2\n"
                                 "tap-node classic\n"
                                 "wait 0.5\n"
                                 "tap-node play-button\n"
                                 "frames 3\n"
                                 "expect popups.0 == NewGamePopup\n"
                                 "tap-node checkpoint-button\n"
                                 "frames 3\n"
                                 "expect scene == GamePlayScene\n"
                                 "expect popups.length == 0\n"
                                 "wait 1\n";

} // namespace

// The two waits of 30 s belong together. The second shows that 30 s is enough for this volley to
// finish, which gives meaning to the first, where the volley is still SHOOTING after just as long
// under the pause popup. Level 2 at the end shows that the turn was completed once play went on.
TEST_F(GameScreenScriptTest, PauseStopsTheVolleyAndContinueLetsItFinish) {
    // The constant is a plain character pointer, and two of those cannot be added, so it is made a
    // std::string first.
    auto result = runScript(std::string(OPEN_CLASSIC) +
                            "shoot 70\n"
                            "wait 0.3\n"
                            "tap-node pause-button\n"
                            "frames 2\n"
                            "expect popups.0 == PausePopup\n"
                            "expect board.state == SHOOTING\n"
                            "wait 30\n"
                            "expect board.state == SHOOTING\n"
                            "tap-node continue-button\n"
                            "frames 2\n"
                            "expect popups.length == 0\n"
                            "wait 30\n"
                            "expect board.state == AIMING\n"
                            "expect board.level == 2\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

// Popups stack, with the pause popup at index 0 and the question above it at index 1. Cancel
// removes only the question, so restart can be tapped again without pausing anew. Accept clears
// both and leaves a game at level 1, whose own pause popup then leads to the menu. Opening or
// closing a popup is given two frames, a change of scene three.
TEST_F(GameScreenScriptTest, RestartAsksFirstAndMainMenuLeaves) {
    auto result = runScript(std::string(OPEN_CLASSIC) +
                            "tap-node pause-button\n"
                            "frames 2\n"
                            "tap-node restart-button\n"
                            "frames 2\n"
                            "expect popups.length == 2\n"
                            "expect popups.1 == ConfirmRestartPopup\n"
                            "tap-node cancel-button\n"
                            "frames 2\n"
                            "expect popups.length == 1\n"
                            "tap-node restart-button\n"
                            "frames 2\n"
                            "tap-node accept-button\n"
                            "frames 3\n"
                            "expect scene == GamePlayScene\n"
                            "expect popups.length == 0\n"
                            "expect board.level == 1\n"
                            "tap-node pause-button\n"
                            "frames 2\n"
                            "tap-node main-menu-button\n"
                            "frames 3\n"
                            "expect scene == MenuScene\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}
