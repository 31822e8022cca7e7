// The built resource root read through the engine's own readers: every sheet, particle
// definition, font and shader the content pipeline writes must load.
#include "engine/io/FileUtils.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class GameAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(ORBOLO_TEST_ASSETS);
        // Stops before the directory iterator, which throws when the folder does not exist, and
        // keeps the test body from running.
        ASSERT_TRUE(fs::exists(fs::path(ORBOLO_TEST_ASSETS) / "ingame.plist")) << "resource root not built";
        for (const auto& entry : fs::directory_iterator(ORBOLO_TEST_ASSETS)) {
            if (entry.path().extension() != ".plist") continue;
            // The content decides the kind, not the name: a plist with a "frames" key is a sheet
            // and any other counts as a particle definition. A plist of a third kind in this
            // folder would therefore fail the particle test.
            const engine::ValueMap map = FileUtils::getInstance()->getValueMapFromFile(entry.path().filename().string());
            (map.count("frames") ? _sheets : _particles).push_back(entry.path().filename().string());
        }
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    std::vector<std::string> _sheets;
    std::vector<std::string> _particles;
};

TEST_F(GameAssetsTest, EverySheetLoadsItsFrames) {
    // Without a minimum, an empty folder would pass, since the loop below would check nothing.
    ASSERT_GE(_sheets.size(), 10u);
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : _sheets) EXPECT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
    // Looked up by frame name alone, without naming a sheet, so the sheets must be in the cache
    // first.
    auto block = engine::Sprite::createWithSpriteFrameName("blocks/block_1.png");
    ASSERT_TRUE(block);
    EXPECT_GT(block->getContentSize().width, 0);
}

TEST_F(GameAssetsTest, EveryParticleDefinitionMakesAnEmitter) {
    ASSERT_GE(_particles.size(), 3u);
    for (const std::string& file : _particles) {
        auto system = engine::ParticleSystem::create(file);
        // Fatal because the next line dereferences the result; files after a bad one are not
        // tried.
        ASSERT_TRUE(system) << file;
        EXPECT_GT(system->getTotalParticles(), 0) << file;
    }
}

TEST_F(GameAssetsTest, FontsMeasureTextAndShadersAreThere) {
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ORBOLO_TEST_ASSETS) / "fonts")) {
        if (entry.path().extension() != ".ttf") continue;
        auto label = engine::Label::createWithTTF("1234", "fonts/" + entry.path().filename().string(), 60);
        ASSERT_TRUE(label) << entry.path();
        // Four digits at size 60 need an average width of just over 15 to pass, a loose bound that
        // suits narrow fonts too.
        EXPECT_GT(label->getContentSize().width, 60) << entry.path();
        ++fonts;
    }
    EXPECT_GE(fonts, 3);
    EXPECT_TRUE(engine::ShaderProgram::createWithFiles("shaders/generic.vert", "shaders/shockwave.frag"));
}

} // namespace
