// Recorded behaviour: seeded scripts replayed through the program, headless, must give exactly
// the dumps and the saved files they gave when they were recorded. Each case is a folder of
// tests/scenario/fixtures/ with numbered segment scripts ("01.script", "02.script", ...), each
// run as its own process on the data folder the one before left, and beside each script a folder
// of the same number holding what that run must leave: the files its `dump` lines wrote and the
// saved files "data.plist", "checkpoint.plist" and "orbolo-store.plist" (a file missing there
// must be missing after the run). A folder "start" beside the scripts holds files put into the data
// folder before the first run (a store with "ftc" false, for a returning player's menu without the
// first-run hint). A script's first line gives its seed ("# seed 7"); "{out}" in
// it stands for the folder its dumps go to.
//
// Nothing is masked: every run is deterministic (seeded random, fixed frame time, the frame-driven
// clock). The one build setting that shows in the files is the cipher key of the store's four
// enciphered entries; a build with another key than the recording's compares them re-enciphered
// with its own key.
//
// ORBOLO_RECORD_FIXTURES=1 writes what the runs leave into the source tree instead of comparing:
// for a change of behaviour that is meant, never to make a failing refactoring pass.

#include "support/FileBytes.hpp"
#include "support/OrboloProcess.hpp"
#include "support/TempFolder.hpp"

#include "DesktopCipher.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The cipher key the fixtures were recorded with (the build's default).
constexpr const char* RECORDING_CIPHER_KEY = "q7Rb2Lx9Vm4Tk8Wd";
/// The saved files compared after every segment.
const std::vector<std::string> SAVED_FILES{"data.plist", "checkpoint.plist", "orbolo-store.plist"};
/// The store entries kept enciphered.
const std::vector<std::string> ENCIPHERED_KEYS{"tck", "cfk", "ufk", "ltk"};

bool recording() {
    const char* asked = std::getenv("ORBOLO_RECORD_FIXTURES");
    return asked && std::string(asked) == "1";
}

fs::path fixturesRoot() { return fs::path(ORBOLO_TEST_SOURCE_DIR) / "tests" / "scenario" / "fixtures"; }

/// The segment scripts of a case, in order.
std::vector<fs::path> segmentsOf(const fs::path& folder) {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".script") scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

/// The seed named on the first line of `script` ("# seed N"), or nothing.
std::optional<std::string> seedOf(const std::string& script) {
    std::smatch match;
    std::string first = script.substr(0, script.find('\n'));
    if (!std::regex_match(first, match, std::regex(R"(# seed (\d+))"))) return std::nullopt;
    return match[1].str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// The recorded store `text` as this build writes it: its enciphered entries re-enciphered with
/// the build's key when that is not the recording's.
std::string storeForThisBuild(std::string text) {
    const std::string key = ORBOLO_TEST_CIPHER_KEY;
    if (key == RECORDING_CIPHER_KEY) return text;
    for (const std::string& name : ENCIPHERED_KEYS) {
        std::regex entry("(<key>" + name + "</key>\\s*<string>)([^<]*)(</string>)");
        std::smatch match;
        if (!std::regex_search(text, match, entry)) continue;
        std::optional<std::string> plain = DesktopCipher::decrypt(match[2].str(), RECORDING_CIPHER_KEY);
        std::optional<std::string> again = plain ? DesktopCipher::encrypt(*plain, key) : std::nullopt;
        if (again) text.replace(match.position(2), match.length(2), *again);
    }
    return text;
}

/// Where `got` first departs from `want`, line by line; empty when they are the same.
std::string firstDifference(const std::string& got, const std::string& want) {
    if (got == want) return {};
    std::istringstream a(got), b(want);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(a, lineA));
        bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "the same lines, other line ends";
        if (moreA && moreB && lineA == lineB) continue;
        return "line " + std::to_string(line) + ": got \"" + (moreA ? lineA : "(end)") + "\", recorded \"" +
               (moreB ? lineB : "(end)") + "\"";
    }
}

/// The names of the regular files in `folder` (none when it is missing).
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    return names;
}

class BehaviourFixtureTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    }

    /// Runs segment `script` on `data`, its dumps going to `out`; false (with a failure) when it
    /// does not run to its end.
    bool runSegment(const fs::path& script, const fs::path& data, const fs::path& out) {
        std::string text = readBytes(script);
        std::optional<std::string> seed = seedOf(text);
        if (!seed) {
            ADD_FAILURE() << script << " does not start with \"# seed N\"";
            return false;
        }
        fs::create_directories(out);
        OrboloProcess::Result result =
            OrboloProcess::runScript(replaceAll(text, "{out}", out.string()), (out / "script.txt").string(),
                                     {"--headless", "--seed", *seed, "--data-dir", data.string()});
        fs::remove(out / "script.txt");
        EXPECT_EQ(result.exitCode, 0) << script << ": " << result.errors;
        return result.exitCode == 0;
    }

    /// What segment `expected` recorded against what the run left in `out` and `data`.
    static void compare(const fs::path& expected, const fs::path& out, const fs::path& data) {
        std::set<std::string> recorded = filesIn(expected);
        for (const std::string& name : filesIn(out)) {
            EXPECT_TRUE(recorded.count(name)) << expected / name << " was not recorded";
        }
        for (const std::string& name : recorded) {
            bool saved = std::find(SAVED_FILES.begin(), SAVED_FILES.end(), name) != SAVED_FILES.end();
            fs::path left = (saved ? data : out) / name;
            ASSERT_TRUE(fs::exists(left)) << left << " is missing";
            std::string want = readBytes(expected / name);
            if (name == "orbolo-store.plist") want = storeForThisBuild(want);
            std::string difference = firstDifference(readBytes(left), want);
            EXPECT_TRUE(difference.empty()) << expected / name << " differs at " << difference;
        }
        for (const std::string& name : SAVED_FILES) {
            if (recorded.count(name)) continue;
            EXPECT_FALSE(fs::exists(data / name)) << data / name << " was not recorded";
        }
    }

    /// Puts what the run left into `expected`, replacing what was there.
    static void record(const fs::path& expected, const fs::path& out, const fs::path& data) {
        fs::remove_all(expected);
        fs::create_directories(expected);
        for (const std::string& name : filesIn(out)) fs::copy_file(out / name, expected / name);
        for (const std::string& name : SAVED_FILES) {
            if (fs::exists(data / name)) fs::copy_file(data / name, expected / name);
        }
    }

    TempFolder _folder;
};

TEST_P(BehaviourFixtureTest, ReplaysExactlyAsRecorded) {
    const fs::path folder = fixturesRoot() / GetParam();
    std::vector<fs::path> scripts = segmentsOf(folder);
    ASSERT_FALSE(scripts.empty()) << "no scripts in " << folder;
    const fs::path data = fs::path(_folder.file("data"));
    fs::create_directories(data);
    for (const std::string& name : filesIn(folder / "start")) fs::copy_file(folder / "start" / name, data / name);
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.string());
        const std::string segment = script.stem().string();
        const fs::path out = fs::path(_folder.file("out-" + segment));
        if (!runSegment(script, data, out)) return;
        if (recording()) {
            record(folder / segment, out, data);
            continue;
        }
        compare(folder / segment, out, data);
        if (HasFailure()) return;
    }
}

// "classic": a game of a hundred turns in ten runs, each going on from the save the one before
// left: a board clear on the first turn, a pause and an undo in the middle of a volley, fast
// forward in the large volleys, a lost game bought back with a continue. "menu": the main menu's
// pages, tabs and swipe, then its Classic page after a game. "new-game": the new-game choice of
// a first visit, taken with a rewarded video. Both start past the first-run hint ("ftc" false).
INSTANTIATE_TEST_SUITE_P(Recorded, BehaviourFixtureTest, testing::Values("classic", "menu", "new-game"));

} // namespace
