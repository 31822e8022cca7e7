// The pictures the content build writes for the game: premultiplied ahead, yet the very pixels the
// game made of a plain PNG of the same picture; a valid PNG to any reader; filtered for speed.
#include "GamePng.hpp"

#include "support/FileBytes.hpp"
#include "support/TempFolder.hpp"

#include "engine/render/Image.hpp"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <stb_image.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

using assetgen::Image;

namespace {

// Premultiplied ARGB the way cairo leaves it: every alpha, colours up to it, flat runs and noise.
Image cairoPicture() {
    Image image(257, 9);
    std::mt19937 random(5);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t a = y == 0 ? 255u : y == 1 ? 0u : static_cast<uint32_t>(x % 256);
            const auto channel = [&](uint32_t base) { return a == 0 ? 0u : (y < 4 ? base % (a + 1) : random() % (a + 1)); };
            image.at(x, y) = (a << 24) | (channel(x * 7u) << 16) | (channel(x * 3u + y) << 8) | channel(200u);
        }
    }
    return image;
}

// The filter bytes of the rows of a PNG with one image data chunk of `rowBytes`-byte rows.
std::set<int> rowFilters(const std::vector<unsigned char>& png, size_t rowBytes, int rows) {
    const size_t data = 8 + 25 + 12; // signature, header chunk, the empty mark chunk
    const size_t length = (size_t(png[data]) << 24) | (size_t(png[data + 1]) << 16) | (size_t(png[data + 2]) << 8) | png[data + 3];
    std::vector<unsigned char> raw((rowBytes + 1) * rows);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    size_t inflated = 0;
    const auto result = libdeflate_zlib_decompress(inflater, png.data() + data + 8, length, raw.data(), raw.size(), &inflated);
    libdeflate_free_decompressor(inflater);
    std::set<int> filters;
    if (result != LIBDEFLATE_SUCCESS || inflated != raw.size()) return filters;
    for (int y = 0; y < rows; ++y) filters.insert(raw[y * (rowBytes + 1)]);
    return filters;
}

} // namespace

TEST(GamePngTest, HoldsThePixelsTheGameMadeOfAPlainPngOfThePicture) {
    TempFolder folder;
    const Image picture = cairoPicture();
    ASSERT_TRUE(picture.writePng(folder.file("plain.png")));
    ASSERT_TRUE(assetgen::writeGamePng(picture, folder.file("game.png")));

    std::optional<engine::Image> plain = engine::Image::decode(readBytes(folder.file("plain.png")));
    std::optional<engine::Image> game = engine::Image::decode(readBytes(folder.file("game.png")));
    ASSERT_TRUE(plain && game);
    EXPECT_FALSE(plain->premultiplied);
    EXPECT_TRUE(game->premultiplied) << "marked, so the game takes the colours as they are";
    plain->premultiplyAlpha(); // what the game did at every start
    EXPECT_EQ(game->width, plain->width);
    EXPECT_EQ(game->height, plain->height);
    EXPECT_EQ(game->pixels, plain->pixels);
}

TEST(GamePngTest, IsAPngAnyReaderReadsFilteredOnlyWithTheFastFilters) {
    const Image picture = cairoPicture();
    const std::vector<unsigned char> png = assetgen::encodeGamePng(picture);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_TRUE(pixels) << stbi_failure_reason();
    EXPECT_EQ(width, picture.width);
    EXPECT_EQ(height, picture.height);
    std::optional<engine::Image> game = engine::Image::decode(std::string(png.begin(), png.end()));
    ASSERT_TRUE(game);
    EXPECT_TRUE(std::equal(game->pixels.begin(), game->pixels.end(), pixels));
    stbi_image_free(pixels);

    const std::set<int> filters = rowFilters(png, static_cast<size_t>(picture.width) * 4, picture.height);
    ASSERT_FALSE(filters.empty());
    for (int filter : filters) EXPECT_LE(filter, 2) << "none, sub or up only";
}
