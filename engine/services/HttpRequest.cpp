/*
 * Makes autoreleased requests and stores a callback beside a plain pointer to its target, taking
 * no reference.
 */
#include "engine/services/HttpRequest.h"

#include <utility>

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

}  // namespace engine
