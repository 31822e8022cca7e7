// The ball-skin shop played through the program itself, headless: the menu's shop page from a
// fresh install to a bought skin, a trial and its end, kept over a restart; and the shop screen
// over a paused Classic game, whose popup takes its video again once the shop has gone.
#include "support/OrboloProcess.hpp"
#include "support/ReturningFlags.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShopScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        // Past the first-run hint, which would take the taps on the menu.
        ASSERT_TRUE(testing_support::storeFirstRunDone(_folder.file("data")));
    }

    OrboloProcess::Result run(const std::string& script) {
        return OrboloProcess::runScript(script, _folder.file("script.txt"),
                                        {"--headless", "--seed", "7", "--size", "720x1280", "--data-dir", _folder.file("data")});
    }

    TempFolder _folder;
};

// Five videos for coins take the new install's 200 to 300; skin 3 costs exactly that. Skin 4's
// trial of 20 hours pays no coins; a video for coins during it pays; once the clock has passed
// its end, the next refresh puts skin 3 back in use.
TEST_F(ShopScriptTest, AFreshInstallBuysASkinTriesAnotherAndComesBackToIt) {
    std::string videos;
    for (int i = 0; i < 5; ++i) videos += "tap-node video-row/buy-button\nvideo complete\nframes 2\n";
    OrboloProcess::Result first = run("frames 2\n"
                                      "tap-node shop\n"
                                      "wait 1\n"
                                      "expect shop.host == page\n"
                                      "expect shop.panel == coins\n"
                                      "expect shop.videoRow == true\n" +
                                      videos +
                                      "expect coins == 300\n"
                                      "tap-node balls-button\n"
                                      "frames 2\n"
                                      "expect shop.panel == skins\n"
                                      "expect shop.cards.2.look == buyable\n"
                                      "tap-node skin-3/buyButton\n"
                                      "frames 2\n"
                                      "expect coins == 0\n"
                                      "expect skin == 3\n"
                                      "expect owned.1 == 3\n"
                                      "expect shop.selected == 3\n"
                                      "expect shop.cards.3.look == try\n"
                                      "tap-node skin-4/tryButton\n"
                                      "video complete\n"
                                      "frames 2\n"
                                      "expect coins == 0\n"
                                      "expect skin == 4\n"
                                      "expect trials.4 > 71900\n"
                                      "expect shop.cards.3.time == 19:59\n"
                                      "tap-node coin-button\n"
                                      "tap-node video-row/buy-button\n"
                                      "video complete\n"
                                      "frames 2\n"
                                      "expect coins == 20\n"
                                      "expect skin == 4\n"
                                      "expect trials.4 > 71900\n"
                                      "advance-clock 72000\n"
                                      "wait 61\n"
                                      "expect skin == 3\n"
                                      "expect trials.length == 0\n"
                                      "tap-node balls-button\n"
                                      "frames 2\n"
                                      "expect shop.selected == 3\n"
                                      "expect shop.cards.3.look == try\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    OrboloProcess::Result again = run("frames 2\n"
                                      "expect coins == 20\n"
                                      "expect skin == 3\n"
                                      "expect owned.0 == 1\n"
                                      "expect owned.1 == 3\n"
                                      "expect owned.length == 2\n");
    EXPECT_EQ(again.exitCode, 0) << again.errors;
}

// Skin 2 from the social button and skin 1 chosen again on the menu; in a Classic game, paused,
// the shop screen puts skin 2 in use; back on the pause popup its video pays once, and the board
// takes skin 2 when the game goes on.
TEST_F(ShopScriptTest, TheShopOverAPausedGameChangesTheBoardsSkin) {
    OrboloProcess::Result result = run("frames 2\n"
                                       "tap-node shop\n"
                                       "wait 1\n"
                                       "tap-node balls-button\n"
                                       "frames 2\n"
                                       "tap-node skin-2/fbButton\n"
                                       "expect skin == 2\n"
                                       "expect shop.cards.1.look == selected\n"
                                       "tap-node skin-1/background\n"
                                       "expect skin == 1\n"
                                       "classic\n"
                                       "frames 2\n"
                                       "expect board.skin == 1\n"
                                       "tap-node pause-button\n"
                                       "wait 1\n"
                                       "tap-node shop-button\n"
                                       "frames 2\n"
                                       "expect scene == ShopScene\n"
                                       "expect shop.host == screen\n"
                                       "expect shop.panel == skins\n"
                                       "expect shop.selected == 1\n"
                                       "tap-node skin-2/background\n"
                                       "expect skin == 2\n"
                                       "tap-node back-button\n"
                                       "frames 2\n"
                                       "expect scene == GamePlayScene\n"
                                       "expect popups.0 == PausePopup\n"
                                       "expect board.skin == 1\n"
                                       "tap-node watch-video-button\n"
                                       "video complete\n"
                                       "frames 2\n"
                                       "expect coins == 220\n"
                                       "tap-node continue-button\n"
                                       "frames 2\n"
                                       "expect popups.length == 0\n"
                                       "expect board.skin == 2\n"
                                       "expect coins == 220\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

} // namespace
