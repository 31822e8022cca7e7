#pragma once

#include <optional>
#include <string>

/// The bridge to the platform's text cipher (AES-128 in ECB mode), by the static methods
/// "sEncryptECB128" and "sDecryptECB128" of "com/zyqo/plugin/AESHelper". Both take (text, key)
/// and return text; the form of the enciphered text is the platform's.
class CryptoUtils {
public:
    /// Class path of the platform's cipher class.
    static constexpr const char* CLASS_PATH = "com/zyqo/plugin/AESHelper";
    /// Signature shared by both cipher methods.
    static constexpr const char* SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

    /// `text` enciphered with `key`; nothing when the platform cannot encipher.
    static std::optional<std::string> aesEncrypt(const std::string& text, const std::string& key);
    /// `text` deciphered with `key`; nothing when the platform cannot decipher it.
    static std::optional<std::string> aesDecrypt(const std::string& text, const std::string& key);
};
