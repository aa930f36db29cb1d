#pragma once

#include "tools/runner/Runner.h"

namespace fuzz {

// The game booted once per process as the host boots it, on the main menu, with
// its settings in a temporary folder and its server a loopback port that refuses
// every connection: whatever a handler sends goes nowhere.
runner::Runner& bootedGame();

// Drops the requests a handler sent and runs one frame.
void settle();

}  // namespace fuzz
