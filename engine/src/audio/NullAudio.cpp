#include "engine/audio/NullAudio.hpp"

#include "engine/io/FileUtils.hpp"

#include <algorithm>

namespace engine {

NullAudio* NullAudio::getInstalled() {
    return dynamic_cast<NullAudio*>(AudioEngine::getInstance());
}

void NullAudio::preload(const std::string& path) {
    _preloaded.push_back(path);
}

int NullAudio::startEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    bool playable = !_ended && FileUtils::getInstance()->isFileExist(path);
    int id = playable ? _nextId++ : INVALID_ID;
    _played.push_back({id, path, loop, pitch, pan, gain});
    if (playable && loop) _looping.insert(id);
    return id;
}

bool NullAudio::isEffectPlaying(int id) const {
    return _looping.count(id) != 0;
}

void NullAudio::stopEffect(int id) {
    _looping.erase(id);
}

void NullAudio::pauseAllEffects() {
    _paused = true;
}

void NullAudio::resumeAllEffects() {
    _paused = false;
}

void NullAudio::stopAllEffects() {
    _looping.clear();
}

void NullAudio::end() {
    _looping.clear();
    _paused = false;
    _ended = true;
}

bool NullAudio::wasPlayed(const std::string& path) const {
    return std::any_of(_played.begin(), _played.end(), [&](const PlayedEffect& e) { return e.path == path; });
}

} // namespace engine
