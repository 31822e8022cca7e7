#include "engine/io/FileUtils.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_files->setWritablePath(_folder.path()));
        _files->setResourceRoot(_folder.path() + "res");
    }
    void TearDown() override { _files->setWriteHook({}); }

    // Writes `bytes` straight to `path`, bypassing the code under test.
    static void plant(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Names in the folder that are left-over temporary files of a write.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) {
            std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    TempFolder _folder;
    FileUtils* _files = FileUtils::getInstance();
};

// Restores one environment variable when it goes away.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST_F(FileUtilsTest, FullPathsJoinRelativeNamesToTheResourceRoot) {
    struct Case {
        std::string root, name, expected;
    };
    const Case cases[] = {
        {"assets", "Sounds/HitBrick.ogg", "assets/Sounds/HitBrick.ogg"},
        {"assets/", "ingame.plist", "assets/ingame.plist"},
        {"/opt/orbolo", "layouts/menu.layout", "/opt/orbolo/layouts/menu.layout"},
        {"assets", "/tmp/data.plist", "/tmp/data.plist"},
        {"assets", "", ""},
    };
    for (const Case& c : cases) {
        _files->setResourceRoot(c.root);
        EXPECT_EQ(_files->fullPathForFilename(c.name), c.expected) << c.root << " + " << c.name;
    }
}

TEST_F(FileUtilsTest, WritablePathIsAbsoluteCreatedAndEndsInASlash) {
    std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(_folder.path());
    bool made = _files->setWritablePath("saves/deeper");
    std::filesystem::current_path(cwd);

    ASSERT_TRUE(made);
    EXPECT_EQ(_files->getWritablePath(), _folder.path() + "saves/deeper/");
    EXPECT_TRUE(std::filesystem::is_directory(_folder.path() + "saves/deeper"));
    // A full path in the writable folder is never taken for a resource name.
    EXPECT_EQ(_files->fullPathForFilename(_files->getWritablePath() + "data.plist"),
              _folder.path() + "saves/deeper/data.plist");

    plant(_folder.file("blocker"), "a file, not a folder");
    EXPECT_FALSE(_files->setWritablePath(_folder.file("blocker")));
}

TEST(FileUtilsDefaults, WritablePathFollowsTheEnvironment) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/share");
        EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/data/share/orbolo/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/share");
        EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/home/player/.local/share/orbolo/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(FileUtils::getDefaultWritablePath(), "/home/player/.local/share/orbolo/");
    }
    EXPECT_STREQ(FileUtils::DEFAULT_RESOURCE_ROOT, "build/assets");
}

TEST_F(FileUtilsTest, WriteReadAndRemove) {
    std::string path = _folder.file("nested/folder/blob.bin");
    std::string bytes("bytes\0with\xff nul", 15);

    ASSERT_TRUE(_files->writeStringToFile(bytes, path));
    EXPECT_TRUE(_files->isFileExist(path));
    EXPECT_EQ(_files->getDataFromFile(path), bytes);

    ASSERT_TRUE(_files->writeStringToFile("shorter", path));
    EXPECT_EQ(_files->getStringFromFile(path), "shorter");

    EXPECT_TRUE(_files->removeFile(path));
    EXPECT_FALSE(_files->isFileExist(path));
    EXPECT_FALSE(_files->removeFile(path));
    EXPECT_FALSE(_files->getDataFromFile(path));
    EXPECT_EQ(_files->getStringFromFile(path), "");
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(FileUtilsTest, RelativeNamesReadFromTheResourceRoot) {
    plant(_folder.file("res/Sounds/HitBrick.ogg"), "OggS");
    EXPECT_TRUE(_files->isFileExist("Sounds/HitBrick.ogg"));
    EXPECT_EQ(_files->getStringFromFile("Sounds/HitBrick.ogg"), "OggS");
    EXPECT_FALSE(_files->isFileExist("Sounds"));
    EXPECT_FALSE(_files->isFileExist("Sounds/Missing.ogg"));
    EXPECT_FALSE(_files->getDataFromFile("Sounds"));
}

TEST_F(FileUtilsTest, WritesThatCannotHappenFail) {
    std::filesystem::create_directories(_folder.file("a-folder"));
    plant(_folder.file("a-file"), "x");
    EXPECT_FALSE(_files->writeStringToFile("x", ""));
    EXPECT_FALSE(_files->writeStringToFile("x", _folder.file("a-folder")));
    EXPECT_FALSE(_files->writeStringToFile("x", _folder.path()));
    EXPECT_FALSE(_files->writeStringToFile("x", _folder.file("a-file/inside")));
    EXPECT_TRUE(std::filesystem::is_directory(_folder.file("a-folder")));
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(FileUtilsTest, FailedWriteLeavesTheOldFileReadable) {
    std::string path = _folder.file("data.plist");
    ValueMap old{{"level", 12}, {"startBallX", 320.5}};
    ASSERT_TRUE(_files->writeValueMapToFile(old, path));

    for (FileUtils::WriteStep failAt : {FileUtils::WriteStep::WRITTEN, FileUtils::WriteStep::SYNCED}) {
        std::vector<FileUtils::WriteStep> seen;
        _files->setWriteHook([&](FileUtils::WriteStep step, const std::string& target) {
            EXPECT_EQ(target, path);
            seen.push_back(step);
            return step != failAt;
        });
        EXPECT_FALSE(_files->writeValueMapToFile(ValueMap{{"level", 13}}, path));
        EXPECT_EQ(seen.back(), failAt);
        EXPECT_EQ(_files->getValueMapFromFile(path), old);
        EXPECT_TRUE(temporaries().empty());
    }

    _files->setWriteHook({});
    ASSERT_TRUE(_files->writeValueMapToFile(ValueMap{{"level", 13}}, path));
    EXPECT_EQ(valueInt(_files->getValueMapFromFile(path), "level"), 13);
}

// A writer process killed at arbitrary moments never leaves a torn file: the target always
// holds one complete version.
TEST_F(FileUtilsTest, KilledWriterLeavesOneCompleteVersion) {
    const std::string path = _folder.file("checkpoint.plist");
    const size_t size = 256 * 1024;
    const std::string versions[] = {std::string(size, 'a'), std::string(size, 'b')};
    ASSERT_TRUE(_files->writeStringToFile(versions[0], path));

    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i) FileUtils::getInstance()->writeStringToFile(versions[i % 2], path);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + round * 700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        std::optional<std::string> now = _files->getDataFromFile(path);
        ASSERT_TRUE(now);
        EXPECT_TRUE(*now == versions[0] || *now == versions[1]) << "round " << round << ", " << now->size() << " bytes";
    }
}

TEST_F(FileUtilsTest, UnusableListsReadAsEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nothing: the file does not exist
    };
    const Case cases[] = {
        {"missing.plist", std::nullopt},
        {"empty.plist", ""},
        {"broken.plist", "<?xml version=\"1.0\"?><plist><dict><key>level</key><integer>4"},
        {"garbage.plist", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"array-root.plist", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"string-root.plist", "<plist version=\"1.0\"><string>hello</string></plist>"},
    };
    for (const Case& c : cases) {
        std::string path = _folder.file(c.name);
        if (c.bytes) plant(path, *c.bytes);
        EXPECT_TRUE(_files->getValueMapFromFile(path).empty()) << c.name;
    }
    plant(_folder.file("map-root.plist"), "<plist version=\"1.0\"><dict><key>a</key><true/></dict></plist>");
    EXPECT_TRUE(_files->getValueVectorFromFile(_folder.file("map-root.plist")).empty());
    EXPECT_EQ(_files->getValueVectorFromFile(_folder.file("array-root.plist")), ValueVector{Value(1)});
}

TEST_F(FileUtilsTest, ListsRoundTripThroughFiles) {
    ValueMap map{{"square", ValueVector{Value(ValueMap{{"val", 3}, {"broken", false}})}}, {"double", 2.5}};
    ValueVector vector{Value(ValueMap{{"stage", 1}, {"stars", 3}}), Value(ValueMap{{"stage", 2}, {"stars", 0}})};
    ASSERT_TRUE(_files->writeValueMapToFile(map, _folder.file("data.plist")));
    ASSERT_TRUE(_files->writeValueVectorToFile(vector, _folder.file("puzzle_stage.plist")));
    EXPECT_EQ(_files->getValueMapFromFile(_folder.file("data.plist")), map);
    EXPECT_EQ(_files->getValueVectorFromFile(_folder.file("puzzle_stage.plist")), vector);
    EXPECT_NE(_files->getStringFromFile(_folder.file("data.plist")).find("<?xml"), std::string::npos);
}
