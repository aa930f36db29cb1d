/*
 * Checks how the game's stored settings and profile figures turn into globals at launch, and what
 * a launch writes back to the store. Each test fills a fresh store with text, optionally calls
 * relaunch() to read it back from its file, runs userInformationUserDefaualts() and compares both
 * the stored entries and the globals. The later tests cover the helpers beneath that: text to int
 * and back, the choice between signed-in and guest keys, and the lifetime totals loaded through
 * that choice. The fixture resets the device language but not the game globals, which live on from
 * test to test, so a test that depends on a global's earlier value must set it first.
 */
#include "Classes/services/FirstRunDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "engine/scene/Application.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempStore.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Stands in for the game's application object, which reports the device's language.
class DeviceApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A launch on a device with a store of its own, in a fresh folder.
class StoreTest : public ::testing::Test {
protected:
    // The language is set through a static call and would outlast a test, so it is put back on
    // both sides. The "0" expected for userLanguage in kFirstLaunchEntries depends on English
    // here.
    void SetUp() override { engine::Application::setCurrentLanguage(engine::LanguageType::English); }
    void TearDown() override { engine::Application::setCurrentLanguage(engine::LanguageType::English); }

    static engine::UserDefault& store() { return *engine::UserDefault::sharedUserDefault(); }
    static void put(const std::string& key, const std::string& value) { store().setStringForKey(key, value); }
    static std::string get(const std::string& key) { return store().getStringForKey(key); }

    // Copying into a std::map sorts the entries by key, so two snapshots compare equal whatever
    // order the store lists them in.
    static Entries entries() {
        Entries all;
        for (auto& [key, value] : store().allEntries()) all[key] = value;
        return all;
    }

    // The process ends and starts again: the store is read back from its file.
    static void relaunch() { engine::UserDefault::purge(); }

    // What a signed-in user's store holds between launches.
    static void storeSignedInUser(const std::string& uid) {
        // Runs first, because a first launch writes loggedIN itself and the sign-in has to go on
        // top of it. Only the store changes afterwards: the loggedIn global stays as this call
        // left it until userInformationUserDefaualts() runs again.
        userInformationUserDefaualts();
        put("loggedIN", "1");
        put("uid", uid);
        put("eid", uid);
        put("name", "Mira");
    }

    // Members are built before SetUp() and destroyed after TearDown(), in reverse order, so the
    // store's folder outlives the application object.
    testsupport::TempStore store_{"first-run"};
    DeviceApplication application_;
};

// Compared as a whole map, so a default that is missing, added or changed fails the test. A new
// first-launch key needs a row here.
const Entries kFirstLaunchEntries = {
    {"userLanguage", "0"},
    {"initialVideo", "0"},
    {"shouldSync", "0"},
    {"maxFriendSync", "0"},
    {"maxScoreSync", "0"},
    {"totalScoreSync", "0"},
    {"totalFriendSync", "0"},
    {"coinsSync", "0"},
    {"diamondsSync", "0"},
    {"coinsSyncUsed", "0"},
    {"diamondsSyncUsed", "0"},
    {"multiplierSync", "0"},
    {"zombiesBurntSync", "0"},
    {"zombiesFrozeSync", "0"},
    {"zombiesSlicedSync", "0"},
    {"zombiesHealedSync", "0"},
    {"zombiesDeflectedSync", "0"},
    {"zombiesLaserfiedSync", "0"},
    {"showVideoTutorial", "1"},
    {"dailyBonusFB", "1"},
    {"dailyBonustwitter", "1"},
    {"selectedPU1", "1"},
    {"selectedPU2", "2"},
    {"controllerOption", "-1"},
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
    {"userAcheivements", R"({"DATA":"TEST"})"},
    {"loggedIN", ""},
    {"soundOption", "1"},
    {"musicOption", "1"},
    {"gamesPlayed", "0"},
};

using FirstRunDefaultsTest = StoreTest;

TEST_F(FirstRunDefaultsTest, FirstLaunchWritesEveryDefaultAndTheGuestState) {
    // Every global starts at a value other than the expected one, so a launch that skips an
    // assignment is caught: selectedPU1 must go from 6 to 1, for instance.
    loggedIn = 1;
    zombieUserID = 77;
    quillmarkUserID = 77;
    showTutorialVideo = 0;
    selectedPU1 = 6;
    selectedPU2 = 7;
    selectedController = 1;

    userInformationUserDefaualts();

    EXPECT_EQ(entries(), kFirstLaunchEntries);
    EXPECT_EQ(loggedIn, 0);
    EXPECT_EQ(zombieUserID, 0);
    EXPECT_EQ(quillmarkUserID, 0);
    EXPECT_EQ(showTutorialVideo, 1);
    EXPECT_EQ(selectedPU1, 1);
    EXPECT_EQ(selectedPU2, 2);
    EXPECT_EQ(selectedController, -1);
}

TEST_F(FirstRunDefaultsTest, LaterLaunchesWriteNothingAndRestoreTheChoices) {
    userInformationUserDefaualts();
    // What play and the menus store between launches.
    put("coinsGuest", "120");
    // The values put here differ from the first-launch defaults, so a second launch that wrote its
    // defaults again would change the entries.
    put("totalFriendGuest", "12");
    put("selectedPU1", "4");
    put("selectedPU2", "7");
    put("controllerOption", "1");
    put("soundOption", "0");
    put("initialVideo", "1");
    relaunch();
    // Taken after the relaunch, so the comparison starts from what the file kept and covers only
    // what the next call does.
    const Entries before = entries();
    // The store still holds showVideoTutorial "1" from the first call. A global restored from that
    // key would come back as 1, so staying at 0 shows that a later launch leaves it alone.
    showTutorialVideo = 0;

    userInformationUserDefaualts();

    EXPECT_EQ(entries(), before);
    EXPECT_EQ(showTutorialVideo, 0) << "set by the first launch only, whatever the stored key holds";
    EXPECT_EQ(selectedPU1, 4);
    EXPECT_EQ(selectedPU2, 7);
    EXPECT_EQ(selectedController, 1);
}

TEST_F(FirstRunDefaultsTest, GuestProfileWithoutItsCountersGetsThemAndKeepsItsWallet) {
    // A stored existingUsers marks the guest profile as already made, so the call should only fill
    // in missing counters. The wallet figures differ from the defaults 50, 5 and 1 to show an
    // overwrite.
    put("existingUsers", "0");
    put("coinsGuest", "75");
    put("diamondsGuest", "9");
    put("multiplierGuest", "4");

    userInformationUserDefaualts();

    for (const char* key : {"totalFriendGuest", "zombiesSlicedGuest", "zombiesDeflectedGuest", "zombiesBurntGuest",
                            "zombiesFrozeGuest", "zombiesHealedGuest"}) {
        EXPECT_EQ(get(key), "0") << key;
    }
    // This counter is written with the full guest profile on a first launch but is not among the
    // six filled in here. storedInt() reads an absent key as 0.
    EXPECT_FALSE(store().hasKey("zombiesLaserfiedGuest"));
    EXPECT_FALSE(store().hasKey("maxScoreGuest")) << "the guest profile block must not run again";
    EXPECT_EQ(get("coinsGuest"), "75");
    EXPECT_EQ(get("diamondsGuest"), "9");
    EXPECT_EQ(get("multiplierGuest"), "4");
}

TEST_F(FirstRunDefaultsTest, FirstLaunchStoresTheDeviceLanguage) {
    const struct {
        engine::LanguageType device;
        const char* stored;
    } cases[] = {
        {engine::LanguageType::English, "0"},  {engine::LanguageType::Arabic, "1"},
        {engine::LanguageType::Japanese, "2"}, {engine::LanguageType::French, "0"},
        {engine::LanguageType::Chinese, "0"},  {engine::LanguageType::Portuguese, "0"},
    };
    for (const auto& c : cases) {
        // Clears the previous pass's choice, since a stored language is kept: the "1" from Arabic
        // would otherwise still be there in the Japanese case.
        put("userLanguage", "");
        engine::Application::setCurrentLanguage(c.device);
        userInformationUserDefaualts();
        EXPECT_EQ(get("userLanguage"), c.stored) << "device language " << static_cast<int>(c.device);
    }
}

TEST_F(FirstRunDefaultsTest, LaterDeviceLanguageChangeKeepsTheStoredLanguage) {
    engine::Application::setCurrentLanguage(engine::LanguageType::Japanese);
    userInformationUserDefaualts();
    // An ASSERT, because the final check says something about keeping the language only if "2" was
    // stored to begin with.
    ASSERT_EQ(get("userLanguage"), "2");

    relaunch();
    engine::Application::setCurrentLanguage(engine::LanguageType::Arabic);
    userInformationUserDefaualts();

    EXPECT_EQ(get("userLanguage"), "2");
}

TEST_F(FirstRunDefaultsTest, GamesServiceSignInIsSetBackUnlessEmpty) {
    // The "-1" row shows that the reset is not limited to a stored "1".
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"1", "0"}, {"0", "0"}, {"-1", "0"}, {"", ""}};
    for (const auto& c : cases) {
        put("gLog", c.before);
        userInformationUserDefaualts();
        EXPECT_EQ(get("gLog"), c.after) << "stored \"" << c.before << "\"";
    }
}

TEST_F(FirstRunDefaultsTest, NeverWrittenGamesServiceSignInStaysUnwritten) {
    userInformationUserDefaualts();
    // hasKey() tells an absent key from one stored as empty text, which the test above covers.
    EXPECT_FALSE(store().hasKey("gLog"));
}

TEST_F(FirstRunDefaultsTest, SignedInUserIsRestoredWithTheStoredIds) {
    storeSignedInUser("1234");
    relaunch();
    // Set to the opposite of the expected value, so the 1 checked below must come from the store.
    loggedIn = 0;
    engine::Log::setCaptureEnabled(true);

    userInformationUserDefaualts();

    const std::vector<std::string> lines = engine::Log::takeCapturedLines();
    // Capture is a static switch that would carry over into later tests. The lines are taken
    // before it goes off.
    engine::Log::setCaptureEnabled(false);
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(zombieUserID, 1234);
    EXPECT_EQ(quillmarkUserID, 1234);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Logged In"), lines.end());
    EXPECT_EQ(get("loggedIN"), "1");
}

TEST_F(FirstRunDefaultsTest, SignedOutStoreClearsTheIdsLeftBehind) {
    storeSignedInUser("1234");
    put("loggedIN", "");  // signed out; the ids stay stored
    relaunch();
    // Globals as a signed-in session leaves them, with uid and eid still stored. The empty
    // loggedIN has to win over both, giving 0 for each id instead of 1234.
    loggedIn = 1;
    zombieUserID = 1234;
    quillmarkUserID = 1234;

    userInformationUserDefaualts();

    EXPECT_EQ(loggedIn, 0);
    EXPECT_EQ(zombieUserID, 0);
    EXPECT_EQ(quillmarkUserID, 0);
}

TEST_F(FirstRunDefaultsTest, RestoredNumbersFollowTheDecimalRuleAndClamp) {
    storeSignedInUser("99999999999");
    // Opposite signs show which key feeds which global: uid goes to zombieUserID and clamps to
    // INT_MAX, eid goes to quillmarkUserID and clamps to INT_MIN.
    put("eid", "-99999999999");
    put("selectedPU1", "3 shields");
    put("selectedPU2", "+5");
    // Text without leading digits reads as 0, not as the first-launch default of -1.
    put("controllerOption", "joystick");

    userInformationUserDefaualts();

    EXPECT_EQ(zombieUserID, INT_MAX);
    EXPECT_EQ(quillmarkUserID, INT_MIN);
    EXPECT_EQ(selectedPU1, 3);
    EXPECT_EQ(selectedPU2, 5);
    EXPECT_EQ(selectedController, 0);
}

using StoredNumberTest = StoreTest;

TEST_F(StoredNumberTest, ReadsDecimalTextClampedToTheIntRange) {
    // Leading spaces and a sign are accepted, reading stops at the first non-digit, and text
    // without a number gives 0. The limits are tested from both sides: 2147483647 fits as it is,
    // while 2147483648 is one too many and gives the same INT_MAX.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"42abc", 42},
        {"  -7", -7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        put("n", c.text);
        EXPECT_EQ(storedInt("n"), c.value) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(storedInt("neverWritten"), 0);
}

TEST_F(StoredNumberTest, StoresDecimalText) {
    for (int value : {0, 50, -1, INT_MIN, INT_MAX}) {
        storeInt("n", value);
        // Checks the stored text itself as well as the round trip, since a matching error in
        // writing and reading would cancel out in storedInt() alone.
        EXPECT_EQ(get("n"), std::to_string(value));
        EXPECT_EQ(storedInt("n"), value);
    }
}

using ProfileKeysTest = StoreTest;

TEST_F(ProfileKeysTest, LoginFlagChoosesTheKey) {
    // Most words gain "Guest" when signed out. The achievements differ: either spelling leads to
    // the same pair, with "Online" for the signed-in user. zombieRank is shared by both profiles.
    const struct {
        const char* word;
        const char* signedIn;
        const char* guest;
    } cases[] = {
        {"coins", "coins", "coinsGuest"},
        {"diamonds", "diamonds", "diamondsGuest"},
        {"multiplier", "multiplier", "multiplierGuest"},
        {"maxScore", "maxScore", "maxScoreGuest"},
        {"totalFriend", "totalFriend", "totalFriendGuest"},
        {"zombiesLaserfied", "zombiesLaserfied", "zombiesLaserfiedGuest"},
        {"puLimit", "puLimit", "puLimitGuest"},
        {"userAcheivementsOnline", "userAcheivementsOnline", "userAcheivements"},
        {"userAcheivements", "userAcheivementsOnline", "userAcheivements"},
        {"zombieRank", "zombieRank", "zombieRank"},
    };
    for (const auto& c : cases) {
        // The flag changes between two calls with the same word, so the key must be worked out on
        // each call.
        loggedIn = 1;
        EXPECT_EQ(profileKey(c.word), c.signedIn) << c.word;
        loggedIn = 0;
        EXPECT_EQ(profileKey(c.word), c.guest) << c.word;
    }
}

TEST_F(ProfileKeysTest, SignedInUserNamedGuestKeepsThePlainKeys) {
    loggedIn = 1;
    // The choice follows loggedIn alone; a stored name that reads like the guest's must not change
    // it.
    put("name", "Guest");
    EXPECT_EQ(profileKey("coins"), "coins");
    EXPECT_EQ(profileKey("userAcheivements"), "userAcheivementsOnline");
}

struct LifetimeTotal {
    // A pointer, so lifetimeTotals() reads the global's value at the time of the call, not the one
    // it had when the table was built.
    const int* global;
    const char* signedInKey;
    const char* guestKey;
};

// Row order ties each counter to its figure in the two lists below: row 0, userFriendsTotal,
// expects 101 signed in and 201 as guest. A new row needs a figure in both lists, because
// storeBothProfilesTotals() indexes them by row without a bounds check.
const LifetimeTotal kLifetimeTotals[] = {
    {&userFriendsTotal, "totalFriend", "totalFriendGuest"},
    {&userSlicedTotal, "zombiesSliced", "zombiesSlicedGuest"},
    {&userDeflectTotal, "zombiesDeflected", "zombiesDeflectedGuest"},
    {&userBurnTotal, "zombiesBurnt", "zombiesBurntGuest"},
    {&userFreezeTotal, "zombiesFroze", "zombiesFrozeGuest"},
    {&userLaserfyTotal, "zombiesLaserfied", "zombiesLaserfiedGuest"},
    {&userHealTotal, "zombiesHealed", "zombiesHealedGuest"},
};

// Distinct figures in both profiles: the signed-in user's 101..107, the guest's 201..207.
const std::vector<int> kSignedInTotals = {101, 102, 103, 104, 105, 106, 107};
const std::vector<int> kGuestTotals = {201, 202, 203, 204, 205, 206, 207};

void storeBothProfilesTotals() {
    for (std::size_t i = 0; i < std::size(kLifetimeTotals); ++i) {
        storeInt(kLifetimeTotals[i].signedInKey, kSignedInTotals[i]);
        storeInt(kLifetimeTotals[i].guestKey, kGuestTotals[i]);
    }
}

std::vector<int> lifetimeTotals() {
    std::vector<int> values;
    for (const LifetimeTotal& total : kLifetimeTotals) values.push_back(*total.global);
    return values;
}

TEST_F(ProfileKeysTest, LifetimeCountersComeFromTheProfileInUse) {
    storeBothProfilesTotals();

    loggedIn = 0;
    loadLifetimeCounters();
    EXPECT_EQ(lifetimeTotals(), kGuestTotals);

    // The guest's figures are still loaded at this point, so the second load has to replace all
    // seven.
    loggedIn = 1;
    put("name", "Guest");
    loadLifetimeCounters();
    EXPECT_EQ(lifetimeTotals(), kSignedInTotals);
}

TEST_F(ProfileKeysTest, SignedInLaunchLoadsTheSignedInTotals) {
    storeSignedInUser("1234");
    storeBothProfilesTotals();
    relaunch();

    // Must come before loadLifetimeCounters(): it restores loggedIn to 1 from the store, and that
    // flag picks the keys. Setting up the user left the flag at 0, which would load 201 to 207.
    userInformationUserDefaualts();
    loadLifetimeCounters();

    EXPECT_EQ(lifetimeTotals(), kSignedInTotals);
}

TEST_F(ProfileKeysTest, MissingSignedInTotalsLoadAsZeroNotTheGuests) {
    for (const LifetimeTotal& total : kLifetimeTotals) storeInt(total.guestKey, 5);
    // Nonzero leftovers in the first and last rows expose a load that skips absent keys, while the
    // 5s stored above expose a fallback to the guest's totals.
    userFriendsTotal = 9;
    userHealTotal = 9;
    loggedIn = 1;

    loadLifetimeCounters();

    EXPECT_EQ(lifetimeTotals(), std::vector<int>(std::size(kLifetimeTotals), 0));
}

}  // namespace
