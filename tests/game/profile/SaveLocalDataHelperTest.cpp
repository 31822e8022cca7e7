/*
 * Checks how SaveLocalDataHelper keeps short strings in the user defaults: a value is padded with
 * semicolons to whole 16-byte blocks, enciphered and stored, and loading reverses this and cuts at
 * the first semicolon. The fixture's records of enciphered texts, keys and decipher calls show
 * whether the cipher was reached at all. Absent and very short entries bypass it, and a failing
 * cipher must neither change the store nor yield a value.
 */
#include "profile/SaveLocalDataHelper.hpp"

#include "support/ProfileHarness.hpp"

#include <gtest/gtest.h>

namespace {

class SaveLocalDataHelperTest : public ProfileHarness {
protected:
    SaveLocalDataHelper* helper = SaveLocalDataHelper::getInstance();
};

} // namespace

TEST(SaveLocalDataHelperPadding, PadsWithSemicolonsToAMultipleOfSixteen) {
    struct Case {
        std::string value;
        size_t paddedLength;
    };
    const Case cases[] = {
        {"200", 16},
        {"1234567890123456", 16},
        {"12345678901234567", 32},
        {"-9223372036854775808", 32},
        {"7", 16},
    };
    // A length that is already a multiple of 16 gets no padding: 16 characters stay 16, 17 become
    // 32 with 15 semicolons, and the 20 of the smallest int64_t become 32 with 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string padded = SaveLocalDataHelper::padValue(c.value);
        ASSERT_EQ(padded.size(), c.paddedLength);
        EXPECT_EQ(padded.substr(0, c.value.size()), c.value);
        EXPECT_EQ(padded.substr(c.value.size()), std::string(c.paddedLength - c.value.size(), ';'));
    }
}

TEST(SaveLocalDataHelperKey, IsTheSixteenCharacterBuildSetting) {
    EXPECT_EQ(SaveLocalDataHelper::createPasswords(), ORBOLO_TEST_CIPHER_KEY);
    EXPECT_EQ(SaveLocalDataHelper::createPasswords().size(), 16u);
}

TEST_F(SaveLocalDataHelperTest, SavesThePaddedValueEncipheredWithTheKeyAndFlushes) {
    helper->saveLocalDataWithKey("200", "tck");

    ASSERT_EQ(encrypted, std::vector<std::string>{"200;;;;;;;;;;;;;"});
    EXPECT_EQ(keys, std::vector<std::string>{ORBOLO_TEST_CIPHER_KEY});
    std::string stored = store()->getStringForKey("tck");
    // encrypt returns an optional, so this also fails if the expected text could not be made.
    EXPECT_EQ(stored, DesktopCipher::encrypt("200;;;;;;;;;;;;;", ORBOLO_TEST_CIPHER_KEY));
    // Flushed: a fresh process reads the same entry.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(store()->getStringForKey("tck"), stored);
    EXPECT_EQ(helper->loadLocalDataWithKey("tck", false), "200");
}

TEST_F(SaveLocalDataHelperTest, EnciphersSixteenDigitsAsTheyStandAndSeventeenWithFifteenSemicolons) {
    helper->saveLocalDataWithKey("1234567890123456", "a");
    helper->saveLocalDataWithKey("12345678901234567", "b");
    EXPECT_EQ(encrypted, (std::vector<std::string>{"1234567890123456", "12345678901234567;;;;;;;;;;;;;;;"}));
}

TEST_F(SaveLocalDataHelperTest, RoundTripsValuesOfEveryLength) {
    for (const std::string value : {"0", "-1", "42", "1234567890123456", "12345678901234567", "9223372036854775807"}) {
        SCOPED_TRACE(value);
        helper->saveLocalDataWithKey(value, "k");
        // Without this check a helper that stored plain text would pass the round trip too.
        EXPECT_NE(store()->getStringForKey("k"), value);
        EXPECT_EQ(helper->loadLocalDataWithKey("k", true), value);
    }
}

TEST_F(SaveLocalDataHelperTest, AbsentKeyGivesItsDefaultWithoutTheCipher) {
    // The flag chooses the default of an absent key: "0" when true, an empty string when false.
    EXPECT_EQ(helper->loadLocalDataWithKey("ufk", true), "0");
    EXPECT_EQ(helper->loadLocalDataWithKey("ufk", false), "");
    EXPECT_EQ(decryptCalls, 0);
}

TEST_F(SaveLocalDataHelperTest, ShortEntriesAreReturnedAsStoredWithoutTheCipher) {
    store()->setStringForKey("one", "7");
    store()->setStringForKey("empty", "");
    EXPECT_EQ(helper->loadLocalDataWithKey("one", false), "7");
    // An entry that exists but is empty stays empty even with the flag set.
    EXPECT_EQ(helper->loadLocalDataWithKey("empty", true), "");
    EXPECT_EQ(decryptCalls, 0);
}

TEST_F(SaveLocalDataHelperTest, ValueEndsAtTheFirstSemicolon) {
    store()->setStringForKey("k", *DesktopCipher::encrypt("12;3;;;;;;;;;;;;", ORBOLO_TEST_CIPHER_KEY));
    EXPECT_EQ(helper->loadLocalDataWithKey("k", true), "12");
    store()->setStringForKey("k", *DesktopCipher::encrypt("abcdefghijklmnop", ORBOLO_TEST_CIPHER_KEY));
    EXPECT_EQ(helper->loadLocalDataWithKey("k", true), "abcdefghijklmnop");
}

TEST_F(SaveLocalDataHelperTest, EmptyValueIsNeverSaved) {
    helper->saveLocalDataWithKey("5", "k");
    std::string before = store()->getStringForKey("k");
    helper->saveLocalDataWithKey("", "k");
    EXPECT_EQ(store()->getStringForKey("k"), before);
    // The count stays at the one text of the first save, so the empty value never reached the
    // cipher.
    EXPECT_EQ(encrypted.size(), 1u);
}

TEST_F(SaveLocalDataHelperTest, FailedSaveLeavesTheStoreUntouched) {
    helper->saveLocalDataWithKey("300", "tck");
    const engine::ValueMap entries = store()->getEntries();
    const std::string file = storeFile();
    // Two empty files would compare equal below and prove nothing.
    ASSERT_FALSE(file.empty());

    unregisterCipher();
    helper->saveLocalDataWithKey("999", "tck");
    // One save would replace an entry and the other add one; neither may fall back to storing
    // plain text.
    helper->saveLocalDataWithKey("1", "cfk");

    EXPECT_EQ(store()->getEntries(), entries);
    EXPECT_EQ(storeFile(), file);
}

TEST_F(SaveLocalDataHelperTest, UndecipherableEntryReadsAsNothing) {
    helper->saveLocalDataWithKey("300", "tck");
    store()->setStringForKey("bad", "not base64 at all");
    EXPECT_EQ(helper->readLocalDataWithKey("bad", true), std::nullopt);
    // load turns the failure into an empty string, so only read tells it from an empty entry.
    EXPECT_EQ(helper->loadLocalDataWithKey("bad", true), "");

    unregisterCipher();
    EXPECT_EQ(helper->readLocalDataWithKey("tck", true), std::nullopt);
    EXPECT_EQ(helper->loadLocalDataWithKey("tck", false), "");
    // Entries that need no deciphering still read.
    EXPECT_EQ(helper->readLocalDataWithKey("absent", true), "0");
}
