// The main menu played through the program itself, headless: the pages and tabs, and a Classic
// game started from the menu, left through the pause popup and taken up again.
#include "support/OrboloProcess.hpp"
#include "support/ProfileTestAccess.hpp"
#include "support/ReturningFlags.hpp"

#include "DesktopPlatform.hpp"
#include "economy/FormatWithCommas.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/FileUtils.hpp"
#include "support/TempFolder.hpp"
#include "engine/io/UserDefault.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

class MenuScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        // Past the first-run hint, which would take the taps on the menu.
        ASSERT_TRUE(testing_support::storeFirstRunDone(dataFolder()));
    }

    std::string dataFolder() const { return _folder.file("data"); }

    // Runs `script` headless on a 720 × 1280 screen with the test's data folder.
    OrboloProcess::Result runScript(const std::string& script) {
        return OrboloProcess::runScript(script, _folder.file("script.txt"),
                                        {"--headless", "--seed", "7", "--size", "720x1280", "--data-dir", dataFolder()});
    }

    // The state a script dumped to `name` in the test's folder.
    nlohmann::json dumped(const std::string& name) const { return OrboloProcess::readDump(_folder.file(name)); }

    // Makes the data folder that of a returning player who owns `coins` coins.
    void makeReturningPlayer(int64_t coins) const {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(ORBOLO_TEST_ASSETS);
        ASSERT_TRUE(files->setWritablePath(dataFolder()));
        registerDesktopPlatform();
        engine::UserDefault::destroyInstance();
        GameParams::destroyInstance();
        ProfileTestAccess::setTotalCoin(coins);
        GameParams::destroyInstance();
        engine::UserDefault::destroyInstance();
        unregisterDesktopPlatform();
    }

    // Opens a Classic game from the menu (with no game in progress the new-game choice comes
    // first: from the checkpoint, level 1), shoots once, goes back to the menu through the pause
    // popup, checks the menu, and plays again.
    std::string playLeaveAndResume(const std::string& coinLabel) const {
        return "frames 2\n"
               "expect scene == MenuScene\n"
               "expect menu.page == 2\n"
               "tap-node classic\n"
               "wait 0.5\n"
               "tap-node play-button\n"
               "wait 0.5\n"
               "expect scene == MenuScene\n"
               "expect popups.0 == NewGamePopup\n"
               "tap-node checkpoint-button\n"
               "wait 0.5\n"
               "expect scene == GamePlayScene\n"
               "expect board.level == 1\n"
               "shoot 60\n"
               "settle\n"
               "expect board.level == 2\n"
               "dump " + _folder.file("left.json") + "\n"
               "tap-node pause-button\n"
               "wait 0.5\n"
               "expect popups.0 == PausePopup\n"
               "tap-node main-menu-button\n"
               "wait 0.5\n"
               "expect scene == MenuScene\n"
               "expect menu.page == 2\n"
               "expect menu.coinLabel == " + coinLabel + "\n"
               "tap-node classic\n"
               "wait 0.5\n"
               "expect menu.currentLevel == 2\n"
               "expect menu.bestLevel == 2\n"
               "tap-node play-button\n"
               "wait 0.5\n"
               "expect scene == GamePlayScene\n"
               "expect popups.length == 0\n"
               "dump " + _folder.file("resumed.json") + "\n";
    }

    // The game taken up again is the one left: same level, balls, launcher and blocks.
    void expectResumedAsLeft() const {
        nlohmann::json left = dumped("left.json");
        nlohmann::json resumed = dumped("resumed.json");
        ASSERT_TRUE(left.contains("board")) << left;
        ASSERT_TRUE(resumed.contains("board")) << resumed;
        for (const char* field : {"level", "baseBalls", "launcherX", "grid", "items"}) {
            EXPECT_EQ(resumed["board"][field], left["board"][field]) << field;
        }
        EXPECT_EQ(resumed["board"]["state"], "AIMING");
    }

    TempFolder _folder;
};

} // namespace

TEST_F(MenuScriptTest, AFreshInstallOpensOnThePuzzlePageAndTheTabsTurnThePages) {
    auto result = runScript("frames 2\n"
                            "expect scene == MenuScene\n"
                            "expect menu.page == 2\n"
                            "expect menu.coinLabel == 200\n"
                            "tap-node classic\n"
                            "wait 0.5\n"
                            "expect menu.page == 3\n"
                            "expect menu.bestLevel == 0\n"
                            "expect menu.currentLevel == 0\n"
                            "tap-node shop\n"
                            "wait 0.5\n"
                            "expect menu.page == 0\n"
                            "touch-down 600 700\n"
                            "frames 4\n"
                            "touch-move 400 700\n"
                            "frames 4\n"
                            "touch-move 150 700\n"
                            "touch-up 150 700\n"
                            "wait 0.5\n"
                            "expect menu.page == 1\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

TEST_F(MenuScriptTest, AGameLeftForTheMenuIsTakenUpAgainByPlay) {
    auto result = runScript(playLeaveAndResume("200"));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    expectResumedAsLeft();
}

TEST_F(MenuScriptTest, TheMenuShowsARichPlayersBalanceWithSeparators) {
    makeReturningPlayer(1234567);
    auto result = runScript(playLeaveAndResume(FormatWithCommas(1234567)));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    expectResumedAsLeft();
}
