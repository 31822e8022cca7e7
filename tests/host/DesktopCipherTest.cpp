#include "DesktopCipher.hpp"

#include "support/StockCipherTool.hpp"
#include "support/ProfileHarness.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string KEY = ORBOLO_TEST_CIPHER_KEY;

bool isStandardBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return false;
    size_t padding = text.find('=');
    if (padding != std::string::npos && padding < text.size() - 2) return false;
    for (size_t i = 0; i < (padding == std::string::npos ? text.size() : padding); ++i) {
        char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/') return false;
    }
    return true;
}

} // namespace

TEST(DesktopCipher, RoundTripsTextAsOneLineOfPaddedBase64) {
    struct Case {
        std::string plain;
        size_t encodedLength;
    };
    // PKCS#7 always adds padding, so a whole block of text takes two blocks.
    for (const Case& c : {Case{"200;;;;;;;;;;;;;", 44}, Case{"", 24}, Case{"7", 24},
                          Case{"12345678901234567;;;;;;;;;;;;;;;", 64}, Case{std::string("a\0b", 3), 24}}) {
        SCOPED_TRACE(c.plain);
        auto encoded = DesktopCipher::encrypt(c.plain, KEY);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(encoded->size(), c.encodedLength);
        EXPECT_TRUE(isStandardBase64(*encoded)) << *encoded;
        EXPECT_EQ(DesktopCipher::decrypt(*encoded, KEY), c.plain);
    }
    // ECB: the same text under the same key always gives the same entry.
    EXPECT_EQ(DesktopCipher::encrypt("200", KEY), DesktopCipher::encrypt("200", KEY));
    EXPECT_NE(DesktopCipher::encrypt("200", KEY), DesktopCipher::encrypt("201", KEY));
}

TEST(DesktopCipher, RefusesWhatItCannotDecipher) {
    const std::string good = *DesktopCipher::encrypt("200;;;;;;;;;;;;;", KEY);
    struct Case {
        const char* what;
        std::string encoded;
        std::string key;
    };
    const Case cases[] = {
        {"empty", "", KEY},
        {"not base64", "not base64 at all!!", KEY},
        {"length not a multiple of four", good.substr(0, good.size() - 1), KEY},
        {"padding inside", "AAAA=AAA" + good.substr(8), KEY},
        {"part of a block", "AAAAAAAAAAAAAAAA", KEY},
        {"short key", good, "short"},
        {"line break", good.substr(0, 20) + "\n" + good.substr(20), KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DesktopCipher::decrypt(c.encoded, c.key), std::nullopt);
    }
    EXPECT_EQ(DesktopCipher::encrypt("200", "short"), std::nullopt);
    // Another key never gives the text back (mostly its padding is refused outright).
    EXPECT_NE(DesktopCipher::decrypt(good, "0123456789abcdef"), "200;;;;;;;;;;;;;");
}

TEST(DesktopCipher, PlatformMethodsAnswerTextOrNothing) {
    using engine::Value;
    Value encoded = DesktopCipher::encryptMethod({Value("42;;;;;;;;;;;;;;"), Value(KEY)});
    ASSERT_EQ(encoded.getType(), Value::Type::STRING);
    EXPECT_EQ(DesktopCipher::decryptMethod({encoded, Value(KEY)}), Value("42;;;;;;;;;;;;;;"));
    EXPECT_TRUE(DesktopCipher::decryptMethod({Value("garbage"), Value(KEY)}).isNull());
    EXPECT_TRUE(DesktopCipher::encryptMethod({Value("42")}).isNull());
}

namespace {
class StoredEntryWithTheStockTool : public ProfileHarness {};
} // namespace

// The balance entry of a new install, as it stands in the store file, deciphers with
//   printf '%s' "<entry>" | openssl enc -d -aes-128-ecb -base64 -A -K <key as hex>
TEST_F(StoredEntryWithTheStockTool, NewInstallBalanceDeciphersToTwoHundredAndPadding) {
    launch();
    engine::UserDefault::destroyInstance();
    std::string entry = store()->getStringForKey("tck");
    ASSERT_FALSE(entry.empty());

    auto plain = StockCipherTool::decrypt(entry);
    ASSERT_TRUE(plain) << "openssl could not decipher " << entry;
    EXPECT_EQ(*plain, "200" + std::string(13, ';'));

    // And the other way: what the tool enciphers, the game reads.
    auto made = StockCipherTool::encrypt("777;;;;;;;;;;;;;");
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, *DesktopCipher::encrypt("777;;;;;;;;;;;;;", KEY));
}
