/*
 * Creates requests on the heap, handed straight to a `RefPtr` owner.
 */
#include "engine/io/HttpRequest.hpp"

namespace engine {

RefPtr<HttpRequest> HttpRequest::create() {
    return RefPtr<HttpRequest>(new HttpRequest());
}

} // namespace engine
