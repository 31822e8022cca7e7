// The main menu played through the program itself, headless, from a fresh data folder.
#include "support/OrboloProcess.hpp"

#include "engine/io/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class MenuScriptTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    // Runs `script` headless on a 720 × 1280 screen with the test's data folder.
    OrboloProcess::Result runScript(const std::string& script) {
        std::ofstream(_folder.file("script.txt")) << script;
        return OrboloProcess::run({"--headless", "--seed", "7", "--size", "720x1280", "--data-dir",
                                   _folder.file("data"), "--script", _folder.file("script.txt")});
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
