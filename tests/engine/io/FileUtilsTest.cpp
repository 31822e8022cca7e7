/*
 * Runs the engine's file utilities against real files in a temporary folder: resolving names,
 * reading, replacing files whole, setting damaged ones aside and clearing left-overs. The fixture
 * points the shared FileUtils instance at its folder before each test and clears the write hook
 * afterwards, because that state outlives a test. Tests plant files directly, call the utilities,
 * then look at the folder, the captured log and the failure events. Failures are brought about by
 * obstacles on disk, by a hook that refuses a step, or by killing a writer process.
 */
#include "engine/io/FileUtils.hpp"

#include "engine/EngineConfig.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventCustom.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
        // An assertion that fails here keeps the test body from running, so no test writes into a
        // folder left over from an earlier one.
        ASSERT_TRUE(_files->setWritablePath(_folder.path()));
        _files->setResourceRoot(_folder.path() + "res");
    }
    // Hooks set by the tests may capture local variables by reference. One left in place would be
    // called with dead references by the next test's writes.
    void TearDown() override { _files->setWriteHook({}); }

    // Writes `bytes` straight to `path`, bypassing the code under test.
    static void plant(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file when plant returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Names in the folder that are left-over temporary files of a write.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> names;
        // Lists the direct entries of the folder and does not go down into subfolders.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) {
            std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    // Names in the folder that start with `prefix`, sorted.
    std::vector<std::string> namesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 matches at the start of the name or not at all. An empty
            // prefix matches every name.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // Directory iteration has no fixed order, and the tests compare these names by index.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder _folder;
    // Not owned: the same instance serves all tests, so paths set by one stay set until another
    // changes them.
    FileUtils* _files = FileUtils::getInstance();
};

// Collects the write failures the file utilities send while it lives.
class WriteFailures {
public:
    WriteFailures() {
        _listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            FileUtils::WRITE_FAILED_EVENT, [this](engine::EventCustom* event) {
                // The event carries an untyped pointer, so this cast relies on the sender passing
                // a WriteFailure. The value is copied to outlast the event.
                _seen.push_back(*static_cast<FileUtils::WriteFailure*>(event->getUserData()));
            });
    }
    ~WriteFailures() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get()); }
    // The listener's callback holds `this`; a copy would share the listener and remove it a second
    // time.
    WriteFailures(const WriteFailures&) = delete;
    WriteFailures& operator=(const WriteFailures&) = delete;

    const std::vector<FileUtils::WriteFailure>& seen() const { return _seen; }

private:
    // Keeps a reference to the listener so that the destructor still has a valid pointer to
    // remove.
    engine::RefPtr<engine::EventListenerCustom> _listener;
    std::vector<FileUtils::WriteFailure> _seen;
};

// Restores one environment variable when it goes away.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. An
        // empty optional means the variable was unset, which differs from being set to an empty
        // string.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // The pointer is kept, not the text, so the name has to outlive this object; a string literal
    // does.
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST_F(FileUtilsTest, FullPathsJoinRelativeNamesToTheResourceRoot) {
    const std::filesystem::path cwd = std::filesystem::current_path();
    const std::string here = cwd.string();
    const std::string parent = cwd.parent_path().string();
    const std::string last = cwd.filename().string();
    struct Case {
        std::string root, name, expected;
    };
    // Dots and doubled slashes are folded away: from a working folder /w/game, the root
    // "../game/assets" gives /w/game/assets. A name that is already absolute ignores the root, and
    // an empty name stays empty instead of becoming the root folder.
    const Case cases[] = {
        {"assets", "Sounds/HitBrick.ogg", here + "/assets/Sounds/HitBrick.ogg"},
        {"./assets/", "ingame.plist", here + "/assets/ingame.plist"},
        {"../" + last + "/assets", "ingame.plist", parent + "/" + last + "/assets/ingame.plist"},
        {"/opt/orbolo", "layouts/menu.layout", "/opt/orbolo/layouts/menu.layout"},
        {"/opt//orbolo/./", "ingame.plist", "/opt/orbolo/ingame.plist"},
        {"assets", "/tmp/data.plist", "/tmp/data.plist"},
        {"assets", "", ""},
    };
    for (const Case& c : cases) {
        _files->setResourceRoot(c.root);
        EXPECT_EQ(_files->fullPathForFilename(c.name), c.expected) << c.root << " + " << c.name;
    }
}

// A relative root is taken against the working folder once, so that a full path handed on to
// another reader (a font face, a sheet's texture) is never joined to the root a second time.
TEST_F(FileUtilsTest, ARelativeRootReadsLikeTheAbsoluteOne) {
    plant(_folder.file("res/fonts/Resgare.ttf"), "font bytes");
    std::filesystem::create_directories(_folder.file("work"));
    std::string cwd = std::filesystem::current_path().string();
    // The working folder belongs to the whole process. From "work", each of the three roots below
    // leads to the "res" folder beside it.
    std::filesystem::current_path(_folder.file("work"));
    for (const char* root : {"../res", "./../res/", "../work/../res"}) {
        _files->setResourceRoot(root);
        EXPECT_EQ(_files->getStringFromFile("fonts/Resgare.ttf"), "font bytes") << root;
        // The full path goes back in as a name. If the root had stayed relative, this result would
        // be joined to it again and the file not found.
        EXPECT_EQ(_files->getStringFromFile(_files->fullPathForFilename("fonts/Resgare.ttf")), "font bytes") << root;
    }
    std::filesystem::current_path(cwd);
}

TEST_F(FileUtilsTest, WritablePathIsAbsoluteCreatedAndEndsInASlash) {
    std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(_folder.path());
    bool made = _files->setWritablePath("saves/deeper");
    // Restored before the first assertion, because a failing ASSERT returns at once and would
    // leave the later tests in a temporary folder.
    std::filesystem::current_path(cwd);

    ASSERT_TRUE(made);
    EXPECT_EQ(_files->getWritablePath(), _folder.path() + "saves/deeper/");
    EXPECT_TRUE(std::filesystem::is_directory(_folder.path() + "saves/deeper"));
    // A full path in the writable folder is never taken for a resource name.
    EXPECT_EQ(_files->fullPathForFilename(_files->getWritablePath() + "data.plist"),
              _folder.path() + "saves/deeper/data.plist");

    // A regular file stands where the folder would have to be made, so the path cannot become
    // writable and the call must report it.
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
        // A relative value counts as unset, so the result falls back to HOME just as in the next
        // case.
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
    // The explicit length of 15 keeps the NUL and what follows it; built from the bare literal,
    // the string would end after "bytes".
    std::string bytes("bytes\0with\xff nul", 15);

    ASSERT_TRUE(_files->writeStringToFile(bytes, path));
    EXPECT_TRUE(_files->isFileExist(path));
    EXPECT_EQ(_files->getDataFromFile(path), bytes);

    // Shorter than the first content, so a write that did not replace or truncate the file would
    // show a tail of old bytes.
    ASSERT_TRUE(_files->writeStringToFile("shorter", path));
    EXPECT_EQ(_files->getStringFromFile(path), "shorter");

    EXPECT_TRUE(_files->removeFile(path));
    EXPECT_FALSE(_files->isFileExist(path));
    EXPECT_FALSE(_files->removeFile(path));
    // The optional tells a missing file from an empty one. getStringFromFile gives an empty string
    // for both, so callers who care must use this form.
    EXPECT_FALSE(_files->getDataFromFile(path));
    EXPECT_EQ(_files->getStringFromFile(path), "");
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(FileUtilsTest, RelativeNamesReadFromTheResourceRoot) {
    plant(_folder.file("res/Sounds/HitBrick.ogg"), "OggS");
    EXPECT_TRUE(_files->isFileExist("Sounds/HitBrick.ogg"));
    EXPECT_EQ(_files->getStringFromFile("Sounds/HitBrick.ogg"), "OggS");
    // The folder exists, but a name counts as existing here just when it leads to a regular file.
    EXPECT_FALSE(_files->isFileExist("Sounds"));
    EXPECT_FALSE(_files->isFileExist("Sounds/Missing.ogg"));
    EXPECT_FALSE(_files->getDataFromFile("Sounds"));
}

TEST_F(FileUtilsTest, WritesThatCannotHappenFail) {
    std::filesystem::create_directories(_folder.file("a-folder"));
    plant(_folder.file("a-file"), "x");
    // Four targets that cannot be written: no name, an existing folder, the writable folder itself
    // with its closing slash, and a path that runs through a regular file. None may leave a
    // temporary behind or damage what stands there.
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

    // Both steps come before the new content takes the target's place, so a refusal at either must
    // leave level 12 in the file.
    for (FileUtils::WriteStep failAt : {FileUtils::WriteStep::WRITTEN, FileUtils::WriteStep::SYNCED}) {
        std::vector<FileUtils::WriteStep> seen;
        // The hook is told the final path and not the temporary's. Returning false makes the write
        // fail at that step.
        _files->setWriteHook([&](FileUtils::WriteStep step, const std::string& target) {
            EXPECT_EQ(target, path);
            seen.push_back(step);
            return step != failAt;
        });
        EXPECT_FALSE(_files->writeValueMapToFile(ValueMap{{"level", 13}}, path));
        // The refused step is the last one seen, so the write stopped there and did not carry on.
        EXPECT_EQ(seen.back(), failAt);
        EXPECT_EQ(_files->getValueMapFromFile(path), old);
        EXPECT_TRUE(temporaries().empty());
    }

    // The last hook refers to `seen` and `failAt`, which ended with the loop, so it must go before
    // the next write.
    _files->setWriteHook({});
    ASSERT_TRUE(_files->writeValueMapToFile(ValueMap{{"level", 13}}, path));
    EXPECT_EQ(valueInt(_files->getValueMapFromFile(path), "level"), 13);
}

// A writer process killed at arbitrary moments never leaves a torn file: the target always
// holds one complete version.
TEST_F(FileUtilsTest, KilledWriterLeavesOneCompleteVersion) {
    const std::string path = _folder.file("checkpoint.plist");
    // Large enough that a write takes a noticeable time and the signal has a chance to land in the
    // middle of one.
    const size_t size = 256 * 1024;
    const std::string versions[] = {std::string(size, 'a'), std::string(size, 'b')};
    ASSERT_TRUE(_files->writeStringToFile(versions[0], path));

    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child loops until it is killed and so never returns into the test runner. It
            // starts with the 'b' version and then alternates with 'a'.
            for (int i = 1;; ++i) FileUtils::getInstance()->writeStringToFile(versions[i % 2], path);
        }
        // The delay grows from 500 to 8200 microseconds over the twelve rounds, to hit different
        // moments of the child's start and writes.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + round * 700));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that nothing can write while the file is read, and
        // leaves no zombie process.
        waitpid(child, &status, 0);

        std::optional<std::string> now = _files->getDataFromFile(path);
        ASSERT_TRUE(now);
        // Either version will do, since the kill may come before or after a replacement. Left-over
        // temporaries are not checked: a killed process cannot remove its own.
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
    // Missing, damaged and wrongly typed lists look the same to this caller: an empty map. The
    // loop also leaves array-root.plist on disk for the last check of the test.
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
    // The files are written as XML text, though reading also accepts binary lists.
    EXPECT_NE(_files->getStringFromFile(_folder.file("data.plist")).find("<?xml"), std::string::npos);
}

// Only regular files within the size limit are read; anything else is unreadable at once, never
// waited for (a FIFO with no writer would block a plain open for ever).
TEST_F(FileUtilsTest, ReadsOnlyRegularFilesWithinTheLimit) {
    using Status = FileUtils::ReadStatus;
    plant(_folder.file("plain"), "bytes");
    std::filesystem::create_symlink(_folder.file("plain"), _folder.file("link-to-plain"));
    std::filesystem::create_symlink("/dev/zero", _folder.file("endless"));
    std::filesystem::create_symlink(_folder.file("nowhere"), _folder.file("dangling"));
    std::filesystem::create_directories(_folder.file("folder"));
    ASSERT_EQ(mkfifo(_folder.file("fifo").c_str(), 0600), 0);
    plant(_folder.file("at-limit"), "");
    // Grows the file to the exact limit without writing the bytes out; the added part reads as
    // zeros. One byte more, below, must be refused.
    std::filesystem::resize_file(_folder.file("at-limit"), engine::EngineConfig::MAX_FILE_BYTES);
    plant(_folder.file("over-limit"), "");
    std::filesystem::resize_file(_folder.file("over-limit"), engine::EngineConfig::MAX_FILE_BYTES + 1);

    struct Case {
        const char* name;
        Status status;
        const char* problem;
    };
    // A path running through a regular file counts as missing, since nothing can be there. A
    // dangling link does not: an entry exists under that name, and calling it missing would hide
    // it.
    const Case cases[] = {
        {"plain", Status::READ, ""},
        {"link-to-plain", Status::READ, ""},
        {"missing", Status::MISSING, ""},
        {"plain/inside", Status::MISSING, ""},
        {"endless", Status::UNREADABLE, "not a regular file"},
        {"dangling", Status::UNREADABLE, "a link to nothing"},
        {"folder", Status::UNREADABLE, "a folder, not a file"},
        {"fifo", Status::UNREADABLE, "not a regular file"},
        {"at-limit", Status::READ, ""},
        {"over-limit", Status::UNREADABLE, "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        FileUtils::FileRead read = _files->readFile(_folder.file(c.name));
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
        EXPECT_EQ(_files->getDataFromFile(_folder.file(c.name)).has_value(), c.status == Status::READ) << c.name;
    }
    EXPECT_EQ(_files->readFile(_folder.file("plain")).data, "bytes");
    EXPECT_EQ(_files->readFile(_folder.file("at-limit")).data.size(), engine::EngineConfig::MAX_FILE_BYTES);
    EXPECT_FALSE(_files->isFileExist(_folder.file("endless")));
    EXPECT_FALSE(_files->isFileExist(_folder.file("fifo")));
}

// A kept file that is there but holds no dictionary is moved aside before anything can
// overwrite it, and said; a missing or sound one is left as it is.
TEST_F(FileUtilsTest, DamagedKeptFilesAreMovedAsideAndSaid) {
    const std::string sound = "<plist version=\"1.0\"><dict><key>level</key><integer>4</integer></dict></plist>";
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* problem;
    };
    // The inner function holds its own copy of the text, because the strings passed in the table
    // are gone by the time `make` is called.
    auto bytes = [](std::string text) { return [text](const std::string& path) { plant(path, text); }; };
    const Case cases[] = {
        {"empty", bytes(""), "empty"},
        {"truncated", bytes(sound.substr(0, sound.size() / 2)), "not a property list"},
        {"garbage", bytes(std::string("\x89PNG\r\n\x1a\n\0\0", 10)), "not a property list"},
        {"array", bytes("<plist version=\"1.0\"><array><integer>1</integer></array></plist>"), "not a dictionary"},
        {"folder", [](const std::string& path) { std::filesystem::create_directories(path + "/inside"); },
         "a folder, not a file"},
        {"dangling", [this](const std::string& path) { std::filesystem::create_symlink(_folder.file("nowhere"), path); },
         "a link to nothing"},
        {"fifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the count of one line below belongs to this file
        // alone.
        LogCapture log;
        std::string path = _folder.file(std::string(c.name) + ".plist");
        c.make(path);
        EXPECT_TRUE(_files->getValueMapKeepingDamaged(path).empty());
        std::error_code ec;
        // symlink_status looks at the entry itself. A plain exists would follow the dangling link
        // and answer false even if the link had not been moved.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path, ec)));
        std::vector<std::string> copies = namesStartingWith(std::string(c.name) + ".plist.bad-");
        ASSERT_EQ(copies.size(), 1u);
        ASSERT_EQ(log.lines().size(), 1u);
        // The single line must name the file, the problem and the copy, so that a player can find
        // what was set aside.
        EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.problem), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(copies[0]), std::string::npos) << log.lines()[0];
    }
    // The copy holds what the file held.
    EXPECT_EQ(_files->getStringFromFile(_folder.file(namesStartingWith("truncated.plist.bad-")[0])),
              sound.substr(0, sound.size() / 2));

    LogCapture log;
    plant(_folder.file("sound.plist"), sound);
    EXPECT_EQ(valueInt(_files->getValueMapKeepingDamaged(_folder.file("sound.plist")), "level"), 4);
    EXPECT_TRUE(_files->getValueMapKeepingDamaged(_folder.file("missing.plist")).empty());
    EXPECT_TRUE(namesStartingWith("sound.plist.bad-").empty());
    // The shorter prefix covers the file as well as its copies: reading a missing file must not
    // create either.
    EXPECT_TRUE(namesStartingWith("missing.plist").empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, OnlyTheNewestThreeDamagedCopiesAreKept) {
    LogCapture log;
    // Planted are four numbered copies, a name whose ending is no number, and a copy that belongs
    // to another file.
    for (const char* name : {"data.plist.bad-100", "data.plist.bad-300", "data.plist.bad-50", "data.plist.bad-200",
                             "data.plist.bad-notes", "checkpoint.plist.bad-10"}) {
        plant(_folder.file(name), "old");
    }
    plant(_folder.file("data.plist"), "garbage");
    EXPECT_TRUE(_files->getValueMapKeepingDamaged(_folder.file("data.plist")).empty());

    // Sorted as text: the new copy, named after now, comes first; a file that is no copy of ours last.
    std::vector<std::string> left = namesStartingWith("data.plist.bad-");
    // Age is judged by number, not by text: 50 and 100 go, although "50" sorts after "300". The
    // three kept are the new copy, 300 and 200; the fourth name is the notes file, which is not
    // counted.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(_files->getStringFromFile(_folder.file(left[0])), "garbage");
    EXPECT_EQ(left[1], "data.plist.bad-200");
    EXPECT_EQ(left[2], "data.plist.bad-300");
    EXPECT_EQ(left[3], "data.plist.bad-notes");
    EXPECT_EQ(namesStartingWith("checkpoint.plist.bad-").size(), 1u);

    // Two set-asides in the same second keep both copies.
    plant(_folder.file("data.plist"), "garbage again");
    EXPECT_TRUE(_files->getValueMapKeepingDamaged(_folder.file("data.plist")).empty());
    left = namesStartingWith("data.plist.bad-");
    // The second copy pushes out 200, leaving two new ones, 300 and the notes file. The first copy
    // keeps its content, so a clash of names must not overwrite it.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(_files->getStringFromFile(_folder.file(left[0])), "garbage");
    EXPECT_EQ(_files->getStringFromFile(_folder.file(left[1])), "garbage again");
    EXPECT_EQ(left[2], "data.plist.bad-300");
}

// A failed write in the writable folder is said once until the file is written again, and sent
// as an event every time; writes elsewhere (a script's dump) are their caller's business.
TEST_F(FileUtilsTest, FailedWritesInTheWritableFolderAreSaidOnceAndSentEachTime) {
    LogCapture log;
    WriteFailures failures;
    const std::string save = _folder.file("data.plist");
    // The folder is not empty, so it can neither be replaced by a file nor removed as if it were
    // one.
    std::filesystem::create_directories(save + "/in-the-way");

    EXPECT_FALSE(_files->writeStringToFile("turn 1", save));
    EXPECT_FALSE(_files->writeStringToFile("turn 2", save));
    ASSERT_EQ(failures.seen().size(), 2u);
    EXPECT_EQ(failures.seen()[0].path, save);
    EXPECT_EQ(failures.seen()[0].reason, std::strerror(EISDIR));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(save), std::string::npos);
    EXPECT_NE(log.lines()[0].find(std::strerror(EISDIR)), std::string::npos);
    // A removal that fails is sent as an event too, but adds no log line, because this path has
    // already been reported.
    EXPECT_FALSE(_files->removeFile(save));
    EXPECT_EQ(failures.seen().size(), 3u);
    EXPECT_TRUE(temporaries().empty());

    // Another file failing is said too; a full disk fails like an I/O error would.
    _files->setWriteHook([](FileUtils::WriteStep, const std::string&) { return false; });
    EXPECT_FALSE(_files->writeStringToFile("x", _folder.file("orbolo-store.plist")));
    _files->setWriteHook({});
    EXPECT_EQ(failures.seen().size(), 4u);
    // A step refused by the hook has no system error of its own and is reported as EIO.
    EXPECT_EQ(failures.seen()[3].reason, std::strerror(EIO));
    EXPECT_EQ(log.lines().size(), 2u);

    // Once the file is written again, a new failure is said again.
    std::filesystem::remove_all(save);
    EXPECT_TRUE(_files->writeStringToFile("turn 3", save));
    // Removing a file that is not there returns false but is no failure, so the count of events
    // stays at four.
    EXPECT_FALSE(_files->removeFile(_folder.file("never-there.plist")));
    EXPECT_EQ(failures.seen().size(), 4u);
    // The obstacle is put back after the successful write, which had ended the silence for this
    // path; the log grows from two lines to three.
    std::filesystem::remove(save);
    std::filesystem::create_directories(save + "/in-the-way");
    EXPECT_FALSE(_files->writeStringToFile("turn 4", save));
    EXPECT_EQ(log.lines().size(), 3u);

    TempFolder elsewhere;
    std::filesystem::create_directories(elsewhere.file("dump.json"));
    EXPECT_FALSE(_files->writeStringToFile("{}", elsewhere.file("dump.json")));
    // The failure of "turn 4" made the fifth event. The write to the other folder failed as well
    // but added neither an event nor a line.
    EXPECT_EQ(failures.seen().size(), 5u);
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(FileUtilsTest, StaleTemporariesOfOwnFilesAreRemoved) {
    // A temporary is recognised by the file's own name, ".tmp-" and exactly six more characters.
    // "toolong1" has eight and stays; "notes.txt.tmp-abcdef" fits the pattern, but no call below
    // names notes.txt.
    for (const char* name : {"data.plist", "data.plist.tmp-a1B2c3", "data.plist.tmp-ZZZZZZ",
                             "orbolo-store.plist.tmp-q1w2e3", "notes.txt.tmp-abcdef", "data.plist.tmp-toolong1",
                             "data.plist.bad-100"}) {
        plant(_folder.file(name), "x");
    }
    // "folder" has six letters and so fits the pattern; it stays because it is a directory and not
    // a file.
    std::filesystem::create_directories(_folder.file("checkpoint.plist.tmp-folder"));
    for (const char* name : {"data.plist", "orbolo-store.plist", "checkpoint.plist"}) {
        _files->removeStaleTemporaries(_folder.file(name));
    }
    // The empty prefix lists the whole folder, so a file removed by mistake would show as well as
    // one left behind.
    std::vector<std::string> left = namesStartingWith("");
    EXPECT_EQ(left, (std::vector<std::string>{"checkpoint.plist.tmp-folder", "data.plist", "data.plist.bad-100",
                                              "data.plist.tmp-toolong1", "notes.txt.tmp-abcdef"}));
}
