#pragma once

#include "engine/base/Value.hpp"

#include <optional>
#include <string>

/// The platform's text cipher on the desktop: AES-128 in ECB mode with PKCS#7 padding, the
/// enciphered bytes written as standard base64 with "=" padding and no line breaks. Stored
/// entries depend on this exact form, so it never changes. The same text deciphers with
/// `openssl enc -d -aes-128-ecb -base64 -A -K <key as hex>`.
class DesktopCipher {
public:
    /// Length of a key, bytes.
    static constexpr size_t KEY_LENGTH = 16;

    /// `plain` enciphered with `key`; nothing when the key is not `KEY_LENGTH` bytes.
    static std::optional<std::string> encrypt(const std::string& plain, const std::string& key);
    /// The text that `encrypt` turned into `encoded`; nothing when `encoded` is not base64 of
    /// whole blocks, its padding is wrong (another key, damaged text) or the key has the wrong length.
    static std::optional<std::string> decrypt(const std::string& encoded, const std::string& key);

    /// The platform method "sEncryptECB128": (text, key) → enciphered text, or nothing.
    static engine::Value encryptMethod(const engine::ValueVector& args);
    /// The platform method "sDecryptECB128": (enciphered text, key) → text, or nothing.
    static engine::Value decryptMethod(const engine::ValueVector& args);
};
