#pragma once

namespace runner {

class Runner;

// Adds the dump section "http": the requests to the game server recorded since the
// last dump, oldest first, each {"method", "url", "tag", "headers" (the names),
// "body" (the JSON text, secrets masked)}. Requests recorded before the call are dropped.
void addRequestSections(Runner& runner);

}  // namespace runner
