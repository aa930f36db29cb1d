/*
 * Fills the store with text defaults, block by block, then copies the login, power-up and control
 * choices from it into the globals. The first key of a block stands for the whole block. The order
 * of the steps counts: defaults are written before the globals are read from them, and loggedIn is
 * cleared before the login is restored.
 */
#include "Classes/services/FirstRunDefaults.h"

#include <cstddef>
#include <string>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/StoredNumber.h"
#include "engine/scene/Application.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

struct StoredDefault {
    const char* key;
    const char* value;
};

// Each block below is written whole when its first key reads empty, and not at all otherwise.

const StoredDefault kStoryDefaults[] = {
    {"initialVideo", "0"},
};

// A signed-in user's offline counters.
const StoredDefault kOfflineCounterDefaults[] = {
    {"shouldSync", "0"},           {"maxFriendSync", "0"},     {"maxScoreSync", "0"},
    {"totalScoreSync", "0"},       {"totalFriendSync", "0"},   {"coinsSync", "0"},
    {"diamondsSync", "0"},         {"coinsSyncUsed", "0"},     {"diamondsSyncUsed", "0"},
    {"multiplierSync", "0"},       {"zombiesBurntSync", "0"},  {"zombiesFrozeSync", "0"},
    {"zombiesSlicedSync", "0"},    {"zombiesHealedSync", "0"}, {"zombiesDeflectedSync", "0"},
    {"zombiesLaserfiedSync", "0"},
};

const StoredDefault kTutorialDefaults[] = {
    {"showVideoTutorial", "1"},
};

// Both flags are written together, judged by dailyBonusFB alone.
const StoredDefault kDailyBonusDefaults[] = {
    {"dailyBonusFB", "1"},
    {"dailyBonustwitter", "1"},
};

const StoredDefault kPowerUpDefaults[] = {
    {"selectedPU1", "1"},
    {"selectedPU2", "2"},
};

// On a first run selectedController therefore ends as -1, not chosen, and not as the 0 the global
// starts with, which means touch and drag.
const StoredDefault kControllerDefaults[] = {
    {"controllerOption", "-1"},
};

// The guest profile, and a signed-out login state.
const StoredDefault kGuestProfileDefaults[] = {
    {"existingUsers", "0"},
    {"maxScoreGuest", "0"},
    {"maxFriendGuest", "0"},
    {"totalScoreGuest", "0"},
    {"totalFriendGuest", "0"},
    {"lastCharacterGuest", "0"},
    {"lastBackgroundGuest", "0"},
    {"puLimitGuest", "3"},
    {"coinsGuest", "50"},
    {"diamondsGuest", "5"},
    {"multiplierGuest", "1"},
    {"zombiesBurntGuest", "0"},
    {"zombiesDeflectedGuest", "0"},
    {"zombiesFrozeGuest", "0"},
    {"zombiesHealedGuest", "0"},
    {"zombiesLaserfiedGuest", "0"},
    {"zombiesSlicedGuest", "0"},
    {"zombieRank", "0"},
    {"userAcheivements", "{\"DATA\":\"TEST\"}"},
    {"loggedIN", ""},
};

// The guest's lifetime counters, for a guest profile stored without them. The laser
// counter is not among them.
const StoredDefault kGuestCounterDefaults[] = {
    {"totalFriendGuest", "0"},  {"zombiesSlicedGuest", "0"}, {"zombiesDeflectedGuest", "0"},
    {"zombiesBurntGuest", "0"}, {"zombiesFrozeGuest", "0"},  {"zombiesHealedGuest", "0"},
};

// gamesPlayed depends on soundOption: while that key holds text, a missing gamesPlayed is not
// filled in here.
const StoredDefault kSoundDefaults[] = {
    {"soundOption", "1"},
    {"musicOption", "1"},
    {"gamesPlayed", "0"},
};

engine::UserDefault& store() { return *engine::UserDefault::sharedUserDefault(); }

// A stored "0" is not empty, so a counter that stands at zero still counts as written.
bool isStoredEmpty(const char* key) { return store().getStringForKey(key).empty(); }

// True when the block was written.
template <std::size_t N>
bool writeBlockIfMissing(const StoredDefault (&block)[N]) {
    // The position of the first entry matters. A new key put at the front of an existing table
    // would read empty in a store that has the others, and the whole block would be written over
    // the user's values; in the guest profile that would set coinsGuest back to 50.
    if (!isStoredEmpty(block[0].key)) return false;
    for (const StoredDefault& entry : block) store().setStringForKey(entry.key, entry.value);
    return true;
}

// The stored language code of the device's language: "1" Arabic, "2" Japanese, else "0".
const char* deviceLanguageCode() {
    const engine::Application* application = engine::Application::sharedApplication();
    // Without an application object there is no language to ask for, so the code is the same as
    // for any other language.
    if (!application) return "0";
    switch (application->getCurrentLanguage()) {
        case engine::LanguageType::Arabic:
            return "1";
        case engine::LanguageType::Japanese:
            return "2";
        default:
            return "0";
    }
}

// The test is for any text at all in loggedIN, not for its number. The signed-out path clears both
// ids but leaves loggedIn alone, relying on the caller to have set it to 0.
void restoreLogin() {
    if (isStoredEmpty("loggedIN")) {
        zombieUserID = 0;
        quillmarkUserID = 0;
        return;
    }
    engine::log("Logged In");
    loggedIn = 1;
    zombieUserID = storedInt("uid");
    quillmarkUserID = storedInt("eid");
}

}  // namespace

void userInformationUserDefaualts() {
    loggedIn = 0;
    // The device is asked only while no code is stored, so a later change of its language does not
    // alter the choice.
    if (isStoredEmpty("userLanguage")) store().setStringForKey("userLanguage", deviceLanguageCode());

    writeBlockIfMissing(kStoryDefaults);
    writeBlockIfMissing(kOfflineCounterDefaults);
    // The global is raised only in the launch that writes the block; later launches leave it
    // untouched.
    if (writeBlockIfMissing(kTutorialDefaults)) showTutorialVideo = 1;
    writeBlockIfMissing(kDailyBonusDefaults);
    writeBlockIfMissing(kPowerUpDefaults);
    writeBlockIfMissing(kControllerDefaults);
    writeBlockIfMissing(kGuestProfileDefaults);
    // After a fresh guest profile totalFriendGuest already reads "0", so this does nothing. It
    // writes only when existingUsers is stored and totalFriendGuest is empty.
    writeBlockIfMissing(kGuestCounterDefaults);

    // The main menu asks the host to connect again while this reads "0".
    if (!isStoredEmpty("gLog")) store().setStringForKey("gLog", "0");

    // Must follow the guest profile block, which empties loggedIN when it is written: a fresh
    // profile then starts signed out.
    restoreLogin();
    writeBlockIfMissing(kSoundDefaults);

    // Read after the blocks are written, so a first run gives 1, 2 and -1.
    selectedPU1 = storedInt("selectedPU1");
    selectedPU2 = storedInt("selectedPU2");
    selectedController = storedInt("controllerOption");
}
