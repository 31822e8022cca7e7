/*
 * Checks HttpClient against a loopback test server and against sockets that refuse or stay silent.
 * The client runs a request away from the main thread, but its completion waits for a Director
 * tick, so the tests must pump frames themselves: `request` builds a request whose completion
 * fills an optional Outcome, `tickUntil` runs frames until that has happened, and `fetch` joins
 * the two for a single URL. The client is one shared instance, so `SetUp` puts its limits back to
 * their defaults before each fixture test. The last test stands apart from the fixture, because it
 * ends a whole process with a request still open.
 */
#include "engine/io/HttpClient.hpp"

#include "engine/core/Director.hpp"
#include "engine/io/HttpResponse.hpp"

#include "support/HttpTestServer.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// The step handed to each tick, about 16.7 ms. The waiting loops sleep just 2 ms between ticks, so
// engine time runs faster than real time; deadlines are therefore taken from the clock and not
// from a count of frames.
constexpr float FRAME = 1.0f / 60.0f;

// A loopback socket that listens but never answers. With `stalled`, its backlog is full, so
// that a further connection attempt hangs until the connect time-out.
class SilentListener {
public:
    // Binds to port 0, since the port in the zeroed address is never set: the kernel picks a free
    // port, and `getsockname` reads it back for `url`. The same filled-in address then serves as
    // the target of the fillers.
    explicit SilentListener(bool stalled) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_fd, 0);
        socklen_t length = sizeof address;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // With a backlog of 0 and nobody calling `accept`, three connections are enough to fill
        // the queue. The fillers are non-blocking, as a blocking `connect` that finds the queue
        // full would hang the constructor itself.
        for (int i = 0; stalled && i < 3; ++i) {
            int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            _fillers.push_back(filler);
        }
        // Gives the kernel time to settle the fillers' handshakes, so that the queue is full
        // before a test makes its own attempt.
        std::this_thread::sleep_for(50ms);
    }
    ~SilentListener() {
        for (int fd : _fillers) close(fd);
        close(_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/currenttime.php"; }

private:
    int _fd = -1;
    int _port = 0;
    // Descriptors that stay open as long as the listener does; closing one early could free a
    // place in the queue.
    std::vector<int> _fillers;
};

// A port on which nothing listens: bound for a moment, then released.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// What a completion saw.
struct Outcome {
    bool succeeded = false;
    // Differs from 0, which a completion reports when no HTTP answer came. A default Outcome, as
    // `fetch` returns when no completion ran, thus cannot pass for a failed request.
    long status = -1;
    std::string body;
    std::string error;
    std::string tag;
    bool onMainThread = false;
    // Copy of the fixture's `_ticking` at the moment of the completion: true if it ran inside
    // `tick`.
    bool duringTick = false;
};

class HttpClientTest : public ::testing::Test {
protected:
    // A failed assertion here is fatal, so the test body does not run when the server cannot
    // start.
    void SetUp() override {
        _server.on("/currenttime.php", HttpTestServer::Reply{200, "1712345678"});
        _server.on("/missing", HttpTestServer::Reply{404, "not here"});
        _server.on("/broken", HttpTestServer::Reply{500, "oops"});
        // The 5 s delay sits between two limits: longer than the 1 s time-outs the tests set, yet
        // shorter than the ten seconds that `tickUntil` waits.
        _server.on("/slow", HttpTestServer::Reply{200, "late", 5000ms});
        _server.on("/moved", HttpTestServer::Reply{302, "", 0ms, {{"Location", "/currenttime.php"}}});
        _server.on("/long", HttpTestServer::Reply{200, std::string(4000, '7')});
        _server.on("/long-chunked", HttpTestServer::Reply{200, std::string(4000, '7'), 0ms, {}, true});
        ASSERT_TRUE(_server.start());
        // The client outlives each fixture. Without these four calls, a 1 s time-out or a
        // 3999-byte cap set by one test would still hold in the next.
        _client->setTimeoutForConnect(HttpClient::DEFAULT_CONNECT_TIMEOUT);
        _client->setTimeoutForRead(HttpClient::DEFAULT_READ_TIMEOUT);
        _client->setTimeoutForRequest(HttpClient::DEFAULT_REQUEST_TIMEOUT);
        _client->setMaxBodySize(HttpClient::DEFAULT_MAX_BODY_SIZE);
    }

    // A request for `url` whose completion fills `outcome`.
    engine::RefPtr<HttpRequest> request(const std::string& url, std::optional<Outcome>& outcome,
                                        const std::string& tag = "CURRENT_TIME") {
        auto request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        // The completion keeps a reference to the caller's optional, so that variable has to live
        // until the completion has run or can no longer run.
        request->setResponseCallback([this, &outcome](HttpClient* client, HttpResponse* response) {
            EXPECT_EQ(client, _client);
            // The values fill Outcome by position, so their order must follow the order of its
            // fields. The strings are held by the Outcome itself and stay readable after the
            // callback returns.
            outcome = Outcome{response->isSucceed(),
                              response->getResponseCode(),
                              response->getResponseDataString(),
                              response->getErrorBuffer(),
                              response->getTag(),
                              std::this_thread::get_id() == _mainThread,
                              _ticking};
        });
        return request;
    }

    // Runs frames until `done` holds or ten seconds of real time have passed.
    template <typename Done>
    void tickUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + 10s;
        // The condition is tested before the first tick: if it already holds, no frame runs. On a
        // time-out the loop just ends, and the caller has to check whether the condition was met.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(2ms);
            // The flag is up just around the tick, which lets a completion tell whether it was
            // called from inside a frame.
            _ticking = true;
            engine::Director::getInstance()->tick(FRAME);
            _ticking = false;
        }
    }

    // Sends one request to `url` and runs frames until its completion has run.
    Outcome fetch(const std::string& url) {
        std::optional<Outcome> outcome;
        _client->sendImmediate(request(url, outcome));
        tickUntil([&] { return outcome.has_value(); });
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        // `value_or` then supplies the default Outcome, with status -1.
        EXPECT_TRUE(outcome) << "no completion for " << url;
        return outcome.value_or(Outcome{});
    }

    HttpTestServer _server;
    HttpClient* _client = HttpClient::getInstance();
    // Taken while the fixture is constructed, on the thread that runs the test and later calls
    // `tick`.
    std::thread::id _mainThread = std::this_thread::get_id();
    bool _ticking = false;
};

} // namespace

TEST_F(HttpClientTest, AnswersArriveOnTheMainThreadDuringAFrame) {
    std::optional<Outcome> outcome;
    _client->sendImmediate(request(_server.url("/currenttime.php"), outcome));
    // However long the worker takes, nothing is delivered outside a frame.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits without ticking until the server has seen the request. From then on, the missing
    // outcome is due to the missing frame and not to a request that has yet to leave.
    while (_server.hits("/currenttime.php") == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    // Leaves the answer time to travel back to the client before the outcome is checked.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(outcome);
    // A request counts as pending until its completion has run, even if its answer is already in.
    EXPECT_EQ(_client->getPendingCount(), 1u);

    tickUntil([&] { return outcome.has_value(); });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->succeeded);
    EXPECT_EQ(outcome->status, 200);
    EXPECT_EQ(outcome->body, "1712345678");
    EXPECT_EQ(outcome->tag, "CURRENT_TIME");
    EXPECT_EQ(outcome->error, "");
    EXPECT_TRUE(outcome->onMainThread);
    EXPECT_TRUE(outcome->duringTick);
    EXPECT_EQ(_client->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, EveryFailureArrivesAsAnUnsuccessfulResponse) {
    SilentListener stalled(true);
    struct Case {
        const char* what;
        std::string url;
        long status; // 0: no answer at all
        std::string body;
    };
    // A 404 or 500 is an answer, so its status and body are passed on. The other rows never get
    // that far and report status 0 with an empty body.
    const Case cases[] = {
        {"not found", _server.url("/missing"), 404, "not here"},
        {"server error", _server.url("/broken"), 500, "oops"},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/currenttime.php", 0, ""},
        {"read time-out", _server.url("/slow"), 0, ""},
        {"connect time-out", stalled.url(), 0, ""},
        {"unknown host", "http://no-such-host.invalid/currenttime.php", 0, ""},
        {"not a URL", "::not a url::", 0, ""},
        {"not HTTP", "file:///etc/hostname", 0, ""},
        {"empty URL", "", 0, ""},
    };
    // One second each ends the stalled connection and the 5 s answer of "/slow" well within the
    // ten seconds that `fetch` allows.
    _client->setTimeoutForConnect(1);
    _client->setTimeoutForRead(1);
    for (const Case& c : cases) {
        Outcome outcome = fetch(c.url);
        EXPECT_FALSE(outcome.succeeded) << c.what;
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(outcome.body, c.body) << c.what;
        // An error text is present exactly when there was no HTTP answer. For 404 both sides are
        // true: the text is empty and the status is not 0. For a refused connection both are
        // false.
        EXPECT_EQ(outcome.error.empty(), c.status != 0) << c.what << ": " << outcome.error;
        EXPECT_TRUE(outcome.onMainThread) << c.what;
    }
}

TEST_F(HttpClientTest, RedirectsAreNotFollowed) {
    Outcome outcome = fetch(_server.url("/moved"));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.status, 302);
    // The redirect's target is a route that would answer 200, so its hit count of 0 shows that the
    // client stopped at the 302.
    EXPECT_EQ(_server.hits("/currenttime.php"), 0);
}

// The cap is inclusive: 4000 bytes pass under a cap of 4000 and fail under 3999. A body over the
// cap is dropped whole, not cut to length, hence the expected size of 0.
TEST_F(HttpClientTest, ABodyOverTheCapIsAFailure) {
    struct Case {
        const char* path;
        size_t cap;
        bool succeeds;
    };
    // With and without the length announced: the cap holds either way.
    const Case cases[] = {{"/long", 4000, true}, {"/long", 3999, false}, {"/long-chunked", 4000, true},
                          {"/long-chunked", 3999, false}};
    for (const Case& c : cases) {
        _client->setMaxBodySize(c.cap);
        Outcome outcome = fetch(_server.url(c.path));
        EXPECT_EQ(outcome.succeeded, c.succeeds) << c.path << " under a cap of " << c.cap;
        EXPECT_EQ(outcome.body.size(), c.succeeds ? 4000u : 0u) << c.path;
        if (!c.succeeds) {
            // The text spells out 3999, the cap of both failing rows; a failing row with another
            // cap would need its own text.
            EXPECT_NE(outcome.error.find("longer than 3999 bytes"), std::string::npos) << outcome.error;
        }
    }
}

TEST_F(HttpClientTest, TheWholeRequestTimeOutEndsASlowAnswer) {
    // Just this limit is lowered. The connect and read time-outs keep their defaults, so neither
    // can be what ends the request early.
    _client->setTimeoutForRequest(1);
    auto started = std::chrono::steady_clock::now();
    Outcome outcome = fetch(_server.url("/slow"));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.status, 0);
    // The answer would come after 5 s; the read time-out alone would wait a minute.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(HttpClientTest, InFlightCountsRequestsTheNetworkHasNotAnsweredYet) {
    std::optional<Outcome> outcome;
    _client->sendImmediate(request(_server.url("/currenttime.php"), outcome));
    EXPECT_EQ(_client->getInFlightCount(), 1u);
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // No frame runs in this loop, so the count has to fall through the client's own work in the
    // background.
    while (_client->getInFlightCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(_client->getInFlightCount(), 0u);
    EXPECT_FALSE(outcome);
    // The two counts part here: the network is done with the request, but its completion still
    // waits for a frame.
    EXPECT_EQ(_client->getPendingCount(), 1u);
    // Once nothing is in flight, one frame runs the completion.
    engine::Director::getInstance()->tick(FRAME);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->succeeded);
    EXPECT_EQ(_client->getPendingCount(), 0u);
}

// The middle request gets a 404, which shows that a failure neither blocks the queue nor loses its
// place in it.
TEST_F(HttpClientTest, QueuedRequestsCompleteInOrder) {
    std::vector<std::string> order;
    const char* tags[] = {"first", "second", "third"};
    for (const char* tag : tags) {
        auto request = HttpRequest::create();
        // Compares pointers, not text. That works because `tag` is a copy of an element of `tags`.
        request->setUrl(_server.url(tag == tags[1] ? "/missing" : "/currenttime.php"));
        request->setTag(tag);
        request->setResponseCallback([&](HttpClient*, HttpResponse* response) { order.push_back(response->getTag()); });
        _client->send(request);
    }
    tickUntil([&] { return order.size() == 3; });
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(HttpClientTest, RequestWithoutCompletionIsStillReleased) {
    auto request = HttpRequest::create();
    request->setUrl(_server.url("/currenttime.php"));
    _client->sendImmediate(request);
    // One reference is held by this test and one by the client while the request is pending; the
    // count drops back to 1 once the client lets go.
    EXPECT_EQ(request->getReferenceCount(), 2);
    // With no completion to set a flag, the pending count is the sign that the request is
    // finished.
    tickUntil([&] { return _client->getPendingCount() == 0; });
    EXPECT_EQ(request->getReferenceCount(), 1);
    // A null request is ignored: it adds nothing to the pending count.
    _client->sendImmediate(nullptr);
    EXPECT_EQ(_client->getPendingCount(), 0u);
}

TEST(HttpClientShutdown, OutstandingRequestDoesNotCrashTheExit) {
    // In this style the child process starts the test binary afresh instead of going on from a
    // fork of a process that may already have worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto started = std::chrono::steady_clock::now();
    // The child lets its request reach the silent socket, runs one frame and exits. The completion
    // would end it with code 3, and a crash during static destruction would end it by a signal, so
    // code 0 rules out both. `std::exit` does not destroy locals, so the listener stays open and
    // the request stays unanswered throughout the shutdown.
    EXPECT_EXIT(
        {
            SilentListener silent(false);
            auto request = HttpRequest::create();
            request->setUrl(silent.url());
            request->setResponseCallback([](HttpClient*, HttpResponse*) { std::_Exit(3); });
            HttpClient::getInstance()->sendImmediate(request);
            std::this_thread::sleep_for(200ms);
            engine::Director::getInstance()->tick(FRAME);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The exit abandons the request: it waits neither for an answer nor for its time-outs.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}
