#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "tests/support/LeakChecked.h"

namespace testsupport {

// Actions stepped by hand through the action manager, with no director, on nodes
// the test holds. Each test must end with no action running and no engine object
// alive (the held nodes are let go first).
class ActionFixture : public LeakChecked<> {
protected:
    static constexpr float kFrame = 1.f / 60;

    void TearDown() override;

    // Steps the action manager `frames` times by `dt`.
    static void stepFrames(int frames, float dt = kFrame);

    // A node held until the end of the test that counts as being in the running scene.
    template <typename T = engine::Node>
    T* runningNode() {
        T* node = offStageNode<T>();
        node->onEnter();
        return node;
    }
    // A node held until the end of the test, in no scene.
    template <typename T = engine::Node>
    T* offStageNode() {
        T* node = T::create();
        node->retain();
        nodes_.push_back(node);
        return node;
    }

private:
    std::vector<engine::Node*> nodes_;
};

}  // namespace testsupport
