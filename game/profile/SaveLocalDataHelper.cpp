/*
 * Takes text through padding and encryption into the settings store, and back through decryption
 * and a cut at the first padding character. Saving writes only once encryption has succeeded.
 * Reading tells a failed decryption (nothing) from an empty entry, a difference that
 * `loadLocalDataWithKey` folds into "".
 */
#include "profile/SaveLocalDataHelper.hpp"

#include "profile/CryptoUtils.hpp"

#include "engine/io/UserDefault.hpp"

#ifndef ORBOLO_CIPHER_KEY
#error "ORBOLO_CIPHER_KEY (the 16-character cipher key) must be set by the build"
#endif

// `sizeof` of a string literal counts its terminating zero, hence the - 1.
static_assert(sizeof(ORBOLO_CIPHER_KEY) - 1 == SaveLocalDataHelper::PADDED_LENGTH,
              "the cipher key must be 16 characters long");

SaveLocalDataHelper* SaveLocalDataHelper::getInstance() {
    static SaveLocalDataHelper instance;
    return &instance;
}

std::string SaveLocalDataHelper::createPasswords() {
    return ORBOLO_CIPHER_KEY;
}

void SaveLocalDataHelper::saveLocalDataWithKey(const std::string& value, const std::string& key) {
    auto encrypted = encryptGameData(value);
    if (!encrypted) return;
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey(key, *encrypted);
    store->flush();
}

std::string SaveLocalDataHelper::loadLocalDataWithKey(const std::string& key, bool zeroDefault) {
    return readLocalDataWithKey(key, zeroDefault).value_or("");
}

std::optional<std::string> SaveLocalDataHelper::readLocalDataWithKey(const std::string& key, bool zeroDefault) {
    std::string stored = engine::UserDefault::getInstance()->getStringForKey(key, zeroDefault ? "0" : "");
    // Defaults and one-character entries were never enciphered.
    if (stored.size() < 2) return stored;
    auto decrypted = decrypt(stored);
    if (!decrypted) return std::nullopt;
    // Without a ";" `find` returns `npos` and `substr` keeps the whole text, as for a value of
    // exactly 16 characters, which got no padding.
    return decrypted->substr(0, decrypted->find(PADDING));
}

std::string SaveLocalDataHelper::padValue(const std::string& value) {
    std::string padded = value;
    // The outer remainder turns a full 16 into 0: 5 characters get 11 more, 17 get 15, and 16 get
    // none.
    padded.append((PADDED_LENGTH - padded.size() % PADDED_LENGTH) % PADDED_LENGTH, PADDING);
    return padded;
}

std::optional<std::string> SaveLocalDataHelper::encryptGameData(const std::string& value) {
    if (value.empty()) return std::nullopt;
    return encrypt(padValue(value));
}

std::optional<std::string> SaveLocalDataHelper::encrypt(const std::string& text) {
    return CryptoUtils::aesEncrypt(text, createPasswords());
}

std::optional<std::string> SaveLocalDataHelper::decrypt(const std::string& text) {
    return CryptoUtils::aesDecrypt(text, createPasswords());
}
