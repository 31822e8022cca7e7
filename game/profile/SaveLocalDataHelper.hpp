#pragma once

#include <optional>
#include <string>

/// Stores and reads enciphered text entries of the settings store. A value is padded with ";"
/// to a multiple of 16 characters, enciphered by the platform cipher and stored as the cipher's
/// text; reading deciphers it and keeps the part before the first ";".
class SaveLocalDataHelper {
public:
    /// Padding character; never part of a stored value, so its first occurrence ends the value.
    static constexpr char PADDING = ';';
    /// Padded values are a multiple of this many characters.
    static constexpr size_t PADDED_LENGTH = 16;

    /// The shared helper (it has no state of its own).
    static SaveLocalDataHelper* getInstance();

    /// The 16-character key of the cipher (the build setting ORBOLO_CIPHER_KEY).
    static std::string createPasswords();

    /// Enciphers `value` and, when that succeeds, stores it under `key` and flushes the store.
    /// An empty value or an unavailable cipher leaves the store untouched.
    void saveLocalDataWithKey(const std::string& value, const std::string& key);
    /// The value stored under `key`: "0" (when `zeroDefault`) or "" for an absent key; an entry
    /// shorter than two characters as it stands; otherwise the deciphered value, or "" when it
    /// cannot be deciphered.
    std::string loadLocalDataWithKey(const std::string& key, bool zeroDefault);
    /// As `loadLocalDataWithKey`, but nothing when the entry needs deciphering and the cipher
    /// cannot decipher it (unavailable, or the entry is damaged or made with another key).
    std::optional<std::string> readLocalDataWithKey(const std::string& key, bool zeroDefault);

    /// `value` padded with ";" to a multiple of 16 characters (unchanged when it already is one).
    static std::string padValue(const std::string& value);
    /// The padded `value` enciphered; nothing when `value` is empty or the cipher is unavailable.
    std::optional<std::string> encryptGameData(const std::string& value);
    /// `text` enciphered with the key; nothing when the cipher is unavailable.
    std::optional<std::string> encrypt(const std::string& text);
    /// `text` deciphered with the key; nothing when the cipher is unavailable or cannot decipher it.
    std::optional<std::string> decrypt(const std::string& text);

private:
    SaveLocalDataHelper() = default;
};
