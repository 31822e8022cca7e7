/*
 * Plays nothing but records each effect asked for, so that callers can look up what would have
 * sounded. Only loops are tracked as playing; a single effect counts as over at once, as there is
 * no device to tell its end. Requests for files not found, or made after the engine has ended, are
 * recorded too, with INVALID_ID.
 */
#include "engine/audio/NullAudio.hpp"

#include "engine/EngineConfig.hpp"
#include "engine/io/FileUtils.hpp"

namespace engine {

NullAudio* NullAudio::getInstalled() {
    // Null when another kind of engine is installed.
    return dynamic_cast<NullAudio*>(AudioEngine::getInstance());
}

void NullAudio::preload(const std::string& path) {
    _preloaded.push_back(path);
    // The answer is dropped; the call fills the cache, so the first play need not look for the
    // file.
    isPlayable(path);
}

// Keyed by full path, so that a changed resource root looks again.
bool NullAudio::isPlayable(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    auto found = _playableByFullPath.find(fullPath);
    if (found == _playableByFullPath.end()) {
        found = _playableByFullPath.emplace(fullPath, FileUtils::getInstance()->isFileExist(fullPath)).first;
    }
    return found->second;
}

int NullAudio::startEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    bool playable = !_ended && isPlayable(path);
    int id = playable ? _nextId++ : INVALID_ID;
    // Only the latest effects are kept, the oldest making room for the new one. The counts per
    // path are not trimmed, so they can exceed what the list shows.
    if (_played.size() == EngineConfig::RECORDED_EFFECTS) _played.pop_front();
    _played.push_back({id, path, loop, pitch, pan, gain});
    ++_playCounts[path];
    if (playable && loop) _looping.insert(id);
    return id;
}

uint64_t NullAudio::getPlayCount(const std::string& path) const {
    auto found = _playCounts.find(path);
    return found == _playCounts.end() ? 0 : found->second;
}

void NullAudio::clearPlayedEffects() {
    _played.clear();
    _playCounts.clear();
}

bool NullAudio::isEffectPlaying(int id) const {
    return _looping.count(id) != 0;
}

void NullAudio::stopEffect(int id) {
    _looping.erase(id);
}

void NullAudio::pauseAllEffects() {
    // Paused loops stay in _looping and still count as playing.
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

} // namespace engine
