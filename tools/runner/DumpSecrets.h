#pragma once

namespace engine {
class Dictionary;
}  // namespace engine

namespace runner {

// Masks, in place and in every section of a dump, what would let its reader act as
// the player: the value of every member named "uat" (the access token, stored or
// in a sign-in reply) or naming a password, and every occurrence of those tokens
// inside any other text. Each becomes RequestLog::kMask.
void maskSecrets(engine::Dictionary* dump);

}  // namespace runner
