/*
 * Drives the shared game manager's set of earned achievements from counters to store,
 * notifications, host calls and server requests. A test sets global counters or writes a JSON text
 * to the store, has the manager load, check or send, and compares what comes out at the other end.
 * The manager and the counters outlive a single test, so the fixture resets them before and after.
 * The login flag picks the stored set, so it has to be set before the set is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempStore.h"

namespace {

using Texts = std::vector<std::string>;

// The guest and the signed-in player have a set each, under separate keys. The spelling is part of
// the stored data, so changing it would lose the sets.
const char* const kGuestKey = "userAcheivements";
const char* const kSignedInKey = "userAcheivementsOnline";
// A set without achievements still holds its "DATA" entry, which is not an id.
const char* const kNothingEarned = R"({"DATA":"TEST"})";

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }

// The seven counts of the current game, then their seven lifetime totals in the same order. A
// counter missing here would carry its value over into the next test.
int* const kCounters[] = {&userFriends,   &userSliced,      &userDeflect,      &userBurn,        &userFreeze,
                          &userLaserfy,   &userHeal,        &userFriendsTotal, &userSlicedTotal, &userDeflectTotal,
                          &userBurnTotal, &userFreezeTotal, &userLaserfyTotal, &userHealTotal};

// Hears "showAID" and keeps each announced id.
class Announcements : public engine::Ref {
public:
    Announcements() {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this,
            [this](engine::Ref* object) {
                auto* payload = engine::dynamicCast<engine::Dictionary>(object);
                // A payload of another type leaves a marker in the list, so the comparison fails
                // with a readable text instead of a crash.
                ids.push_back(payload ? payload->valueForKey("aID")->getString() : "<no dictionary>");
            },
            "showAID");
    }
    // The handler captures this, so it has to be gone from the centre before the object is.
    ~Announcements() override { engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }

    // In order of arrival and with repeats kept, so that a second announcement of an id shows.
    Texts ids;
};

// A guest on a fresh store with every counter at zero and the set loaded from it.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        RequestLog::shared().clear();
        HostCallRecorder::shared().reset();
        // Comes after the reset, because loggedIn decides which set is read. The listener is
        // created last and so hears nothing of the preparation.
        manager()->loadAcheivements();
        announcements_ = new Announcements();
    }

    void TearDown() override {
        // Gives up the reference that new created, which ends the listener and its registration
        // before the set is cleared.
        announcements_->release();
        // Leave the manager with nothing earned for the tests that follow.
        resetGlobals();
        forgetEverything();
        RequestLog::shared().clear();
        HostCallRecorder::shared().reset();
        // Comes last, so that objects autoreleased by the calls above are freed as well.
        engine::AutoreleasePool::shared().drain();
    }

    static void resetGlobals() {
        for (int* counter : kCounters) *counter = 0;
        loggedIn = 0;
        zombieUserID = 0;
    }

    // Starts over with nothing earned in either profile.
    static void forgetEverything() {
        store()->setStringForKey(kGuestKey, "");
        store()->setStringForKey(kSignedInKey, "");
        // The manager works on a copy of the set in memory, so clearing the store has to be
        // followed by a load.
        manager()->loadAcheivements();
    }

    static Texts earned() {
        Texts ids;
        // Goes one past the last id, 50, so that an id earned beyond the table would show.
        for (int id = 1; id <= 51; ++id) {
            if (manager()->isAchievementEarned(id)) ids.push_back(std::to_string(id));
        }
        return ids;
    }

    // The ids that reached the games service.
    static std::vector<int> reportedToHost() {
        std::vector<int> ids;
        for (const HostCall& call : HostCallRecorder::shared().calls()) {
            EXPECT_EQ(call.name, "sendAchievementUpdateGoogle");
            // The JNI signature of a method that takes one int and returns nothing.
            EXPECT_EQ(call.signature, "(I)V");
            if (call.arguments.size() == 1 && std::holds_alternative<int>(call.arguments[0])) {
                ids.push_back(std::get<int>(call.arguments[0]));
            } else {
                // Records the failure and goes on, so the ids of the other calls are still
                // returned.
                ADD_FAILURE() << "expected one int argument";
            }
        }
        return ids;
    }

    static std::string inMemory() { return engine::JsonConverter::jsonFromObject(manager()->getAcheivementsDic()); }

    // As a member it is built before SetUp() and destroyed after TearDown(), so the loads and
    // writes in both have it in place.
    testsupport::TempStore store_{"achievements"};
    testsupport::CapturedLog log_;
    Announcements* announcements_ = nullptr;
};

// One run of achievements over a count: ids firstId... earned at these thresholds.
struct Group {
    const char* counted;
    int* lifetime;  // null: this game's figure alone
    int* thisGame;
    // The threshold at index i belongs to id firstId + i: in the first group 25, at index 2, earns
    // id 3.
    int firstId;
    // Must rise, since the test expects the id before to be earned already one short of a
    // threshold.
    std::vector<int> thresholds;
};

// The groups follow each other without a gap, from 1 to 8 and 9 to 14 up to 45 to 50. The first
// two both count userFriends, so a single game's friends can earn ids in either.
const Group kGroups[] = {
    {"friends saved in all games", &userFriendsTotal, &userFriends, 1, {5, 15, 25, 45, 100, 500, 1000, 5001}},
    {"friends saved in one game", nullptr, &userFriends, 9, {5, 10, 15, 20, 30, 100}},
    {"zombies sliced", &userSlicedTotal, &userSliced, 15, {5, 20, 50, 100, 500, 1001}},
    {"zombies deflected", &userDeflectTotal, &userDeflect, 21, {5, 20, 50, 100, 500, 1001}},
    {"zombies burnt", &userBurnTotal, &userBurn, 27, {5, 20, 50, 100, 500, 1001}},
    {"zombies frozen", &userFreezeTotal, &userFreeze, 33, {5, 20, 50, 100, 500, 1001}},
    {"zombies laserfied", &userLaserfyTotal, &userLaserfy, 39, {5, 20, 50, 100, 500, 1001}},
    {"zombies healed", &userHealTotal, &userHeal, 45, {5, 20, 50, 100, 500, 1001}},
};

// Each threshold: one short of it earns nothing new, reaching it earns the id. The
// lifetime total holds all but the last one, so the sum of the two is what counts.
TEST_F(AchievementsTest, EachAchievementIsEarnedExactlyAtItsThreshold) {
    for (const Group& group : kGroups) {
        for (std::size_t i = 0; i < group.thresholds.size(); ++i) {
            const int id = group.firstId + static_cast<int>(i);
            const int threshold = group.thresholds[i];
            SCOPED_TRACE(std::string(group.counted) + ", id " + std::to_string(id));
            // Earned ids stay earned, so each threshold starts from an empty set; otherwise the
            // check one short of it could find an id from an earlier pass.
            forgetEverything();
            resetGlobals();
            // For id 2 the total is set to 14 and the game's count left at 0, which earns id 1 but
            // not 2. The one friend added below makes 14 + 1 = 15. For a group without a total the
            // game's count itself goes from 14 to 15.
            if (group.lifetime) {
                *group.lifetime = threshold - 1;
            } else {
                *group.thisGame = threshold - 1;
            }
            manager()->checkAcheivements();
            EXPECT_FALSE(manager()->isAchievementEarned(id)) << "at " << threshold - 1;
            // The first id of a group has no lower threshold; the id before it belongs to another
            // count.
            if (i > 0) {
                EXPECT_TRUE(manager()->isAchievementEarned(id - 1)) << "at " << threshold - 1;
            }

            *group.thisGame += 1;
            manager()->checkAcheivements();
            EXPECT_TRUE(manager()->isAchievementEarned(id)) << "at " << threshold;
        }
    }
    EXPECT_FALSE(manager()->isAchievementEarned(51));
}

TEST_F(AchievementsTest, OneGameAchievementsIgnoreTheLifetimeTotal) {
    // Together 1004, which passes 1000 for id 7 but not 5001 for id 8. The 4 of this game fall
    // short of the 5 that id 9 needs.
    userFriendsTotal = 1000;
    userFriends = 4;
    manager()->checkAcheivements();
    EXPECT_EQ(earned(), (Texts{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(AchievementsTest, LifetimeTotalsNearTheIntLimitDoNotOverflow) {
    // The largest 32-bit int: adding this game's 1 in that type would overflow, and a negative sum
    // would reach no threshold.
    userSlicedTotal = 2147483647;
    userSliced = 1;
    manager()->checkAcheivements();
    EXPECT_EQ(earned(), (Texts{"15", "16", "17", "18", "19", "20"}));
}

TEST_F(AchievementsTest, EarningAnnouncesEachNewIdOnceInAscendingOrder) {
    userFriends = 5;  // ids 1 and 9
    manager()->checkAcheivements();
    EXPECT_EQ(announcements_->ids, (Texts{"1", "9"}));

    // Passing again rewrites the store but announces nothing.
    store()->setStringForKey(kGuestKey, "overwritten");
    manager()->checkAcheivements();
    EXPECT_EQ(announcements_->ids, (Texts{"1", "9"}));
    // The whole set is written from memory, so the damaged text is replaced and both ids are back.
    EXPECT_EQ(store()->getStringForKey(kGuestKey), R"({"DATA":"TEST","1":"1","9":"1"})");
}

TEST_F(AchievementsTest, SetMyAchievmentsMarksInMemoryOnly) {
    // 0 is no achievement: it is neither kept nor announced. The second 7 below adds nothing and
    // is not announced again.
    manager()->setMyAchievments(0);
    manager()->setMyAchievments(7);
    manager()->setMyAchievments(7);

    EXPECT_EQ(announcements_->ids, Texts{"7"});
    EXPECT_EQ(inMemory(), R"({"DATA":"TEST","7":"1"})");
    EXPECT_EQ(store()->getStringForKey(kGuestKey), "");
}

TEST_F(AchievementsTest, NothingReachedWritesNothing) {
    // One short of 5, the lowest threshold for friends in both groups.
    userFriends = 4;
    manager()->checkAcheivements();
    // The key must not exist at all; a set without achievements is not written either.
    EXPECT_FALSE(store()->hasKey(kGuestKey));
    EXPECT_TRUE(announcements_->ids.empty());
}

TEST_F(AchievementsTest, TheSetIsStoredForTheProfileInUse) {
    userFriends = 5;
    manager()->checkAcheivements();
    EXPECT_EQ(store()->getStringForKey(kGuestKey), R"({"DATA":"TEST","1":"1","9":"1"})");
    EXPECT_FALSE(store()->hasKey(kSignedInKey));

    // A registered user named "Guest" is still signed in.
    loggedIn = 1;
    store()->setStringForKey("name", "Guest");
    manager()->loadAcheivements();
    // The load has swapped the guest's set for the signed-in one. With the 5 friends still
    // counted, ids 1 and 9 would be earned again in the new set.
    userFriends = 0;
    userSlicedTotal = 5;
    manager()->checkAcheivements();
    EXPECT_EQ(store()->getStringForKey(kSignedInKey), R"({"DATA":"TEST","15":"1"})");
    EXPECT_EQ(store()->getStringForKey(kGuestKey), R"({"DATA":"TEST","1":"1","9":"1"})");
}

TEST_F(AchievementsTest, LoadingReadsTheSetOfTheProfileInUse) {
    store()->setStringForKey(kGuestKey, R"({"DATA":"TEST","3":"1"})");
    store()->setStringForKey(kSignedInKey, R"({"DATA":"TEST","15":"1","44":"1"})");
    store()->setStringForKey("name", "Guest");

    manager()->loadAcheivements();
    EXPECT_EQ(earned(), Texts{"3"});

    loggedIn = 1;
    manager()->loadAcheivements();
    EXPECT_EQ(earned(), (Texts{"15", "44"}));
}

TEST_F(AchievementsTest, TextThatIsNotAJsonObjectLoadsAsNothingEarned) {
    // Besides broken text these include valid JSON of other kinds: an array, a string, a number
    // and null.
    const char* const texts[] = {"", "not json", R"({"DATA":"TEST","3":)", "[\"3\"]", "\"3\"", "3", "null"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Puts an id into memory first, so a load that failed and left the old set in place would
        // show up as 12.
        manager()->setMyAchievments(12);
        store()->setStringForKey(kGuestKey, text);
        manager()->loadAcheivements();
        EXPECT_EQ(inMemory(), kNothingEarned);
    }

    // The next passing test stores the set on top of the damaged text.
    store()->setStringForKey(kGuestKey, "garbage");
    manager()->loadAcheivements();
    // 5 in the total alone reaches id 1; id 9 needs them in this game.
    userFriendsTotal = 5;
    manager()->checkAcheivements();
    EXPECT_EQ(store()->getStringForKey(kGuestKey), R"({"DATA":"TEST","1":"1"})");
}

TEST_F(AchievementsTest, ReloadingReleasesTheSetHeldBefore) {
    store()->setStringForKey(kGuestKey, R"({"DATA":"TEST","3":"1","15":"1"})");
    manager()->loadAcheivements();
    engine::AutoreleasePool::shared().drain();
    // Counted after one load and a drain, so the figure already includes one set in memory. If the
    // ten loads below kept their old sets alive, it would rise.
    const std::size_t alive = engine::Ref::liveCount();
    for (int i = 0; i < 10; ++i) manager()->loadAcheivements();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Ref::liveCount(), alive);
}

TEST_F(AchievementsTest, ASignedInUserReportsToTheGamesServiceAndUploadsTheSet) {
    loggedIn = 1;
    zombieUserID = 42;
    store()->setStringForKey("uat", "tok-9");
    // 51 is unknown to the game but reaches the games service; "DATA" is no id.
    store()->setStringForKey(kSignedInKey, R"({"DATA":"TEST","51":"1","15":"1","3":"1"})");
    manager()->loadAcheivements();
    // Drops the lines logged so far, so that the check at the end sees those of the upload.
    log_.take();

    manager()->sendAcheivementsUpdate();

    // Stored as 51, 15, 3 but sent in rising order, by number and not by text, which would put 15
    // before 3.
    EXPECT_EQ(reportedToHost(), (std::vector<int>{3, 15, 51}));
    const auto requests = RequestLog::shared().takeEntries();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].url, serverBaseAddress() + "/harrowdale/index.php/user/addUsersAchievements");
    EXPECT_EQ(requests[0].tag, "user/addUsersAchievements");
    EXPECT_EQ(requests[0].headerNames, Texts{"uat"});
    // The user's id, 42, comes first in the same array, followed by the achievement ids.
    EXPECT_EQ(requests[0].body, R"({"data":[42,3,15,51]})");
    // The token travels in the request's header and must not turn up in the log.
    for (const std::string& line : log_.take()) EXPECT_EQ(line.find("tok-9"), std::string::npos);
}

TEST_F(AchievementsTest, AGuestReportsToTheGamesServiceOnly) {
    store()->setStringForKey(kGuestKey, R"({"DATA":"TEST","9":"1"})");
    manager()->loadAcheivements();

    manager()->sendAcheivementsUpdate();

    EXPECT_EQ(reportedToHost(), std::vector<int>{9});
    // The upload needs a signed-in user, while the host call above is made for a guest too.
    EXPECT_TRUE(RequestLog::shared().entries().empty());
}

TEST_F(AchievementsTest, NothingEarnedReportsNothing) {
    // Signed in, so that the empty set is what holds both reports back and not the missing login.
    loggedIn = 1;
    manager()->sendAcheivementsUpdate();

    EXPECT_TRUE(HostCallRecorder::shared().calls().empty());
    EXPECT_TRUE(RequestLog::shared().entries().empty());
}

}  // namespace
