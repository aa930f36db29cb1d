/*
 * Drives the shared director frame by frame and checks when scenes change and in what order the
 * steps of their lives run. A probe scene writes each step to a log held by the fixture. A test
 * typically starts one scene, asks for a change from a timer inside a frame, and compares the
 * whole log. Replacing or pushing is applied at the end of a frame, so a frame must run before the
 * result can be seen. The fade tests extend the same fixture and also watch whether touches and
 * the back key are dispatched, while the last tests exercise the application object without a
 * director.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/AudioEngine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"
#include "tests/support/TouchInput.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A scene that notes each step of its life in a shared log.
class ProbeScene : public Scene {
public:
    // The scene belongs to the pool on return, so it is gone after the next frame unless the
    // director has taken it by then.
    static ProbeScene* create(const std::string& name, Log* log) {
        auto* scene = new ProbeScene(name, log);
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~ProbeScene() override { note("destroyed"); }

    void onEnter() override {
        // The base class goes first here and in the other steps, so a line in the log means that
        // the scene's own work for that step is done.
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("leaving");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }

private:
    ProbeScene(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void note(const std::string& what) { log_->push_back(name_ + " " + what); }

    std::string name_;
    // Not owned. The destructor writes to it as well, so the log has to outlive every scene that
    // points to it.
    Log* log_;
};

class DirectorTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    ProbeScene* scene(const std::string& name) { return ProbeScene::create(name, &log); }
    // Runs a first scene and forgets its entry in the log.
    ProbeScene* start(const std::string& name) {
        ProbeScene* first = scene(name);
        director->runWithScene(first);
        // This frame also drains the pool, which gives up its reference to the scene. From here on
        // the scene can be destroyed as soon as the director lets go of it. The frame counts
        // towards the director's total frames and time.
        frames(1);
        log.clear();
        return first;
    }
    // Runs `action` from a timer of `owner` during the next frame.
    void duringNextFrame(Node* owner, std::function<void()> action) {
        // A delay of 0 fires in the very next frame, so the action runs in the middle of a frame
        // and not between two frames, as code in a test's body does. The owner has to be running,
        // since the timers of a paused scene do not fire.
        owner->scheduleOnce([action](float) { action(); }, "during", 0.f);
        frames(1);
    }

    Director* director = Director::sharedDirector();
    Log log;
};

TEST_F(DirectorTest, TheFirstSceneRunsAtOnce) {
    ProbeScene* first = scene("A");
    // With no scene running there is no frame to wait for: the scene is entered within the call,
    // and the checks below run no frame.
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(log, (Log{"A enter", "A entered"}));
}

TEST_F(DirectorTest, AReplaceIsAppliedAtTheFrameBoundary) {
    ProbeScene* a = start("A");
    bool oldSceneStillShown = false;
    duringNextFrame(a, [&] {
        director->replaceScene(scene("B"));
        // The caller's scene carries on to the end of the frame.
        oldSceneStillShown = director->getRunningScene() == a && a->isRunning();
        log.push_back("asked");
    });
    EXPECT_TRUE(oldSceneStillShown);
    // The old scene goes through all its steps before the new one enters, yet it is destroyed
    // last, so it is still alive while B enters.
    EXPECT_EQ(log, (Log{"asked", "A leaving", "A exit", "A cleanup", "B enter", "B entered", "A destroyed"}));
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0u);
    EXPECT_FALSE(director->hasPendingScene());
}

TEST_F(DirectorTest, ASceneEnteredAtTheBoundaryStartsItsTimersNextFrame) {
    ProbeScene* a = start("A");
    ProbeScene* b = scene("B");
    int ticks = 0;
    // Scheduled before B is entered. The frame that brings B in has already run its timers when
    // the boundary comes, so the count is 0 after that frame and 1 after the next.
    b->schedule([&](float) { ++ticks; }, "tick");
    duringNextFrame(a, [&] { director->replaceScene(b); });
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, OnlyTheLastOfSeveralRequestsInAFrameIsShown) {
    ProbeScene* a = start("A");
    duringNextFrame(a, [&] {
        director->replaceScene(scene("B"));
        director->replaceScene(scene("C"));
    });
    // B was superseded before it could enter, so its only line is its destruction.
    EXPECT_EQ(log, (Log{"A leaving", "A exit", "A cleanup", "C enter", "C entered", "A destroyed", "B destroyed"}));
}

TEST_F(DirectorTest, PushKeepsTheSceneBeneathAndPopBringsItBack) {
    ProbeScene* a = start("A");
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    director->pushScene(scene("B"));
    frames(1);
    EXPECT_EQ(log, (Log{"A leaving", "A exit", "B enter", "B entered"})) << "no cleanup for a scene on the stack";
    EXPECT_EQ(director->sceneStackSize(), 2u);
    // The push was applied at the end of its frame, after A's timer had had its turn. Counting
    // starts again here so that only the frames beneath B are measured.
    ticks = 0;
    frames(5);
    EXPECT_EQ(ticks, 0) << "the scene beneath is paused";

    log.clear();
    director->popScene();
    frames(1);
    EXPECT_EQ(log, (Log{"B leaving", "B exit", "B cleanup", "A enter", "A entered", "B destroyed"}));
    // The frame of the pop ended with A entering, too late for A's timer. This further frame gives
    // the single tick expected below.
    frames(1);
    EXPECT_EQ(ticks, 1) << "its timers kept and resumed";
    EXPECT_EQ(director->getRunningScene(), a);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheProgram) {
    start("A");
    director->popScene();
    // No frame is run: the end shows as soon as the call returns, and the last scene stays on the
    // stack instead of being popped.
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->sceneStackSize(), 1u);
}

TEST_F(DirectorTest, StoppingPausingAndEndingEachFreezeWhatTheyShould) {
    // One row for each way to freeze the director, with what still advances over three frames. A
    // pause holds back the timers alone, while frames, game time and scene changes go on; stopping
    // and ending hold back all of them.
    struct Case {
        const char* what;
        void (*freeze)(Director*);
        bool timersRun;
        bool framesCount;
        bool sceneChanges;
    };
    const Case cases[] = {
        {"paused", [](Director* d) { d->pause(); }, false, true, true},
        {"stopped", [](Director* d) { d->stopAnimation(); }, false, false, false},
        {"ended", [](Director* d) { d->end(); }, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeScene* a = start("A");
        int ticks = 0;
        a->schedule([&](float) { ++ticks; }, "tick");
        c.freeze(director);
        director->replaceScene(scene("B"));
        // Held by the pool alone, so its disappearance shows that even a frozen director's frame
        // drains the pool.
        ProbeScene* autoreleased = scene("temporary");
        const unsigned long long framesBefore = director->getTotalFrames();
        const double timeBefore = director->getTotalTime();

        frames(3);
        EXPECT_FALSE(AutoreleasePool::shared().contains(autoreleased)) << "the pool is drained in any case";
        EXPECT_EQ(ticks > 0, c.timersRun);
        EXPECT_EQ(director->getTotalFrames() - framesBefore, c.framesCount ? 3u : 0u);
        EXPECT_NEAR(director->getTotalTime() - timeBefore, c.framesCount ? 3 * kFrame : 0.0, 1e-6);
        // Compares addresses only, because in the paused case A has been replaced and destroyed by
        // now. B was created while A was alive, so the two addresses differ.
        EXPECT_EQ(director->getRunningScene() != a, c.sceneChanges);
        // Drops the scenes so that the next row can run a first scene of its own. The log is
        // cleared last because the dropped scenes write to it.
        director->reset();
        director->setWinSize(Size(1024, 768));
        log.clear();
    }
}

TEST_F(DirectorTest, ResumeAndStartAnimationUndoPauseAndStop) {
    ProbeScene* a = start("A");
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    director->pause();
    director->stopAnimation();
    frames(2);
    // The two freezes are independent. Starting the animation brings the frames back but leaves
    // the pause in force, so the timer stays at 0 until the resume, and the two frames after it
    // give 2 ticks.
    director->startAnimation();
    frames(2);
    EXPECT_EQ(ticks, 0);
    director->resume();
    frames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(DirectorTest, GameTimeStampsTheSoundEvents) {
    start("A");
    AudioEngine* audio = AudioEngine::sharedEngine();
    // Throws away events noted earlier, so that the list taken below holds just the one effect.
    audio->takeEvents();
    // The frame run by start is the first, so 59 more make 60, which is 1 s at sixty frames a
    // second.
    frames(59);
    audio->playEffect("test_effect.mp3");
    const std::vector<AudioEvent> events = audio->takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NEAR(events[0].time, 1.0, 1e-5);
    EXPECT_NEAR(director->getTotalTime(), 1.0, 1e-5);
    EXPECT_EQ(director->getTotalFrames(), 60u);
}

TEST_F(DirectorTest, ResetDropsEveryScene) {
    start("A");
    director->pushScene(scene("B"));
    frames(1);
    // Still only a request when the reset comes. C is therefore destroyed without having entered,
    // while the running B gets its exit and A goes from beneath it.
    director->replaceScene(scene("C"));
    log.clear();
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->sceneStackSize(), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A destroyed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B exit"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C destroyed"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C enter"), 0);
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

// ---- the fade transition ------------------------------------------------------------

// A layer that takes touches and the back key, to see when dispatch is on.
class InputLayer : public Layer {
public:
    static InputLayer* create(int* touches, int* backs) {
        auto* layer = new InputLayer(touches, backs);
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Counts calls and not touches: several fingers in one call would add 1.
    void onTouchesBegan(const std::vector<Touch*>&) override { ++*touches_; }
    void keyBackClicked() override { ++*backs_; }

private:
    InputLayer(int* touches, int* backs) : touches_(touches), backs_(backs) {}
    // The counters belong to the fixture, so they can be read whether or not the layer is still
    // alive.
    int* touches_;
    int* backs_;
};

class FadeTest : public DirectorTest {
protected:
    // Starts a fade of 0.25 s from A to B from a timer of A; returns it.
    TransitionFade* fadeFromAToB() {
        a = start("A");
        b = scene("B");
        b->addChild(InputLayer::create(&touches, &backs));
        fade = TransitionFade::create(0.25f, b);
        // The fade is put on at the end of the frame in which A's timer fires. On return it is the
        // running scene, but none of its time has passed and its curtain is still at 0.
        duringNextFrame(a, [&] { director->replaceScene(fade); });
        return fade;
    }
    // One whole tap and one press of the back key. With dispatch on, each counter goes up by
    // exactly 1.
    void touchAndBack() {
        testsupport::touchUp(testsupport::touchDown(0, Point(10, 10)));
        KeypadDispatcher::shared().dispatchBackClicked();
    }
    // The scene on show stands at the front of the fade's children although its own parent stays
    // null, so it has to be asked of the fade and not of the scene.
    Node* shown() const { return fade->getChildren().front(); }

    // Plain pointers that keep nothing alive. Once a scene or the fade has been replaced, its
    // pointer may be compared but not followed.
    ProbeScene* a = nullptr;
    ProbeScene* b = nullptr;
    TransitionFade* fade = nullptr;
    int touches = 0;
    int backs = 0;
};

TEST_F(FadeTest, TheNewSceneEntersWhenTheFadeStartsAndTheOldLeavesWhenItEnds) {
    fadeFromAToB();
    EXPECT_EQ(director->getRunningScene(), fade);
    // Both scenes are halfway through a step: A has begun to leave without exiting, and B has
    // entered without being told that the transition is over. The missing steps come when the fade
    // ends.
    EXPECT_EQ(log, (Log{"A leaving", "B enter"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    log.clear();
    frames(14);
    EXPECT_EQ(director->getRunningScene(), fade) << "0.25 s is fifteen frames";
    EXPECT_TRUE(log.empty());
    // This one frame both ends the fade and makes B the running scene. The fade had taken A's
    // place and B takes the fade's, so the stack holds one scene.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(log, (Log{"A exit", "B entered", "A cleanup", "A destroyed"}));
    EXPECT_EQ(director->sceneStackSize(), 1u);
}

TEST_F(FadeTest, InputIsOffWhileTheFadeRuns) {
    fadeFromAToB();
    EXPECT_FALSE(TouchDispatcher::shared().isDispatchEvents());
    EXPECT_FALSE(KeypadDispatcher::shared().isDispatchEvents());
    // Stops one frame short of the end, the last moment at which input still has to be off.
    frames(14);
    touchAndBack();
    EXPECT_EQ(touches + backs, 0);

    frames(1);
    EXPECT_TRUE(TouchDispatcher::shared().isDispatchEvents());
    EXPECT_TRUE(KeypadDispatcher::shared().isDispatchEvents());
    touchAndBack();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(backs, 1);
}

TEST_F(FadeTest, TheFadeShowsTheOldSceneThenTheNewUnderItsCurtain) {
    fadeFromAToB();
    EXPECT_EQ(shown(), a);
    EXPECT_EQ(fade->getCurtainOpacity(), 0);
    std::vector<int> opacities;
    std::vector<Node*> scenes;
    for (int i = 0; i < 14; ++i) {
        frames(1);
        opacities.push_back(fade->getCurtainOpacity());
        scenes.push_back(shown());
    }
    // Entry i is taken after i + 1 of the fifteen frames, and the middle, at 7.5 frames, falls
    // between entries 6 and 7. Entry 6 is 7/15 of the way in and entry 7 has 7/15 left, so both
    // give 255 x 2 x 7/15 = 238, and the full 255 is not seen.
    EXPECT_EQ(scenes[6], a);
    EXPECT_EQ(scenes[7], b) << "the new scene from the middle on";
    EXPECT_EQ(opacities[6], 238);
    EXPECT_EQ(opacities[7], 238);
    EXPECT_LT(opacities[0], opacities[5]);
    EXPECT_GT(opacities[8], opacities[13]);
    EXPECT_EQ(b->getParent(), nullptr) << "shown, not adopted";
}

TEST_F(FadeTest, AReplaceDuringTheFadeFinishesItFirst) {
    fadeFromAToB();
    frames(3);
    log.clear();
    ProbeScene* c = scene("C");
    duringNextFrame(b, [&] { director->replaceScene(c); });
    EXPECT_EQ(director->getRunningScene(), c);
    // The first three lines are the running fade's ending, brought forward. Then B leaves like any
    // replaced scene, and only after C has entered are A and B destroyed.
    EXPECT_EQ(log, (Log{"A exit", "B entered", "A cleanup", "B leaving", "B exit", "B cleanup", "C enter", "C entered",
                        "A destroyed", "B destroyed"}));
    EXPECT_TRUE(TouchDispatcher::shared().isDispatchEvents());
    EXPECT_TRUE(KeypadDispatcher::shared().isDispatchEvents());
}

TEST_F(FadeTest, AFadeDuringAFadeStartsFromTheSceneThatWasComingIn) {
    fadeFromAToB();
    frames(3);
    log.clear();
    ProbeScene* c = scene("C");
    TransitionFade* second = TransitionFade::create(0.25f, c);
    duringNextFrame(b, [&] { director->replaceScene(second); });
    EXPECT_EQ(director->getRunningScene(), second);
    // The first fade is finished before the second takes its outgoing scene, so that scene is B
    // itself and not the first fade.
    EXPECT_EQ(second->getOutScene(), b);
    // Finishing the first fade turns input on, as the test above shows. It is off here only if the
    // second fade turns it off after that.
    EXPECT_FALSE(TouchDispatcher::shared().isDispatchEvents());
    frames(15);
    EXPECT_EQ(director->getRunningScene(), c);
    // B was the incoming scene of one fade and the outgoing scene of the other, yet it must be
    // cleaned up once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "B cleanup"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C entered"), 1);
    EXPECT_TRUE(TouchDispatcher::shared().isDispatchEvents());
}

// ---- the application ------------------------------------------------------------------

class Launcher : public Application {
public:
    explicit Launcher(bool succeeds) : succeeds_(succeeds) {}
    // Returns the result chosen at construction, so a test can see that a failed launch turns into
    // a non-zero result of run.
    bool applicationDidFinishLaunching() override {
        ++launches;
        return succeeds_;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;

private:
    bool succeeds_;
};

TEST(ApplicationTest, RunLaunchesAndTheNewestApplicationIsShared) {
    Launcher first(true);
    EXPECT_EQ(Application::sharedApplication(), &first);
    EXPECT_EQ(first.run(), 0);
    EXPECT_EQ(first.launches, 1);
    {
        // Construction alone makes an application the shared one. The inner scope destroys this
        // one while the first is still alive, which is what the last check needs.
        Launcher second(false);
        EXPECT_EQ(Application::sharedApplication(), &second);
        EXPECT_NE(second.run(), 0);
    }
    EXPECT_EQ(Application::sharedApplication(), &first) << "the older one takes over again";
}

TEST(ApplicationTest, TheDeviceLanguageIsEnglishUntilSet) {
    Launcher app(true);
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::English);
    Application::setCurrentLanguage(LanguageType::Japanese);
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::Japanese);
    // The language is set through a static function and outlasts this object, so it is put back
    // for the tests that follow.
    Application::setCurrentLanguage(LanguageType::English);
}

}  // namespace
