#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/io/HttpRequest.hpp"

#include <string>

namespace engine {

/// The answer to an `HttpRequest`, or the reason there was none. Holds a reference to its
/// request.
class HttpResponse : public Ref {
public:
    /// An answer to `request`: `status` 0 and an `error` when no complete answer came; null
    /// without a request.
    static RefPtr<HttpResponse> create(RefPtr<HttpRequest> request, long status, std::string body, std::string error);

    /// The request this answers.
    HttpRequest* getHttpRequest() const { return _request.get(); }
    /// The request's tag.
    const std::string& getTag() const { return _request->getTag(); }
    /// True for a complete answer with a 2xx status; no connection, a time-out or any other
    /// status is false.
    bool isSucceed() const { return _error.empty() && _status >= 200 && _status < 300; }
    /// The HTTP status of the answer; 0 when no complete answer came.
    long getResponseCode() const { return _status; }
    /// The body of the answer as text (empty when there was none).
    const std::string& getResponseDataString() const { return _body; }
    /// Why no answer came (no connection, refused, timed out, bad URL); empty when one did.
    const std::string& getErrorBuffer() const { return _error; }

private:
    HttpResponse(RefPtr<HttpRequest> request, long status, std::string body, std::string error)
        : _request(std::move(request)), _status(status), _body(std::move(body)), _error(std::move(error)) {}

    RefPtr<HttpRequest> _request;
    long _status = 0;
    std::string _body;
    std::string _error;
};

} // namespace engine
