/*
 * Puts the mixer back end through playing, preloading, volume, channel growth and shutdown, with
 * sounds that are really encoded and decoded. An effect is followed by the id that playEffect()
 * returns, or INVALID_ID when it could not start. Tests that ask about a running effect loop it,
 * since the quarter-second tone could otherwise end before the question. Once ended, a mixer
 * refuses to play, but a new one can be created.
 */
#include "engine/audio/MixerAudio.hpp"
#include "engine/audio/NullAudio.hpp"
#include "engine/io/FileUtils.hpp"

#include "engine/audio/TestSounds.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using engine::AudioEngine;
using engine::MixerAudio;
using engine::NullAudio;

namespace {

// A mixer on SDL's dummy audio driver (no sound card needed) over a resource root holding
// one short tone in each format the game ships.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before create(), as SDL reads the driver name when audio is opened. The 1
        // overwrites an earlier value, such as the unknown driver set by the last test here.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::getInstance()->setResourceRoot(_folder.path());
        std::vector<int16_t> tone = test_sounds::tone();
        test_sounds::write(_folder.file("tone.wav"), test_sounds::wav(tone));
        test_sounds::write(_folder.file("tone.ogg"), test_sounds::ogg(tone));
        test_sounds::write(_folder.file("tone.mp3"), test_sounds::mp3(tone));
        // Begins with the Ogg page mark but holds no page, so the file is found and only its
        // decoding fails.
        test_sounds::write(_folder.file("broken.ogg"), "OggS but nothing else");
        _mixer = MixerAudio::create();
        ASSERT_NE(_mixer, nullptr) << "the dummy audio driver should always open";
    }

    TempFolder _folder;
    // Declared after the folder and therefore destroyed before it, so the mixer is gone before the
    // folder object whose files it uses.
    std::unique_ptr<MixerAudio> _mixer;
};

} // namespace

TEST_F(MixerAudioTest, PlaysEveryFormatAndStops) {
    for (const char* name : {"tone.wav", "tone.ogg", "tone.mp3"}) {
        _mixer->preload(name);
        int id = _mixer->playEffect(name, true);
        ASSERT_NE(id, AudioEngine::INVALID_ID) << name;
        EXPECT_TRUE(_mixer->isEffectPlaying(id)) << name;
        _mixer->stopEffect(id);
        EXPECT_FALSE(_mixer->isEffectPlaying(id)) << name;
    }
    EXPECT_EQ(_mixer->playEffect("missing.ogg"), AudioEngine::INVALID_ID);
    EXPECT_EQ(_mixer->playEffect("broken.ogg"), AudioEngine::INVALID_ID);
    EXPECT_EQ(_mixer->playEffect(""), AudioEngine::INVALID_ID);
}

TEST_F(MixerAudioTest, PreloadedSoundsPlayWhenReadyAndABrokenOneNever) {
    // All five are requested before the first play. preload() reports nothing, so a bad file shows
    // only when playEffect() returns INVALID_ID.
    for (const char* name : {"tone.wav", "tone.ogg", "tone.mp3", "broken.ogg", "missing.ogg"}) _mixer->preload(name);
    // Played at once, each waits for its decoding.
    for (const char* name : {"tone.mp3", "tone.wav", "tone.ogg"}) {
        EXPECT_NE(_mixer->playEffect(name), AudioEngine::INVALID_ID) << name;
    }
    EXPECT_EQ(_mixer->playEffect("broken.ogg"), AudioEngine::INVALID_ID);
    EXPECT_EQ(_mixer->playEffect("missing.ogg"), AudioEngine::INVALID_ID);
}

TEST_F(MixerAudioTest, EndingWhileSoundsAreStillDecodingLetsThemGo) {
    // 88200 samples at 22050 per second make four seconds. Twelve such files give the decoder
    // enough work that some is likely still pending when end() is called.
    std::vector<int16_t> longTone(44100 * 2, 1000);
    for (int i = 0; i < 12; ++i) {
        const std::string name = "long" + std::to_string(i) + ".ogg";
        test_sounds::write(_folder.file(name), test_sounds::ogg(longTone));
        _mixer->preload(name);
    }
    _mixer->end();
    // A preload after the end must be tolerated, and it must not make the sound playable.
    _mixer->preload("tone.ogg");
    EXPECT_EQ(_mixer->playEffect("tone.ogg"), AudioEngine::INVALID_ID) << "the device is closed";
}

TEST_F(MixerAudioTest, NearSilentVolumeStaysAudible) {
    int full = _mixer->playEffect("tone.ogg", true);
    int half = _mixer->playEffect("tone.ogg", true, 1.0f, 0.0f, 0.5f);
    // The mixer volume combines the effect's own gain with the common effects volume: 1 * 1 * 128
    // = 128 and 0.5 * 1 * 128 = 64.
    EXPECT_EQ(_mixer->getEffectMixerVolume(full), 128);
    EXPECT_EQ(_mixer->getEffectMixerVolume(half), 64);

    // The sound-off setting reaches the effects already playing and those started later.
    _mixer->setEffectsVolume(0.001f);
    int later = _mixer->playEffect("tone.ogg", true);
    // Even the half-gain effect, at 0.5 * 0.001 * 128 = 0.064, stays at 1 rather than falling to
    // 0. Only a volume of exactly zero, set next, mutes.
    for (int id : {full, half, later}) EXPECT_EQ(_mixer->getEffectMixerVolume(id), 1) << id;

    _mixer->setEffectsVolume(0.0f);
    EXPECT_EQ(_mixer->getEffectMixerVolume(full), 0);
    _mixer->setEffectsVolume(1.0f);
    // The gain is kept apart from the common volume, so the effect returns to 64 after having been
    // at 0.
    EXPECT_EQ(_mixer->getEffectMixerVolume(half), 64);
    // An unknown id gives -1, because 0 is a real volume.
    EXPECT_EQ(_mixer->getEffectMixerVolume(AudioEngine::INVALID_ID), -1);
}

TEST_F(MixerAudioTest, PitchPanAndGainOutsideTheirRangesStillPlay) {
    // Extreme and NaN pitches must still give a playing effect, not a refusal.
    const float pitches[] = {0.5f, 2.0f, 0.01f, 100.0f, std::nanf("")};
    for (float pitch : pitches) {
        int id = _mixer->playEffect("tone.wav", true, pitch, -1.0f);
        EXPECT_TRUE(_mixer->isEffectPlaying(id)) << pitch;
    }
    int wild = _mixer->playEffect("tone.wav", true, 1.0f, 7.0f, std::nanf(""));
    EXPECT_TRUE(_mixer->isEffectPlaying(wild));
    // The NaN gain ends as volume 0, so the effect runs on silently.
    EXPECT_EQ(_mixer->getEffectMixerVolume(wild), 0);
}

TEST_F(MixerAudioTest, OpensMoreChannelsWhenAllAreBusy) {
    std::vector<int> ids;
    // Looping effects never free their channel, so the last eight can start only if the mixer adds
    // channels; the check below shows that no earlier effect was cut off for them.
    for (int i = 0; i < MixerAudio::CHANNELS + 8; ++i) ids.push_back(_mixer->playEffect("tone.wav", true));
    for (int id : ids) EXPECT_TRUE(_mixer->isEffectPlaying(id)) << id;

    _mixer->pauseAllEffects();
    EXPECT_TRUE(_mixer->isEffectPlaying(ids.front()));
    _mixer->resumeAllEffects();
    _mixer->stopAllEffects();
    for (int id : ids) EXPECT_FALSE(_mixer->isEffectPlaying(id)) << id;
}

TEST_F(MixerAudioTest, EndReleasesTheDevice) {
    int id = _mixer->playEffect("tone.ogg", true);
    _mixer->end();
    EXPECT_FALSE(_mixer->isEffectPlaying(id));
    EXPECT_EQ(_mixer->playEffect("tone.ogg"), AudioEngine::INVALID_ID);
    // Ending twice must do no harm; the fixture also destroys this mixer after it has ended.
    _mixer->end();

    // The device can be opened again afterwards.
    std::unique_ptr<MixerAudio> again = MixerAudio::create();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->playEffect("tone.ogg"), AudioEngine::INVALID_ID);
}

TEST(MixerAudioDevice, NoDeviceFallsBackToTheNullBackEnd) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(MixerAudio::create(), nullptr);
    // A failed install returns false and leaves the silent back end in use, so callers still have
    // an engine to talk to.
    EXPECT_FALSE(MixerAudio::install());
    EXPECT_NE(NullAudio::getInstalled(), nullptr);

    // The environment belongs to the whole process, so the working driver is put back before the
    // second attempt.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(MixerAudio::install());
    EXPECT_NE(dynamic_cast<MixerAudio*>(AudioEngine::getInstance()), nullptr);
    // Removes the installed mixer, so that it does not stay behind for other tests.
    AudioEngine::setInstance(nullptr);
}
