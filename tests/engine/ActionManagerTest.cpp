/*
 * Checks how the action manager steps actions, and who keeps actions and nodes alive while it
 * does. Tests start actions on nodes that are on or off stage, move time on with stepFrames() at
 * 60 frames a second, and then look at positions, counts and destroyed objects. Many of them
 * change the manager's list from inside a call-back, that is, while a step is walking through it.
 * Tests about lifetime drain the autorelease pool before stepping, because the pool's own
 * references would hide who else holds an object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "tests/support/ActionFixture.h"

using namespace engine;

namespace {

// A node that reports its destruction.
class TrackedNode : public Node {
public:
    // The node belongs to the autorelease pool until someone retains it. The counter is written by
    // the destructor, so it must outlive the node.
    static TrackedNode* create(int* destroyed) {
        TrackedNode* node = new TrackedNode();
        node->destroyed_ = destroyed;
        return static_cast<TrackedNode*>(node->autorelease());
    }
    ~TrackedNode() override { ++*destroyed_; }

private:
    int* destroyed_ = nullptr;
};

class ActionManagerTest : public testsupport::ActionFixture {};

TEST_F(ActionManagerTest, StepsActionsInTheOrderTheyWereStarted) {
    std::string order;
    Node* first = runningNode();
    Node* second = runningNode();
    // The second node starts first on purpose, and comes back for a third action: the order is
    // that of the starts, not of the nodes and not grouped by node.
    second->runAction(CallFunc::create([&] { order += "second "; }));
    first->runAction(CallFunc::create([&] { order += "first "; }));
    second->runAction(CallFunc::create([&] { order += "second-again"; }));
    stepFrames(1);
    EXPECT_EQ(order, "second first second-again");
}

TEST_F(ActionManagerTest, AnActionStartedDuringAStepWaitsForTheNextFrame) {
    std::string calls;
    Node* n = runningNode();
    n->runAction(CallFunc::create([&] {
        calls += '1';
        // Added while the manager is in the middle of a step. If this frame reached it too, the
        // first check would see \"12\".
        n->runAction(CallFunc::create([&] { calls += '2'; }));
    }));
    stepFrames(1);
    EXPECT_EQ(calls, "1");
    stepFrames(1);
    EXPECT_EQ(calls, "12");
}

TEST_F(ActionManagerTest, ActionsStoppedDuringAStepStepNoMore) {
    Node* before = runningNode();
    Node* stopper = runningNode();
    Node* after = runningNode();
    // The three nodes start their actions in this order, so the call-back runs after one move was
    // stepped and before the other.
    before->runAction(MoveBy::create(1.f, Point(60, 0)));
    stopper->runAction(CallFunc::create([&] {
        before->stopAllActions();  // already stepped in this frame
        after->stopAllActions();   // not yet
    }));
    after->runAction(MoveBy::create(1.f, Point(60, 0)));
    stepFrames(1);
    // 60 points in 60 frames is 1 point a frame: the move had this frame's step before it was
    // stopped.
    EXPECT_NEAR(before->getPositionX(), 1.f, 1e-4);
    EXPECT_EQ(after->getPositionX(), 0.f);
    EXPECT_EQ(ActionManager::shared().runningActionCount(), 0u);

    // The manager is in order for the next actions.
    after->runAction(MoveBy::create(0.5f, Point(30, 0)));
    // 30 frames are 0.5 s, just the length of the new move.
    stepFrames(30);
    EXPECT_EQ(after->getPositionX(), 30.f);
}

TEST_F(ActionManagerTest, TagsFindAndStopOneActionAtATime) {
    Node* n = runningNode();
    Node* other = runningNode();
    Action* move = n->runAction(MoveBy::create(1.f, Point(60, 0)));
    Action* fade = n->runAction(FadeOut::create(1.f));
    Action* scale = n->runAction(ScaleTo::create(2.f, 3.f));
    move->setTag(1);
    fade->setTag(2);
    scale->setTag(1);
    // The same tag on another node, to show that finding and stopping by tag stay within one node.
    Action* othersMove = other->runAction(MoveBy::create(1.f, Point(60, 0)));
    othersMove->setTag(1);

    EXPECT_EQ(n->getActionByTag(2), fade);
    EXPECT_EQ(n->getActionByTag(1), move);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    stepFrames(30);
    n->stopActionByTag(1);  // the first one started with the tag
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    // The scale carries tag 1 as well and is found now that the move, started earlier, is gone.
    EXPECT_EQ(n->getActionByTag(1), scale);
    EXPECT_EQ(other->getActionByTag(1), othersMove);

    stepFrames(30);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3) << "a stopped move stays where it was";
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getActionByTag(2), nullptr) << "finished";
    EXPECT_EQ(other->getPositionX(), 60.f);

    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    stepFrames(30);
    // The scale goes from 1 to 3 in 2 s. It was stopped after 60 frames, half-way, so it stays at
    // 2.
    EXPECT_NEAR(n->getScale(), 2.f, 1e-3);
}

TEST_F(ActionManagerTest, APausedNodeHoldsAndResumesWhereItWas) {
    Node* n = runningNode();
    n->runAction(MoveBy::create(1.f, Point(60, 0)));
    stepFrames(30);
    n->pauseSchedulerAndActions();
    stepFrames(30);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3);
    n->resumeSchedulerAndActions();
    // 30 frames before the pause and 29 now make 59, one short of the end; the 30 paused frames do
    // not count.
    stepFrames(29);
    EXPECT_LT(n->getPositionX(), 60.f);
    stepFrames(1);
    EXPECT_EQ(n->getPositionX(), 60.f);

    // Paused before the action is run.
    Node* held = runningNode();
    held->pauseSchedulerAndActions();
    held->runAction(MoveBy::create(1.f, Point(60, 0)));
    stepFrames(60);
    EXPECT_EQ(held->getPositionX(), 0.f);
    // The action is held, neither dropped nor run to its end.
    EXPECT_EQ(held->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ANodeOutsideTheRunningSceneWaitsUntilItEnters) {
    Node* parent = offStageNode();
    Node* child = Node::create();
    parent->addChild(child);
    parent->runAction(MoveBy::create(1.f, Point(60, 0)));
    child->runAction(FadeOut::create(1.f));
    // As many frames as both actions last, so had time passed for them they would be finished.
    stepFrames(60);
    EXPECT_EQ(parent->getPositionX(), 0.f);
    EXPECT_EQ(child->getOpacity(), 255);

    parent->onEnter();  // the child enters with it
    stepFrames(30);
    EXPECT_NEAR(parent->getPositionX(), 30.f, 1e-3);
    // Half-way from 255 to 0 is 127.5, which may round either way.
    EXPECT_NEAR(child->getOpacity(), 128, 1);

    // Leaving the stage holds the action with 30 of its 60 frames done, and the next onEnter()
    // lets it do the other 30.
    parent->onExit();
    stepFrames(60);
    EXPECT_NEAR(parent->getPositionX(), 30.f, 1e-3);
    parent->onEnter();
    stepFrames(30);
    EXPECT_EQ(parent->getPositionX(), 60.f);
    EXPECT_EQ(child->getOpacity(), 0);
}

TEST_F(ActionManagerTest, AFinishedActionIsReleased) {
    auto token = std::make_shared<int>(0);
    runningNode()->runAction(CallFunc::create([token] {}));
    AutoreleasePool::shared().drain();
    // One count is the local token, the other the copy inside the call-back, which lives as long
    // as the action does.
    EXPECT_EQ(token.use_count(), 2) << "the manager holds the action";
    stepFrames(1);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(ActionManagerTest, ADestroyedNodeTakesItsActionsAlong) {
    int destroyed = 0;
    Node* doomed = TrackedNode::create(&destroyed);
    // After the drain below this is the only reference, so the release() further down destroys the
    // node while its actions are running.
    doomed->retain();
    doomed->onEnter();
    doomed->runAction(MoveBy::create(1.f, Point(60, 0)));
    doomed->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
    runningNode()->runAction(FadeOut::create(1.f));
    AutoreleasePool::shared().drain();
    stepFrames(3);
    doomed->release();
    EXPECT_EQ(destroyed, 1);
    // Both actions of the destroyed node are gone; the fade on the other node is left.
    EXPECT_EQ(ActionManager::shared().runningActionCount(), 1u);
    // Steps on after the destruction, when a leftover action would touch a node that is gone.
    stepFrames(3);
}

// A call-back may pull the ground from under the action that runs it: the
// manager keeps the action and its node alive until the step is over.
TEST_F(ActionManagerTest, CallBacksMayStopTheirSequenceOrDropTheirNode) {
    const struct {
        const char* name;
        bool inTree;  // else the node's only owner is the test
        std::function<void(Node* node, Action* sequence)> callBack;
        // Whether the call-back right after the first still fires. It does only where nothing
        // stops the sequence: dropping a reference does not stop it.
        bool laterCallBackRuns;
        bool nodeOutlivesStep;
    } cases[] = {
        {"removes its node from the tree", true, [](Node* n, Action*) { n->removeFromParent(); }, false, false},
        {"stops its own sequence", true, [](Node* n, Action* sequence) { n->stopAction(sequence); }, false, true},
        {"stops every action of its node", true, [](Node* n, Action*) { n->stopAllActions(); }, false, true},
        {"stops every action there is", true, [](Node*, Action*) { ActionManager::shared().removeAllActions(); }, false,
         true},
        {"drops the last reference to its node", false, [](Node* n, Action*) { n->release(); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        Node* parent = runningNode();
        Node* victim = TrackedNode::create(&destroyed);
        if (c.inTree) {
            parent->addChild(victim);
        } else {
            // This reference is the one the call-back releases. Without a parent, onEnter() has to
            // be called by hand.
            victim->retain();
            victim->onEnter();
        }
        bool laterRan = false;
        // Declared ahead of the sequence and captured by reference: the call-back reads it during
        // a step, when runAction() has long returned the pointer.
        Action* sequence = nullptr;
        sequence = victim->runAction(Sequence::create({
            DelayTime::create(0.1f),
            CallFunc::create([&, victim] { c.callBack(victim, sequence); }),
            CallFunc::create([&] { laterRan = true; }),
            MoveBy::create(1.f, Point(10, 0)),
        }));
        AutoreleasePool::shared().drain();
        // The delay of 0.1 s is six frames, so both call-backs are due in the sixth. The move
        // behind them keeps an unstopped sequence from ending by itself.
        stepFrames(6);
        EXPECT_EQ(laterRan, c.laterCallBackRuns);
        // Checked after the step: a node whose last owner let go in the call-back must be
        // destroyed by now, and exactly once.
        EXPECT_EQ(destroyed, c.nodeOutlivesStep ? 0 : 1);
        // Destroys the nodes that outlived the step; in the other cases there is no child left to
        // remove.
        parent->removeAllChildren();
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(ActionManager::shared().runningActionCount(), 0u);
        stepFrames(6);
    }
}

}  // namespace
