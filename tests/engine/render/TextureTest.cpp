/*
 * Covers textures made from files and from memory, the cache that shares them, and the
 * premultiplying and flipping of plain images. A file texture reads its size when created and
 * decodes its pixels on demand, so it can release them and decode again; pixels that exist in
 * memory alone have to stay. The fixture points the resource root at a temporary folder and
 * empties the cache before and after each test, because both belong to the whole process and would
 * carry over into the next test.
 */
#include "engine/io/FileUtils.hpp"
#include "support/TempFolder.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureCache.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using engine::Color4B;
using engine::Image;
using engine::Texture2D;
using engine::TextureCache;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names such as "half.png" in the tests are looked up under this folder.
        engine::FileUtils::getInstance()->setResourceRoot(_folder.path());
        TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override { TextureCache::getInstance()->removeAllTextures(); }

    TempFolder _folder;
};

TEST_F(TextureTest, DecodesSizeAndPremultipliesAlpha) {
    // Width and height differ, so swapping them would show.
    ASSERT_TRUE(test::writeSolidPNG(_folder.file("half.png"), 7, 3, Color4B(200, 100, 50, 128)));
    auto texture = Texture2D::createWithFile("half.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 7);
    EXPECT_EQ(texture->getPixelsHigh(), 3);
    EXPECT_EQ(texture->getContentSize(), engine::Size(7, 3));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    // Four bytes per pixel and no padding between rows: 7 times 3 times 4 is 84.
    ASSERT_EQ(texture->getPixels().size(), 7u * 3u * 4u);
    // 200 × 128 / 255 rounds to 100, 100 → 50, 50 → 25; alpha is kept.
    EXPECT_EQ(texture->getPixels()[0], 100);
    EXPECT_EQ(texture->getPixels()[1], 50);
    EXPECT_EQ(texture->getPixels()[2], 25);
    EXPECT_EQ(texture->getPixels()[3], 128);
}

TEST_F(TextureTest, MissingOrBrokenPicturesGiveNull) {
    std::ofstream(_folder.file("broken.png"), std::ios::binary) << "not a picture at all";
    std::string problem;
    EXPECT_FALSE(Texture2D::createWithFile("absent.png", &problem));
    EXPECT_EQ(problem, "missing");
    EXPECT_FALSE(Texture2D::createWithFile("broken.png", &problem));
    EXPECT_EQ(problem, "not a picture");
    EXPECT_FALSE(TextureCache::getInstance()->addImage("absent.png"));
    // A failed load must not leave an empty entry behind under its name.
    EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey("absent.png"));
    EXPECT_FALSE(Texture2D::createEmpty(0, 10));
    EXPECT_FALSE(Texture2D::createWithImage(Image{}));
}

TEST_F(TextureTest, AFileTextureKnowsItsSizeFirstAndDecodesItsPixelsWhenAskedAgainAndAgain) {
    ASSERT_TRUE(test::writeSolidPNG(_folder.file("later.png"), 5, 2, Color4B(200, 100, 50, 128)));
    auto texture = Texture2D::createWithFile("later.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getContentSize(), engine::Size(5, 2));
    EXPECT_FALSE(texture->hasPixelsInMemory()) << "nothing is decoded to know the size";
    // Has to be a copy: releasePixels drops the texture's own bytes, and the comparison further
    // down needs the old ones.
    const std::vector<uint8_t> first = texture->getPixels();
    ASSERT_EQ(first.size(), 5u * 2u * 4u);
    EXPECT_EQ(first[0], 100);
    texture->releasePixels();
    EXPECT_FALSE(texture->hasPixelsInMemory());
    EXPECT_EQ(texture->getPixels(), first) << "decoded again from the file";

    // Pixels made in memory have no file to come back from: they stay.
    auto made = Texture2D::createWithImage(test::solidImage(2, 2, Color4B(1, 2, 3, 255)));
    made->releasePixels();
    EXPECT_TRUE(made->hasPixelsInMemory());
}

TEST_F(TextureTest, AFileTextureChangedInMemoryKeepsItsPixels) {
    ASSERT_TRUE(test::writeSolidPNG(_folder.file("drawn-on.png"), 2, 2, Color4B(0, 0, 0, 255)));
    auto texture = Texture2D::createWithFile("drawn-on.png");
    ASSERT_TRUE(texture);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Writes the pixel at column 1, row 1. From here on memory and file differ, so releasing would
    // lose the change.
    texture->updatePixels(1, 1, 1, 1, white);
    texture->releasePixels();
    ASSERT_TRUE(texture->hasPixelsInMemory()) << "the file no longer holds them";
    // A byte's place is (row * width + column) * 4 plus its channel; here that is 12, the first
    // byte of the last pixel.
    EXPECT_EQ(texture->getPixels()[(1 * 2 + 1) * 4], 255);
    EXPECT_EQ(texture->getPixels()[0], 0);
}

TEST_F(TextureTest, ABlankTextureHoldsTheRowsDownToTheLowestDrawnInto) {
    auto texture = Texture2D::createBlank(3, 10);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(Texture2D::createBlank(3, 0));
    // A blank texture starts without any rows, and memory grows only as far down as something is
    // drawn. Code that walks getPixels must therefore go by getRowsHeld and not by the full
    // height.
    EXPECT_EQ(texture->getRowsHeld(), 0);
    const uint8_t white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    texture->updatePixels(1, 2, 2, 2, white);
    // The block covers rows 2 and 3, so rows 0 to 3 are held, including the two above it that
    // nobody drew into.
    ASSERT_EQ(texture->getRowsHeld(), 4);
    ASSERT_EQ(texture->getPixels().size(), 3u * 4u * 4u);
    // Row 3, column 2 is the far corner of the block; the two checks after it look left of the
    // block and above it, where the bytes must be zero.
    EXPECT_EQ(texture->getPixels()[(3 * 3 + 2) * 4], 255);
    EXPECT_EQ(texture->getPixels()[(3 * 3 + 0) * 4], 0);
    EXPECT_EQ(texture->getPixels()[(1 * 3 + 1) * 4], 0);
    texture->updatePixels(0, 0, 2, 2, white); // higher up: nothing more is held
    EXPECT_EQ(texture->getRowsHeld(), 4);
    texture->updatePixels(0, 9, 2, 2, white); // the part outside is left out
    // The block would reach row 10, one past the end, so growth stops at the height of 10.
    EXPECT_EQ(texture->getRowsHeld(), 10);
    texture->releasePixels();
    EXPECT_TRUE(texture->hasPixelsInMemory()) << "they exist nowhere else";
}

TEST_F(TextureTest, AFileThatNoLongerDecodesGivesTransparentPixelsOfItsSize) {
    ASSERT_TRUE(test::writeSolidPNG(_folder.file("gone.png"), 3, 4, Color4B(255, 255, 255, 255)));
    auto texture = Texture2D::createWithFile("gone.png");
    ASSERT_TRUE(texture);
    // Replaced after the size was read but before any pixel was asked for, so the first decoding
    // is the one that fails.
    std::ofstream(_folder.file("gone.png"), std::ios::binary | std::ios::trunc) << "overwritten";
    const std::vector<uint8_t>& pixels = texture->getPixels();
    // The size known from creation still holds: 3 times 4 pixels give 48 zero bytes, and callers
    // may index by that size without checking for failure.
    ASSERT_EQ(pixels.size(), 3u * 4u * 4u);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t byte) { return byte == 0; }));
}

TEST_F(TextureTest, CacheSharesOneTexturePerFile) {
    ASSERT_TRUE(test::writeSolidPNG(_folder.file("a.png"), 4, 4, Color4B(255, 0, 0, 255)));
    TextureCache* cache = TextureCache::getInstance();
    auto first = cache->addImage("a.png");
    auto second = cache->addImage("a.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(cache->getTextureForKey("a.png").get(), first.get());
    EXPECT_EQ(first->getPath(), "a.png");

    // Both references have to go before the clean-up, which spares a texture that is still held
    // outside the cache.
    second.reset();
    first.reset();
    cache->removeUnusedTextures();
    EXPECT_FALSE(cache->getTextureForKey("a.png"));
}

TEST_F(TextureTest, SameNameUnderAnotherRootIsAnotherPicture) {
    TempFolder other;
    ASSERT_TRUE(test::writeSolidPNG(_folder.file("bg.png"), 4, 4, Color4B(255, 0, 0, 255)));
    ASSERT_TRUE(test::writeSolidPNG(other.file("bg.png"), 8, 2, Color4B(0, 255, 0, 255)));
    auto first = TextureCache::getInstance()->addImage("bg.png");
    engine::FileUtils::getInstance()->setResourceRoot(other.path());
    // The name alone cannot be the cache's key: it would return the 4 by 4 picture of the first
    // root instead of the 8 by 2 one.
    auto second = TextureCache::getInstance()->addImage("bg.png");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->getPixelsWide(), 8);
    // Each decodes the file it was made of, though the root has changed since.
    EXPECT_EQ(first->getPixels()[0], 255);
    // The second picture is green, so its full byte is the one at index 1, while the red one has
    // it at 0.
    EXPECT_EQ(second->getPixels()[1], 255);
}

TEST_F(TextureTest, UpdatePixelsCopiesInsideAndRaisesVersion) {
    auto texture = Texture2D::createWithImage(test::solidImage(4, 4, Color4B(0, 0, 0, 0)));
    ASSERT_TRUE(texture);
    const uint64_t before = texture->getVersion();
    Image block = test::solidImage(3, 3, Color4B(9, 9, 9, 9));
    // Two of the three columns and rows lie outside: only pixel (3, 3) changes.
    texture->updatePixels(3, 3, 3, 3, block.pixels.data());
    EXPECT_GT(texture->getVersion(), before);
    const auto& pixels = texture->getPixels();
    // Pixel (3, 3) starts at byte 60. Its left neighbour at 56 and the one a row earlier at 44
    // must keep their zeros, which shows that the block was cut and did not wrap into other rows.
    EXPECT_EQ(pixels[(3 * 4 + 3) * 4], 9);
    EXPECT_EQ(pixels[(3 * 4 + 2) * 4], 0);
    EXPECT_EQ(pixels[(2 * 4 + 3) * 4], 0);
}

TEST(ImageTest, PremultiplyRoundTripsAndFlipSwapsRows) {
    Image image = test::solidImage(1, 2, Color4B(255, 128, 0, 255));
    // One pixel per row makes byte 4 the first byte of row 1; after the flip it is found in row 0.
    image.pixels[4] = 10; // bottom row differs
    image.flipVertically();
    EXPECT_EQ(image.pixelAt(0, 0)[0], 10);
    EXPECT_EQ(image.pixelAt(0, 1)[0], 255);

    Image translucent = test::solidImage(1, 1, Color4B(255, 128, 0, 64));
    translucent.premultiplyAlpha();
    EXPECT_EQ(translucent.pixels[0], 64);
    translucent.unpremultiplyAlpha();
    EXPECT_EQ(translucent.pixels[0], 255);
    // The way back loses precision: 128 * 64 / 255 is stored as 32, and 32 * 255 / 64 is 127.5. A
    // full channel becomes 64 and returns to exactly 255.
    EXPECT_NEAR(translucent.pixels[1], 128, 2);
}

} // namespace
