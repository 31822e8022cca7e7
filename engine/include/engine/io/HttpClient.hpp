#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/io/HttpRequest.hpp"

#include <atomic>
#include <cstddef>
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
/// gets exactly one completion: no network, a refused connection, a time-out, a body over the
/// cap or a non-2xx status arrive as unsuccessful responses. Only http and https URLs are
/// fetched, and redirects are not followed (a 3xx is an unsuccessful answer). Requests still in
/// flight when the process ends are abandoned: the exit does not wait for them, and their
/// completions never run.
class HttpClient {
public:
    /// Connect time-out used until `setTimeoutForConnect`, seconds.
    static constexpr int DEFAULT_CONNECT_TIMEOUT = 30;
    /// Read time-out used until `setTimeoutForRead`, seconds.
    static constexpr int DEFAULT_READ_TIMEOUT = 60;
    /// Whole-request time-out used until `setTimeoutForRequest`, seconds.
    static constexpr int DEFAULT_REQUEST_TIMEOUT = DEFAULT_CONNECT_TIMEOUT + DEFAULT_READ_TIMEOUT;
    /// Body cap used until `setMaxBodySize`, bytes.
    static constexpr size_t DEFAULT_MAX_BODY_SIZE = 1 << 20;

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
    /// Longest time for a whole request, connecting included, seconds (at least 1); whichever
    /// of this and connect + read time-outs ends first ends the request. Applies to requests
    /// sent later.
    void setTimeoutForRequest(int seconds);
    /// The whole-request time-out, seconds.
    int getTimeoutForRequest() const { return _requestTimeout; }
    /// Largest body taken, bytes (at least 1): a longer answer is cut off and arrives as an
    /// unsuccessful response. Applies to requests sent later.
    void setMaxBodySize(size_t bytes);
    /// The body cap, bytes.
    size_t getMaxBodySize() const { return _maxBodySize; }

    /// Queues `request`: queued requests go out one after another, in order. Holds a reference
    /// until the completion has run.
    void send(RefPtr<HttpRequest> request);
    /// Sends `request` at once, beside the queue. Holds a reference until the completion has run.
    void sendImmediate(RefPtr<HttpRequest> request);
    /// Number of requests sent whose completions have not run yet.
    size_t getPendingCount() const { return _pending.size(); }
    /// Number of requests sent whose answers (or failures) have not come back yet: once it is
    /// 0, the next frame runs every pending completion. Any thread.
    size_t getInFlightCount() const { return _inFlight.load(); }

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
        int totalTimeout = DEFAULT_REQUEST_TIMEOUT; ///< the whole request, seconds
        size_t maxBodySize = DEFAULT_MAX_BODY_SIZE;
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
    int _requestTimeout = DEFAULT_REQUEST_TIMEOUT;
    size_t _maxBodySize = DEFAULT_MAX_BODY_SIZE;
    uint64_t _nextId = 1;
    std::atomic<size_t> _inFlight{0};
    std::map<uint64_t, RefPtr<HttpRequest>> _pending; // main thread only

    std::mutex _mutex;
    std::deque<Job> _incoming; // guarded by _mutex
    bool _stopping = false;    // guarded by _mutex
    void* _multi = nullptr;    // the worker's transfer set; woken from other threads
    std::thread _worker;
};

} // namespace engine
