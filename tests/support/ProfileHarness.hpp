#pragma once

#include "DesktopCipher.hpp"
#include "support/TempFolder.hpp"
#include "economy/QuestManager.hpp"
#include "profile/CryptoUtils.hpp"
#include "profile/GameParams.hpp"
#include "profile/SaveLocalDataHelper.hpp"

#include "engine/core/PlatformRegistry.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh install for each test: an empty settings store in a temporary writable folder, the
// desktop cipher registered (recording what it is asked), and no profile until `launch()`.
class ProfileHarness : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(_folder.path()));
        engine::PlatformRegistry::getInstance().clear();
        engine::UserDefault::destroyInstance();
        GameParams::destroyInstance();
        QuestManager::destroyInstance();
        registerCipher();
    }
    void TearDown() override {
        QuestManager::destroyInstance();
        GameParams::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::PlatformRegistry::getInstance().clear();
    }

    // The profile as a launch builds it.
    GameParams* launch() { return GameParams::getInstance(); }
    // The profile as the next launch builds it: the store and the profile are read again from the file.
    GameParams* relaunch() {
        QuestManager::destroyInstance();
        GameParams::destroyInstance();
        engine::UserDefault::destroyInstance();
        return GameParams::getInstance();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // The deciphered value of an enciphered entry ("" when absent).
    static std::string deciphered(const std::string& key) {
        return SaveLocalDataHelper::getInstance()->loadLocalDataWithKey(key, false);
    }
    // The store as written to its file.
    std::string storeFile() const {
        return engine::FileUtils::getInstance()->getStringFromFile(_folder.file(engine::UserDefault::FILE_NAME));
    }

    void registerCipher() {
        auto& registry = engine::PlatformRegistry::getInstance();
        registry.registerMethod(CryptoUtils::CLASS_PATH, "sEncryptECB128", CryptoUtils::SIGNATURE,
                                [this](const engine::ValueVector& args) {
                                    encrypted.push_back(args.at(0).asString());
                                    keys.push_back(args.at(1).asString());
                                    return DesktopCipher::encryptMethod(args);
                                });
        registry.registerMethod(CryptoUtils::CLASS_PATH, "sDecryptECB128", CryptoUtils::SIGNATURE,
                                [this](const engine::ValueVector& args) {
                                    ++decryptCalls;
                                    keys.push_back(args.at(1).asString());
                                    return DesktopCipher::decryptMethod(args);
                                });
    }
    static void unregisterCipher() {
        auto& registry = engine::PlatformRegistry::getInstance();
        registry.unregisterMethod(CryptoUtils::CLASS_PATH, "sEncryptECB128", CryptoUtils::SIGNATURE);
        registry.unregisterMethod(CryptoUtils::CLASS_PATH, "sDecryptECB128", CryptoUtils::SIGNATURE);
    }

    TempFolder _folder;
    // Every text the cipher was asked to encipher, in order.
    std::vector<std::string> encrypted;
    // Every key the cipher was given.
    std::vector<std::string> keys;
    int decryptCalls = 0;
};
