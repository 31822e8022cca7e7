#pragma once

#include "engine/audio/AudioEngine.hpp"

#include <set>
#include <string>
#include <vector>

namespace engine {

/// The silent back end: plays nothing and records every request, so that headless runs and
/// tests can see which sounds the game asked for. An effect of a file that is not in the
/// resource root gets `INVALID_ID`, as it would from the mixer. A one-shot effect is over
/// at once; a looping one plays until it is stopped.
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

    /// Every play request since the start or the last `clearPlayedEffects()`, oldest first.
    const std::vector<PlayedEffect>& getPlayedEffects() const { return _played; }
    /// True when an effect of `path` was requested since the last clear.
    bool wasPlayed(const std::string& path) const;
    /// Forgets the recorded play requests (the looping effects go on).
    void clearPlayedEffects() { _played.clear(); }
    /// Every path preloaded, in order.
    const std::vector<std::string>& getPreloaded() const { return _preloaded; }
    /// True between `pauseAllEffects()` and `resumeAllEffects()`.
    bool isPaused() const { return _paused; }
    /// True once `end()` was called.
    bool isEnded() const { return _ended; }

private:
    int startEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

    std::vector<PlayedEffect> _played;
    std::vector<std::string> _preloaded;
    std::set<int> _looping;
    int _nextId = 1;
    bool _paused = false;
    bool _ended = false;
};

} // namespace engine
