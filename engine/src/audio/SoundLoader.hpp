#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct Mix_Chunk;

namespace engine {

/// Decodes sound files on a worker thread of its own, one after the other in the order asked, so
/// that sounds loaded ahead of their first play do not hold up the start. Everything else about
/// sound stays on the main thread: the loader only decodes, and the main thread takes each sound
/// when it first needs it.
class SoundLoader {
public:
    SoundLoader() = default;
    /// Stops as `stop` does.
    ~SoundLoader();
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;

    /// Queues the file at `fullPath` to be decoded for the open mixer.
    void load(const std::string& fullPath);
    /// True when `fullPath` was queued and has not been taken.
    bool has(const std::string& fullPath) const;
    /// The sound of `fullPath`, waiting until it is decoded; the caller owns it. Null when it did not
    /// decode or was never queued.
    Mix_Chunk* take(const std::string& fullPath);
    /// Drops what is still queued, waits for the sound being decoded and frees every sound not
    /// taken. Call before the mixer closes.
    void stop();

private:
    void work();

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::string> _queue;
    std::map<std::string, std::optional<Mix_Chunk*>> _sounds; ///< queued ones, decoded or not yet
    std::thread _worker;
    bool _stopping = false;
};

} // namespace engine
