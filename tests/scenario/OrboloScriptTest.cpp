// The program driven by scripts, run as a child process the way smoke checks run it.
#include "support/OrboloProcess.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Starts the game as a child process and judges it by exit code, error text and dumped state. The
// tests expect 0 from a script that passes, 1 from a failed script or start-up, and 2 from a bad
// command line. runScript puts the script and the data folder in the test's own temporary folder,
// and scriptName gives the path that the error checks look for. Every test is skipped when there
// is no binary to run.
class OrboloScriptTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test tries to start an
        // empty path.
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    // Runs `script` headless with a fresh data folder and any `extra` flags.
    OrboloProcess::Result runScript(const std::string& script, const std::vector<std::string>& extra = {}) {
        // The data path is the same for every call within one test, so a later run starts on
        // whatever an earlier one left there.
        std::vector<std::string> args = {"--headless", "--seed", "7", "--data-dir", _folder.file("data")};
        args.insert(args.end(), extra.begin(), extra.end());
        return OrboloProcess::runScript(script, scriptName(), args);
    }

    // Must stay the path handed to the program, because the failure test expects messages to begin
    // with it.
    std::string scriptName() const { return _folder.file("script.txt"); }

    TempFolder _folder;
};

} // namespace

TEST_F(OrboloScriptTest, APassingScriptExitsZeroAndDumpsTheState) {
    std::string dumpPath = _folder.file("state.json");
    // The dump comes before the expectation, and the leading # line must be passed over without
    // complaint.
    auto result = runScript("# the first screen\n"
                            "frames 3\n"
                            "tap 360 640\n"
                            "wait 0.25\n"
                            "dump " + dumpPath + "\n"
                            "expect scene == MenuScene\n");
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    std::ifstream file(dumpPath);
    // Stops here when there is no dump, since parsing an unreadable stream would throw instead of
    // failing with this message.
    ASSERT_TRUE(file) << "no dump written";
    nlohmann::json state = nlohmann::json::parse(file);
    EXPECT_EQ(state["scene"], "MenuScene");
}

TEST_F(OrboloScriptTest, FailuresExitOneNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Line numbers start at one and count blank and # lines too: in the first script the empty
    // third line still counts, so the expect is reported as :4:. The screenshot case fails because
    // runScript always passes --headless.
    const std::vector<Case> cases = {
        {"frames 2\ntap 100 100\n\nexpect scene == NoSuchScene\nframes 1\n", ":4: expect scene == NoSuchScene failed"},
        {"frames 2\n# fine so far\nfly 3\n", ":3: unknown command \"fly\""},
        {"frames two\n", ":1: malformed line"},
        {"tap-node NoSuchNode\n", ":1: no visible node called \"NoSuchNode\""},
        {"frames 1\nscreenshot shot.png\n", ":2: screenshot needs a GL renderer"},
        {"video complete\n", ":1: video complete: no rewarded video is on screen"},
    };
    for (const Case& c : cases) {
        auto result = runScript(c.script);
        EXPECT_EQ(result.exitCode, 1) << c.script;
        // The text sought is path, line and message in one piece, such as script.txt:4: and so on,
        // so a right message on a wrong line fails. Other output around it is allowed.
        EXPECT_NE(result.errors.find(scriptName() + c.message), std::string::npos) << c.script << "\n" << result.errors;
    }
}

TEST_F(OrboloScriptTest, AMissingScriptOrResourceRootCannotStart) {
    // Calls run directly with a path where nothing was written, because runScript would supply a
    // script.
    auto missing = OrboloProcess::run({"--headless", "--data-dir", _folder.file("data"), "--script",
                                       _folder.file("none.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("none.txt: cannot read the script"), std::string::npos) << missing.errors;

    // Here the script is good and only the resource root does not exist.
    auto noAssets = runScript("frames 1\n", {"--assets", _folder.file("no-assets")});
    EXPECT_EQ(noAssets.exitCode, 1);
    EXPECT_NE(noAssets.errors.find("resource root"), std::string::npos) << noAssets.errors;
}

TEST_F(OrboloScriptTest, BadFlagsPrintTheUsageAndExitTwo) {
    // In turn: an unknown flag, a size that is not one, two modes that exclude each other, a flag
    // without its value, and headless without a script. The first element spells out its type so
    // that the whole list can be deduced.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--size", "big"}, {"--headless", "--offscreen"}, {"--script"},
          {"--headless"}}) {
        auto result = OrboloProcess::run(args);
        EXPECT_EQ(result.exitCode, 2) << args[0];
        EXPECT_NE(result.errors.find("Usage:"), std::string::npos) << result.errors;
    }
    // Help that was asked for is a success and goes to the output, not the errors.
    auto help = OrboloProcess::run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos) << help.output;
}

// The resource root given relative to the working folder, in each of its forms, starts the game
// as the absolute path does (fonts and sheet pictures once joined the root twice).
TEST_F(OrboloScriptTest, ARelativeResourceRootWorksLikeTheAbsoluteOne) {
    namespace fs = std::filesystem;
    const fs::path cwd = fs::current_path();
    const std::string relative = fs::relative(ORBOLO_TEST_ASSETS, cwd).string();
    // With a working folder /b/tests and assets in /b/assets, the three forms are ../assets,
    // ./../assets and ../tests/../assets. The last one leaves the working folder and comes back.
    for (const std::string& root : {relative, "./" + relative, "../" + cwd.filename().string() + "/" + relative}) {
        auto result = runScript("frames 3\nexpect scene == MenuScene\n", {"--assets", root});
        EXPECT_EQ(result.exitCode, 0) << root << "\n" << result.errors;
    }
}

// A start-up that fails on a damaged or missing file names the file and what is wrong with it.
TEST_F(OrboloScriptTest, AStartOnADamagedFileNamesIt) {
    namespace fs = std::filesystem;
    // The built resource root, one link per file, so that a file can be swapped for a damaged one.
    const fs::path assets = _folder.file("assets");
    fs::create_directories(assets);
    // The iterator yields a folder before its contents, so the parent of each link already exists
    // when the link is made.
    for (const auto& entry : fs::recursive_directory_iterator(ORBOLO_TEST_ASSETS)) {
        fs::path mirror = assets / fs::relative(entry.path(), ORBOLO_TEST_ASSETS);
        if (entry.is_directory()) fs::create_directories(mirror);
        else fs::create_symlink(entry.path(), mirror);
    }
    struct Case {
        const char* file;
        std::optional<std::string> bytes; // nothing: the file is missing
        const char* problem;
    };
    // The first picture case holds only the eight-byte PNG signature, so it passes as a PNG but
    // ends before any chunk.
    const Case cases[] = {
        {"layouts/Scene/menu.layout", "{\"type\": \"Node\", \"children\": [", "not valid JSON"},
        {"fonts/Jepanten.ttf", "not a font", "not a font file"},
        {"others.plist", "<plist><dict><key>frames", "not a property list"},
        {"others_atlas.png", "\x89PNG\r\n\x1a\n", "the file is cut short"},
        {"others_atlas.png", std::nullopt, "missing"},
    };
    for (const Case& c : cases) {
        const fs::path file = assets / c.file;
        // The link has to go first: writing through it would overwrite the real asset that the
        // other tests use.
        fs::remove(file);
        if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
        auto result = runScript("frames 1\n", {"--assets", assets.string()});
        EXPECT_EQ(result.exitCode, 1) << c.file;
        EXPECT_NE(result.errors.find("the game could not start"), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(file.string() + ": " + c.problem), std::string::npos) << result.errors;
        // Puts the link back so that each case has just one damaged file. Removing a file that is
        // already missing is no error, which the last case relies on.
        fs::remove(file);
        fs::create_symlink(fs::path(ORBOLO_TEST_ASSETS) / c.file, file);
    }
    // The mended mirror must start, which shows that the failures above came from the damage and
    // not from the links.
    EXPECT_EQ(runScript("frames 1\n", {"--assets", assets.string()}).exitCode, 0);
}
