/*
 * Plays sound effects through SDL_mixer. A request gets a decoded chunk for its path and pitch,
 * then a free channel, and the id handed out is noted in that channel's slot. Later calls look the
 * id up there, so an id whose sound has ended or whose channel was reused is no longer found.
 * Chunks stay cached until the engine ends, which halts playback and the loader before it frees
 * them and closes the device.
 */
#include "engine/audio/MixerAudio.hpp"

#include "SoundLoader.hpp"
#include "engine/io/FileUtils.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pitches are cached in whole hundredths, so 1.204 and 1.2 both become 120 and share one copy.
constexpr int PITCH_STEPS = 100;
constexpr int MIXER_CHUNK_SIZE = 1024;
constexpr int FULL_PAN = 255;

int pitchHundredthsOf(float pitch) {
    // Written as a negation so that NaN also ends up at the lowest pitch.
    if (!(pitch > MixerAudio::MIN_PITCH)) pitch = MixerAudio::MIN_PITCH;
    if (pitch > MixerAudio::MAX_PITCH) pitch = MixerAudio::MAX_PITCH;
    return static_cast<int>(std::lround(pitch * PITCH_STEPS));
}

// Pan -1..1 as the loudness of the left and right speakers, 0..255: the far side fades.
void setPan(int channel, float pan) {
    // A pan that is not finite goes to the centre; clamp alone would let NaN through.
    pan = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
    auto level = [](float v) { return static_cast<Uint8>(std::lround(FULL_PAN * v)); };
    // A pan of 0.5 gives 128 on the left and 255 on the right; at 0 both are full.
    Mix_SetPanning(channel, level(pan > 0.0f ? 1.0f - pan : 1.0f), level(pan < 0.0f ? 1.0f + pan : 1.0f));
}

// Linear resampling of the device's 16-bit frames: a pitch of p plays p times as fast.
// Empty when the device's format is not 16-bit or the sound is too short.
std::vector<uint8_t> resample(const Mix_Chunk* original, int pitchHundredths) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return {};

    const auto* in = reinterpret_cast<const int16_t*>(original->abuf);
    // A frame holds one sample per channel, so it is 4 bytes in 16-bit stereo.
    size_t inFrames = original->alen / (sizeof(int16_t) * channels);
    double step = static_cast<double>(pitchHundredths) / PITCH_STEPS;
    // A pitch of 150 hundredths gives a step of 1.5, so 300 frames become 200.
    size_t outFrames = static_cast<size_t>(inFrames / step);
    if (inFrames == 0 || outFrames == 0) return {};

    std::vector<uint8_t> samples(outFrames * channels * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(samples.data());
    for (size_t frame = 0; frame < outFrames; ++frame) {
        double position = frame * step;
        // Both indices stop at the last frame, so the end of the sound repeats it instead of
        // reading past the buffer.
        size_t first = std::min(static_cast<size_t>(position), inFrames - 1);
        size_t second = std::min(first + 1, inFrames - 1);
        double t = position - first;
        for (int c = 0; c < channels; ++c) {
            // Position 4.5 gives the mean of frames 4 and 5, for each channel by itself.
            double v = in[first * channels + c] * (1.0 - t) + in[second * channels + c] * t;
            out[frame * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return samples;
}

} // namespace

std::unique_ptr<MixerAudio> MixerAudio::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, MIXER_CHUNK_SIZE) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> mixer(new MixerAudio());
    // Until this is set, end does nothing, and so neither does the destructor.
    mixer->_open = true;
    int channels = Mix_AllocateChannels(CHANNELS);
    // Both lists are indexed by mixer channel and must stay as long as the mixer's own channel
    // count; freeChannel grows all three together.
    mixer->_channelIds.assign(channels, INVALID_ID);
    mixer->_channelGains.assign(channels, 1.0f);
    return mixer;
}

bool MixerAudio::install() {
    std::unique_ptr<MixerAudio> mixer = create();
    bool opened = mixer != nullptr;
    // When the device did not open this passes null, and setInstance puts a NullAudio in place, so
    // the program goes on without sound.
    AudioEngine::setInstance(std::move(mixer));
    return opened;
}

int MixerAudio::toMixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    if (volume >= 1.0f) return MAX_VOLUME;
    // A faint volume stays at 1 rather than rounding down to silence.
    return std::max(1, static_cast<int>(std::lround(volume * MAX_VOLUME)));
}

MixerAudio::MixerAudio() : _loader(std::make_unique<SoundLoader>()) {}

MixerAudio::~MixerAudio() {
    end();
}

void MixerAudio::preload(const std::string& path) {
    if (!_open) return;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // Only the recorded pitch is loaded ahead; other pitches are made from it when first played.
    if (fullPath.empty() || _sounds.count({fullPath, PITCH_STEPS})) return;
    _loader->load(fullPath);
}

int MixerAudio::startEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (!_open) return INVALID_ID;
    Mix_Chunk* chunk = soundFor(path, pitchHundredthsOf(pitch));
    if (!chunk) return INVALID_ID;
    int channel = freeChannel();
    if (channel < 0) return INVALID_ID;

    // Volume and pan are set before the channel starts, so no sample plays at the old ones.
    gain = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
    // The gain is kept apart from the effects volume, so that applyEffectsVolume can work out the
    // product again for sounds already playing.
    _channelGains[channel] = gain;
    Mix_Volume(channel, toMixerVolume(getEffectsVolume() * gain));
    setPan(channel, pan);
    // The mixer counts repeats after the first play: -1 loops without end and 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return INVALID_ID;
    int id = _nextId++;
    // This overwrites the id of the channel's previous sound, which from now on is unknown.
    _channelIds[channel] = id;
    return id;
}

bool MixerAudio::isEffectPlaying(int id) const {
    return channelOf(id) >= 0;
}

void MixerAudio::stopEffect(int id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::pauseAllEffects() {
    if (_open) Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
    if (_open) Mix_Resume(-1);
}

void MixerAudio::stopAllEffects() {
    if (_open) Mix_HaltChannel(-1);
}

void MixerAudio::end() {
    // The destructor calls this again after an explicit end, and the second call must not close
    // anything twice.
    if (!_open) return;
    // Channels are halted first because they read straight from the chunks freed below.
    Mix_HaltChannel(-1);
    // The loader decodes for the open device: it is done before the device closes.
    _loader->stop();
    freeSounds();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _channelIds.clear();
    _channelGains.clear();
    _open = false;
}

int MixerAudio::getEffectMixerVolume(int id) const {
    int channel = channelOf(id);
    // A volume of -1 only asks for the current value.
    return channel >= 0 ? Mix_Volume(channel, -1) : -1;
}

void MixerAudio::applyEffectsVolume() {
    // After end the list is empty, so no call reaches the closed mixer.
    for (size_t channel = 0; channel < _channelGains.size(); ++channel) {
        Mix_Volume(static_cast<int>(channel), toMixerVolume(getEffectsVolume() * _channelGains[channel]));
    }
}

// Returns a chunk that stays owned by _sounds. The recorded pitch comes from the loader if it was
// queued there and is otherwise decoded on the spot; any other pitch first gets the recorded sound
// through one recursive call and resamples it. A file that does not decode leaves no entry, so the
// next play tries it again.
Mix_Chunk* MixerAudio::soundFor(const std::string& path, int pitchHundredths) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    auto found = _sounds.find({fullPath, pitchHundredths});
    if (found != _sounds.end()) return found->second.chunk;

    bool asRecorded = pitchHundredths == PITCH_STEPS;
    // Taking a queued sound can block until the worker has decoded it.
    Mix_Chunk* original = !asRecorded               ? soundFor(fullPath, PITCH_STEPS)
                          : _loader->has(fullPath) ? _loader->take(fullPath)
                                                   : Mix_LoadWAV(fullPath.c_str());
    if (!original) return nullptr;
    if (asRecorded) {
        _sounds[{fullPath, PITCH_STEPS}].chunk = original;
        return original;
    }
    std::vector<uint8_t> samples = resample(original, pitchHundredths);
    // A sound that cannot be resampled plays at its recorded pitch rather than not at all.
    if (samples.empty()) return original;
    Sound& copy = _sounds[{fullPath, pitchHundredths}];
    // Mix_QuickLoad_RAW does not copy: the chunk points into this buffer, so the samples must be
    // in their final place first and live as long as the chunk.
    copy.samples = std::move(samples);
    copy.chunk = Mix_QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(copy.samples.size()));
    return copy.chunk ? copy.chunk : original;
}

int MixerAudio::freeChannel() {
    for (size_t channel = 0; channel < _channelIds.size(); ++channel) {
        if (!Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
    }
    int count = static_cast<int>(_channelIds.size());
    if (count >= MAX_CHANNELS) return -1;
    // With every channel busy the count doubles, up to MAX_CHANNELS. The old count is then the
    // index of the first new channel, which is returned.
    int grown = Mix_AllocateChannels(std::min(std::max(count * 2, CHANNELS), MAX_CHANNELS));
    if (grown <= count) return -1;
    _channelIds.resize(grown, INVALID_ID);
    _channelGains.resize(grown, 1.0f);
    return count;
}

int MixerAudio::channelOf(int id) const {
    if (!_open || id == INVALID_ID) return -1;
    auto it = std::find(_channelIds.begin(), _channelIds.end(), id);
    if (it == _channelIds.end()) return -1;
    int channel = static_cast<int>(it - _channelIds.begin());
    // The slot keeps its id after the sound ends, so the mixer has to confirm it. A paused channel
    // still counts as playing.
    return Mix_Playing(channel) ? channel : -1;
}

void MixerAudio::freeSounds() {
    // For resampled sounds this frees only the chunk itself; their samples go with the map
    // entries, which are therefore cleared afterwards.
    for (auto& [key, sound] : _sounds) Mix_FreeChunk(sound.chunk);
    _sounds.clear();
}

} // namespace engine
