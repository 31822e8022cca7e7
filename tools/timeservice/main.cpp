// The time service: GET /currenttime.php answers the seconds since 1970-01-01 00:00 UTC as
// decimal text; every other path is not found. Serves on 127.0.0.1 until SIGINT or SIGTERM, and
// prints the port it listens on as the first line of its output.
#include <httplib.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int DEFAULT_PORT = 8787;
constexpr const char* PATH = "/currenttime.php";
constexpr const char* USAGE = "Usage: timeservice [--port N] [--time T] [--status N] [--body TEXT] [--silent]\n"
                              "  --port N     port on 127.0.0.1 (default 8787; 0: a free one); printed once listening\n"
                              "  --time T     answer T seconds instead of the time now\n"
                              "  --status N   answer with HTTP status N (default 200)\n"
                              "  --body TEXT  answer TEXT instead of the seconds\n"
                              "  --silent     take requests and never answer them\n";

struct Options {
    int port = DEFAULT_PORT;
    std::optional<int64_t> time;
    int status = 200;
    std::optional<std::string> body;
    bool silent = false;
};

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

// The options of `arguments`, or nothing (with the reason on standard error) when they are wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (flag == "--silent") {
            options.silent = true;
            continue;
        }
        if (flag != "--port" && flag != "--time" && flag != "--status" && flag != "--body") {
            std::cerr << "timeservice: unknown flag \"" << flag << "\"\n";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            std::cerr << "timeservice: " << flag << " wants a value\n";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        bool ok = true;
        if (flag == "--port") {
            auto port = parseWhole<int>(value);
            ok = port && *port >= 0 && *port <= 65535;
            options.port = port.value_or(0);
        } else if (flag == "--time") {
            options.time = parseWhole<int64_t>(value);
            ok = options.time.has_value();
        } else if (flag == "--status") {
            auto status = parseWhole<int>(value);
            ok = status && *status >= 100 && *status <= 599;
            options.status = status.value_or(0);
        } else {
            options.body = value;
        }
        if (!ok) {
            std::cerr << "timeservice: bad value \"" << value << "\" for " << flag << "\n";
            return std::nullopt;
        }
    }
    return options;
}

std::atomic<bool> stopRequested{false};

void requestStop(int) { stopRequested = true; }

int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The server and the answers it gives; silent requests wait until it stops.
class TimeService {
public:
    explicit TimeService(Options options) : _options(std::move(options)) {
        // One request per connection, so that stopping never waits for an idle client.
        _server.set_keep_alive_max_count(1);
        _server.Get(PATH, [this](const httplib::Request&, httplib::Response& response) { answer(response); });
    }

    // Binds the port; the bound port, or -1.
    int bind() {
        if (_options.port == 0) return _server.bind_to_any_port("127.0.0.1");
        return _server.bind_to_port("127.0.0.1", _options.port) ? _options.port : -1;
    }

    void serve() { _server.listen_after_bind(); }

    bool isListening() const { return _server.is_running(); }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _stopped.notify_all();
        _server.stop();
    }

private:
    void answer(httplib::Response& response) {
        if (_options.silent) {
            std::unique_lock<std::mutex> lock(_mutex);
            _stopped.wait(lock, [this] { return _stopping; });
            return;
        }
        response.status = _options.status;
        std::string body = _options.body ? *_options.body : std::to_string(_options.time.value_or(secondsNow()));
        response.set_content(body, "text/plain");
    }

    Options _options;
    httplib::Server _server;
    std::mutex _mutex;
    std::condition_variable _stopped;
    bool _stopping = false;
};

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::cerr << USAGE;
        return 2;
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    TimeService service(*options);
    int port = service.bind();
    if (port <= 0) {
        std::cerr << "timeservice: cannot listen on 127.0.0.1:" << options->port << "\n";
        return 1;
    }
    std::atomic<bool> served{false};
    std::thread server([&service, &served] {
        service.serve();
        served = true;
    });
    // The port is told once the server really listens, so a client never meets a closed port.
    while (!service.isListening() && !stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::cout << port << std::endl;
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A stop that comes before the server thread has begun to listen is not seen by it: ask again
    // until it has ended.
    while (!served) {
        service.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    server.join();
    return 0;
}
