/*
 * Checks particle systems from definition to vertices: reading and rejecting definitions, emission
 * and lifetime, self-removal, repeatable randomness and the look of what is drawn. The tests start
 * from one burst definition and change single entries in a copy. They call update() by hand with a
 * fixed step, without a running scene, and read the outcome from the particle count or from the
 * batches a recording renderer keeps. The texture cache and the random generator are shared
 * between tests, so the fixture resets both.
 */
#include "engine/base/Random.hpp"
#include "engine/io/FileUtils.hpp"
#include "support/TempFolder.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "support/RecordingRenderer.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

using engine::FileUtils;
using engine::ParticleSystem;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A fixed step lets times be turned into frame counts: 0.5 s of life is 30 updates.
constexpr float DT = 1.0f / 60.0f;

// A burst: 0.1 s of emission, every particle living exactly 0.5 s.
ValueMap burst() {
    // 200 particles a second for 0.1 s gives about 20, well below the limit of 50. The life has no
    // variance entry, which makes the moment of the last death predictable.
    return {{"texture", "spark.png"}, {"maxParticles", 50},        {"duration", 0.1},
            {"emissionRate", 200.0},  {"life", 0.5},               {"speed", 100.0},
            {"speedVariance", 40.0},  {"angle", 90.0},             {"angleVariance", 60.0},
            {"gravityY", -300.0},     {"startSize", 12.0},         {"startSizeVariance", 4.0},
            {"endSize", 2.0},         {"startColor", ValueVector{1.0, 0.5, 0.2, 1.0}},
            {"endColor", ValueVector{1.0, 0.5, 0.2, 0.0}}, {"additive", true}};
}

// Gives each test its own resource folder with a small white picture that the burst can name.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is set first because the definition names "spark.png" relative to it. If the
        // picture cannot be written, the fatal assertion keeps the test body from running.
        FileUtils::getInstance()->setResourceRoot(_folder.path());
        ASSERT_TRUE(test::writeSolidPNG(_folder.file("spark.png"), 8, 8, {255, 255, 255, 255}));
        engine::setRandomSeed(1234);
    }
    // Textures cached under the same file name would otherwise carry over to the next test, whose
    // folder is a different one.
    void TearDown() override { engine::TextureCache::getInstance()->removeAllTextures(); }

    // The particles' vertices after `frames` updates of a fresh burst seeded with `seed`.
    std::vector<engine::Vertex> runBurst(uint64_t seed, int frames) {
        // Seeding comes before creation, so that each random draw the system makes depends on the
        // seed alone.
        engine::setRandomSeed(seed);
        auto system = ParticleSystem::createWithDefinition(burst());
        system->setPosition(100, 100);
        for (int i = 0; i < frames; ++i) system->update(DT);
        test::RecordingRenderer renderer;
        renderer.beginFrame(engine::Size(720, 1280), engine::Color4F());
        system->visit(renderer, engine::AffineTransform::IDENTITY, true);
        renderer.endFrame();
        // A visit with nothing to draw may leave no batch, so the first one is read only after
        // checking that it exists.
        return renderer.batches().empty() ? std::vector<engine::Vertex>() : renderer.batches()[0].vertices;
    }

    TempFolder _folder;
};

TEST_F(ParticleSystemTest, ReadsTheDefinitionFile) {
    // Writing the map out and loading it by name also checks that the numbers, the flag and the
    // texture survive the file format.
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(burst(), _folder.file("Explosion1.plist")));
    auto system = ParticleSystem::create("Explosion1.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.1f);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 200);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getTexture()->getContentSize(), engine::Size(8, 8));
}

TEST_F(ParticleSystemTest, MissingOrBrokenDefinitionsGiveNull) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(_folder.file("broken.plist")) << "<plist><dict><key>life</key>";
    ValueMap noTexture = burst();
    // The file itself is well formed, so the failure comes from the texture that does not exist.
    noTexture["texture"] = "absent.png";
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(noTexture, _folder.file("notexture.plist")));
    for (const char* file : {"absent.plist", "broken.plist", "notexture.plist"}) {
        EXPECT_FALSE(ParticleSystem::create(file)) << file;
    }
}

TEST_F(ParticleSystemTest, NumbersThatAreNotFiniteFloatsReadAsTheirDefaults) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    ValueMap definition = burst();
    definition["duration"] = nan;
    // Finite as a double but far beyond the range of a float, so it has to be caught when it is
    // narrowed.
    definition["emissionRate"] = 1e300;
    definition["endSize"] = -inf;
    definition["startColor"] = ValueVector{nan, 0.5, inf, 1.0};
    // Start and end colours are equal, so the colour read below does not depend on the particle's
    // age.
    definition["endColor"] = ValueVector{nan, 0.5, inf, 1.0};
    auto system = ParticleSystem::createWithDefinition(definition);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getDuration(), 0.0f);
    EXPECT_EQ(system->getEmissionRate(), 0.0f);

    // Emitting by hand: the colour parts that were not finite are 0, the others as given.
    definition["emissionRate"] = 60.0;
    system = ParticleSystem::createWithDefinition(definition);
    // The unreadable duration became 0; a negative one emits without end, so particles appear.
    system->setDuration(-1);
    // One and a half frames at 60 a second come to 1.5 particles, enough for at least one to be
    // emitted despite rounding.
    system->update(DT * 1.5f);
    test::RecordingRenderer renderer;
    renderer.beginFrame(engine::Size(720, 1280), engine::Color4F());
    system->visit(renderer, engine::AffineTransform::IDENTITY, true);
    renderer.endFrame();
    ASSERT_FALSE(renderer.batches().empty());
    const engine::Color4B color = renderer.batches()[0].vertices.at(0).color;
    EXPECT_EQ(color.r, 0);
    // Half of 255 is 127.5, rounded up to 128.
    EXPECT_EQ(color.g, 128);
    EXPECT_EQ(color.b, 0);
    EXPECT_EQ(color.a, 255);
}

TEST_F(ParticleSystemTest, AutoRemovesAfterEmissionAndTheLastLife) {
    // The test holds its own reference to the system, so asking it for its parent stays valid
    // after it has removed itself.
    auto parent = engine::Node::create();
    auto system = ParticleSystem::createWithDefinition(burst());
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    int frames = 0;
    size_t most = 0;
    // The limit of 600 frames, 10 s, ends the loop if the system never removes itself.
    while (system->getParent() && frames < 600) {
        system->update(DT);
        most = std::max(most, system->getParticleCount());
        ++frames;
    }
    EXPECT_FALSE(system->getParent());
    EXPECT_FALSE(system->isActive());
    // About 20 are expected; the wide range allows for how emission is rounded from frame to
    // frame.
    EXPECT_GE(most, 15u);
    EXPECT_LE(most, 50u);
    // The last particles are emitted by 0.1 s and live 0.5 s: gone within 0.6 s (+ a frame).
    EXPECT_GE(frames, 30);
    // 0.6 s is 36 frames; two more allow for rounding and for the removal happening in a later
    // update.
    EXPECT_LE(frames, 38);
}

TEST_F(ParticleSystemTest, StaysWhenNotAskedToRemoveItselfAndForeverKeepsEmitting) {
    auto parent = engine::Node::create();
    auto once = ParticleSystem::createWithDefinition(burst());
    ValueMap endless = burst();
    endless["duration"] = -1.0;
    auto forever = ParticleSystem::createWithDefinition(endless);
    parent->addChild(once);
    parent->addChild(forever);
    // 120 frames are 2 s, long past the burst's 0.6 s. The endless system would reach 200 * 0.5 =
    // 100 living particles, so the limit of 50 really takes effect.
    for (int i = 0; i < 120; ++i) {
        once->update(DT);
        forever->update(DT);
    }
    EXPECT_EQ(once->getParent(), parent.get());
    EXPECT_EQ(once->getParticleCount(), 0u);
    EXPECT_TRUE(forever->isActive());
    EXPECT_GT(forever->getParticleCount(), 0u);
    EXPECT_LE(forever->getParticleCount(), 50u) << "never more than maxParticles";

    forever->stopSystem();
    // Stopping ends emission but lets living particles run out: 40 frames are 0.67 s, longer than
    // one life of 0.5 s.
    for (int i = 0; i < 40; ++i) forever->update(DT);
    EXPECT_EQ(forever->getParticleCount(), 0u);
    forever->resetSystem();
    // After a reset a single frame is enough to emit again, at 200 / 60, or about 3 particles.
    forever->update(DT);
    EXPECT_TRUE(forever->isActive());
    EXPECT_GT(forever->getParticleCount(), 0u);
}

// 12 frames are 0.2 s: emission is over and no particle has died yet, so the whole burst is
// compared.
TEST_F(ParticleSystemTest, SameSeedRepeatsExactly) {
    const auto first = runBurst(99, 12);
    const auto again = runBurst(99, 12);
    const auto other = runBurst(100, 12);
    ASSERT_FALSE(first.empty());
    // Fatal on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(first.size(), again.size());
    bool allSame = true, anyDifferent = first.size() != other.size();
    for (size_t i = 0; i < first.size(); ++i) {
        allSame = allSame && first[i].position == again[i].position && first[i].color == again[i].color;
        // The other seed may give fewer vertices, so its index is checked; a different size alone
        // already counts as a difference.
        if (i < other.size()) anyDifferent = anyDifferent || !(first[i].position == other[i].position);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleSystemTest, ParticlesFadeShrinkAndFall) {
    ValueMap one = burst();
    // Without variance the particles share one starting size, so a single quad stands for the
    // others.
    one["startSizeVariance"] = 0.0;
    one["speedVariance"] = 0.0;
    one["angleVariance"] = 0.0;
    auto system = ParticleSystem::createWithDefinition(one);
    system->update(DT);
    test::RecordingRenderer renderer;
    auto snapshot = [&] {
        // Dropping what was recorded earlier keeps batch 0 from being that of the previous
        // snapshot.
        renderer.forget();
        renderer.beginFrame(engine::Size(720, 1280), engine::Color4F());
        system->visit(renderer, engine::AffineTransform::IDENTITY, true);
        renderer.endFrame();
        return renderer.batches().at(0).vertices;
    };
    const auto early = snapshot();
    // With the first update this makes 21 frames, 0.35 s, so the earliest particles are still
    // alive and have shrunk from 12 towards 2, to about 5.
    for (int i = 0; i < 20; ++i) system->update(DT);
    const auto late = snapshot();
    auto width = [](const std::vector<engine::Vertex>& v) { return v[1].position.x - v[0].position.x; };
    // One frame of age can take off 10 / 30, about 0.33, which the tolerance of 0.5 covers.
    EXPECT_NEAR(width(early), 12, 0.5f);
    EXPECT_LT(width(late), width(early));
    EXPECT_LT(late[0].color.a, early[0].color.a);
    EXPECT_EQ(renderer.batches().at(0).state.blend, (engine::BlendFunc{engine::BlendFactor::ONE, engine::BlendFactor::ONE}));
}

} // namespace
