/*
 * Compares the current values of the game's global variables with the values they are expected to
 * have when the program loads. Two constant tables pair a name and an address with an expected
 * value, one table for the float globals and one for the int globals. A reporting function walks
 * both, prints the mismatches to stderr and returns how many it found. The test runs that function
 * in a child process, where the count becomes the exit status that decides the result.
 */
#include "Classes/services/GameGlobals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One row of a table. It is a template because floats and ints need different comparison and print
// formats, so the rows are kept in one table per type.
template <typename T>
struct Global {
    const char* name;
    // Points at the live global instead of copying it, so the comparison sees the value at the
    // moment of the check. The pointer to const keeps the table from changing what it watches.
    const T* value;
    T atLoad;
};

// zombieSpeed is the one float here that is expected to start away from zero. A global missing
// from these tables is not checked, so a new one needs a row of its own.
const Global<float> kFloatGlobals[] = {
    {"scaleX", &scaleX, 0.0f},   {"scaleY", &scaleY, 0.0f},           {"scaleX4", &scaleX4, 0.0f},
    {"scaleY4", &scaleY4, 0.0f}, {"zombieSpeed", &zombieSpeed, 4.0f},
};

const Global<int> kIntGlobals[] = {
    {"currentDevice", &currentDevice, 0},
    {"playSoundOption", &playSoundOption, 1},
    {"playMusicOption", &playMusicOption, 1},
    {"selectedPU1", &selectedPU1, 1},
    {"selectedPU2", &selectedPU2, 2},
    {"selectedController", &selectedController, 0},
    {"controllerOptionChecked", &controllerOptionChecked, 0},
    {"showTutorialVideo", &showTutorialVideo, 0},
    {"languageChanged", &languageChanged, 0},
    {"loggedIn", &loggedIn, 0},
    {"zombieUserID", &zombieUserID, 0},
    {"quillmarkUserID", &quillmarkUserID, 0},
    {"pendingNotifcations", &pendingNotifcations, 0},
    {"userFriends", &userFriends, 0},
    {"userSliced", &userSliced, 0},
    {"userDeflect", &userDeflect, 0},
    {"userBurn", &userBurn, 0},
    {"userFreeze", &userFreeze, 0},
    {"userLaserfy", &userLaserfy, 0},
    {"userHeal", &userHeal, 0},
    {"userFriendsTotal", &userFriendsTotal, 0},
    {"userSlicedTotal", &userSlicedTotal, 0},
    {"userDeflectTotal", &userDeflectTotal, 0},
    {"userBurnTotal", &userBurnTotal, 0},
    {"userFreezeTotal", &userFreezeTotal, 0},
    {"userLaserfyTotal", &userLaserfyTotal, 0},
    {"userHealTotal", &userHealTotal, 0},
    {"totalScore", &totalScore, 0},
    {"totalFriendsSaved", &totalFriendsSaved, 0},
    {"friendSaved", &friendSaved, 0},
    {"coinsUsed", &coinsUsed, 0},
    {"crystalsUsed", &crystalsUsed, 0},
    {"coinsBonusCollected", &coinsBonusCollected, 0},
    {"crystalBonusCollected", &crystalBonusCollected, 0},
    {"reviveCrystal", &reviveCrystal, 0},
    {"backgroundImageCount", &backgroundImageCount, 0},
    {"crystalScreenDisplayed", &crystalScreenDisplayed, 0},
    {"pauseZombie", &pauseZombie, 0},
    {"pauseVisible", &pauseVisible, 0},
    {"gamePlayShouldShowPause", &gamePlayShouldShowPause, 0},
    {"gameEndStopKillingPlayer", &gameEndStopKillingPlayer, 0},
    {"killedByZombie", &killedByZombie, 0},
    {"hiddenFromZombie", &hiddenFromZombie, 0},
    {"playerBlinking", &playerBlinking, 0},
    {"activePowerUp", &activePowerUp, 0},
    {"zombiesOnScreen", &zombiesOnScreen, 0},
    {"zombiesKilledOfCold", &zombiesKilledOfCold, 0},
    {"currentZombieCapacity", &currentZombieCapacity, 0},
    {"zombieInsideVideo", &zombieInsideVideo, 0},
    {"worldStartPosX", &worldStartPosX, 5},
    {"worldStartPosY", &worldStartPosY, 5},
    {"worldSizeWidth", &worldSizeWidth, 0},
    {"worldSizeHeight", &worldSizeHeight, 0},
    {"popUpMenuDisplayed", &popUpMenuDisplayed, 0},
    {"itemID", &itemID, 0},
    {"coinBonusGiven", &coinBonusGiven, 0},
    {"shouldGiveCoinsBonusT", &shouldGiveCoinsBonusT, 0},
    {"shouldGiveCoinsBonusFB", &shouldGiveCoinsBonusFB, 0},
};

// Prints every global that differs from its value at load; returns how many do.
int reportGlobalsChangedSinceLoad() {
    int changed = 0;
    for (const auto& global : kFloatGlobals) {
        // Exact comparison is right even for floats, because the expected values 0 and 4 have
        // exact float forms and nothing is computed on the way.
        if (*global.value == global.atLoad) continue;
        std::fprintf(stderr, "%s is %g, expected %g\n", global.name, *global.value, global.atLoad);
        ++changed;
    }
    for (const auto& global : kIntGlobals) {
        if (*global.value == global.atLoad) continue;
        std::fprintf(stderr, "%s is %d, expected %d\n", global.name, *global.value, global.atLoad);
        ++changed;
    }
    return changed;
}

}  // namespace

// The "threadsafe" style runs the statement in a newly started copy of this binary
// that runs this test alone, so no other test has written a global before the check.
TEST(GameGlobalsTest, HoldTheirInitialValuesRightAfterLoad) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The count is reduced to 0 or 1 before it becomes an exit status. POSIX systems keep just the
    // low eight bits of a status, so a raw count of 256 would read as success.
    EXPECT_EXIT(std::exit(reportGlobalsChangedSinceLoad() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
