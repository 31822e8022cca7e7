/*
 * Forwards encryption and decryption alike to one static platform call, keeping no state between
 * calls.
 */
#include "profile/CryptoUtils.hpp"

#include "engine/core/PlatformRegistry.hpp"

namespace {

// A missing method, or one that answers anything but text, gives nothing.
std::optional<std::string> callCipher(const char* name, const std::string& text, const std::string& key) {
    // Text goes before key; both are strings, so the signature would not reveal a swap.
    auto result = engine::PlatformRegistry::getInstance().call(CryptoUtils::CLASS_PATH, name, CryptoUtils::SIGNATURE,
                                                               {engine::Value(text), engine::Value(key)});
    // The presence test comes first because the type is read through the result; an empty string
    // still counts as an answer.
    if (!result || result->getType() != engine::Value::Type::STRING) return std::nullopt;
    return result->asString();
}

} // namespace

std::optional<std::string> CryptoUtils::aesEncrypt(const std::string& text, const std::string& key) {
    return callCipher("sEncryptECB128", text, key);
}

std::optional<std::string> CryptoUtils::aesDecrypt(const std::string& text, const std::string& key) {
    return callCipher("sDecryptECB128", text, key);
}
