#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"

namespace engine {

class Scene;

// Runs the scenes and the frame loop. The host (or the runner) calls mainLoop
// once per frame with the frame's time; the renderer set where the program
// starts draws the running scene (headless by default: nothing is drawn).
//
// Scene changes: runWithScene applies at once when nothing runs; replace,
// push and pop are applied at the next frame boundary (the end of the
// current, or next, mainLoop), so a callback of the running scene may ask for
// one and finish its work. The scene stack changes at once; what is shown
// changes at the boundary, when the scene that goes is told it leaves (and is
// cleaned up unless it stays on the stack) and then the new one enters. A
// change asked for while a transition runs first finishes the transition.
// Popping the last scene ends the program.
//
// mainLoop(dt), in this order:
//   0. once the view exists, and until the end: the tasks other threads posted to
//      the main thread (MainThreadQueue) run, also while stopped, so that a host's
//      call to come back to the foreground gets through;
//   1. stopped or ended: drain the autorelease pool, nothing else;
//   2. unless paused: the actions step, then the timers;
//   3. a pending scene change is applied;
//   4. the running scene is drawn;
//   5. game time and the frame count advance, and so does a fixed clock;
//   6. the autorelease pool is drained.
// Pausing freezes actions and timers only: frames, game time and the clock go
// on, and scene changes still apply.
class Director {
public:
    static Director* sharedDirector();

    // No design resolution: points are pixels.
    void setWinSize(const Size& sizeInPixels) { winSize_ = sizeInPixels; }
    Size getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Point getVisibleOrigin() const { return Point(); }

    // Whether the host has made the view (the drawing surface) yet.
    bool hasView() const { return viewCreated_; }
    void setViewCreated(bool created) { viewCreated_ = created; }

    // Stored for the host's frame timer; mainLoop takes the frame time it is given.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Stored only: no statistics are drawn.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene shown (a transition while one runs).
    Scene* getRunningScene() const { return runningScene_.get(); }
    // Whether the scene that leaves at the boundary now being applied is cleaned up.
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    bool hasPendingScene() const { return static_cast<bool>(nextScene_); }
    std::size_t sceneStackSize() const { return stack_.size(); }

    // Ends the program: the frame loop stops for good.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void mainLoop(float dt);
    // Draws the running scene now, onto the window's size (mainLoop does this once a frame).
    void drawScene();

    // The backend that draws each frame; null puts back the headless one, which draws nothing.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return renderer_.get(); }

    double getTotalTime() const { return totalTime_; }
    unsigned long long getTotalFrames() const { return totalFrames_; }

    // Back to a fresh director, except the window size: every scene leaves and
    // is dropped, the fingers down are forgotten, the dispatchers, timers and
    // actions are cleared, the renderer is the headless one again, particle
    // systems' drawing seeds start again, the pool is drained (tests, the runner).
    void reset();

private:
    Director();

    void applyPendingScene();
    // Tells a scene that it leaves the screen; a transition takes its out scene with it.
    void leave(Scene* scene, Scene* next);
    void finishRunningTransition();
    bool isOnStack(const Scene* scene) const;

    Size winSize_;
    bool viewCreated_ = false;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;

    std::unique_ptr<Renderer> renderer_;

    bool ended_ = false;
    bool animating_ = true;
    bool paused_ = false;
    double totalTime_ = 0.0;
    unsigned long long totalFrames_ = 0;
};

}  // namespace engine
