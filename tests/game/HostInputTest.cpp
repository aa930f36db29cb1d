// The host's touches, back key and life cycle, through its natives.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/UserDefault.h"
#include "host/HostNatives.h"
#include "tests/support/RunnerFixture.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Director;
using harrowdale::HostPointer;
using Log = std::vector<std::string>;

// Plays the host: its natives are called on a separate thread, then frames run on the test's
// thread, and a recorder's log shows what reached the game. The natives only queue their work, so
// a check made before the next frame finds nothing, and one made after it finds everything in call
// order. The thread is joined before this helper returns, so all the calls are queued by the time
// a test goes on. The pause request is a global and the dispatchers are shared, so each test puts
// both back when it ends.
void callFromHostThread(const std::function<void()>& natives) { std::thread(natives).join(); }

// The kinds of the sound engine's calls since the last look.
std::vector<std::string> soundCalls() {
    std::vector<std::string> kinds;
    for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents())
        kinds.push_back(event.kind);
    return kinds;
}

// Claims every touch ahead of the game's handlers and hears the back key; notes
// each as "began 0@100,68" or "back" with the pause request the game holds then.
class Recorder : public engine::Ref, public engine::TargetedTouchDelegate, public engine::KeypadDelegate {
public:
    // The log is borrowed, not owned: it must outlive the recorder, which writes to it on every
    // touch and key it hears.
    explicit Recorder(Log* log) : log_(log) {}

    bool onTouchBegan(engine::Touch* touch) override {
        note("began", touch);
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override { note("moved", touch); }
    void onTouchEnded(engine::Touch* touch) override { note("ended", touch); }
    void onTouchCancelled(engine::Touch* touch) override { note("cancelled", touch); }
    // The pause request is read when the key arrives, not when the host pressed it. That makes the
    // text show which queued game calls ran before the key.
    void keyBackClicked() override { log_->push_back("back, pause " + std::to_string(gamePlayShouldShowPause)); }
    engine::Ref* touchOwner() override { return this; }
    engine::Ref* keypadOwner() override { return this; }

    // The dispatchers outlast a test, so each call of this needs removeDelegate on both of them
    // afterwards.
    void listen() {
        engine::TouchDispatcher::shared().addTargetedDelegate(this, -1000000, true);
        engine::KeypadDispatcher::shared().addDelegate(this);
    }

private:
    void note(const char* event, const engine::Touch* touch) {
        char text[64];
        // %g drops trailing zeros, so whole coordinates print as "100,68" and a half stays as
        // "905.5,753".
        std::snprintf(text, sizeof text, "%s %d@%g,%g", event, touch->getId(),
                      static_cast<double>(touch->getLocation().x), static_cast<double>(touch->getLocation().y));
        log_->push_back(text);
    }
    Log* log_;
};

class HostInputTest : public testsupport::RunnerFixture {
protected:
    // The base set-up goes first, so the pause request is cleared and the recorder added after
    // whatever it does.
    void SetUp() override {
        RunnerFixture::SetUp();
        gamePlayShouldShowPause = 0;
        recorder_->listen();
    }
    void TearDown() override {
        engine::TouchDispatcher::shared().removeDelegate(recorder_.get());
        engine::KeypadDispatcher::shared().removeDelegate(recorder_.get());
        gamePlayShouldShowPause = 0;
    }

    // Declared before the recorder so that it is destroyed after it.
    Log log_;
    engine::RefPtr<Recorder> recorder_ = engine::RefPtr<Recorder>::adopt(new Recorder(&log_));
};

// The window is 1024 x 768: the host's y, from the top, becomes 768 - y.
TEST_F(HostInputTest, NativesReachTheDispatchersOnTheNextFrameInTheOrderTheHostCalledThem) {
    // Two calls carry fingers that never began: the move of 6 and the cancel of 2. The game call
    // sits between the two back presses to show that input and game calls keep one common order.
    callFromHostThread([] {
        harrowdale::touchesBegan({{0, 100, 700}, {1, 900, 10}});
        harrowdale::backPressed();
        harrowdale::changePauseStatus(1);  // a game call, in the same queue
        harrowdale::touchesMoved({{1, 905.5f, 15}, {6, 1, 1}});
        harrowdale::touchesEnded({{0, 100, 700}, {1, 905.5f, 15}});
        harrowdale::backPressed();
        harrowdale::touchesCancelled({{2, 0, 0}});  // never began
    });
    EXPECT_TRUE(log_.empty()) << "nothing reaches the game on the host's thread";

    runner_.frames(1);
    // A call with two fingers gives one entry for each, in the order given. Fingers 6 and 2 leave
    // no entry, and the back presses read 0 and then 1 because changePauseStatus(1) ran between
    // them.
    EXPECT_EQ(log_, (Log{"began 0@100,68", "began 1@900,758", "back, pause 0", "moved 1@905.5,753", "ended 0@100,68",
                         "ended 1@905.5,753", "back, pause 1"}));
    EXPECT_EQ(engine::MainThreadQueue::shared().pendingCount(), 0u);
    EXPECT_EQ(engine::TouchDispatcher::shared().activeTouchCount(), 0u);
}

TEST_F(HostInputTest, TheRunnersNativesTakeTheFingersOfOneEvent) {
    // The runner's natives are queued as well, so the script needs its last line, a frame, before
    // the log fills.
    run("native nativeTouchesBegan 3 10 20 4 30 40\n"
        "native nativeTouchesCancelled 4 0 0\n"
        "native nativeTouchesEnded 3 11 21\n"
        "native nativeBackPressed\n"
        "frames 1\n");
    // The cancel was sent with 0 0 but is heard at 30,728, where finger 4 began (768 - 40): a
    // cancel keeps the touch's last place.
    EXPECT_EQ(log_, (Log{"began 3@10,748", "began 4@30,728", "cancelled 4@30,728", "ended 3@11,747", "back, pause 0"}));

    // Values must come in threes, so none, two or four of them fail on the count before any is
    // read as a number.
    const struct {
        const char* line;
        const char* error;
    } bad[] = {
        {"native nativeTouchesBegan", "expected ID X Y for each finger"},
        {"native nativeTouchesBegan 1 2", "expected ID X Y for each finger"},
        {"native nativeTouchesMoved 1 2 3 4", "expected ID X Y for each finger"},
        {"native nativeTouchesEnded 1.5 2 3", "ID must be a whole number in the int range"},
        {"native nativeTouchesEnded 1 x 3", "X must be a number, not \"x\""},
        {"native nativeOnPause now", "takes no value"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(runner_.runLine(c.line)) << c.line;
        EXPECT_EQ(runner_.lastError(), std::string("\"") + c.line + "\": " + c.error);
    }
}

TEST_F(HostInputTest, PauseAndResumeRunTheLifeCycleHooksAndTheResumeGetsThroughTheStoppedLoop) {
    Director* director = Director::sharedDirector();
    runner_.frames(1);
    // Result dropped on purpose: it empties the list, so the check after the pause sees the
    // pause's sounds alone.
    soundCalls();
    const unsigned long long before = director->getTotalFrames();

    callFromHostThread(harrowdale::activityPaused);
    runner_.frames(30);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(director->getTotalFrames(), before) << "the frame that ran the pause stood still too";
    EXPECT_EQ(gamePlayShouldShowPause, 1);
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}));

    // Input meanwhile is handed on: the scene's handlers decide what it does.
    callFromHostThread([] {
        harrowdale::backPressed();
        harrowdale::activityResumed();
    });
    // The queue is still served while the loop is stopped; otherwise the queued resume could never
    // run and the game would stay paused.
    runner_.frames(1);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getTotalFrames(), before + 1) << "the frame that ran the resume ran on";
    // Still 1 after the resume was queued: the back press ran first, and the pause request made by
    // activityPaused was standing.
    EXPECT_EQ(log_, Log{"back, pause 1"});
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
}

// Calls a host makes before the launch: its touches, keys and life cycle belong to
// no game yet and are dropped; the game's own calls wait for it.
TEST(HostInputLaunchTest, InputFromBeforeTheLaunchIsDroppedAndGameCallsWait) {
    // Uses its own runner instead of the fixture, because the calls have to be made before boot().
    runner::Runner runner(testsupport::quietOptions());
    callFromHostThread([] {
        harrowdale::touchesBegan({{0, 512, 384}});
        harrowdale::backPressed();
        harrowdale::activityPaused();
        harrowdale::setGoogleLogInStatus(1);
        harrowdale::touchesEnded({{0, 512, 384}});
    });
    ASSERT_TRUE(runner.boot()) << runner.lastError();
    Log log;
    const engine::RefPtr<Recorder> recorder = engine::RefPtr<Recorder>::adopt(new Recorder(&log));
    recorder->listen();
    runner.frames(2);
    EXPECT_TRUE(log.empty());
    // Had the early activityPaused been kept for the game, the director would be stopped here.
    EXPECT_TRUE(Director::sharedDirector()->isAnimating());
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("gLog"), "1");
    engine::TouchDispatcher::shared().removeDelegate(recorder.get());
    engine::KeypadDispatcher::shared().removeDelegate(recorder.get());
    gamePlayShouldShowPause = 0;
}

}  // namespace
