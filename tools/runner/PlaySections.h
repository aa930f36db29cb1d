#pragma once

namespace runner {

class Runner;

// Adds the dump section "play": null unless a game runs, else
//   "powerUpBar"  {"frontSlot", "coins" (the stored coins of the profile in use),
//                 "slots": per slot {"id", "cost", "timer" (percent), "ready"}}
void addPlaySections(Runner& runner);

}  // namespace runner
