#pragma once

namespace runner {

class Runner;

// Adds the dump section "play": null unless a game runs, else
//   "powerUpBar"  {"frontSlot", "coins" (the stored coins of the profile in use),
//                 "slots": per slot {"id", "cost", "timer" (percent), "ready"}}
//   "reviveOffer" {"shown", "price" (crystals), "bar" (percent left)}
//   "gameOver"    null until the game is over, then {"stored": the keys it wrote with
//                 their values, "coinsEarned"}
void addPlaySections(Runner& runner);

}  // namespace runner
