#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <functional>
#include <string>

namespace engine {

class HttpClient;
class HttpResponse;

/// One HTTP GET to send with `HttpClient`: the URL, a tag that comes back with the answer,
/// and the completion. Main thread only.
class HttpRequest : public Ref {
public:
    /// Receives the answer on the main thread; the response (and through it this request) is
    /// alive for the call and may be held longer.
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    /// A request without URL, tag or completion.
    static RefPtr<HttpRequest> create();

    /// Sets the URL to get ("http://host:port/path"); copies it.
    void setUrl(const std::string& url) { _url = url; }
    /// The URL to get.
    const std::string& getUrl() const { return _url; }
    /// Sets the tag that the response carries back; copies it.
    void setTag(const std::string& tag) { _tag = tag; }
    /// The tag.
    const std::string& getTag() const { return _tag; }
    /// Sets the completion (an empty function: none); copies it.
    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    /// The completion.
    const Callback& getResponseCallback() const { return _callback; }

private:
    HttpRequest() = default;

    std::string _url;
    std::string _tag;
    Callback _callback;
};

} // namespace engine
