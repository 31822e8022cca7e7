#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

/// A real HTTP server on 127.0.0.1 at a free port, for tests: add the answers, `start()`,
/// and point the code under test at `url(path)`. Stops (and cuts short any delayed answer)
/// when it goes away.
class HttpTestServer {
public:
    /// One answer to a GET.
    struct Reply {
        int status = 200;
        std::string body;
        /// Time the server waits before it answers (cut short by `stop()`).
        std::chrono::milliseconds delay{0};
        /// Further header lines of the answer (name, value), e.g. a "Location".
        std::vector<std::pair<std::string, std::string>> headers = {};
        /// Sends the body in chunks, with no length announced beforehand.
        bool chunked = false;
    };
    /// Makes the answer to a GET of a path; runs on a server thread.
    using Handler = std::function<Reply(const std::string& path)>;

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    /// Answers GETs of `path` with `handler`; before `start()` only.
    void on(const std::string& path, Handler handler);
    /// Answers GETs of `path` with the same reply every time; before `start()` only.
    void on(const std::string& path, Reply reply);
    /// Binds a free port and serves on a thread of its own; true once it is accepting.
    bool start();
    /// Stops serving and waits for the server threads.
    void stop();

    /// The port bound by `start()`.
    int port() const { return _port; }
    /// "http://127.0.0.1:<port>".
    std::string baseUrl() const;
    /// `baseUrl()` followed by `path`.
    std::string url(const std::string& path) const { return baseUrl() + path; }
    /// Number of GETs received for `path` so far.
    int hits(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::map<std::string, int> _hits;
};
