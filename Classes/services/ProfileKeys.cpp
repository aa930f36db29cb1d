/*
 * Turns a word into the stored key of the profile in use, and fills the lifetime totals through
 * those keys. The login flag is read on each call, so totals loaded before a sign-in or sign-out
 * stay those of the earlier profile until loadLifetimeCounters runs again.
 */
#include "Classes/services/ProfileKeys.h"

#include <initializer_list>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/StoredNumber.h"

namespace {

struct ProfileKeyPair {
    const char* signedIn;
    const char* guest;
};

// The pairs that do not follow the word + "Guest" rule.
const ProfileKeyPair kIrregularProfileKeys[] = {
    {"userAcheivementsOnline", "userAcheivements"},
    {"zombieRank", "zombieRank"},
};

struct LifetimeCounter {
    int* total;
    const char* word;
};

const LifetimeCounter kLifetimeCounters[] = {
    {&userFriendsTotal, "totalFriend"}, {&userSlicedTotal, "zombiesSliced"}, {&userDeflectTotal, "zombiesDeflected"},
    {&userBurnTotal, "zombiesBurnt"},   {&userFreezeTotal, "zombiesFroze"},  {&userLaserfyTotal, "zombiesLaserfied"},
    {&userHealTotal, "zombiesHealed"},
};

}  // namespace

std::string profileKey(const std::string& word) {
    const bool signedIn = loggedIn == 1;
    // The irregular pairs come first: a guest passing "userAcheivementsOnline" gets
    // "userAcheivements", where the suffix rule would give "userAcheivementsOnlineGuest".
    for (const ProfileKeyPair& pair : kIrregularProfileKeys) {
        if (word == pair.signedIn || word == pair.guest) return signedIn ? pair.signedIn : pair.guest;
    }
    return signedIn ? word : word + "Guest";
}

void loadLifetimeCounters() {
    // For a guest "zombiesBurnt" is read from "zombiesBurntGuest"; a missing number counts as 0.
    for (const LifetimeCounter& counter : kLifetimeCounters) *counter.total = storedInt(profileKey(counter.word));
}

void resetGameCounters() {
    for (int* counter : {&userFriends, &userSliced, &userDeflect, &userBurn, &userFreeze, &userLaserfy, &userHeal}) {
        *counter = 0;
    }
}
