#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/io/HttpRequest.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Scheduler;

/// Sends HTTP GETs on a worker thread of its own and delivers each answer on the main
/// thread, through the scheduler's main-thread queue, during the next frame. Every request
/// gets exactly one completion: no network, a refused connection, a time-out or a non-2xx
/// status arrive as unsuccessful responses. Requests still outstanding when the process ends
/// are dropped without their completions. Redirects are not followed.
class HttpClient {
public:
    /// Connect time-out used until `setTimeoutForConnect`, seconds.
    static constexpr int DEFAULT_CONNECT_TIMEOUT = 30;
    /// Read time-out used until `setTimeoutForRead`, seconds.
    static constexpr int DEFAULT_READ_TIMEOUT = 60;

    /// The process-wide client.
    static HttpClient* getInstance();

    /// Longest wait for a connection, seconds (at least 1); applies to requests sent later.
    void setTimeoutForConnect(int seconds);
    /// The connect time-out, seconds.
    int getTimeoutForConnect() const { return _connectTimeout; }
    /// Longest wait for the whole answer once connected, seconds (at least 1); applies to
    /// requests sent later.
    void setTimeoutForRead(int seconds);
    /// The read time-out, seconds.
    int getTimeoutForRead() const { return _readTimeout; }

    /// Queues `request`: queued requests go out one after another, in order. Holds a reference
    /// until the completion has run.
    void send(RefPtr<HttpRequest> request);
    /// Sends `request` at once, beside the queue. Holds a reference until the completion has run.
    void sendImmediate(RefPtr<HttpRequest> request);
    /// Number of requests sent whose completions have not run yet.
    size_t getPendingCount() const { return _pending.size(); }

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    // What the worker needs of a request: plain copies, never the request itself, whose
    // reference count belongs to the main thread.
    struct Job {
        uint64_t id = 0;
        std::string url;
        int connectTimeout = DEFAULT_CONNECT_TIMEOUT;
        int readTimeout = DEFAULT_READ_TIMEOUT;
        bool queued = false;
    };
    // The worker's account of a finished job.
    struct Result {
        uint64_t id = 0;
        long status = 0;
        std::string body;
        std::string error;
    };

    struct Transfer;

    HttpClient();
    void submit(RefPtr<HttpRequest> request, bool queued);
    /// Hands `result` to the main thread; any thread.
    void post(Result result);
    /// Runs the completion of `result`'s request; main thread.
    void deliver(Result result);
    void runWorker();

    Scheduler* _scheduler = nullptr;
    int _connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    int _readTimeout = DEFAULT_READ_TIMEOUT;
    uint64_t _nextId = 1;
    std::map<uint64_t, RefPtr<HttpRequest>> _pending; // main thread only

    std::mutex _mutex;
    std::deque<Job> _incoming; // guarded by _mutex
    bool _stopping = false;    // guarded by _mutex
    void* _multi = nullptr;    // the worker's transfer set; woken from other threads
    std::thread _worker;
};

} // namespace engine
