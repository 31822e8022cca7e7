// A Classic game that shoots and saves, killed at random moments many times: what it leaves on
// disk always reads back, and the next start goes on from the last saved turn with the stored
// balance, without a temporary file left. ORBOLO_KILL_ROUNDS=N kills it N times (default 40).

#include "support/FileBytes.hpp"
#include "support/OrboloProcess.hpp"
#include "support/TempFolder.hpp"

#include "DesktopCipher.hpp"
#include "modes/classic/ClassicSave.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/PropertyList.hpp"
#include "engine/io/UserDefault.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int DEFAULT_ROUNDS = 40;
/// Turns in the script a killed game plays: far more than it lives to play.
constexpr int SCRIPT_TURNS = 3000;

int rounds() {
    const char* asked = std::getenv("ORBOLO_KILL_ROUNDS");
    int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : DEFAULT_ROUNDS;
}

/// The names in `folder` that hold `part`.
std::vector<std::string> namesHolding(const fs::path& folder, const std::string& part) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(part) != std::string::npos) names.push_back(name);
    }
    return names;
}

/// The dictionary of a property-list file; nothing when it is missing or does not parse as one.
std::optional<engine::ValueMap> readDictionary(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    std::optional<engine::Value> root = engine::PropertyList::parse(readBytes(path));
    if (!root || root->getType() != engine::Value::Type::MAP) return std::nullopt;
    return root->asValueMap();
}

/// The balance the store holds: its enciphered "tck" deciphered; a new install's when there is none.
int64_t storedBalance(const fs::path& data) {
    auto store = readDictionary(data / engine::UserDefault::FILE_NAME);
    std::string entry = store ? engine::valueString(*store, GameParams::TOTAL_COIN_KEY) : "";
    if (entry.empty()) return GameParams::NEW_PLAYER_COINS;
    std::optional<std::string> text = DesktopCipher::decrypt(entry, ORBOLO_TEST_CIPHER_KEY);
    EXPECT_TRUE(text) << "the stored balance does not decipher";
    return text ? std::strtoll(text->c_str(), nullptr, 10) : -1;
}

/// The Classic save the next start restores: the current one, else the checkpoint; nothing for a new game.
std::optional<ClassicSave> saveToResume(const fs::path& data) {
    for (const char* name : {GameParams::CLASSIC_SAVED_CURRENT_FILE_NAME, GameParams::CLASSIC_SAVED_CHECK_POINT_FILE_NAME}) {
        if (auto map = readDictionary(data / name)) {
            if (auto save = ClassicSave::fromValueMap(*map)) return save;
        }
    }
    return std::nullopt;
}

/// A script that plays Classic turns with seeded aims for ever: each turn reopens the game screen
/// first, as a player coming back would, so a lost game goes on from its checkpoint.
std::string playScript() {
    std::mt19937 random(424242);
    std::ostringstream script;
    script << "frames 2\n";
    for (int turn = 0; turn < SCRIPT_TURNS; ++turn) {
        script << "classic\nsettle\nshoot " << 15 + static_cast<int>(random() % 15000u) / 100.0 << "\nsettle\n";
    }
    return script.str();
}

class KilledGameTest : public testing::Test {
protected:
    void SetUp() override {
        if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
        std::ofstream(_folder.file("play.txt")) << playScript();
    }

    /// Starts the game on the data folder and kills it after `delay`; true when it was still running.
    bool playAndKill(int round, std::chrono::milliseconds delay) {
        auto game = OrboloProcess::start({"--headless", "--seed", std::to_string(round), "--data-dir", data().string(),
                                          "--script", _folder.file("play.txt")});
        EXPECT_TRUE(game->started());
        std::this_thread::sleep_for(delay);
        return game->kill();
    }

    /// Every property list the game left parses as a dictionary, and none was found damaged.
    void expectEveryFileReads() const {
        for (const auto& entry : fs::directory_iterator(data())) {
            if (entry.path().extension() != ".plist") continue;
            EXPECT_TRUE(readDictionary(entry.path())) << entry.path().filename() << " does not read back";
        }
        EXPECT_EQ(namesHolding(data(), ".bad-"), std::vector<std::string>{});
    }

    fs::path data() const { return _folder.file("data"); }

    TempFolder _folder;
};

TEST_F(KilledGameTest, EveryKillLeavesFilesThatReadAndTheNextStartGoesOnFromTheLastTurn) {
    const std::string menuDump = _folder.file("menu.json");
    const std::string gameDump = _folder.file("game.json");
    const std::string check = "frames 2\ndump " + menuDump + "\nclassic\ndump " + gameDump + "\n";
    auto nextStart = [&] {
        return OrboloProcess::runScript(check, _folder.file("check.txt"), {"--headless", "--data-dir", data().string()});
    };
    // A first start, timed: the kills come after the start-up of this build (slow under sanitizers).
    auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(nextStart().exitCode, 0);
    auto startUp = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    std::mt19937 random(20260113);
    std::uniform_int_distribution<int> playMillis(0, 1100);
    int killedWhilePlaying = 0;
    int resumedSaves = 0;
    int temporariesLeft = 0;
    for (int round = 0; round < rounds(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        killedWhilePlaying += playAndKill(round, startUp + std::chrono::milliseconds(playMillis(random)));
        temporariesLeft += static_cast<int>(namesHolding(data(), ".tmp-").size());
        expectEveryFileReads();
        const int64_t balance = storedBalance(data());
        const std::optional<ClassicSave> save = saveToResume(data());

        OrboloProcess::Result next = nextStart();
        ASSERT_EQ(next.exitCode, 0) << next.errors;
        EXPECT_EQ(namesHolding(data(), ".tmp-"), std::vector<std::string>{});
        nlohmann::json menu = OrboloProcess::readDump(menuDump);
        nlohmann::json board = OrboloProcess::readDump(gameDump)["board"];
        EXPECT_EQ(menu["coins"], balance);
        if (!save) {
            EXPECT_EQ(board["level"], 1);
            continue;
        }
        ++resumedSaves;
        EXPECT_EQ(board["level"], save->level);
        EXPECT_EQ(board["baseBalls"], save->ball);
        for (int i = 0; i < ClassicSave::CELLS; ++i) {
            EXPECT_EQ(board["grid"][i / ClassicSave::COLUMNS][i % ClassicSave::COLUMNS],
                      engine::valueInt(save->squares[static_cast<size_t>(i)], "val"))
                << "cell " << i;
        }
        if (HasFailure()) break;
    }
    // Every kill comes while the game plays: the script outlives any of them.
    EXPECT_EQ(killedWhilePlaying, rounds());
    EXPECT_EQ(resumedSaves, rounds());
    RecordProperty("temporaries_left_by_kills", temporariesLeft);
}

} // namespace
