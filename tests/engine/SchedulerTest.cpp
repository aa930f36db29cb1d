/*
 * Steps the shared scheduler by fixed amounts of time and checks the order, the number and the
 * elapsed time of the callbacks it makes. Tests register work through every() or scheduleUpdate(),
 * advance time with frames() and compare the log that the note() callbacks append to, so the order
 * of its entries is the order of the calls. Two tests run whole director frames instead, because
 * they time nodes in a running scene. Several tests change the schedule from inside a callback:
 * what is removed there stops at once, and what is added there waits for the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A plain timer target.
class Target : public Ref {
public:
    // The pool takes over the new object's first reference, so whoever keeps a target past a drain
    // needs a reference of its own, as the fixture's RefPtr members have.
    static Target* create() { return static_cast<Target*>((new Target())->autorelease()); }
};

class SchedulerTest : public testsupport::EngineFixture {
protected:
    void every(Ref* target, const std::string& key, float interval, Scheduler::Callback callback,
               unsigned int repeat = Scheduler::kRepeatForever, float delay = 0.f) {
        scheduler.schedule(target, key, std::move(callback), interval, repeat, delay, false);
    }
    // A callback that notes its name in the log.
    Scheduler::Callback note(const std::string& name) {
        // The name is copied, so a temporary string may be passed. The log is reached through
        // this, so the callback must not run after the fixture is gone.
        return [this, name](float) { log.push_back(name); };
    }
    // Steps the scheduler alone, not the director's whole frame.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) scheduler.update(dt);
    }

    Scheduler& scheduler = Scheduler::shared();
    RefPtr<Target> a = Target::create();
    RefPtr<Target> b = Target::create();
    std::vector<std::string> log;
};

// The updates are registered after the timers, and b's before a's, so the expected log can come
// neither from plain registration order nor from the order in which the targets were made.
TEST_F(SchedulerTest, UpdatesRunFirstThenTimersByDueTimeThenRegistration) {
    every(a.get(), "late", 0.05f, note("late"));
    every(b.get(), "early", 0.03f, note("early"));
    every(a.get(), "early too", 0.03f, note("early too"));
    scheduler.scheduleUpdate(b.get(), note("update b"), false);
    scheduler.scheduleUpdate(a.get(), note("update a"), false);

    // One step of 0.06 s passes both 0.03 s and 0.05 s, so all three timers are due in the same
    // frame and have to be ordered. The two due at 0.03 s tie and keep the order in which they
    // were registered.
    frames(1, 0.06f);
    EXPECT_EQ(log, (std::vector<std::string>{"update b", "update a", "early", "early too", "late"}));
}

TEST_F(SchedulerTest, AOneShotTimerFiresOnceAfterItsDelay) {
    float received = 0.f;
    auto once = [&](float dt) {
        received += dt;
        log.push_back("once");
    };
    // With repeat 0 nothing follows the first firing, and the interval of 0 plays no part in the
    // wait: the delay of 0.1 s alone sets it, which is six frames.
    every(a.get(), "once", 0.f, once, 0, 0.1f);
    frames(5);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NEAR(received, 0.1f, 1e-5f) << "the callback gets the time since it was scheduled";
    EXPECT_FALSE(scheduler.isScheduled(a.get(), "once"));
    // Ten times the delay passes, so a timer that was still alive would show up in the log.
    frames(60);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, RepeatCountsFiringsAfterTheFirst) {
    // A repeat of 2 gives 1 + 2 = 3 firings. The 120 frames hold 20 periods of 0.1 s, so the
    // repeat limit ends the timer and not the end of the run.
    every(a.get(), "thrice", 0.1f, note("x"), 2);
    frames(120);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(scheduler.isScheduled(a.get(), "thrice"));
}

// Each firing subtracts the interval and keeps what is left over, so the average rate stays right
// when a period is not a whole number of frames. At 0.15 s and 50 Hz the timer fires on frames 8,
// 15, 23, 30 and so on, 20 times in 150 frames. Starting from zero after each firing would take 8
// frames every time and give only 18.
TEST_F(SchedulerTest, TheRemainderPastTheIntervalCarriesOver) {
    struct Case {
        float interval;
        float frameRate;
        int frames;
        int expectedFirings;
    };
    const Case cases[] = {
        {0.1f, 60, 60, 10},      // six frames a period
        {0.1f, 30, 30, 10},      // three frames a period
        {0.15f, 50, 150, 20},    // seven and a half frames a period: 8, 7, 8, 7...
        {0.25f, 60, 600, 40},    // fifteen frames a period
        {1.f / 60, 60, 60, 60},  // every frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " s at " << c.frameRate << " Hz");
        int firings = 0;
        every(a.get(), "timer", c.interval, [&](float) { ++firings; });
        frames(c.frames, 1.f / c.frameRate);
        EXPECT_EQ(firings, c.expectedFirings);
        // The callback refers to firings, which ends with this pass of the loop, so the timer has
        // to go before the next case begins.
        scheduler.unschedule(a.get(), "timer");
    }
}

TEST_F(SchedulerTest, ALongFrameFiresOnceAndKeepsLessThanAnInterval) {
    std::vector<float> received;
    every(a.get(), "timer", 0.1f, [&](float dt) { received.push_back(dt); });
    // The step covers three and a half intervals. The timer does not catch up with three calls: it
    // makes one, passes the whole 0.35 s and keeps the remainder of 0.05 s.
    frames(1, 0.35f);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NEAR(received[0], 0.35f, 1e-6f);
    frames(1, 0.049f);
    EXPECT_EQ(received.size(), 1u) << "0.05 s was kept, 0.049 s is not enough";
    // The time kept is now 0.05 + 0.049 + 0.002 = 0.101 s, just past the interval.
    frames(1, 0.002f);
    EXPECT_EQ(received.size(), 2u);
}

// The old timer is one frame short of firing when its key is used again. Had its five frames
// carried over, the new callback would run on the very next frame instead of the sixth.
TEST_F(SchedulerTest, ReschedulingAKeyReplacesItWithAFreshCountdown) {
    every(a.get(), "timer", 0.1f, note("old"));
    frames(5);
    every(a.get(), "timer", 0.1f, note("new"));
    frames(5);
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"new"}));
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, APausedTargetAccumulatesNoTime) {
    every(a.get(), "paused", 0.1f, note("a"));
    every(b.get(), "running", 0.1f, note("b"));
    frames(3);
    scheduler.pauseTarget(a.get());
    scheduler.scheduleUpdate(a.get(), note("update a"), false);  // joins the paused target
    frames(100);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "update a"), 0);
    // The timer on b has run for 3 + 100 = 103 frames, which is 17 full periods of six. Its next
    // firing falls on frame 108, after the last frame of this test, so it cannot disturb the
    // checks on the log below.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 17);

    scheduler.resumeTarget(a.get());
    log.clear();
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update a"}));
    frames(1);
    // Updates run before timers, so the timer's entry is the last one of the frame in which it
    // fires.
    EXPECT_EQ(log.back(), "a") << "three frames before the pause, three after";
}

TEST_F(SchedulerTest, ACallbackMayRemoveAndDestroyItsOwnNode) {
    Director* director = Director::sharedDirector();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const std::size_t before = Ref::liveCount();
    struct Case {
        const char* what;
        bool perFrame;
    };
    for (const Case& c : {Case{"timer", false}, Case{"per-frame update", true}}) {
        SCOPED_TRACE(c.what);
        Node* doomed = Node::create();
        Node* bystander = Node::create();
        scene->addChild(doomed);
        scene->addChild(bystander);
        bool alive = true;
        // The callback goes on using doomed after the parent has dropped it, so the node and this
        // closure both have to last until the call returns.
        auto removeSelf = [&, doomed](float) {
            doomed->removeFromParent();
            doomed->removeFromParent();  // a second time is harmless
            doomed->unscheduleAllSelectors();
            alive = doomed->getParent() != nullptr;
        };
        if (c.perFrame) {
            scheduler.scheduleUpdate(doomed, removeSelf, false);
        } else {
            doomed->schedule(removeSelf, "remove");
        }
        int bystanderTicks = 0;
        bystander->schedule([&](float) { ++bystanderTicks; }, "tick");
        // Without this drain the pool would still hold the new nodes, and removing one inside the
        // callback would not give up its last reference.
        AutoreleasePool::shared().drain();  // the parent holds the only reference
        director->mainLoop(kFrame);
        EXPECT_FALSE(alive);
        EXPECT_EQ(bystanderTicks, 1) << "the timers after it still fire";
        // The one object above the count taken before the loop is the bystander.
        EXPECT_EQ(Ref::liveCount(), before + 1) << "the node is gone";
        director->mainLoop(kFrame);
        EXPECT_EQ(bystanderTicks, 2);
        // Brings the live count back to its starting value for the next case and ends a timer that
        // refers to this pass's bystanderTicks.
        bystander->removeFromParent();
    }
}

// All three timers fall due in the same frame. The first removes the second before its turn comes,
// and the third still gets its call. In 60 frames the third fires ten times, while the first has
// removed itself after one.
TEST_F(SchedulerTest, ATimerUnscheduledByAnotherInTheSameFrameDoesNotFire) {
    every(a.get(), "first", 0.1f, [&](float) {
        log.push_back("first");
        scheduler.unschedule(b.get(), "second");
        scheduler.unschedule(a.get(), "first");
    });
    every(b.get(), "second", 0.1f, note("second"));
    every(b.get(), "third", 0.1f, note("third"));
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "third", "third", "third", "third", "third", "third",
                                             "third", "third", "third"}));
}

TEST_F(SchedulerTest, UnschedulingAllOfATargetFromItsOwnUpdateStopsEverything) {
    auto stopAll = [&](float) {
        log.push_back("update");
        scheduler.unscheduleAllForTarget(a.get());
    };
    scheduler.scheduleUpdate(a.get(), stopAll, false);
    // An interval of 0 makes this timer due in every frame, but updates go first, so it is removed
    // before its first call.
    every(a.get(), "timer", 0.f, note("timer"));
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
    EXPECT_EQ(scheduler.timerCount() + scheduler.updateCount(), 0u);
}

TEST_F(SchedulerTest, WhatIsScheduledDuringAnUpdateStartsCountingNextFrame) {
    bool added = false;
    auto addMore = [&](float) {
        log.push_back("a");
        // The callback runs every frame. Scheduling again under the same keys would restart their
        // countdowns each time, so the work is added only once.
        if (added) return;
        added = true;
        scheduler.scheduleUpdate(b.get(), note("update b"), false);
        every(b.get(), "every frame", 0.f, note("every frame"));
        every(b.get(), "three frames", 0.05f, note("three frames"));
    };
    scheduler.scheduleUpdate(a.get(), addMore, false);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "update b", "every frame"}));
    log.clear();
    // These are the second and third frames after the one that added the timer. Had the adding
    // frame counted, the timer would have fired one frame earlier and "every frame" would be the
    // last entry.
    frames(2);
    EXPECT_EQ(log.back(), "three frames") << "three whole frames after it was scheduled";
    EXPECT_EQ(std::count(log.begin(), log.end(), "three frames"), 1);
}

TEST_F(SchedulerTest, NodeTimersAreNamedByMemberFunction) {
    struct Ticker : Node {
        int ticks = 0;
        int tocks = 0;
        void tick(float) { ++ticks; }
        void tock(float) { ++tocks; }
    };
    Director* director = Director::sharedDirector();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    auto* ticker = new Ticker();
    scene->addChild(ticker);
    // The scene's reference now keeps the node alive, and the raw pointer stays valid as long as
    // the node is its child.
    ticker->release();
    ticker->schedule(&Ticker::tick);
    ticker->schedule(&Ticker::tock, 0.1f);
    ticker->schedule(&Ticker::tick);  // the same function: replaced, not doubled
    // Twelve frames are two periods of 0.1 s, hence two tocks. A doubled tick timer would count 24
    // here.
    for (int i = 0; i < 12; ++i) director->mainLoop(kFrame);
    EXPECT_EQ(ticker->ticks, 12);
    EXPECT_EQ(ticker->tocks, 2);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tock));
    ticker->unschedule(&Ticker::tock);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tock));
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
}

}  // namespace
