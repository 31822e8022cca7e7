#include "engine/io/HttpClient.hpp"

#include "engine/core/Director.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/io/HttpResponse.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// Longest wait of the worker for network activity before it looks at its queue again, ms;
// new requests and shutdown wake it at once.
constexpr int POLL_MS = 1000;
constexpr const char* USER_AGENT = "orbolo/1.0";

} // namespace

// A job on its way: the easy handle and what it has received so far. Worker thread only.
struct HttpClient::Transfer {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    bool overCap = false; ///< the body grew past the cap and the transfer was cut off
    char error[CURL_ERROR_SIZE] = {};

    // curl's body sink: keeps what fits under the cap; returning less than it got stops curl.
    static size_t appendBody(char* data, size_t size, size_t count, void* target) {
        auto* transfer = static_cast<Transfer*>(target);
        size_t bytes = size * count;
        if (bytes > transfer->job.maxBodySize - transfer->body.size()) {
            transfer->overCap = true;
            return 0;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    explicit Transfer(Job j) : job(std::move(j)), easy(curl_easy_init()) {
        if (!easy) return;
        curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // signals would reach other threads
        // Dropping a transfer at exit leaves a name look-up still running to itself instead of
        // waiting for it.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job.totalTimeout));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodySize));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, USER_AGENT);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    }
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The outcome once curl reports the transfer done with `code`.
    Result finish(CURLcode code) {
        Result result{job.id, 0, {}, {}};
        long status = 0;
        if (code == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK && status > 0) {
            result.status = status;
            result.body = std::move(body);
        } else if (overCap || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "the answer is longer than " + std::to_string(job.maxBodySize) + " bytes";
        } else {
            result.error = error[0] ? error : (code != CURLE_OK ? curl_easy_strerror(code) : "no HTTP answer");
        }
        return result;
    }
};

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

// Taking the scheduler here, on the main thread, also makes the director outlive the client,
// so no completion is ever posted to a queue that is gone.
HttpClient::HttpClient() : _scheduler(Director::getInstance()->getScheduler()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable()) _worker.join();
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
    curl_global_cleanup();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    _connectTimeout = std::max(seconds, 1);
}

void HttpClient::setTimeoutForRead(int seconds) {
    _readTimeout = std::max(seconds, 1);
}

void HttpClient::setTimeoutForRequest(int seconds) {
    _requestTimeout = std::max(seconds, 1);
}

void HttpClient::setMaxBodySize(size_t bytes) {
    _maxBodySize = std::max<size_t>(bytes, 1);
}

void HttpClient::send(RefPtr<HttpRequest> request) {
    submit(std::move(request), true);
}

void HttpClient::sendImmediate(RefPtr<HttpRequest> request) {
    submit(std::move(request), false);
}

void HttpClient::submit(RefPtr<HttpRequest> request, bool queued) {
    if (!request) return;
    uint64_t id = _nextId++;
    int totalTimeout = std::min(_connectTimeout + _readTimeout, _requestTimeout);
    Job job{id, request->getUrl(), _connectTimeout, totalTimeout, _maxBodySize, queued};
    _pending[id] = std::move(request);
    ++_inFlight;
    if (!_multi) {
        // Without a transfer set nothing can go out; the request still gets its completion.
        post(Result{id, 0, {}, "no HTTP support"});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.push_back(std::move(job));
    }
    if (!_worker.joinable()) _worker = std::thread([this] { runWorker(); });
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

// Queued before the count drops, so that a frame run once nothing is in flight delivers it.
void HttpClient::post(Result result) {
    _scheduler->performFunctionInMainThread([this, result] { deliver(result); });
    --_inFlight;
}

void HttpClient::deliver(Result result) {
    auto found = _pending.find(result.id);
    if (found == _pending.end()) return;
    RefPtr<HttpRequest> request = std::move(found->second);
    _pending.erase(found);
    RefPtr<HttpResponse> response =
        HttpResponse::create(request, result.status, std::move(result.body), std::move(result.error));
    if (request->getResponseCallback()) request->getResponseCallback()(this, response.get());
}

void HttpClient::runWorker() {
    auto* multi = static_cast<CURLM*>(_multi);
    std::deque<Job> waiting;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    bool queueBusy = false;

    auto start = [&](Job job) {
        auto transfer = std::make_unique<Transfer>(std::move(job));
        if (!transfer->easy || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
            post(Result{transfer->job.id, 0, {}, "cannot start the transfer"});
            return false;
        }
        CURL* easy = transfer->easy;
        active[easy] = std::move(transfer);
        return true;
    };

    for (;;) {
        std::deque<Job> incoming;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) break;
            incoming.swap(_incoming);
        }
        for (Job& job : incoming) {
            if (job.queued) waiting.push_back(std::move(job));
            else start(std::move(job));
        }
        while (!queueBusy && !waiting.empty()) {
            queueBusy = start(std::move(waiting.front()));
            waiting.pop_front();
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        bool finished = false;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = active.find(easy);
            if (it == active.end()) continue;
            Result result = it->second->finish(code);
            if (it->second->job.queued) queueBusy = false;
            curl_multi_remove_handle(multi, easy);
            active.erase(it);
            post(std::move(result));
            finished = true;
        }
        if (!finished) curl_multi_poll(multi, nullptr, 0, POLL_MS, nullptr);
    }

    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
}

} // namespace engine
