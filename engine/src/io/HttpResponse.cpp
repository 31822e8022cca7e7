/*
 * Builds a response tied to the request it answers; without a request there is no response, just
 * null.
 */
#include "engine/io/HttpResponse.hpp"

namespace engine {

RefPtr<HttpResponse> HttpResponse::create(RefPtr<HttpRequest> request, long status, std::string body,
                                          std::string error) {
    if (!request) return nullptr;
    return RefPtr<HttpResponse>(new HttpResponse(std::move(request), status, std::move(body), std::move(error)));
}

} // namespace engine
