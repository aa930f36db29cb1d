/*
 * Takes down the nodes a test holds and steps the action manager, a shared instance whose leftover
 * actions would otherwise carry over into the next test.
 */
#include "tests/support/ActionFixture.h"

#include "engine/actions/ActionManager.h"

namespace testsupport {

void ActionFixture::TearDown() {
    for (engine::Node* node : nodes_) {
        node->onExit();
        node->cleanup();
        node->release();
    }
    nodes_.clear();
    engine::ActionManager::shared().removeAllActions();
    EXPECT_EQ(engine::ActionManager::shared().runningActionCount(), 0u);
    // Comes last because its leak count would include nodes not yet released above.
    LeakChecked::TearDown();
}

void ActionFixture::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::ActionManager::shared().update(dt);
}

}  // namespace testsupport
