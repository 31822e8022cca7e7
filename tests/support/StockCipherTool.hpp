#pragma once

#include <optional>
#include <string>

/// The stock `openssl` tool with the build's cipher key, as someone inspecting a store file
/// would run it: `openssl enc [-d] -aes-128-ecb -base64 -A -K <key as hex>` on standard input.
namespace StockCipherTool {

/// `text` enciphered as one line of base64, or nothing when the tool fails.
std::optional<std::string> encrypt(const std::string& text);
/// The base64 `entry` deciphered, or nothing when the tool fails.
std::optional<std::string> decrypt(const std::string& entry);

} // namespace StockCipherTool
