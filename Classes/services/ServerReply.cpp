/*
 * Checks the server's reply envelope and takes out its payload or error text. Everything rests on
 * isSuccessfulReply, so the payload and failure readers agree on what success is.
 */
#include "Classes/services/ServerReply.h"

#include "Classes/text/LocalizedText.h"
#include "engine/base/Values.h"

namespace {

// "Please check you internet connection"
constexpr int kConnectionTextId = 59;

}  // namespace

bool isSuccessfulReply(engine::Ref* reply) {
    auto* envelope = engine::dynamicCast<engine::Dictionary>(reply);
    // A missing envelope or a "resp_code" of another type leaves `code` null, which counts as
    // failure.
    auto* code = envelope ? engine::dynamicCast<engine::Number>(envelope->objectForKey("resp_code")) : nullptr;
    return code && code->intValue() == 1;
}

engine::Ref* successfulPayload(engine::Ref* reply) {
    if (!isSuccessfulReply(reply)) return nullptr;
    // The cast needs no null check: success already proved that the reply is a dictionary.
    return engine::dynamicCast<engine::Dictionary>(reply)->objectForKey("resp_det");
}

engine::Ref* elementAt(engine::Ref* list, std::size_t index) {
    auto* array = engine::dynamicCast<engine::Array>(list);
    return array ? array->objectAtIndex(index) : nullptr;
}

engine::Dictionary* failureReply() {
    engine::Dictionary* reply = engine::Dictionary::create();
    reply->setObject(engine::Number::create(0), "resp_code");
    reply->setObject(localizedText(kConnectionTextId), "resp_det");
    return reply;
}

engine::String* failureText(engine::Ref* reply) {
    auto* envelope = engine::dynamicCast<engine::Dictionary>(reply);
    // The payload of a successful reply may itself be a text, which must not be shown as an error.
    if (isSuccessfulReply(reply)) envelope = nullptr;
    auto* text = envelope ? engine::dynamicCast<engine::String>(envelope->objectForKey("resp_det")) : nullptr;
    return text ? text : localizedText(kConnectionTextId);
}
