// A PNG file of any bytes is refused or read whole, never a crash: what its chunks say about its
// size is what decoding it gives, and a texture of it has that size and as many pixels.

#include "FuzzSupport.hpp"

#include "engine/render/Image.hpp"
#include "engine/render/Texture2D.hpp"

namespace {

const std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
// Pictures larger than this are not decoded: a header may ask for far more than the input holds.
constexpr int64_t MAX_PIXELS = 4 << 20;

// The CRC-32 of PNG chunks.
uint32_t crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t readBig(const std::string& s, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(s[at + i]);
    return value;
}

// `png` with the checksum of every whole chunk made right, so that mutations reach what the
// chunks hold instead of stopping at their checksums.
std::string withChecksumsMadeRight(std::string png) {
    for (size_t at = PNG_SIGNATURE.size(); at + 12 <= png.size();) {
        const size_t length = readBig(png, at);
        if (length > png.size() - at - 12) break;
        const uint32_t crc = crc32(std::string_view(png).substr(at + 4, 4 + length));
        for (size_t i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

// Reads `input` as the engine does and checks that its readers agree.
void readPicture(std::string_view input) {
    std::string problem;
    std::optional<engine::ImageInfo> info = engine::Image::probe(input, &problem);
    if (!info) {
        if (problem.empty()) fuzz::fail("a refused picture gives no reason");
        return;
    }
    if (info->width <= 0 || info->height <= 0) fuzz::fail("a picture of no size was accepted");
    if (static_cast<int64_t>(info->width) * info->height > MAX_PIXELS) return;
    std::optional<engine::Image> image = engine::Image::decode(input);
    if (!image) return; // whole chunks, broken image data: refused when drawn
    if (image->width != info->width || image->height != info->height) fuzz::fail("decoded at another size");
    if (image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4) fuzz::fail("pixels miscounted");
    if (image->premultiplied != info->premultiplied) fuzz::fail("the premultiplied mark read two ways");

    fuzz::writeFile(fuzz::scratchFolder() + "picture.png", input);
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithFile(fuzz::scratchFolder() + "picture.png");
    if (!texture) fuzz::fail("a picture that probes makes no texture");
    if (texture->getPixels().size() != image->pixels.size()) fuzz::fail("the texture's pixels miscounted");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::bytes(data, size);
    // Other picture formats go to the general image library, which is not ours to fuzz.
    if (input.substr(0, PNG_SIGNATURE.size()) != PNG_SIGNATURE) return 0;
    readPicture(input);
    readPicture(withChecksumsMadeRight(std::string(input)));
    return 0;
}
