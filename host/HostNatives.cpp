/*
 * Turns calls from the host into closures on the main thread's queue, each holding copies of its
 * arguments and looking up the engine or game singleton it needs only when it runs. Touches, the
 * back key and life-cycle calls also carry the launch they were made in and lapse if another has
 * begun; game calls and text input carry no such mark. Drawing a frame skips the queue and runs at
 * once on the caller's thread.
 */
#include "host/HostNatives.h"

#include <functional>
#include <utility>

#include "Classes/services/GameManager.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/PointerInput.h"
#include "engine/scene/TextInputDispatcher.h"
#include "engine/services/MainThreadQueue.h"

namespace harrowdale {

namespace {

// Queues input for the launch under way when the host calls: one that arrives
// before any launch, or is left from an earlier one (the runner boots anew), is
// dropped when its turn comes.
void postForThisLaunch(std::function<void()> work) {
    // Read at the time of the call, not inside the closure, or the comparison below would always
    // match.
    const unsigned launch = engine::Application::launchCount();
    engine::MainThreadQueue::shared().post([launch, work = std::move(work)] {
        // Posted at count 1 and run at count 2, the work is dropped. The test for 0 covers work
        // both posted and run before any launch, where 0 would equal 0.
        if (launch != 0 && launch == engine::Application::launchCount()) work();
    });
}

using PointerPhase = void (engine::PointerInput::*)(const std::vector<engine::Pointer>&);

void postTouches(std::vector<HostPointer> pointers, PointerPhase phase) {
    postForThisLaunch([pointers = std::move(pointers), phase] {
        // The height is read when the work runs, because the director belongs to the main thread.
        const float height = engine::Director::sharedDirector()->getWinSize().height;
        std::vector<engine::Pointer> fingers;
        fingers.reserve(pointers.size());
        for (const HostPointer& pointer : pointers) {
            fingers.push_back({pointer.id, engine::PointerInput::fromTopLeft(pointer.x, pointer.y, height)});
        }
        (engine::PointerInput::shared().*phase)(fingers);
    });
}

}  // namespace

void changePauseStatus(int value) {
    // The singleton is fetched inside the closure; fetching it outside would touch it on the
    // host's thread.
    engine::MainThreadQueue::shared().post([value] { GameManager::sharedGameManager()->changePauseStatus(value); });
}

void setGoogleLogInStatus(int value) {
    engine::MainThreadQueue::shared().post([value] { GameManager::sharedGameManager()->setGoogleLogInStatus(value); });
}

void onShareResult(int code) {
    engine::MainThreadQueue::shared().post([code] { GameManager::sharedGameManager()->onShareResult(code); });
}

void onTextInputChanged(const std::string& text) {
    // Captured by value, since the caller's string may be gone before the closure runs.
    engine::MainThreadQueue::shared().post([text] { engine::TextInputDispatcher::shared().replaceText(text); });
}

void onTextInputReturn() {
    engine::MainThreadQueue::shared().post([] { engine::TextInputDispatcher::shared().pressReturn(); });
}

void onTextInputClosed() {
    engine::MainThreadQueue::shared().post([] { engine::TextInputDispatcher::shared().keyboardClosed(); });
}

void touchesBegan(std::vector<HostPointer> pointers) { postTouches(std::move(pointers), &engine::PointerInput::began); }

void touchesMoved(std::vector<HostPointer> pointers) { postTouches(std::move(pointers), &engine::PointerInput::moved); }

void touchesEnded(std::vector<HostPointer> pointers) { postTouches(std::move(pointers), &engine::PointerInput::ended); }

// Where a cancelled finger was is where it stays.
void touchesCancelled(std::vector<HostPointer> pointers) {
    // Only ids are passed on, so no height is needed and the shared touch helper is not used.
    std::vector<int> ids;
    ids.reserve(pointers.size());
    for (const HostPointer& pointer : pointers) ids.push_back(pointer.id);
    postForThisLaunch([ids = std::move(ids)] { engine::PointerInput::shared().cancelled(ids); });
}

void backPressed() {
    postForThisLaunch([] { engine::KeypadDispatcher::shared().dispatchBackClicked(); });
}

void activityPaused() {
    postForThisLaunch([] {
        // Looked up when the work runs; with no application the call does nothing.
        if (engine::Application* application = engine::Application::sharedApplication()) {
            application->applicationDidEnterBackground();
        }
    });
}

void activityResumed() {
    postForThisLaunch([] {
        if (engine::Application* application = engine::Application::sharedApplication()) {
            application->applicationWillEnterForeground();
        }
    });
}

void renderFrame() {
    engine::Director* director = engine::Director::sharedDirector();
    // The step is the director's set interval, not measured time, so a late frame passes the same
    // value as a prompt one.
    director->mainLoop(static_cast<float>(director->getAnimationInterval()));
}

}  // namespace harrowdale
