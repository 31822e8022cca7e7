/*
 * Checks sprites from the picture or atlas entry they are made of down to the vertices and draw
 * calls they produce. The fixture writes small PNGs and an atlas into its own folder and points
 * the resource root there, so relative names resolve to those files. Tests that need atlas frames
 * first load the plist into the frame cache and then create sprites by frame name. The caches and
 * the file access are process-wide, so every test has to leave the caches empty for the next.
 */
#include "engine/io/FileUtils.hpp"
#include "support/TempFolder.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrameCache.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::AffineTransform;
using engine::FileUtils;
using engine::Quad;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::ValueMap;
using engine::Vec2;

namespace {

// Describes a frame as a rectangle in sheet pixels, with y counted from the top of the picture.
ValueMap frameEntry(int x, int y, int w, int h) { return {{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }

// A sheet of 64 × 32 pixels in its own folder with three frames (one of them outside the picture).
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is set before anything else so that the plist and the pictures written below
        // are found by their relative names.
        FileUtils::getInstance()->setResourceRoot(_folder.path());
        std::filesystem::create_directories(_folder.file("sheets"));
        ASSERT_TRUE(test::writeSolidPNG(_folder.file("sheets/ingame.png"), 64, 32, {255, 255, 255, 255}));
        ASSERT_TRUE(test::writeSolidPNG(_folder.file("ball.png"), 20, 10, {255, 0, 0, 255}));
        // The third frame starts at x = 80, beyond the sheet's width of 64, so loading has to drop
        // it while keeping the other two.
        ValueMap frames{{"ingame/block_1.png", frameEntry(0, 0, 32, 32)},
                        {"ingame/block_a1.png", frameEntry(32, 8, 16, 24)},
                        {"ingame/outside.png", frameEntry(80, 0, 8, 8)}};
        // The picture is named relative to the plist's own folder: "ingame.png" here means
        // sheets/ingame.png.
        ValueMap atlas{{"texture", "ingame.png"}, {"size", engine::ValueVector{64, 32}}, {"frames", frames}};
        ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(atlas, _folder.file("sheets/ingame.plist")));
    }
    // Both caches outlive the fixture, and the next test reuses the same names for files in
    // another folder. Without this, it could be given frames or textures of this one.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    // GoogleTest builds a new fixture object for each test, so each test gets its own folder
    // object.
    TempFolder _folder;
};

TEST_F(SpriteTest, PictureFileGivesSizeAndMissingOneGivesNull) {
    auto sprite = Sprite::create("ball.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 20, 10));
    // Each kind of missing source, whether file, frame name or texture, gives null instead of an
    // empty sprite, so callers must test the result.
    EXPECT_FALSE(Sprite::create("absent.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("ingame/absent.png"));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
}

TEST_F(SpriteTest, AtlasFramesAreFoundByFullName) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/ingame.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheets/ingame.plist"));
    engine::SpriteFrame* flash = cache->getSpriteFrameByName("ingame/block_a1.png");
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->getRect(), Rect(32, 8, 16, 24));
    EXPECT_EQ(flash->getTexture()->getContentSize(), Size(64, 32));
    EXPECT_FALSE(cache->getSpriteFrameByName("ingame/outside.png")) << "a frame outside its picture is skipped";
    // The folder prefix is part of the frame's key, so the bare file name finds nothing.
    EXPECT_FALSE(cache->getSpriteFrameByName("block_a1.png"));

    auto sprite = Sprite::createWithSpriteFrameName("ingame/block_1.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    // No file of this name exists in the folder, so the sprite can only come from the cache, and
    // both sprites share one frame object.
    EXPECT_EQ(Sprite::create("ingame/block_1.png")->getSpriteFrame(), sprite->getSpriteFrame())
        << "create(name) finds a loaded frame";

    // Changing the frame also changes the content size, here from 32 × 32 to 16 × 24.
    sprite->setSpriteFrame("ingame/block_a1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 24));
    sprite->setSpriteFrame("ingame/absent.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 24)) << "an unknown name leaves the sprite as it was";

    // Unloading the file drops the cache's entries only; the sprite holds its own reference, so
    // its frame can still be read afterwards.
    cache->removeSpriteFramesFromFile("sheets/ingame.plist");
    EXPECT_FALSE(cache->getSpriteFrameByName("ingame/block_1.png"));
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(32, 8, 16, 24)) << "the sprite keeps its frame alive";
}

TEST_F(SpriteTest, BrokenAtlasesAddNothing) {
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before the cache reads it.
    std::ofstream(_folder.file("sheets/broken.plist")) << "<plist><dict><key>frames";
    // This atlas is well formed and fails only because its picture does not exist; its frame
    // "a.png" must not be left behind in the cache.
    ValueMap noPicture{{"texture", "missing.png"}, {"frames", ValueMap{{"a.png", frameEntry(0, 0, 4, 4)}}}};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(noPicture, _folder.file("sheets/nopicture.plist")));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The three files fail at different stages: opening, parsing, and loading the picture. None
    // may be remembered as loaded.
    for (const char* file : {"sheets/absent.plist", "sheets/broken.plist", "sheets/nopicture.plist"}) {
        EXPECT_FALSE(cache->addSpriteFramesWithFile(file)) << file;
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(file)) << file;
    }
    EXPECT_FALSE(cache->getSpriteFrameByName("a.png"));
}

TEST_F(SpriteTest, QuadMapsTheFrameRectAndFlips) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/ingame.plist"));
    auto sprite = Sprite::createWithSpriteFrameName("ingame/block_a1.png");
    ASSERT_TRUE(sprite);
    struct Case {
        bool flipX, flipY;
        Vec2 bottomLeftUV, topRightUV;
    };
    // Frame (32, 8, 16, 24) of a 64 × 32 sheet: u 0.5..0.75, v 0.25 (top)..1 (bottom).
    const Case cases[] = {
        {false, false, {0.5f, 1.0f}, {0.75f, 0.25f}},
        {true, false, {0.75f, 1.0f}, {0.5f, 0.25f}},
        {false, true, {0.5f, 0.25f}, {0.75f, 1.0f}},
    };
    // A flip swaps texture coordinates and leaves the corner positions alone, which is why the
    // expected positions are the same in every case.
    for (const Case& c : cases) {
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        // makeQuad does not apply the anchor point: the transform places the bottom-left corner,
        // so a 16 × 24 frame moved by (100, 50) ends at (116, 74).
        Quad quad = sprite->makeQuad(AffineTransform::translation(100, 50));
        EXPECT_EQ(quad.bl.texCoord, c.bottomLeftUV) << c.flipX << c.flipY;
        EXPECT_EQ(quad.tr.texCoord, c.topRightUV) << c.flipX << c.flipY;
        EXPECT_EQ(quad.bl.position, Vec2(100, 50));
        EXPECT_EQ(quad.tr.position, Vec2(116, 74));
    }
}

TEST_F(SpriteTest, ColourAndOpacityArePremultipliedIntoTheVertices) {
    auto sprite = Sprite::create("ball.png");
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    const engine::Color4B color = sprite->makeQuad(AffineTransform::IDENTITY).tl.color;
    // Each channel is multiplied by opacity / 255: red 255 gives 128, green 128 × 128 / 255 =
    // 64.25 gives 64, and alpha is the opacity itself.
    EXPECT_EQ(color, engine::Color4B(128, 64, 0, 128));
}

TEST_F(SpriteTest, FiveHundredSpritesOfOneSheetDrawInOneCall) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/ingame.plist"));
    auto parent = engine::Node::create();
    for (int i = 0; i < 500; ++i) {
        // Neighbours alternate between two frames, but both lie on one sheet, so the texture never
        // changes and the batch is not broken.
        auto sprite = Sprite::createWithSpriteFrameName(i % 2 ? "ingame/block_1.png" : "ingame/block_a1.png");
        // Twenty sprites to a row, 30 points apart: i = 45 lands at (150, 60), and the last one, i
        // = 499, at (570, 720), still inside the 720 × 1280 frame.
        sprite->setPosition(float(i % 20) * 30, float(i / 20) * 30);
        parent->addChild(sprite);
    }
    auto hidden = Sprite::create("ball.png"); // another texture, but not drawn
    hidden->setVisible(false);
    parent->addChild(hidden);
    // Full transparency must skip drawing just as invisibility does. If either extra sprite were
    // submitted, its other texture would add a draw call and its quad would raise the count above
    // 500.
    auto transparent = Sprite::create("ball.png");
    transparent->setOpacity(0);
    parent->addChild(transparent);

    engine::NullRenderer renderer;
    renderer.beginFrame(Size(720, 1280), engine::Color4F());
    parent->visit(renderer, AffineTransform::IDENTITY, true);
    renderer.endFrame();
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer.getFrameStats().quads, 500u);
}

TEST_F(SpriteTest, EmptySpriteDrawsNothing) {
    // A sprite without a texture is valid and can be visited; it has size zero and submits no
    // quad.
    auto sprite = Sprite::create();
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    engine::NullRenderer renderer;
    renderer.beginFrame(Size(100, 100), engine::Color4F());
    sprite->visit(renderer, AffineTransform::IDENTITY, true);
    renderer.endFrame();
    EXPECT_EQ(renderer.getFrameStats().quads, 0u);
}

} // namespace
