#pragma once

#include <cstddef>

namespace engine {
class Dictionary;
class Ref;
class String;
}  // namespace engine

// Reading the game server's replies, posted as the dictionary
// {"resp_code": number, "resp_det": payload} (or the failure dictionary).

// True when "resp_code" is a number whose integer part is 1.
bool isSuccessfulReply(engine::Ref* reply);

// The payload ("resp_det") of a successful reply; null for any other reply.
engine::Ref* successfulPayload(engine::Ref* reply);

// The element at `index` of a list; null when it is no array or too short.
engine::Ref* elementAt(engine::Ref* list, std::size_t index);

// What every waiting screen hears when its request came to nothing:
// {"resp_code": 0, "resp_det": text 59}.
engine::Dictionary* failureReply();

// What the player is told of a reply that brought nothing to use: the server's own
// text ("resp_det") of an unsuccessful reply, else text 59 ("Please check you
// internet connection"), also for a successful reply of the wrong shape.
engine::String* failureText(engine::Ref* reply);
