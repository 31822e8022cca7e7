#pragma once

#include <memory>
#include <string>

namespace engine {

/// Plays the game's sound effects. One back end serves the whole process: the host installs
/// the mixer at start-up; headless runs and tests keep the null back end, which records what
/// was asked of it. Paths are resource names (see `FileUtils::fullPathForFilename`).
/// Main thread only.
class AudioEngine {
public:
    /// Id returned when an effect could not be played.
    static constexpr int INVALID_ID = -1;

    virtual ~AudioEngine();

    /// The process-wide back end; a null back end until another is installed.
    static AudioEngine* getInstance();
    /// Installs `engine` as the process-wide back end and takes ownership of it; null installs
    /// a fresh null back end. The previous back end is ended and destroyed.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    /// Loads the sound at `path` ahead of its first play.
    virtual void preload(const std::string& path) = 0;
    /// Starts the sound at `path`: for ever when `loop`, faster and higher by `pitch`
    /// (1 = as recorded), placed by `pan` (-1 left .. 1 right), at `gain` (0..1) of the
    /// effects volume. Returns the effect's id, or `INVALID_ID` when it cannot be played.
    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) {
        return startEffect(path, loop, pitch, pan, gain);
    }
    /// True while the effect `id` is playing (a paused effect counts as playing).
    virtual bool isEffectPlaying(int id) const = 0;
    /// Stops the effect `id`; nothing when it has already finished.
    virtual void stopEffect(int id) = 0;
    /// Pauses every playing effect (the app goes to the background).
    virtual void pauseAllEffects() = 0;
    /// Resumes every paused effect.
    virtual void resumeAllEffects() = 0;
    /// Stops every effect.
    virtual void stopAllEffects() = 0;
    /// Stops everything and releases the sounds and the device; later plays do nothing.
    virtual void end() = 0;

    /// Sets the volume of all effects, clamped to 0..1; any positive volume stays audible.
    void setEffectsVolume(float volume);
    /// The volume of all effects, 0..1.
    float getEffectsVolume() const { return _effectsVolume; }

protected:
    AudioEngine() = default;
    /// Does the work of `playEffect`, which alone holds the default arguments.
    virtual int startEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    /// Applies a changed effects volume to the effects that are playing.
    virtual void applyEffectsVolume() {}

private:
    float _effectsVolume = 1.0f;
};

} // namespace engine
