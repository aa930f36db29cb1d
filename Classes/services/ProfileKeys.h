#pragma once

#include <string>

// The stored key of `word` in the profile in use: `word` itself while a user is signed
// in (`loggedIn` is 1), word + "Guest" for the guest. Two words differ: the earned
// achievements are "userAcheivementsOnline" signed in and "userAcheivements" for the
// guest (either may be passed), and "zombieRank" is the same key in both profiles.
// Decided by the login flag, never by the display name: a registered user may be named "Guest".
std::string profileKey(const std::string& word);

// Sets the seven lifetime totals (userFriendsTotal ... userHealTotal) from the profile
// in use: a signed-in user's own totals, not the guest's.
void loadLifetimeCounters();

// Sets this game's rescue and kill counters (userFriends ... userHeal) back to 0.
void resetGameCounters();
