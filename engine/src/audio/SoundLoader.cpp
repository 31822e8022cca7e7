/*
 * Decodes files on one worker, started at the first request, and passes them on through _sounds.
 * There a missing entry means not queued, an empty optional means pending and a null chunk means
 * the file did not decode. One condition variable serves both sides: it wakes the worker for new
 * paths or a stop, and a waiting take for a decoded sound.
 */
#include "SoundLoader.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

SoundLoader::~SoundLoader() { stop(); }

void SoundLoader::load(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_sounds.count(fullPath)) return;
    _sounds.emplace(fullPath, std::nullopt);
    _queue.push_back(fullPath);
    // Lets the loader be used again after a stop, which joined the old worker, so a new thread
    // starts below.
    _stopping = false;
    if (!_worker.joinable()) _worker = std::thread([this] { work(); });
    _changed.notify_all();
}

bool SoundLoader::has(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _sounds.count(fullPath) != 0;
}

Mix_Chunk* SoundLoader::take(const std::string& fullPath) {
    std::unique_lock<std::mutex> lock(_mutex);
    auto found = _sounds.find(fullPath);
    if (found == _sounds.end()) return nullptr;
    // The wait releases the mutex; the iterator stays valid meanwhile because inserting into a
    // std::map moves no entries.
    _changed.wait(lock, [&] { return found->second.has_value(); });
    Mix_Chunk* chunk = *found->second;
    _sounds.erase(found);
    return chunk;
}

void SoundLoader::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        // The file being decoded has already left the queue, so its entry stays, receives the
        // chunk and is freed after the join.
        for (const std::string& path : _queue) _sounds.erase(path);
        _queue.clear();
        _changed.notify_all();
    }
    // Joined without the lock, which the worker needs to store its last sound.
    if (_worker.joinable()) _worker.join();
    for (auto& [path, chunk] : _sounds) {
        if (chunk && *chunk) Mix_FreeChunk(*chunk);
    }
    _sounds.clear();
}

void SoundLoader::work() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) break;
        const std::string path = _queue.front();
        _queue.pop_front();
        // Decoding runs unlocked, so load and has do not wait for a long file.
        lock.unlock();
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        lock.lock();
        _sounds[path] = chunk;
        _changed.notify_all();
    }
    // SDL keeps what it noted for this thread (the reason a file did not decode) until told.
    SDL_TLSCleanup();
}

} // namespace engine
