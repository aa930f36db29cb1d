#pragma once

namespace runner {

class Runner;

// Adds the dump section "play": null unless a game runs, else
//   "powerUpBar"  {"frontSlot", "coins" (the stored coins of the profile in use),
//                 "slots": per slot {"id", "cost", "timer" (percent), "ready"}}
//   "reviveOffer" {"shown", "price" (crystals), "bar" (percent left)}
//   "gameOverStored"  null until the game is over, then {"keys": the stored keys it
//                 wrote with their values, "coinsEarned"}
// and the section "gameOver": null unless the running scene shows the game-over panel, else
//   "friends", "score"  {"tally", "done", "shown" (the label's text)}
//   "multiplier"        the label's text
//   "coins"             {"shown", "visible"}
//   "dailyBonus"        {"state": "offered", "countdown" or "granted" (the box hidden),
//                        "text" (its "+100 Coins" or countdown label), "stored" ("dailyBonusFB")}
void addPlaySections(Runner& runner);

}  // namespace runner
