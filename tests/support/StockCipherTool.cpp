/*
 * Both directions run the same `openssl enc` command and differ only in `-d`; the input goes to
 * the tool's standard input, and its output comes back unchanged when it exits with 0.
 */
#include "StockCipherTool.hpp"

#include "ChildProcess.hpp"

#include <cstdio>
#include <vector>

namespace {

std::string hexOf(const std::string& bytes) {
    std::string hex;
    char digits[3];
    // Unsigned, so byte 0xe9 prints as "e9"; a negative char would widen to ffffffe9 and be cut to
    // "ff".
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

std::optional<std::string> runOpenssl(bool decipher, const std::string& input) {
    std::vector<std::string> argv{"openssl", "enc"};
    if (decipher) argv.emplace_back("-d");
    for (const char* word : {"-aes-128-ecb", "-base64", "-A", "-K"}) argv.emplace_back(word);
    argv.push_back(hexOf(ORBOLO_TEST_CIPHER_KEY));
    ChildProcess::Result result = ChildProcess::run(argv, input);
    if (result.exitCode != 0) return std::nullopt;
    return result.output;
}

} // namespace

std::optional<std::string> StockCipherTool::encrypt(const std::string& text) { return runOpenssl(false, text); }

std::optional<std::string> StockCipherTool::decrypt(const std::string& entry) { return runOpenssl(true, entry); }
