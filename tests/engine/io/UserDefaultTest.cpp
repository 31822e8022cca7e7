/*
 * Checks the key-value store UserDefault, both in memory and through its file. The fixture points
 * the writable folder at a temporary one and drops the store's single instance, so the next
 * `getInstance` starts from that folder; `reload` drops it again to read back what was really
 * written. Setters change memory alone until `flush`, and much of what is tested here follows from
 * that: lost changes, kept kinds, broken files and failed writes.
 */
#include "engine/io/UserDefault.hpp"

#include "engine/io/FileUtils.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be set before the instance is dropped and made again, or the new store
        // could load from the folder of an earlier test.
        ASSERT_TRUE(FileUtils::getInstance()->setWritablePath(_folder.path()));
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The hook lives in the shared FileUtils; left in place by a test that stopped early, it
        // would make later writes fail.
        FileUtils::getInstance()->setWriteHook({});
        UserDefault::destroyInstance();
    }

    // The store as a fresh process would see it.
    static UserDefault* reload() {
        // Changes that were not flushed are lost here. A store pointer obtained earlier must not
        // be used afterwards, which is why callers take the one returned.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    // Reads the raw file, past the store, to check the written text itself.
    std::string storeText() const { return FileUtils::getInstance()->getStringFromFile(_folder.file(UserDefault::FILE_NAME)); }

    TempFolder _folder;
};

} // namespace

TEST_F(UserDefaultTest, AbsentOrOtherKindReadsTheDefault) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->getBoolForKey("aff"));
    EXPECT_TRUE(store->getBoolForKey("aff", true));
    EXPECT_EQ(store->getIntegerForKey("blk", -3), -3);
    EXPECT_EQ(store->getLargeIntegerForKey("lsb", 1LL << 40), 1LL << 40);
    EXPECT_FLOAT_EQ(store->getFloatForKey("vol", 0.25f), 0.25f);
    EXPECT_EQ(store->getStringForKey("tck", "0"), "0");

    store->setStringForKey("tck", "12");
    store->setIntegerForKey("blk", 7);
    // Kinds are not converted: the string "12" is no integer, and the integer 7 is no boolean,
    // float or string. Each such read gives the caller's default.
    EXPECT_EQ(store->getIntegerForKey("tck", -1), -1);
    EXPECT_FALSE(store->getBoolForKey("blk"));
    EXPECT_FLOAT_EQ(store->getFloatForKey("blk", 0.5f), 0.5f);
    EXPECT_EQ(store->getStringForKey("blk", "none"), "none");

    // A 64-bit entry too big for an int is not cut down to garbage.
    store->setLargeIntegerForKey("ttb_3", int64_t(1) << 33);
    // 2^33 is 8589934592, above the largest int, 2147483647, so the int getter returns its default
    // of -1. The other direction loses nothing: the int 7 can be read as a large integer below.
    EXPECT_EQ(store->getIntegerForKey("ttb_3", -1), -1);
    EXPECT_EQ(store->getLargeIntegerForKey("ttb_3"), int64_t(1) << 33);
    EXPECT_EQ(store->getLargeIntegerForKey("blk"), 7);
}

TEST_F(UserDefaultTest, EntriesKeepTheirKindsThroughTheFile) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("NEED_SHOW_TRY", true);
    store->setBoolForKey("aff", false);
    store->setIntegerForKey("ldk", 19876);
    store->setIntegerForKey("blk", std::numeric_limits<int>::min());
    store->setLargeIntegerForKey("lsb", 1712345678901LL);
    store->setFloatForKey("vol", 0.1f);
    store->setStringForKey("tck", "q7Rb+2Lx/9Vm==");
    store->setStringForKey("empty", "");
    ASSERT_TRUE(store->flush());

    std::string text = storeText();
    // Pins the layout of the text as well, with the value on its own line after one tab.
    EXPECT_NE(text.find("<key>NEED_SHOW_TRY</key>\n\t<true/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>ldk</key>\n\t<integer>19876</integer>"), std::string::npos) << text;

    store = reload();
    EXPECT_TRUE(store->getBoolForKey("NEED_SHOW_TRY"));
    EXPECT_FALSE(store->getBoolForKey("aff", true));
    EXPECT_EQ(store->getIntegerForKey("ldk"), 19876);
    EXPECT_EQ(store->getIntegerForKey("blk"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getLargeIntegerForKey("lsb"), 1712345678901LL);
    // An exact comparison: 0.1f has to come back as the same float.
    EXPECT_EQ(store->getFloatForKey("vol"), 0.1f);
    EXPECT_EQ(store->getStringForKey("tck"), "q7Rb+2Lx/9Vm==");
    EXPECT_TRUE(store->hasKey("empty"));
    // An entry that holds an empty string is present, so it wins over the default.
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
    // Eight entries were set, and the store adds none of its own to the file.
    EXPECT_EQ(store->getEntries().size(), 8u);
}

TEST_F(UserDefaultTest, NothingReachesTheFileBeforeAFlush) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("hbc", 4);
    // The reload throws away the unflushed 4, so the default comes back.
    EXPECT_EQ(reload()->getIntegerForKey("hbc", -1), -1);

    store = UserDefault::getInstance();
    store->setIntegerForKey("hbc", 4);
    store->setIntegerForKey("psc", 9);
    ASSERT_TRUE(store->flush());
    store->deleteValueForKey("psc");
    EXPECT_FALSE(store->hasKey("psc"));
    // Removing a key is a change in memory too; without this second flush, "psc" would return on
    // reload.
    ASSERT_TRUE(store->flush());

    store = reload();
    EXPECT_EQ(store->getIntegerForKey("hbc"), 4);
    EXPECT_FALSE(store->hasKey("psc"));
}

TEST_F(UserDefaultTest, LivesInItsOwnFileInTheWritableFolder) {
    // The name is spelt out instead of taken from FILE_NAME, so a change of that constant, which
    // would leave existing stores unread, fails here.
    EXPECT_EQ(UserDefault::getInstance()->getFilePath(), _folder.file("orbolo-store.plist"));
    UserDefault::getInstance()->setIntegerForKey("cup", 2);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(_folder.file("orbolo-store.plist")));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(_folder.file("settings.plist")));
}

// A store that cannot be read starts empty, and the next flush cannot overwrite it: it was moved
// aside first, and said.
TEST_F(UserDefaultTest, BrokenStoreFileStartsEmptyAndIsKeptAside) {
    // An empty file, a truncated one, a valid list whose root is an array instead of a map, and
    // plain binary. The third parses, so a successful parse alone does not make a usable store.
    const std::string cases[] = {
        "",
        "<?xml version=\"1.0\"?><plist><dict><key>tck</key><string>abc",
        "<plist version=\"1.0\"><array><integer>5</integer></array></plist>",
        std::string("\0\xff\xfe garbage", 11),
    };
    for (const std::string& bytes : cases) {
        LogCapture log;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the store is loaded.
        std::ofstream(_folder.file(UserDefault::FILE_NAME), std::ios::binary | std::ios::trunc) << bytes;
        UserDefault* store = reload();
        EXPECT_TRUE(store->getEntries().empty());
        store->setIntegerForKey("dpl", 3);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(reload()->getIntegerForKey("dpl"), 3);
        // One mention for the whole round, although the store was loaded twice: the file written
        // by the flush is read normally and not set aside.
        EXPECT_EQ(log.count("orbolo-store.plist.bad-"), 1u);
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.path())) {
            std::string name = entry.path().filename().string();
            // Files set aside in earlier rounds are still in the folder, so it is enough that one
            // of them holds this round's bytes. `rfind` from position 0 tests for the prefix.
            if (name.rfind("orbolo-store.plist.bad-", 0) == 0) kept |= FileUtils::getInstance()->getStringFromFile(entry.path()) == bytes;
        }
        EXPECT_TRUE(kept);
    }
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheStoredFile) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("bchk", 1);
    ASSERT_TRUE(store->flush());

    // Refuses each write step it is asked about, so the flush cannot complete.
    FileUtils::getInstance()->setWriteHook([](FileUtils::WriteStep, const std::string&) { return false; });
    store->setIntegerForKey("bchk", 2);
    EXPECT_FALSE(store->flush());
    FileUtils::getInstance()->setWriteHook({});

    // Memory held 2 when the flush failed; the reload finds the 1 from the flush before it.
    EXPECT_EQ(reload()->getIntegerForKey("bchk"), 1);
}
