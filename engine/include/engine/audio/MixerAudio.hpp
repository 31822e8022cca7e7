#pragma once

#include "engine/audio/AudioEngine.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SoundLoader;

/// The SDL_mixer back end: decodes WAV, Ogg Vorbis and MP3 files into memory once and mixes
/// them on as many channels as are needed (up to `MAX_CHANNELS`). Sounds preloaded are decoded
/// on a worker thread of their own while the game goes on, and waited for if played before they
/// are ready. A pitch other than 1 plays a resampled copy of the sound, made once per sound and
/// pitch (in steps of 0.01).
class MixerAudio : public AudioEngine {
public:
    /// Output rate asked of the device, samples per second.
    static constexpr int FREQUENCY = 44100;
    /// Mixing channels opened at the start; doubled when all of them are busy.
    static constexpr int CHANNELS = 32;
    /// Most mixing channels ever opened; a play beyond them is refused.
    static constexpr int MAX_CHANNELS = 256;
    /// Highest mixer volume of a channel.
    static constexpr int MAX_VOLUME = 128;
    /// Lowest pitch played; lower ones are raised to it.
    static constexpr float MIN_PITCH = 0.25f;
    /// Highest pitch played; higher ones are lowered to it.
    static constexpr float MAX_PITCH = 4.0f;

    /// Opens the audio device; null when there is none (no sound card and no dummy driver).
    static std::unique_ptr<MixerAudio> create();
    /// Installs the mixer as the process-wide back end, or the null back end when the device
    /// cannot be opened; true when the mixer was installed.
    static bool install();
    /// A volume of 0..1 as a mixer volume 0..`MAX_VOLUME`: any positive volume is at least 1,
    /// so a near-silent setting is never rounded to mute.
    static int toMixerVolume(float volume);

    ~MixerAudio() override;

    void preload(const std::string& path) override;
    bool isEffectPlaying(int id) const override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void end() override;

    /// The mixer volume (0..`MAX_VOLUME`) applied to the playing effect `id`; -1 when it is
    /// not playing.
    int getEffectMixerVolume(int id) const;

private:
    // A decoded sound; a resampled one owns its samples, a loaded one is freed by the mixer.
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples;
    };
    // Full path and pitch in hundredths.
    using SoundKey = std::pair<std::string, int>;

    MixerAudio();
    int startEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void applyEffectsVolume() override;
    Mix_Chunk* soundFor(const std::string& path, int pitchHundredths);
    int freeChannel();
    int channelOf(int id) const;
    void freeSounds();

    std::map<SoundKey, Sound> _sounds;
    std::unique_ptr<SoundLoader> _loader; // the sounds preloaded, until first played
    std::vector<int> _channelIds;
    std::vector<float> _channelGains;
    int _nextId = 1;
    bool _open = false;
};

} // namespace engine
