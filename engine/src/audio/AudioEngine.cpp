/*
 * Holds the one audio engine that callers play through. It begins as a NullAudio, and a null
 * replacement becomes one too, so callers get an object whether or not a device was opened.
 */
#include "engine/audio/AudioEngine.hpp"

#include "engine/audio/NullAudio.hpp"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance = std::make_unique<NullAudio>();
    return instance;
}

} // namespace

AudioEngine::~AudioEngine() = default;

AudioEngine* AudioEngine::getInstance() {
    return instanceSlot().get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    std::unique_ptr<AudioEngine>& slot = instanceSlot();
    // The old engine ends before it is destroyed by the assignment below; pointers to it from
    // getInstance dangle afterwards.
    if (slot) slot->end();
    slot = engine ? std::move(engine) : std::make_unique<NullAudio>();
}

void AudioEngine::setEffectsVolume(float volume) {
    // NaN fails both comparisons and becomes silence.
    _effectsVolume = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
    applyEffectsVolume();
}

} // namespace engine
