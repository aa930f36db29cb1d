#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that takes the screen over from the running scene (the out scene)
// and hands it to a new one (the in scene) over a duration.
//
// When it starts, the in scene enters at once and the out scene is told its
// exit has started; touch and key dispatch are off. When the duration has
// passed, the transition asks the director to replace it with the in scene
// (applied at that frame's boundary); the out scene then leaves and dispatch is
// back on. The in scene keeps running throughout and is never entered twice.
//
// For the tree dump, the scene now shown is listed among the transition's
// children, beneath the transition's own nodes; the transition drives its
// life cycle itself and never becomes its parent.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    bool isFinished() const { return finished_; }

    // Set by the director as the transition starts: the scene it takes over
    // from (null when none), and whether that scene is cleaned up when it leaves.
    void setOutScene(Scene* scene, bool cleanupWhenDone);

    // Ends the transition now: the in scene is shown and the director asked to
    // put it in the transition's place. Nothing happens once finished.
    void finish();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // Called as it starts, on each frame and at the end, with the progress
    // from 0 to 1. By default the out scene is shown for the first half and
    // the in scene for the second.
    virtual void showProgress(float progress);
    // Which of the two scenes the transition shows now (null for none).
    void showScene(Scene* scene);
    Scene* shownScene() const { return shownScene_; }

private:
    bool isScene(const Node* node) const;
    template <typename F>
    void forEachOwnChild(F f);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    Scene* shownScene_ = nullptr;  // held in children_
    bool cleanupOutScene_ = true;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    bool finished_ = false;
};

}  // namespace engine
