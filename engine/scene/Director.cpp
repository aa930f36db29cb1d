/*
 * Drives the frame loop and moves scenes on and off the screen. Scene requests edit stack_ at once
 * and leave the target in nextScene_; applyPendingScene() later compares it with runningScene_,
 * sends the exit, cleanup and enter hooks, and swaps them. mainLoop() calls it between the updates
 * and the drawing, so a scene asked for by an action or timer is shown in the same frame. reset()
 * takes the scenes down before the dispatchers, timers, actions and renderer.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TextInputDispatcher.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/SystemSeam.h"

namespace engine {

namespace {

void exitScene(Scene* scene) {
    scene->onExitTransitionDidStart();
    scene->onExit();
}

void enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

}  // namespace

Director* Director::sharedDirector() {
    // Never destroyed: at exit its scenes would be torn down after the
    // scheduler and action manager they unregister from.
    static Director* const director = new Director();
    return director;
}

Director::Director() : renderer_(std::make_unique<HeadlessRenderer>()) {
    // Reads totalTime_ at each call, so audio follows game time; capturing this needs the director
    // to live as long as the audio engine may ask.
    AudioEngine::sharedEngine()->setTimeSource([this] { return totalTime_; });
}

// ---- scene changes ------------------------------------------------------------

bool Director::isOnStack(const Scene* scene) const {
    return std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s.get() == scene; });
}

void Director::finishRunningTransition() {
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) transition->finish();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    stack_.emplace_back(scene);
    nextScene_ = scene;
    applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // finish() comes before the two writes, so whatever scene it may ask for, this one wins.
    finishRunningTransition();
    stack_.back() = scene;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    finishRunningTransition();
    // The covered scene keeps its stack entry: pushing B on [A] gives [A, B], so A leaves the
    // screen without cleanup; popping back to [A] later cleans up B.
    stack_.emplace_back(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    finishRunningTransition();
    // The last scene stays on the stack and in runningScene_; only the loop stops.
    if (stack_.size() == 1) {
        end();
        return;
    }
    stack_.pop_back();
    nextScene_ = stack_.back();
}

void Director::applyPendingScene() {
    if (!nextScene_) return;
    // Taken before any hook runs, so a change requested by a hook stays pending for the next call.
    const RefPtr<Scene> next = std::move(nextScene_);
    RefPtr<Scene> old = runningScene_;
    if (old == next) return;

    // The plain scene on screen that gives way to the next one.
    Scene* outgoing = old.get();
    if (auto* oldTransition = dynamic_cast<TransitionScene*>(old.get())) {
        // It takes the scene it came from along; the one it brought in may stay.
        sendCleanupToScene_ = !isOnStack(oldTransition);
        exitScene(oldTransition);
        if (sendCleanupToScene_) oldTransition->cleanup();
        outgoing = oldTransition->getInScene();
        // When a transition from A gives way to its own incoming scene B, B is both outgoing and
        // next: it must not exit here, and if already running it is not entered again below.
        if (outgoing == next.get() || !outgoing->isRunning()) outgoing = nullptr;
    }
    sendCleanupToScene_ = outgoing && !isOnStack(outgoing);
    if (auto* nextTransition = dynamic_cast<TransitionScene*>(next.get())) {
        // The transition receives the outgoing scene together with the cleanup decision, so
        // neither exit nor cleanup is done here.
        nextTransition->setOutScene(outgoing, sendCleanupToScene_);
    } else if (outgoing) {
        exitScene(outgoing);
        if (sendCleanupToScene_) outgoing->cleanup();
    }

    runningScene_ = next;
    if (!next->isRunning()) enterScene(next.get());
    // Only now may the old scene go: it lives until the new one has entered.
}

// ---- frame loop ---------------------------------------------------------------

void Director::mainLoop(float dt) {
    AutoreleasePool& pool = AutoreleasePool::shared();
    // Tasks come before the check below, so one that calls startAnimation() lets this same frame
    // proceed.
    if (viewCreated_ && !ended_) MainThreadQueue::shared().runPending();
    if (!animating_ || ended_) {
        pool.drain();
        return;
    }
    // A negative dt such as -0.02 counts as 0, so game time cannot run backwards.
    const float step = std::max(0.f, dt);
    if (!paused_) {
        ActionManager::shared().update(step);
        Scheduler::shared().update(step);
    }
    applyPendingScene();
    drawScene();
    totalTime_ += step;
    ++totalFrames_;
    SystemSeam::advanceClock(step);
    pool.drain();
}

void Director::drawScene() {
    renderer_->drawFrame(runningScene_.get(), static_cast<int>(winSize_.width), static_cast<int>(winSize_.height));
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
}

void Director::reset() {
    nextScene_.reset();
    if (RefPtr<Scene> old = std::move(runningScene_)) {
        if (auto* transition = dynamic_cast<TransitionScene*>(old.get())) {
            exitScene(transition);
            Scene* in = transition->getInScene();
            // The transition's exit may have taken the incoming scene along; a second exit must
            // not follow.
            if (in && in->isRunning()) exitScene(in);
            if (in) in->cleanup();
        } else {
            exitScene(old.get());
        }
        old->cleanup();
    }
    stack_.clear();

    PointerInput::shared().reset();
    TouchDispatcher::shared().reset();
    KeypadDispatcher::shared().reset();
    TextInputDispatcher::shared().reset();
    // Replies to requests of the old run would arrive in the new one.
    HttpClient::getInstance()->shutdown();
    Scheduler::shared().unscheduleAll();
    ActionManager::shared().removeAllActions();
    // Objects still waiting in the pool go while the old renderer exists.
    AutoreleasePool::shared().drain();
    // After the scenes: a renderer's device objects go while its context is current.
    setRenderer(nullptr);
    ParticleSystem::restartDrawSeeds();

    viewCreated_ = false;
    animationInterval_ = 1.0 / 60;
    displayStats_ = false;
    sendCleanupToScene_ = false;
    ended_ = false;
    animating_ = true;
    paused_ = false;
    totalTime_ = 0.0;
    totalFrames_ = 0;
    AudioEngine::sharedEngine()->setTimeSource([this] { return totalTime_; });
}

}  // namespace engine
