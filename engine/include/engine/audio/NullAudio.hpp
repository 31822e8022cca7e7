#pragma once

#include "engine/audio/AudioEngine.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// The silent back end: plays nothing and records the requests, so that headless runs and
/// tests can see which sounds the game asked for: the newest `EngineConfig::RECORDED_EFFECTS` in
/// full and a count per file, so a run of hours keeps a bounded record. An effect of a file that
/// is not in the resource root gets `INVALID_ID`, as it would from the mixer; whether a file is
/// there is looked up once (at its preload or first play). A one-shot effect is over at once; a
/// looping one plays until it is stopped.
class NullAudio : public AudioEngine {
public:
    /// One request to play an effect, as it was made.
    struct PlayedEffect {
        int id = INVALID_ID; ///< the id handed out, `INVALID_ID` when the file is missing
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    /// The process-wide back end when it is a null one, else null.
    static NullAudio* getInstalled();

    void preload(const std::string& path) override;
    bool isEffectPlaying(int id) const override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void end() override;

    /// The newest play requests (at most `EngineConfig::RECORDED_EFFECTS`) since the start or the
    /// last `clearPlayedEffects()`, oldest first.
    const std::deque<PlayedEffect>& getPlayedEffects() const { return _played; }
    /// The number of play requests of `path` since the start or the last clear.
    uint64_t getPlayCount(const std::string& path) const;
    /// True when an effect of `path` was requested since the last clear.
    bool wasPlayed(const std::string& path) const { return getPlayCount(path) > 0; }
    /// Forgets the recorded play requests and counts (the looping effects go on).
    void clearPlayedEffects();
    /// Every path preloaded, in order.
    const std::vector<std::string>& getPreloaded() const { return _preloaded; }
    /// True between `pauseAllEffects()` and `resumeAllEffects()`.
    bool isPaused() const { return _paused; }
    /// True once `end()` was called.
    bool isEnded() const { return _ended; }

private:
    int startEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    /// True when the resource `path` is a file, looked up on disk the first time only.
    bool isPlayable(const std::string& path);

    std::deque<PlayedEffect> _played;
    std::map<std::string, uint64_t> _playCounts;
    std::map<std::string, bool> _playableByFullPath;
    std::vector<std::string> _preloaded;
    std::set<int> _looping;
    int _nextId = 1;
    bool _paused = false;
    bool _ended = false;
};

} // namespace engine
