/*
 * Checks how volumes are converted for the mixer, and how the silent back end answers and records
 * requests without playing anything. AudioEngine owns a single current back end; setting it to
 * null puts a fresh silent one in place, which getInstalled() then returns. The fixture does this
 * before and after each test, so that no record, volume or ended state carries over.
 */
#include "engine/audio/AudioEngine.hpp"
#include "engine/audio/MixerAudio.hpp"
#include "engine/audio/NullAudio.hpp"
#include "engine/EngineConfig.hpp"
#include "engine/io/FileUtils.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

using engine::AudioEngine;
using engine::MixerAudio;
using engine::NullAudio;

namespace {

class NullAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root must point at the temporary folder before anything is played, since effect
        // names are looked up below it.
        engine::FileUtils::getInstance()->setResourceRoot(_folder.path());
        // Four bytes are enough, because this back end asks only whether the file exists. The
        // temporary stream closes at the end of the statement, so the file is complete by then.
        std::ofstream(_folder.file("HitBrick.ogg")) << "OggS";
        AudioEngine::setInstance(nullptr);
        _audio = NullAudio::getInstalled();
        ASSERT_NE(_audio, nullptr);
    }
    void TearDown() override { AudioEngine::setInstance(nullptr); }

    TempFolder _folder;
    // Borrowed: the engine owns the back end, so this pointer is good only until the next
    // setInstance().
    NullAudio* _audio = nullptr;
};

} // namespace

TEST(AudioVolume, PositiveVolumesNeverRoundToMute) {
    struct Case {
        float volume;
        int mixer;
    };
    // The mixer scale runs from 0 to 128, so 0.25 gives 32. A positive volume gives at least 1:
    // 0.001 * 128 = 0.128 would otherwise round to 0 and mute the sound. Zero, negative and NaN
    // volumes give 0, and anything above 1 gives 128.
    const Case cases[] = {
        {0.0f, 0},   {-0.5f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0},
        {0.001f, 1}, {1e-9f, 1},   {0.5f / 128.0f, 1},
        {0.25f, 32}, {0.5f, 64},   {1.0f, 128},
        {1.5f, 128}, {std::numeric_limits<float>::infinity(), 128},
    };
    for (const Case& c : cases) EXPECT_EQ(MixerAudio::toMixerVolume(c.volume), c.mixer) << c.volume;
}

TEST_F(NullAudioTest, EffectsVolumeIsClampedButNearSilenceKept) {
    // The stored volume is limited to 0..1 but not rounded, so 0.001 comes back unchanged; NaN is
    // stored as 0.
    const std::pair<float, float> cases[] = {{0.001f, 0.001f}, {0.7f, 0.7f}, {3.0f, 1.0f}, {-1.0f, 0.0f},
                                             {std::nanf(""), 0.0f}};
    for (auto [set, expected] : cases) {
        _audio->setEffectsVolume(set);
        EXPECT_FLOAT_EQ(_audio->getEffectsVolume(), expected) << set;
    }
}

TEST_F(NullAudioTest, RecordsEveryRequest) {
    _audio->preload("HitBrick.ogg");
    int hit = _audio->playEffect("HitBrick.ogg");
    int loop = _audio->playEffect("HitBrick.ogg", true, 1.5f, -0.5f, 0.25f);
    int missing = _audio->playEffect("Sounds/Missing.ogg");

    EXPECT_NE(hit, AudioEngine::INVALID_ID);
    EXPECT_NE(loop, hit);
    EXPECT_EQ(missing, AudioEngine::INVALID_ID);
    // The missing file counts too: its play returns INVALID_ID, yet the request is recorded with
    // its path.
    ASSERT_EQ(_audio->getPlayedEffects().size(), 3u);
    const NullAudio::PlayedEffect& second = _audio->getPlayedEffects()[1];
    EXPECT_EQ(second.id, loop);
    EXPECT_EQ(second.path, "HitBrick.ogg");
    EXPECT_TRUE(second.loop);
    EXPECT_FLOAT_EQ(second.pitch, 1.5f);
    EXPECT_FLOAT_EQ(second.pan, -0.5f);
    EXPECT_FLOAT_EQ(second.gain, 0.25f);
    EXPECT_EQ(_audio->getPlayedEffects()[2].path, "Sounds/Missing.ogg");
    EXPECT_TRUE(_audio->wasPlayed("HitBrick.ogg"));
    EXPECT_FALSE(_audio->wasPlayed("HitItems.ogg"));
    EXPECT_EQ(_audio->getPreloaded(), std::vector<std::string>{"HitBrick.ogg"});

    _audio->clearPlayedEffects();
    EXPECT_FALSE(_audio->wasPlayed("HitBrick.ogg"));
    // Clearing the record forgets what was requested but stops nothing, so the loop goes on.
    EXPECT_TRUE(_audio->isEffectPlaying(loop));
}

// A headless run of hours plays millions of effects: the record keeps the newest few hundred and
// a count per file, and the disk is asked about a file once, not at every play.
TEST_F(NullAudioTest, KeepsABoundedRecordAndLooksAtTheDiskOnce) {
    std::ofstream(_folder.file("blop.ogg")) << "OggS";
    // One file becomes known through preload(), the other through a play. Both are then deleted,
    // so the plays below can succeed only from the remembered answer.
    _audio->preload("blop.ogg");
    _audio->playEffect("HitBrick.ogg");
    std::filesystem::remove(_folder.file("blop.ogg"));
    std::filesystem::remove(_folder.file("HitBrick.ogg"));

    const int plays = 20000;
    for (int i = 0; i < plays; ++i) {
        // Each play has its own pitch, so the newest entry can be told apart: the last one is 1 +
        // 19999 * 0.0001 = 2.9999.
        EXPECT_NE(_audio->playEffect(i % 2 ? "blop.ogg" : "HitBrick.ogg", false, 1.0f + i * 1e-4f), AudioEngine::INVALID_ID);
    }
    ASSERT_EQ(_audio->getPlayedEffects().size(), engine::EngineConfig::RECORDED_EFFECTS);
    EXPECT_FLOAT_EQ(_audio->getPlayedEffects().back().pitch, 1.0f + (plays - 1) * 1e-4f);
    // Even turns play this file 10000 times, and the play before the loop makes 10001. Preloading
    // is not a play, so blop.ogg stays at 10000. Both counts go far beyond the bounded record.
    EXPECT_EQ(_audio->getPlayCount("HitBrick.ogg"), plays / 2 + 1u);
    EXPECT_EQ(_audio->getPlayCount("blop.ogg"), plays / 2u);
    EXPECT_EQ(_audio->getPlayCount("Missing.ogg"), 0u);

    _audio->clearPlayedEffects();
    EXPECT_EQ(_audio->getPlayCount("blop.ogg"), 0u);
    EXPECT_TRUE(_audio->getPlayedEffects().empty());
}

TEST_F(NullAudioTest, LoopsPlayUntilStoppedAndEndSilencesAll) {
    int oneShot = _audio->playEffect("HitBrick.ogg");
    int first = _audio->playEffect("HitBrick.ogg", true);
    int second = _audio->playEffect("HitBrick.ogg", true);
    // With no real sound there is no duration: a one-shot counts as finished at once, and only
    // loops stay playing.
    EXPECT_FALSE(_audio->isEffectPlaying(oneShot));
    EXPECT_TRUE(_audio->isEffectPlaying(first));

    _audio->stopEffect(first);
    EXPECT_FALSE(_audio->isEffectPlaying(first));
    EXPECT_TRUE(_audio->isEffectPlaying(second));

    _audio->pauseAllEffects();
    EXPECT_TRUE(_audio->isPaused());
    // A paused loop still counts as playing; pausing is a state of its own.
    EXPECT_TRUE(_audio->isEffectPlaying(second));
    _audio->resumeAllEffects();
    EXPECT_FALSE(_audio->isPaused());

    _audio->stopAllEffects();
    EXPECT_FALSE(_audio->isEffectPlaying(second));

    _audio->playEffect("HitBrick.ogg", true);
    _audio->end();
    EXPECT_TRUE(_audio->isEnded());
    // The file is there, so the refusal comes from the ended state alone.
    EXPECT_EQ(_audio->playEffect("HitBrick.ogg"), AudioEngine::INVALID_ID);
}

TEST(AudioEngineInstance, ReplacingTheBackEndEndsTheOldOne) {
    // Reports through a pointer to a flag in the test, because the Spy itself is destroyed when it
    // is replaced.
    struct Spy : NullAudio {
        explicit Spy(bool* ended) : _ended(ended) {}
        // This override is reached only if end() is called while the Spy is still whole; a call
        // from a base class destructor would go to the base version.
        void end() override {
            *_ended = true;
            NullAudio::end();
        }
        bool* _ended;
    };
    bool ended = false;
    AudioEngine::setInstance(std::make_unique<Spy>(&ended));
    EXPECT_NE(dynamic_cast<Spy*>(AudioEngine::getInstance()), nullptr);
    AudioEngine::setInstance(nullptr);
    EXPECT_TRUE(ended);
    EXPECT_NE(NullAudio::getInstalled(), nullptr);
}
