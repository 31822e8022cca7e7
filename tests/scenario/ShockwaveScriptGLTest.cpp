// The shockwave played through the program itself, drawn with OpenGL without a window and
// headless: its time in the state follows the fixed frame time, and it ends after one second.
#include "support/OrboloProcess.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One case of the test. The frame count must fit the rate so that both reach 0.4 s: 24 / 60 and 12
// / 30.
struct ScriptRun {
    const char* display;
    const char* fps;
    int framesToMidway; // frames of 0.4 s at that rate
};

// GoogleTest builds a new fixture object for each case, so the script, dumps and data of one case
// never meet those of another.
class ShockwaveScriptTest : public testing::TestWithParam<ScriptRun> {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    TempFolder _folder;
};

TEST_P(ShockwaveScriptTest, EffectTimeFollowsTheFixedFrameTimeAndEndsAfterOneSecond) {
    const ScriptRun& run = GetParam();
    const std::string midway = std::to_string(run.framesToMidway);
    // The second start comes at 0.4 s and must set the time back to 0. Another 0.4 s of frames and
    // the wait of 0.55 s bring it to about 0.95, just short of the end; 0.1 s more makes 1.05, so
    // the last dump is taken after the effect is over.
    const std::string script = "classic\n"
                               "dump " + _folder.file("before.json") + "\n"
                               "shockwave\n"
                               "expect effect.time == 0\n"
                               "frames " + midway + "\n"
                               "expect effect.time > 0.3999\n"
                               "expect effect.time < 0.4001\n"
                               "shockwave\n"
                               "expect effect.time == 0\n"
                               "frames " + midway + "\n"
                               "wait 0.55\n"
                               "expect effect.time > 0.94\n"
                               "wait 0.1\n"
                               "dump " + _folder.file("after.json") + "\n"
                               "expect scene == GamePlayScene\n";
    auto result = OrboloProcess::runScript(script, _folder.file("script.txt"),
                                           {run.display, "--fps", run.fps, "--size", "360x640", "--data-dir",
                                            _folder.file("data")});
    // Stops here on a failed run, showing the program's error text, before the dumps are read.
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    nlohmann::json before = OrboloProcess::readDump(_folder.file("before.json"));
    nlohmann::json after = OrboloProcess::readDump(_folder.file("after.json"));
    EXPECT_FALSE(before.contains("effect"));
    EXPECT_FALSE(after.contains("effect")) << "over one second after the second start";
    // Shows too that the dump was there: a missing file reads as null, which holds no effect
    // either, but has no such state.
    EXPECT_EQ(after["board"]["state"], "AIMING");
}

INSTANTIATE_TEST_SUITE_P(Displays, ShockwaveScriptTest,
                         testing::Values(ScriptRun{"--offscreen", "60", 24}, ScriptRun{"--offscreen", "30", 12},
                                         ScriptRun{"--headless", "60", 24}),
                         [](const testing::TestParamInfo<ScriptRun>& info) {
                             // Skips the two dashes, as test names can't hold them: "--offscreen"
                             // and "60" give "offscreen60".
                             return std::string(info.param.display + 2) + info.param.fps;
                         });

TEST(ShockwaveScriptFailureTest, ShockwaveNeedsAGameScreen) {
    if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    TempFolder folder;
    // The script starts no game first, so the command itself has to fail.
    auto result = OrboloProcess::runScript("shockwave\n", folder.file("script.txt"),
                                           {"--headless", "--data-dir", folder.file("data")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("shockwave: no game screen on show"), std::string::npos) << result.errors;
}

} // namespace
