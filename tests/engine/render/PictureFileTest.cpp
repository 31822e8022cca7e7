// Picture files as the engine reads them: what a file holds is known from its chunks alone, a
// damaged file is refused with the reason, and the pixels of every row filter come out as written.
#include "engine/render/Image.hpp"
#include "engine/render/PictureFormat.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using engine::Image;
using engine::PictureFormat;

namespace {

// A PNG written by hand, so that every row filter and chunk layout can be chosen.
struct PngRecipe {
    int width = 0;
    int height = 0;
    int channels = 4;                 // 4: RGBA, 3: RGB
    int bitDepth = 8;                 // bits per channel: 8, or 16 (big-endian pairs in `pixels`)
    std::vector<uint8_t> pixels;      // width × height × channels × bitDepth / 8, rows from the top
    std::vector<uint8_t> rowFilters;  // the filter of each row, cycled
    int dataChunks = 1;               // the image data split over this many chunks
    bool premultipliedMark = false;
};

void putBig(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

void putChunk(std::string& out, const std::string& type, const std::string& data) {
    putBig(out, static_cast<uint32_t>(data.size()));
    const std::string checked = type + data;
    out += checked;
    putBig(out, libdeflate_crc32(0, checked.data(), checked.size()));
}

int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows of `r` behind their filter bytes, filtered as the format defines it.
std::string filteredRows(const PngRecipe& r) {
    const size_t bpp = static_cast<size_t>(r.channels * r.bitDepth / 8);
    const size_t rowBytes = static_cast<size_t>(r.width) * bpp;
    std::string out;
    for (int y = 0; y < r.height; ++y) {
        const uint8_t filter = r.rowFilters[static_cast<size_t>(y) % r.rowFilters.size()];
        const uint8_t* row = r.pixels.data() + y * rowBytes;
        const uint8_t* prior = y > 0 ? row - rowBytes : nullptr;
        out.push_back(static_cast<char>(filter));
        for (size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = prior ? prior[i] : 0, c = prior && i >= bpp ? prior[i - bpp] : 0;
            const int predictor[] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
            out.push_back(static_cast<char>(row[i] - predictor[filter]));
        }
    }
    return out;
}

std::string encode(const PngRecipe& r) {
    const std::string rows = filteredRows(r);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    std::string data(libdeflate_zlib_compress_bound(compressor, rows.size()), '\0');
    data.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), data.data(), data.size()));
    libdeflate_free_compressor(compressor);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig(header, static_cast<uint32_t>(r.width));
    putBig(header, static_cast<uint32_t>(r.height));
    header += std::string{static_cast<char>(r.bitDepth), static_cast<char>(r.channels == 4 ? 6 : 2), 0, 0, 0};
    putChunk(png, "IHDR", header);
    if (r.premultipliedMark) putChunk(png, PictureFormat::PREMULTIPLIED_CHUNK, "");
    const size_t piece = data.size() / r.dataChunks + 1;
    for (size_t from = 0; from < data.size(); from += piece) putChunk(png, "IDAT", data.substr(from, piece));
    putChunk(png, "IEND", "");
    return png;
}

// A picture of noise, gradients, flat runs, and both transparent and opaque parts.
PngRecipe picture(int channels) {
    PngRecipe r;
    r.width = 23;
    r.height = 17;
    r.channels = channels;
    std::mt19937 random(7);
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            const uint8_t values[] = {static_cast<uint8_t>(x * 11), static_cast<uint8_t>(y * 15),
                                      static_cast<uint8_t>(random()), static_cast<uint8_t>(x < 5 ? 0 : x > 18 ? 255 : random())};
            r.pixels.insert(r.pixels.end(), values, values + channels);
        }
    }
    r.rowFilters = {0, 1, 2, 3, 4};
    return r;
}

// The recipe's pixels as RGBA.
std::vector<uint8_t> asRgba(const PngRecipe& r) {
    if (r.channels == 4) return r.pixels;
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < r.pixels.size(); i += 3) rgba.insert(rgba.end(), {r.pixels[i], r.pixels[i + 1], r.pixels[i + 2], 255});
    return rgba;
}

} // namespace

TEST(PictureFileTest, EveryRowFilterAndLayoutDecodesToThePixelsWritten) {
    struct Case {
        const char* what;
        int channels;
        std::vector<uint8_t> filters;
        int dataChunks;
    };
    for (const Case& c : {Case{"RGBA, every filter in turn", 4, {0, 1, 2, 3, 4}, 1},
                          Case{"RGBA, the filters in another order", 4, {4, 3, 2, 1, 0}, 1},
                          Case{"RGBA, the data split over chunks", 4, {2, 4, 1}, 5},
                          Case{"RGB, every filter in turn", 3, {0, 1, 2, 3, 4}, 1},
                          Case{"RGB, the data split over chunks", 3, {3, 1, 4, 2}, 3}}) {
        PngRecipe recipe = picture(c.channels);
        recipe.rowFilters = c.filters;
        recipe.dataChunks = c.dataChunks;
        const std::string file = encode(recipe);

        std::optional<Image> image = Image::decode(file);
        ASSERT_TRUE(image) << c.what;
        EXPECT_EQ(image->width, recipe.width) << c.what;
        EXPECT_EQ(image->height, recipe.height) << c.what;
        EXPECT_FALSE(image->premultiplied) << c.what;
        EXPECT_EQ(image->pixels, asRgba(recipe)) << c.what;
    }
}

TEST(PictureFileTest, TheSameFileSavedByTheGeneralLibraryDecodesAlike) {
    // A file of another writer (its own filter choices) gives the same pixels.
    PngRecipe recipe = picture(4);
    Image original;
    original.width = recipe.width;
    original.height = recipe.height;
    original.pixels = recipe.pixels;
    const std::string path = ::testing::TempDir() + "orbolo-picture-file.png";
    ASSERT_TRUE(original.savePNG(path));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(file);
    std::string bytes;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
    std::remove(path.c_str());
    std::optional<Image> image = Image::decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, original.pixels);
}

TEST(PictureFileTest, APngOfAnotherKindIsReadByTheGeneralLibraryWithItsMark) {
    // 16 bits a channel: the picture of `picture(4)` with a low byte added to each channel.
    const PngRecipe eightBits = picture(4);
    PngRecipe recipe = eightBits;
    recipe.bitDepth = 16;
    recipe.pixels.clear();
    for (uint8_t value : eightBits.pixels) recipe.pixels.insert(recipe.pixels.end(), {value, 0x5A});
    recipe.premultipliedMark = true;
    std::optional<Image> image = Image::decode(encode(recipe));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, eightBits.pixels) << "each channel's high byte";
    EXPECT_TRUE(image->premultiplied);
}

TEST(PictureFileTest, ProbeTellsTheSizeAndTheMarkWithoutDecoding) {
    PngRecipe recipe = picture(4);
    recipe.premultipliedMark = true;
    std::string problem;
    std::optional<engine::ImageInfo> info = Image::probe(encode(recipe), &problem);
    ASSERT_TRUE(info) << problem;
    EXPECT_EQ(info->width, 23);
    EXPECT_EQ(info->height, 17);
    EXPECT_TRUE(info->premultiplied);
    // Marked pixels are taken as they are.
    std::optional<Image> image = Image::decode(encode(recipe));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->premultiplied);
    EXPECT_EQ(image->pixels, recipe.pixels);

    recipe.premultipliedMark = false;
    ASSERT_TRUE((info = Image::probe(encode(recipe))));
    EXPECT_FALSE(info->premultiplied);
}

TEST(PictureFileTest, ADamagedFileIsRefusedWithTheReason) {
    const std::string good = encode(picture(4));
    // The image data chunk starts after the signature (8) and the header chunk (25).
    const size_t dataChunk = 8 + 25;
    std::string flipped = good;
    flipped[dataChunk + 8 + 20] ^= 0x10;
    std::string badHeader = good;
    badHeader[8 + 8 + 3] = 0; // width 0 (the checksum no longer matches either)
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    for (const Case& c : {Case{"not a picture", "not a picture at all", "not a picture"},
                          Case{"a PNG cut short", good.substr(0, good.size() - 20), "the file is cut short"},
                          Case{"a byte of the image data changed", flipped, "the IDAT chunk is damaged"},
                          Case{"a header changed", badHeader, "the IHDR chunk is damaged"},
                          Case{"only the signature", good.substr(0, 8), "the file is cut short"}}) {
        std::string problem;
        EXPECT_FALSE(Image::probe(c.bytes, &problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
    EXPECT_FALSE(Image::decode(good.substr(0, good.size() / 2))) << "half a file has no pixels";
}
