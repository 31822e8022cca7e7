// The first-run hint, the settings screen and the help screen played through the program itself,
// headless, from a fresh data folder; then the next launches with the settings chosen.
#include "support/OrboloProcess.hpp"
#include "support/ReturningFlags.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class SettingsScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    // Runs `script` headless on a 720 × 1280 screen with the test's data folder (one launch).
    OrboloProcess::Result launch(const std::string& script) {
        return OrboloProcess::runScript(script, _folder.file("script.txt"),
                                        {"--headless", "--seed", "3", "--size", "720x1280", "--data-dir", _folder.file("data")});
    }

    TempFolder _folder;
};

// From the menu to the settings screen, settled.
const char* const OPEN_SETTINGS = "tap-node settings-button\n"
                                  "wait 0.5\n"
                                  "expect scene == SettingsScene\n";

// A Classic game of 51 balls, shot, until half its balls have left.
const char* const BIG_VOLLEY = "classic 50\n"
                               "settle\n"
                               "expect board.volley == 51\n"
                               "shoot 60\n"
                               "wait 3\n"
                               "expect board.state == SHOOTING\n";

} // namespace

TEST_F(SettingsScriptTest, AFreshStartThroughTheHintTheSettingsAndTheHelpThenTheNextLaunches) {
    // The hint takes every touch but its own; "Ready" opens the first Puzzle stage.
    auto hint = launch("frames 2\n"
                       "expect scene == MenuScene\n"
                       "expect popups.0 == HelpLayer\n"
                       "tap-node classic\n"
                       "tap-node settings-button\n"
                       "key escape\n"
                       "wait 0.5\n"
                       "expect scene == MenuScene\n"
                       "expect menu.page == 2\n"
                       "expect popups.0 == HelpLayer\n"
                       "tap-node ready-button\n"
                       "frames 2\n"
                       "expect board.mode == puzzle\n"
                       "expect board.stage == 0\n");
    ASSERT_EQ(hint.exitCode, 0) << hint.errors;

    // A returning player's menu: the settings, the help and the rules.
    ASSERT_TRUE(testing_support::storeFirstRunDone(_folder.file("data")));
    auto first = launch(std::string("frames 2\n"
                                    "expect scene == MenuScene\n"
                                    "expect popups.length == 0\n"
                                    "tap-node classic\n"
                                    "wait 0.5\n"
                                    "expect menu.page == 3\n") +
                        OPEN_SETTINGS +
                        "expect settings.sound == true\n"
                        "expect settings.powerUps == true\n"
                        "expect settings.fastForward == false\n"
                        "tap-node sound-on-button\n"
                        "expect settings.sound == false\n"
                        "expect volume == 0.001\n"
                        "tap-node power-on-button\n"
                        "expect settings.powerUps == false\n"
                        "tap-node fast-off-button\n"
                        "expect settings.fastForward == true\n"
                        "tap-node rate-us-button\n"
                        "expect platform.links.0 == https://example.org/orbolo/rate\n"
                        "tap-node leaderboard-button\n"
                        "expect platform.leaderboardsShown == 1\n"
                        "tap-node social-button\n"
                        "expect platform.links.length == 2\n"
                        "tap-node how-to-play-button\n"
                        "frames 2\n"
                        "expect scene == HelpScene\n"
                        "tap-node rules-button\n"
                        "frames 2\n"
                        "expect popups.0 == HundredBallsRulePopup\n"
                        "tap-node rules-close-button\n"
                        "frames 2\n"
                        "expect popups.length == 0\n"
                        "tap-node rules-button\n"
                        "key escape\n"
                        "frames 2\n"
                        "expect scene == HelpScene\n"
                        "expect popups.length == 0\n"
                        "key escape\n"
                        "frames 2\n"
                        "expect scene == SettingsScene\n"
                        "expect settings.fastForward == true\n"
                        "key escape\n"
                        "wait 0.6\n"
                        "expect scene == MenuScene\n"
                        "expect popups.length == 0\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    // The next launch keeps the panel and fast-forward switches and starts with the sound on; a
    // big volley speeds up by itself.
    auto second = launch(std::string("frames 2\n") + OPEN_SETTINGS +
                         "expect settings.sound == true\n"
                         "expect volume == 1\n"
                         "expect settings.powerUps == false\n"
                         "expect settings.fastForward == true\n"
                         "key escape\n"
                         "wait 0.6\n" +
                         BIG_VOLLEY +
                         "expect timeScale == 3\n");
    ASSERT_EQ(second.exitCode, 0) << second.errors;

    // Without automatic fast forward the same volley keeps its pace.
    auto third = launch(std::string("frames 2\n") + OPEN_SETTINGS +
                        "tap-node fast-on-button\n"
                        "expect settings.fastForward == false\n"
                        "key escape\n"
                        "wait 0.6\n" +
                        BIG_VOLLEY +
                        "expect timeScale == 1\n");
    EXPECT_EQ(third.exitCode, 0) << third.errors;
}
