/*
 * Turns text into enciphered base64 and back. Encrypting pads and enciphers first and encodes
 * last; decrypting decodes first and hands OpenSSL only a non-zero number of whole blocks. A
 * failure at any step travels up as an empty optional, which the two engine-facing methods turn
 * into an empty Value. No state is kept between calls.
 */
#include "DesktopCipher.hpp"

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr size_t BLOCK_SIZE = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs AES-128-ECB over `input` in one go; nothing when OpenSSL refuses (for a decryption,
// mostly a wrong padding).
std::optional<std::string> runCipher(const std::string& input, const std::string& key, bool encrypting) {
    // OpenSSL takes the key as a bare pointer and reads 16 bytes from it, so a shorter key would
    // be read past its end.
    if (key.size() != DesktopCipher::KEY_LENGTH) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypting ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes encipher to 16, and 16
    // bytes to 32.
    std::string output(input.size() + BLOCK_SIZE, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    // The update step writes the blocks it can finish; the final step continues right behind them,
    // adding the padded block when enciphering or checking and stripping the padding when
    // deciphering.
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

std::string toBase64(const std::string& bytes) {
    // Four characters for every started group of three bytes, plus one for the terminating NUL
    // that EVP_EncodeBlock writes. 16 bytes need 24 + 1; the returned length is 24, so the resize
    // drops the NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                 reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict base64: whole quads of the standard alphabet, "=" only as the last one or two characters.
std::optional<std::string> fromBase64(const std::string& text) {
    // At least four characters remain after this check, so the padding scan cannot step before the
    // start of the text.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    // EVP_DecodeBlock skips white space around the text by itself, so strictness has to come from
    // this loop. It also refuses a "=" anywhere before the counted padding.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Character(text[i])) return std::nullopt;
    }
    // 24 characters make room for 18 bytes; when they end in "==", the last two are cut below and
    // one 16-byte block is left.
    std::string bytes(text.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                 reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts the bytes that the padding stands for as zeros.
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

// An empty string still counts as a result; only a missing one becomes the empty Value.
engine::Value textOrNothing(const std::optional<std::string>& text) {
    return text ? engine::Value(*text) : engine::Value();
}

} // namespace

std::optional<std::string> DesktopCipher::encrypt(const std::string& plain, const std::string& key) {
    auto bytes = runCipher(plain, key, true);
    if (!bytes) return std::nullopt;
    return toBase64(*bytes);
}

std::optional<std::string> DesktopCipher::decrypt(const std::string& encoded, const std::string& key) {
    auto bytes = fromBase64(encoded);
    // Even an empty text enciphers to one full block of padding, so zero bytes can never come from
    // `encrypt`.
    if (!bytes || bytes->empty() || bytes->size() % BLOCK_SIZE != 0) return std::nullopt;
    return runCipher(*bytes, key, false);
}

engine::Value DesktopCipher::encryptMethod(const engine::ValueVector& args) {
    if (args.size() != 2) return engine::Value();
    return textOrNothing(encrypt(args[0].asString(), args[1].asString()));
}

engine::Value DesktopCipher::decryptMethod(const engine::ValueVector& args) {
    if (args.size() != 2) return engine::Value();
    return textOrNothing(decrypt(args[0].asString(), args[1].asString()));
}
