/*
 * Drives the handover between two scenes: onEnter starts the in scene and the frame updates,
 * update turns elapsed time into progress, finish asks the director for the swap, and onExit lets
 * the out scene leave. Input goes off in onEnter and on again in onExit, so the two must stay
 * paired. Both scenes are kept out of forEachOwnChild, because their life cycle calls are made
 * here one by one.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

namespace {
// Frame times summed in single precision fall a hair short of round durations.
constexpr float kTimeTolerance = 1e-5f;

void setInputDispatch(bool on) {
    TouchDispatcher::shared().setDispatchEvents(on);
    KeypadDispatcher::shared().setDispatchEvents(on);
}
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || scene == this || !Scene::init()) return false;
    duration_ = std::max(0.f, duration);
    inScene_ = scene;
    elapsed_ = 0.f;
    finished_ = false;
    return true;
}

void TransitionScene::setOutScene(Scene* scene, bool cleanupWhenDone) {
    // A scene fading into itself just stays.
    outScene_ = (scene == this || scene == inScene_.get()) ? nullptr : scene;
    cleanupOutScene_ = cleanupWhenDone;
}

bool TransitionScene::isScene(const Node* node) const { return node == inScene_.get() || node == outScene_.get(); }

// The transition's own nodes (a fade's curtain), not the scenes it shows.
template <typename F>
void TransitionScene::forEachOwnChild(F f) {
    // Works on a copy that holds references, so a callback may add or remove children without
    // upsetting the loop or destroying the child it runs on.
    std::vector<RefPtr<Node>> own;
    for (Node* child : children_) {
        if (!isScene(child)) own.emplace_back(child);
    }
    for (const RefPtr<Node>& child : own) f(child.get());
}

void TransitionScene::showScene(Scene* scene) {
    if (shownScene_ == scene) return;
    if (shownScene_) {
        // Edits children_ directly, so no parent is set and no enter or exit call is made. Each
        // insert is paired with a retain and each erase with a release; the shown scene must still
        // be in the list here.
        children_.erase(std::find(children_.begin(), children_.end(), shownScene_));
        shownScene_->release();
    }
    shownScene_ = scene;
    if (scene) {
        scene->retain();
        children_.insert(children_.begin(), scene);
    }
}

void TransitionScene::showProgress(float progress) { showScene(progress < 0.5f ? outScene_.get() : inScene_.get()); }

// ---- life cycle ---------------------------------------------------------------

void TransitionScene::onEnter() {
    running_ = true;
    resumeSchedulerAndActions();
    setInputDispatch(false);
    forEachOwnChild([](Node* child) {
        if (!child->isRunning()) child->onEnter();
    });
    if (outScene_) outScene_->onExitTransitionDidStart();
    if (!inScene_->isRunning()) inScene_->onEnter();
    elapsed_ = 0.f;
    showProgress(0.f);
    // finish() may already have run, for instance from an overridden showProgress, and scheduling
    // now would undo its unscheduleUpdate.
    if (!finished_) scheduleUpdate();
}

void TransitionScene::onEnterTransitionDidFinish() {
    forEachOwnChild([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void TransitionScene::onExitTransitionDidStart() {
    forEachOwnChild([](Node* child) { child->onExitTransitionDidStart(); });
}

void TransitionScene::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    forEachOwnChild([](Node* child) {
        if (child->isRunning()) child->onExit();
    });
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    // The in scene is not exited, since it runs on after the transition. Input returns only after
    // this call.
    if (inScene_->isRunning()) inScene_->onEnterTransitionDidFinish();
    setInputDispatch(true);
}

void TransitionScene::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachOwnChild([](Node* child) { child->cleanup(); });
    if (outScene_ && cleanupOutScene_) outScene_->cleanup();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += std::max(0.f, dt);
    // With a duration of 0 this holds on the first update, so the division below never meets a
    // zero.
    if (elapsed_ + kTimeTolerance >= duration_) {
        finish();
    } else {
        showProgress(elapsed_ / duration_);
    }
}

void TransitionScene::finish() {
    if (finished_) return;
    // Set before the calls below, so a nested finish() returns at once.
    finished_ = true;
    unscheduleUpdate();
    showProgress(1.f);
    Director* director = Director::sharedDirector();
    // If another scene is running, the director is left alone.
    if (director->getRunningScene() == this) director->replaceScene(inScene_.get());
}

}  // namespace engine
