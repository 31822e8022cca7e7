/*
 * Serves canned or computed answers from a thread of its own. Each request is counted, its reply
 * made by the handler, held back if it has a delay, then sent whole or in chunks. One mutex guards
 * the hit counts and the stop flag.
 */
#include "HttpTestServer.hpp"

#include <httplib.h>

#include <algorithm>

HttpTestServer::HttpTestServer() : _server(std::make_unique<httplib::Server>()) {
    // One request per connection, so that stop() never waits for an idle kept-alive client.
    _server->set_keep_alive_max_count(1);
}

HttpTestServer::~HttpTestServer() {
    stop();
}

void HttpTestServer::on(const std::string& path, Handler handler) {
    _server->Get(path, [this, path, handler](const httplib::Request&, httplib::Response& response) {
        {
            // Released before the handler runs, so a handler may call hits() itself.
            std::lock_guard<std::mutex> lock(_mutex);
            ++_hits[path];
        }
        Reply reply = handler(path);
        if (reply.delay.count() > 0) {
            std::unique_lock<std::mutex> lock(_mutex);
            // The flag is checked under the lock, so a stop just before the wait is not missed.
            _stopped.wait_for(lock, reply.delay, [this] { return _stopping; });
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (!reply.chunked) {
            response.set_content(reply.body, "text/plain");
            return;
        }
        // A body of 1200 bytes goes out as 512, 512 and 176; an empty one ends at once.
        response.set_chunked_content_provider("text/plain", [body = reply.body](size_t offset, httplib::DataSink& sink) {
            constexpr size_t CHUNK = 512;
            if (offset < body.size()) sink.write(body.data() + offset, std::min(CHUNK, body.size() - offset));
            if (offset + CHUNK >= body.size()) sink.done();
            return true;
        });
    });
}

void HttpTestServer::on(const std::string& path, Reply reply) {
    on(path, [reply](const std::string&) { return reply; });
}

bool HttpTestServer::start() {
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // is_running() turns true once listen_after_bind() accepts connections.
    for (int i = 0; i < 500 && !_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return _server->is_running();
}

// Delayed answers are woken first, or the join would last until their delays ran out. A second
// call, as from the destructor, finds no thread to join.
void HttpTestServer::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

std::string HttpTestServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

int HttpTestServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _hits.find(path);
    return it == _hits.end() ? 0 : it->second;
}
