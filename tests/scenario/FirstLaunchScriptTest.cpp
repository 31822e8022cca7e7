// The program's first launch in an empty data folder, checked from outside: the store file it
// leaves holds the enciphered balance that the stock cipher tool reads back.
#include "support/ChildProcess.hpp"
#include "support/OrboloProcess.hpp"

#include "engine/io/PropertyList.hpp"
#include "engine/io/TempFolder.hpp"
#include "engine/io/UserDefault.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string hexOf(const std::string& bytes) {
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

// printf '%s' "<tck entry>" | openssl enc -d -aes-128-ecb -base64 -A -K <key as hex>
TEST(FirstLaunchScriptTest, TheNewPlayersBalanceDeciphersWithTheStockTool) {
    if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    TempFolder folder;
    std::string data = folder.file("data");
    std::string script = folder.file("s.txt");
    std::ofstream(script) << "frames 5\nexpect coins == 200\n";
    OrboloProcess::Result run = OrboloProcess::run({"--headless", "--data-dir", data, "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::optional<engine::Value> store = engine::PropertyList::parse(readText(data + "/" + engine::UserDefault::FILE_NAME));
    ASSERT_TRUE(store);
    std::string entry = engine::valueString(store->asValueMap(), "tck");
    ASSERT_FALSE(entry.empty());
    ChildProcess::Result plain = ChildProcess::run(
        {"openssl", "enc", "-d", "-aes-128-ecb", "-base64", "-A", "-K", hexOf(ORBOLO_TEST_CIPHER_KEY)}, entry);
    ASSERT_EQ(plain.exitCode, 0) << plain.errors;
    EXPECT_EQ(plain.output, "200" + std::string(13, ';'));
}
