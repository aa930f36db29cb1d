/*
 * Checks both directions of the bridge between the game and its Java host: what the host's reports
 * change in the game, and which host methods the game calls with which arguments. Many tests call
 * the manager directly and see the effect at once, in the stored entries, the bridge's globals,
 * the recorded host calls and the captured log. The hand-off tests enter through the natives on
 * another thread instead, where a call waits in the main-thread queue until a frame runs with a
 * view present. The runner tests take the same queued path from text commands and read the result
 * from dumps. Store, recorder, queue, director and globals are shared by the whole process, so the
 * fixtures reset what they touch.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"
#include "host/HostNames.h"
#include "host/HostNatives.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/LocalTime.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempStore.h"
#include "tools/runner/HostBridgeSections.h"
#include "tools/runner/Runner.h"

namespace {

using testsupport::localMoment;
using Entries = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;

constexpr float kFrame = 1.f / 60;

GameManager* manager() { return GameManager::sharedGameManager(); }
// Looked up on every use instead of being kept, because some tests purge the shared instance
// halfway and must then go on with the one that follows it.
engine::UserDefault& store() { return *engine::UserDefault::sharedUserDefault(); }
HostCallRecorder& recorder() { return HostCallRecorder::shared(); }

std::string stored(const std::string& key) { return store().getStringForKey(key); }
void put(const std::string& key, const std::string& value) { store().setStringForKey(key, value); }

Entries entries() {
    Entries all;
    // Copying into a sorted map makes two snapshots comparable whatever order the store lists its
    // keys in.
    for (const auto& [key, value] : store().allEntries()) all[key] = value;
    return all;
}

// The texts of the analytics events the host has been sent.
Texts events() {
    Texts texts;
    for (const HostCall& call : recorder().calls()) {
        // Other host calls are passed over and the order of the events is kept. A logEvent
        // recorded without arguments, or with a first argument that is not a string, throws here
        // and so fails the test.
        if (call.name == "logEvent") texts.push_back(std::get<std::string>(call.arguments.at(0)));
    }
    return texts;
}

// Local time, as the device's clock shows it.
void frames(int count) {
    // Each pass is one main loop step of a sixtieth of a second. This is also the point where
    // calls queued by the natives get their turn.
    for (int i = 0; i < count; ++i) engine::Director::sharedDirector()->mainLoop(kFrame);
}

// Calls the native from a thread of its own, as the host does, and waits for it.
void callFromHostThread(const std::function<void()>& native) { std::thread(native).join(); }

// Plain globals keep their values from one test to the next within a process, so a counter left at
// 1 would look like a grant under way to the following test.
void resetBridgeGlobals() {
    gamePlayShouldShowPause = 0;
    coinBonusGiven = 0;
    shouldGiveCoinsBonusT = 0;
    shouldGiveCoinsBonusFB = 0;
    loggedIn = 0;
}

// The manager on a fresh engine and a store in a folder of its own, the stand-in
// host recording, the bridge's globals at their start values; all put back after.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting the director also takes its view away, so this has to come before the view is
        // set; the other way round, queued calls would never run in these tests.
        engine::Director::sharedDirector()->reset();
        // As after a launch: the frames run the queue once the view exists.
        engine::Director::sharedDirector()->setViewCreated(true);
        // A call still waiting from elsewhere would otherwise run on this test's first frame and
        // change its store or globals.
        engine::MainThreadQueue::shared().clear();
        recorder().reset();
        resetBridgeGlobals();
        log_.take();  // the set-up's own lines
    }

    void TearDown() override {
        engine::Director::sharedDirector()->reset();
        engine::MainThreadQueue::shared().clear();
        recorder().reset();
        engine::SystemSeam::reset();
        resetBridgeGlobals();
    }

    // The bonus is open, and the guest has 50 coins (the first-run defaults).
    static void openBonus() {
        put("dailyBonusFB", "1");
        put("coinsGuest", "50");
    }

    // GoogleTest builds a new fixture object for each test, and members are constructed before
    // SetUp runs, so the store's folder and the log capture are already in place when SetUp
    // begins.
    testsupport::TempStore store_{"host-bridge"};
    testsupport::CapturedLog log_;
};

// ---- the daily share bonus ----------------------------------------------------

TEST_F(HostBridgeTest, ATweetOnTheTenthOfMarchGrantsTheBonusAndDatesItsReopening) {
    openBonus();
    engine::SystemSeam::fixClock(localMoment(2025, 3, 10, 14, 5, 9));

    manager()->onShareResult(2000);

    // The whole store is compared, so an extra key written by the grant fails the test too. The
    // grant adds 100 to the 50 coins. Month and day of the year count from 0 and the year from
    // 1900: 10 March 2025 gives month 2, year 125 and day 31 + 28 + 10 - 1 = 68. Only the date
    // moves on, from 10 to 11, and the time is stored without padding, so five past is "5".
    const Entries expected = {
        {"coinsGuest", "150"}, {"dailyBonusFB", "0"}, {"lastYear", "125"}, {"yearDay", "68"}, {"lastMon", "2"},
        {"lastDate", "11"},    {"lastHour", "14"},    {"lastMin", "5"},    {"lastSec", "9"},
    };
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(coinBonusGiven, 1);
    // Both counters are back at 0 once the grant is finished; a value left above 0 would block the
    // next one.
    EXPECT_EQ(shouldGiveCoinsBonusT, 0);
    EXPECT_EQ(shouldGiveCoinsBonusFB, 0);
    // The outer parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces. Lists with a single text do without them.
    EXPECT_EQ(events(), (Texts{"Brag: Twitter", "Daily Bonus: Twitter"}));
    EXPECT_EQ(log_.take(), (Texts{"sending log event", "sending log event"}));
}

TEST_F(HostBridgeTest, TheBonusReopensTheNextDayAcrossTheEndOfAMonth) {
    struct Case {
        int year, month, day;
        const char* lastMon;
        const char* lastDate;
        const char* yearDay;
    };
    const Case cases[] = {
        {2025, 1, 31, "1", "1", "30"},                                      // a 31-day month
        {2025, 3, 30, "2", "31", "88"},                                     // the day before a 31-day month's end
        {2025, 3, 31, "3", "1", "89"},    {2025, 4, 30, "4", "1", "119"},   // a 30-day month
        {2025, 6, 15, "5", "16", "165"},                                    // mid-month
        {2025, 11, 30, "11", "1", "333"}, {2025, 12, 31, "0", "1", "364"},  // December rolls over to January
        {2024, 12, 31, "0", "1", "365"},                                    // ... also in a leap year
        {2025, 2, 28, "1", "29", "58"},                                     // February's last day takes the normal rule
        {2024, 2, 29, "1", "30", "59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        // The case before has closed the bonus and raised the coins to 150, so both are put back
        // each time. coinBonusGiven is not, and is still 1 from the second case on, which shows
        // that it does not hold back a grant.
        openBonus();
        engine::SystemSeam::fixClock(localMoment(c.year, c.month, c.day, 9, 30, 0));

        manager()->onShareResult(2000);

        EXPECT_EQ(stored("lastMon"), c.lastMon);
        EXPECT_EQ(stored("lastDate"), c.lastDate);
        EXPECT_EQ(stored("yearDay"), c.yearDay);
        // The year and yearDay belong to the day of the tweet, while lastMon and lastDate name the
        // reopening. A tweet on 31 December 2025 therefore stores year 125 and day 364 beside
        // month 0 and date 1.
        EXPECT_EQ(stored("lastYear"), std::to_string(c.year - 1900));
        EXPECT_EQ(stored("coinsGuest"), "150");
    }
}

TEST_F(HostBridgeTest, OnlyACompletedTweetCounts) {
    openBonus();
    const Entries before = entries();
    // The list holds both neighbours of 2000, its negative and the lowest int, so a range check or
    // a comparison that ignores the sign would be caught. None of these codes may even send the
    // brag event.
    for (int code : {0, 1, 1999, 2001, -2000, INT_MIN}) {
        SCOPED_TRACE(code);
        manager()->onShareResult(code);
    }
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(recorder().calls().empty());
    EXPECT_TRUE(log_.take().empty());
    EXPECT_EQ(coinBonusGiven, 0);
}

TEST_F(HostBridgeTest, ASecondReportFindsTheBonusTakenAndOnlyBrags) {
    openBonus();
    manager()->onShareResult(2000);
    const Entries afterGrant = entries();
    // Cleared by hand so that a second grant would show as a 1 again; otherwise the value left by
    // the first grant would hide the difference.
    coinBonusGiven = 0;

    manager()->onShareResult(2000);

    EXPECT_EQ(entries(), afterGrant);
    EXPECT_EQ(stored("coinsGuest"), "150");
    EXPECT_EQ(coinBonusGiven, 0);
    EXPECT_EQ(events(), (Texts{"Brag: Twitter", "Daily Bonus: Twitter", "Brag: Twitter"}));
}

TEST_F(HostBridgeTest, TheBonusIsGrantedOnlyWhenStoredAsOpen) {
    for (const char* closed : {"0", "", "2", "yes"}) {
        SCOPED_TRACE(closed);
        put("dailyBonusFB", closed);
        put("coinsGuest", "50");
        recorder().clear();
        // Taken after the two puts, so the comparison below covers only what the report itself
        // writes. The brag event is still sent, since it does not depend on the bonus.
        const Entries before = entries();

        manager()->onShareResult(2000);

        EXPECT_EQ(entries(), before);
        EXPECT_EQ(events(), Texts{"Brag: Twitter"});
        EXPECT_EQ(shouldGiveCoinsBonusT, 0);
    }
}

// A grant under way shows in either counter: the report raises both and stops.
TEST_F(HostBridgeTest, AGrantUnderWayKeepsASecondFromStarting) {
    struct Case {
        int twitterBefore, facebookBefore;
    };
    // Either counter above 0 is enough to stop the grant. From 1 and 0 the report leaves 2 and 1,
    // and from 3 and 3 it leaves 4 and 4: both go up by one and neither is set back, unlike after
    // a finished grant.
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{3, 3}}) {
        SCOPED_TRACE(std::to_string(c.twitterBefore) + "/" + std::to_string(c.facebookBefore));
        openBonus();
        recorder().clear();
        const Entries before = entries();
        shouldGiveCoinsBonusT = c.twitterBefore;
        shouldGiveCoinsBonusFB = c.facebookBefore;

        manager()->onShareResult(2000);

        EXPECT_EQ(entries(), before);
        EXPECT_EQ(events(), Texts{"Brag: Twitter"});
        EXPECT_EQ(shouldGiveCoinsBonusT, c.twitterBefore + 1);
        EXPECT_EQ(shouldGiveCoinsBonusFB, c.facebookBefore + 1);
        EXPECT_EQ(coinBonusGiven, 0);
    }
}

TEST_F(HostBridgeTest, TheBonusGoesToTheGuestsCoinsAlsoWhileSignedIn) {
    openBonus();
    // A second balance that must stay untouched: the 100 coins go to coinsGuest, from 50 to 150,
    // and the 700 here remain although loggedIn is set.
    put("coins", "700");
    loggedIn = 1;

    manager()->onShareResult(2000);

    EXPECT_EQ(stored("coinsGuest"), "150");
    EXPECT_EQ(stored("coins"), "700");
}

TEST_F(HostBridgeTest, TheGrantIsWrittenThrough) {
    openBonus();
    manager()->onShareResult(2000);
    // Without this step the check could be met by values that exist only in memory and never
    // reached the file.
    engine::UserDefault::purge();  // a relaunch reads the file
    EXPECT_EQ(stored("dailyBonusFB"), "0");
    EXPECT_EQ(stored("coinsGuest"), "150");
}

TEST_F(HostBridgeTest, CoinsAtTheTopOfTheRangeStayThere) {
    put("dailyBonusFB", "1");
    // Only 50 coins fit below the limit while the bonus is 100. A plain addition would overflow a
    // signed int, which is undefined in C++; the expected result is the limit itself, so half of
    // the bonus is lost.
    put("coinsGuest", std::to_string(INT_MAX - 50));
    manager()->onShareResult(2000);
    EXPECT_EQ(stored("coinsGuest"), std::to_string(INT_MAX));
}

// ---- the other natives' effects -------------------------------------------------

TEST_F(HostBridgeTest, TheSignInStatusIsStoredAndWrittenThrough) {
    put("gLog", "0");
    manager()->setGoogleLogInStatus(1);
    engine::UserDefault::purge();
    EXPECT_EQ(stored("gLog"), "1");

    // The number is stored as given, with its sign, and is not reduced to 0 or 1.
    manager()->setGoogleLogInStatus(-3);
    EXPECT_EQ(stored("gLog"), "-3");
}

TEST_F(HostBridgeTest, ThePauseStatusSetsTheGlobal) {
    manager()->changePauseStatus(1);
    EXPECT_EQ(gamePlayShouldShowPause, 1);
    manager()->changePauseStatus(0);
    EXPECT_EQ(gamePlayShouldShowPause, 0);
}

// ---- calls into the host --------------------------------------------------------

TEST_F(HostBridgeTest, EveryHostMethodIsCalledByNameSignatureAndArguments) {
    struct Case {
        std::function<void()> call;
        HostCall expected;
    };
    // The second text of each expected call is a JNI type descriptor: parameter types in
    // parentheses, then the return type. "()V" takes nothing and returns void, "(II)V" takes two
    // ints, and "Ljava/lang/String;" stands for a string. JNI finds a method by name and
    // descriptor together, so a changed parameter list needs a changed descriptor here and on the
    // Java side.
    const Case cases[] = {
        {[] { manager()->cacheChartboostAdAndroid(); }, {"cacheAdAtLocation", "()V", {}}},
        {[] { manager()->loadChartboostAdAndroid(); }, {"loadAdAtLocation", "()V", {}}},
        {[] { manager()->flurryLogEvents("Main Menu: Play Button Clicked"); },
         {"logEvent", "(Ljava/lang/String;)V", {"Main Menu: Play Button Clicked"}}},
        {[] { manager()->sendFacebook("I saved 12 friends"); },
         {"sendFacebook", "(Ljava/lang/String;)V", {"I saved 12 friends"}}},
        {[] { manager()->openUrlAndroid("https://example.org/harrowdale"); },
         {"openUrl", "(Ljava/lang/String;)V", {"https://example.org/harrowdale"}}},
        {[] { manager()->sendTweet("Beat that: 4200"); }, {"sendTweet", "(Ljava/lang/String;)V", {"Beat that: 4200"}}},
        {[] { ChartboostFlurryBridge::connectGoogleApiClient(); }, {"connectGoogleApiClient", "()V", {}}},
        {[] { ChartboostFlurryBridge::sendAchievementUpdateGoogle(51); },
         {"sendAchievementUpdateGoogle", "(I)V", {51}}},
        {[] { ChartboostFlurryBridge::sendScoreUpdate(3, 98765); }, {"sendScoreUpdate", "(II)V", {3, 98765}}},
        {[] { ChartboostFlurryBridge::showLeaderBoard(1); }, {"showLeaderBoard", "(I)V", {1}}},
        {[] { ChartboostFlurryBridge::showAchievments(); }, {"showAchievments", "()V", {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.name);
        recorder().clear();
        c.call();
        // An ASSERT, because it leaves the test on failure: front() below must not be reached with
        // an empty list.
        ASSERT_EQ(recorder().calls().size(), 1u);
        EXPECT_EQ(recorder().calls().front(), c.expected);
    }
}

TEST_F(HostBridgeTest, AnalyticsEventsAreLoggedBeforeTheyGo) {
    manager()->flurryLogEvents("Extras Scene: Scene Loaded");
    EXPECT_EQ(log_.take(), Texts{"sending log event"});
    EXPECT_EQ(events(), Texts{"Extras Scene: Scene Loaded"});
}

TEST_F(HostBridgeTest, AHostWithoutAMethodSkipsItsCallsAndTakesTheNext) {
    recorder().setMissingMethods({"showLeaderBoard"});
    ChartboostFlurryBridge::showLeaderBoard(1);
    ChartboostFlurryBridge::showAchievments();
    // A count of one shows that the skipped call left no record, and the empty log below that it
    // is passed over silently.
    ASSERT_EQ(recorder().calls().size(), 1u);
    EXPECT_EQ(recorder().calls().front().name, "showAchievments");
    EXPECT_TRUE(log_.take().empty());
}

// ---- the hand-off from the host's thread ------------------------------------------

TEST_F(HostBridgeTest, NativesFromTheHostsThreadTakeEffectOnTheNextFrame) {
    openBonus();
    put("gLog", "0");
    // The helper joins its thread, so all three natives have returned before the next checks. That
    // the state is still unchanged there means the calls were queued, not that the thread was
    // late.
    callFromHostThread([] {
        harrowdale::setGoogleLogInStatus(1);
        harrowdale::changePauseStatus(1);
        harrowdale::onShareResult(2000);
    });

    EXPECT_EQ(stored("gLog"), "0");
    EXPECT_EQ(gamePlayShouldShowPause, 0);
    EXPECT_EQ(stored("coinsGuest"), "50");
    EXPECT_TRUE(recorder().calls().empty());

    frames(1);

    EXPECT_EQ(stored("gLog"), "1");
    EXPECT_EQ(gamePlayShouldShowPause, 1);
    EXPECT_EQ(stored("coinsGuest"), "150");
    EXPECT_EQ(events(), (Texts{"Brag: Twitter", "Daily Bonus: Twitter"}));
    // A single frame empties the queue, however many calls were waiting; here it was three.
    EXPECT_EQ(engine::MainThreadQueue::shared().pendingCount(), 0u);
}

TEST_F(HostBridgeTest, QueuedNativesRunInTheOrderTheHostCalledThem) {
    // Both settings go to 1 and then to 0. If the queue ran a pair in reverse, its setting would
    // end at 1.
    callFromHostThread([] {
        harrowdale::changePauseStatus(1);
        harrowdale::setGoogleLogInStatus(1);
        harrowdale::changePauseStatus(0);
        harrowdale::setGoogleLogInStatus(0);
    });
    frames(1);
    EXPECT_EQ(gamePlayShouldShowPause, 0);
    EXPECT_EQ(stored("gLog"), "0");
}

// Before the launch gives the director its view the calls wait; while the frame
// loop stands still in the background they still run, as the foreground call must.
TEST_F(HostBridgeTest, NativesWaitForTheViewAndRunWhileTheFrameLoopIsStopped) {
    engine::Director* director = engine::Director::sharedDirector();
    director->stopAnimation();
    callFromHostThread([] { harrowdale::changePauseStatus(1); });
    frames(1);
    EXPECT_EQ(gamePlayShouldShowPause, 1);
    // The count starts from the director's reset in SetUp, so 0 means that the loop step ran the
    // queued call without counting a frame.
    EXPECT_EQ(director->getTotalFrames(), 0u) << "the frame itself stays stopped";
    director->startAnimation();

    director->reset();  // no view, as before the launch
    callFromHostThread([] { harrowdale::setGoogleLogInStatus(7); });
    // Several frames, to show that the call keeps waiting for as long as there is no view and is
    // not dropped meanwhile. One frame with a view then delivers the 7.
    frames(3);
    EXPECT_EQ(stored("gLog"), "");
    director->setViewCreated(true);
    frames(1);
    EXPECT_EQ(stored("gLog"), "7");
}

// ---- the exported names ----------------------------------------------------------

TEST(HostNamesTest, AnExportedNameSpellsItsClassOnlyWhenItIsPrefixClassAndMethod) {
    // A JNI export is spelled "Java_", the class with its package parts joined by underscores,
    // another underscore and the method. Each refused name breaks one part of this: another class,
    // a longer class name that merely begins the same, an empty or absent method, slashes left in,
    // or no prefix. The longer name shows why the character after the class must be checked as
    // well.
    const struct {
        const char* exported;
        const char* javaClass;
        bool spells;
    } cases[] = {
        {"Java_com_harrowdale_game_HarrowdaleRenderer_nativeInit", harrowdale::kRendererClass, true},
        {"Java_com_harrowdale_game_ShareResultReceiver_onShareResult", harrowdale::kShareResultClass, true},
        {"Java_com_harrowdale_game_HarrowdaleActivity_changePauseStatus", harrowdale::kRendererClass, false},
        {"Java_com_harrowdale_game_HarrowdaleRendererX_nativeInit", harrowdale::kRendererClass, false},
        {"Java_com_harrowdale_game_HarrowdaleRenderer_", harrowdale::kRendererClass, false},
        {"Java_com_harrowdale_game_HarrowdaleRenderer", harrowdale::kRendererClass, false},
        {"Java_com_harrowdale_game", harrowdale::kRendererClass, false},
        {"Java_com/harrowdale/game/HarrowdaleRenderer_nativeInit", harrowdale::kRendererClass, false},
        {"com_harrowdale_game_HarrowdaleRenderer_nativeInit", harrowdale::kRendererClass, false},
        {"", harrowdale::kRendererClass, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(harrowdale::spellsJavaClass(c.exported, c.javaClass), c.spells)
            << c.exported << " of " << c.javaClass;
    }
}

// ---- the runner's natives and dump sections ----------------------------------------

engine::Ref* section(engine::Dictionary* dump, const char* name) { return dump->objectForKey(name); }

std::string json(engine::Ref* object) { return engine::JsonConverter::jsonFromObject(object); }

// A run of the game with the host bridge's natives and dump sections.
class HostBridgeRunnerTest : public testsupport::RunnerFixture {
protected:
    void SetUp() override {
        runner::addHostBridgeSections(runner_);
        // The override replaces the base fixture's SetUp, so that one has to be called by name.
        // The natives and sections are put on the runner before it.
        RunnerFixture::SetUp();
    }
    void TearDown() override { resetBridgeGlobals(); }
};

TEST_F(HostBridgeRunnerTest, NativesGoThroughTheQueueAndTheDumpShowsTheHostCalls) {
    runner_.dump();  // the launch's own calls

    const std::string signInBefore = stored("gLog");
    // The launch decides the starting value, so the test only requires that it is not already 1;
    // if it were, the later check would prove nothing.
    ASSERT_NE(signInBefore, "1");
    ASSERT_TRUE(runner_.runLine("native setGoogleLogInStatus 1")) << runner_.lastError();
    ASSERT_TRUE(runner_.runLine("native onShareResult 2000")) << runner_.lastError();
    EXPECT_EQ(stored("gLog"), signInBefore);
    // Taken before any frame has run, so the empty hostCalls list shows that the two commands have
    // only queued their calls.
    engine::RefPtr<engine::Dictionary> before = runner_.dump();
    EXPECT_EQ(json(section(before.get(), "hostCalls")), "[]");

    ASSERT_TRUE(runner_.runLine("frames 1")) << runner_.lastError();
    EXPECT_EQ(stored("gLog"), "1");
    engine::RefPtr<engine::Dictionary> after = runner_.dump();
    // The comparison is on JSON text, so the order of the fields counts as well as the order of
    // the calls. Nothing here opens the bonus by hand; the second event shows that the launch left
    // it open.
    EXPECT_EQ(json(section(after.get(), "hostCalls")),
              R"([{"name":"logEvent","signature":"(Ljava/lang/String;)V","args":["Brag: Twitter"]},)"
              R"({"name":"logEvent","signature":"(Ljava/lang/String;)V","args":["Daily Bonus: Twitter"]}])");
    EXPECT_EQ(json(section(after.get(), "analytics")), R"(["Brag: Twitter","Daily Bonus: Twitter"])");

    // Each dump hands over the calls made since the one before and starts afresh, so with no frame
    // in between both lists come out empty. This is also why the test begins with a dump it
    // ignores.
    engine::RefPtr<engine::Dictionary> next = runner_.dump();
    EXPECT_EQ(json(section(next.get(), "hostCalls")), "[]");
    EXPECT_EQ(json(section(next.get(), "analytics")), "[]");
}

TEST_F(HostBridgeRunnerTest, TheNativesTakeOneWholeNumber) {
    // Refused are a missing number, a fraction, a word, a second argument and a value beyond the
    // int range: 3000000000 is above 2147483647. A negative whole number is accepted, as the -1
    // below shows, and reaches the global unchanged after one frame.
    for (const char* line : {"native changePauseStatus", "native changePauseStatus 1.5", "native changePauseStatus x",
                             "native changePauseStatus 1 2", "native onShareResult 3000000000"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(runner_.runLine(line));
    }
    ASSERT_TRUE(runner_.runLine("native changePauseStatus -1")) << runner_.lastError();
    ASSERT_TRUE(runner_.runLine("frames 1")) << runner_.lastError();
    EXPECT_EQ(gamePlayShouldShowPause, -1);
}

}  // namespace
