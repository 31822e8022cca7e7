// The program's first launch in an empty data folder, checked from outside: the store file it
// leaves holds the enciphered balance that the stock cipher tool reads back.
#include "support/OrboloProcess.hpp"
#include "support/StockCipherTool.hpp"

#include "engine/io/PropertyList.hpp"
#include "support/TempFolder.hpp"
#include "engine/io/UserDefault.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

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
    OrboloProcess::Result run =
        OrboloProcess::runScript("frames 5\nexpect coins == 200\n", folder.file("s.txt"), {"--headless", "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    std::optional<engine::Value> store = engine::PropertyList::parse(readText(data + "/" + engine::UserDefault::FILE_NAME));
    ASSERT_TRUE(store);
    std::string entry = engine::valueString(store->asValueMap(), "tck");
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(StockCipherTool::decrypt(entry), "200" + std::string(13, ';'));
}
