/*
 * Checks how scene nodes place, order, pause, colour and free themselves. The tests build small
 * trees with the helpers at the top, change them, then compare geometry within a tolerance and
 * order, counts and colours exactly. Where time matters, a scene is put on the shared director and
 * frames() moves it on, while CountingAction and lambda timers write into counters that belong to
 * the test. Trees that live outside a scene hang from a root held in a RefPtr. The layer tests at
 * the end read back what the create functions and setters stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"

using namespace engine;

namespace {

// Counts its steps; lasts long enough never to finish in a test.
class CountingAction : public ActionInterval {
public:
    // The counter belongs to the caller and is merely pointed at, so it must exist for as long as
    // the action can still be stepped. The action comes back autoreleased: it has to be run, or
    // otherwise held, before the pool is drained.
    static CountingAction* create(int* steps) {
        auto* action = new CountingAction(steps);
        action->initWithDuration(1000.f);
        action->autorelease();
        return action;
    }
    // Ignores its argument and counts calls, so a test can read the total as the number of frames
    // in which the action was not paused.
    void update(float) override { ++*steps_; }

private:
    explicit CountingAction(int* steps) : steps_(steps) {}
    int* steps_;
};

class NodeTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    // A running scene to hang nodes on.
    Scene* runScene() {
        // Being below the director's scene is what puts a node on stage. A node added here starts
        // running, while one outside the scene stays paused.
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        return scene;
    }

    // The anchor is a fraction of the size, not a point: (0.5, 0.5) on a 100 x 50 node means (50,
    // 25). The caller adds the result to a parent or holds it in a RefPtr if it must last.
    static Node* makeNode(const Size& size, const Point& anchor, const Point& position) {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        return node;
    }

    Director* director = Director::sharedDirector();
};

// Turning and scaling in floats leaves small errors, so exact equality would be too strict for
// rotated nodes. The checks are non-fatal: one run reports each of the four numbers that is off.
void expectRectNear(const Rect& actual, const Rect& expected) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

// A point sent through a turn and a scale and back again seldom returns bit for bit, hence the
// same tolerance as for rectangles.
void expectPointNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Hands back a copy, so a comparison sees the order at the moment of the call.
std::vector<Node*> childOrder(const Node* parent) { return parent->getChildren(); }

// ---- transforms -------------------------------------------------------------------

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Point anchor;
        bool ignoreAnchor;
        Point position;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // A 100 x 50 node throughout; scaled to a square, half its diagonal is d.
    const float d = 50.f * std::sqrt(2.f);
    // Angles are clockwise degrees with y pointing up. Scale acts before the turn, both about the
    // anchor: in "scale then turn" 100 x 50 becomes 200 x 25, the turn makes it 25 x 200, and
    // centring that on (200, 100) puts the corner at (187.5, 0). With the anchor ignored, the
    // position places the unscaled, unturned corner, but the turn stays about the anchor: (10, 20)
    // plus (50, 25) gives the centre (60, 45), and a 50 x 100 box around it starts at (35, -5).
    const Case cases[] = {
        {"lower-left anchor", {0, 0}, false, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"centred anchor", {0.5f, 0.5f}, false, {200, 100}, 1, 1, 0, {150, 75, 100, 50}},
        {"quarter turn about the centre", {0.5f, 0.5f}, false, {200, 100}, 1, 1, 90, {175, 50, 50, 100}},
        {"quarter turn about the corner", {0, 0}, false, {200, 100}, 1, 1, 90, {200, 0, 50, 100}},
        {"uniform scale", {0.5f, 0.5f}, false, {200, 100}, 2, 2, 0, {100, 50, 200, 100}},
        {"scale then turn", {0.5f, 0.5f}, false, {200, 100}, 2, 0.5f, 90, {187.5f, 0, 25, 200}},
        {"eighth turn", {0.5f, 0.5f}, false, {0, 0}, 1, 2, 45, {-d, -d, 2 * d, 2 * d}},
        {"anchor ignored: corner at the position", {0.5f, 0.5f}, true, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"anchor ignored, turned about the anchor", {0.5f, 0.5f}, true, {10, 20}, 1, 1, 90, {35, -5, 50, 100}},
        {"anchor ignored, scaled about the anchor", {0.5f, 0.5f}, true, {0, 0}, 2, 2, 0, {-50, -25, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each case keeps the settings of one from reaching the next.
        Node* node = makeNode(Size(100, 50), c.anchor, c.position);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectRectNear(node->boundingBox(), c.expected);
    }
}

TEST_F(NodeTest, TheKeptBoxFollowsEveryChange) {
    // One node changed step by step, its box read after every step, so each read
    // follows one that kept the box: every kind of change must reach it.
    RefPtr<Node> parent = makeNode(Size(500, 500), Point(0, 0), Point(0, 0));
    Node* node = makeNode(Size(100, 50), Point(0, 0), Point(10, 20));
    parent->addChild(node);
    struct Step {
        const char* what;
        std::function<void()> change;
        Rect box;       // in the parent
        Rect worldBox;  // on the screen
    };
    // Steps build on one another, so their order is part of the expected numbers. After "turned"
    // the node is centred on (30, 40). Resizing to 20 x 10 at scale 2 gives 40 x 20, turned to 20
    // x 40, with its corner at (20, 20). Ignoring the anchor then shifts it by the unscaled anchor
    // offset (10, 5) to (30, 25). The last two steps touch the parent alone: the box in the parent
    // stays, while the world box becomes 100 + 30 * 0.5 = 115 and 25 * 0.5 = 12.5.
    const Step steps[] = {
        {"as made", [] {}, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {"moved", [&] { node->setPosition(30, 40); }, {30, 40, 100, 50}, {30, 40, 100, 50}},
        {"anchored at its centre",
         [&] { node->setAnchorPoint(Point(0.5f, 0.5f)); },
         {-20, 15, 100, 50},
         {-20, 15, 100, 50}},
        {"scaled", [&] { node->setScale(2); }, {-70, -10, 200, 100}, {-70, -10, 200, 100}},
        {"turned a quarter", [&] { node->setRotation(90); }, {-20, -60, 100, 200}, {-20, -60, 100, 200}},
        {"resized", [&] { node->setContentSize(Size(20, 10)); }, {20, 20, 20, 40}, {20, 20, 20, 40}},
        {"anchor ignored", [&] { node->ignoreAnchorPointForPosition(true); }, {30, 25, 20, 40}, {30, 25, 20, 40}},
        {"its parent moved", [&] { parent->setPosition(100, 0); }, {30, 25, 20, 40}, {130, 25, 20, 40}},
        {"its parent scaled", [&] { parent->setScale(0.5f); }, {30, 25, 20, 40}, {115, 12.5f, 10, 20}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        expectRectNear(node->boundingBox(), step.box);
        expectRectNear(node->worldBoundingBox(), step.worldBox);
        // Maps the plain content rectangle through the node's transform and expects the same box,
        // so a transform left over from an earlier step shows up even if the box itself is up to
        // date.
        expectRectNear(node->nodeToParentTransform().apply(
                           Rect(0, 0, node->getContentSize().width, node->getContentSize().height)),
                       step.box);
    }
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionsRoundTrip) {
    RefPtr<Node> root = makeNode(Size(300, 200), Point(0.5f, 0.5f), Point(400, 300));
    root->setRotation(30);
    root->setScale(1.5f);
    Node* child = makeNode(Size(40, 60), Point(0.25f, 0.75f), Point(20, -10));
    child->setRotation(-75);
    // Unequal scales under a rotated grandchild make a skewed transform. Undoing it takes a true
    // inverse; turning back by the summed angles and dividing by the scales would miss.
    child->setScaleX(0.5f);
    child->setScaleY(2.f);
    root->addChild(child);
    Node* grandchild = makeNode(Size(10, 10), Point(0, 0), Point(5, 5));
    grandchild->ignoreAnchorPointForPosition(true);
    grandchild->setRotation(200);
    child->addChild(grandchild);

    for (const Node* node : {root.get(), child, grandchild}) {
        // The points include ones far outside the nodes, as the conversions work on the whole
        // plane and do not clip to the content size.
        for (const Point& p : {Point(0, 0), Point(13, -7), Point(-250, 410)}) {
            expectPointNear(node->convertToNodeSpace(node->convertToWorldSpace(p)), p);
            expectPointNear(node->convertToWorldSpace(node->convertToNodeSpace(p)), p);
            // The AR pair measures from the anchor point instead of the lower-left corner, so it
            // needs its own round trip.
            expectPointNear(node->convertToNodeSpaceAR(node->convertToWorldSpaceAR(p)), p);
        }
    }
    // The anchor point in world space is where the node's position puts it.
    expectPointNear(child->convertToWorldSpaceAR(Point()), root->convertToWorldSpace(child->getPosition()));
}

TEST_F(NodeTest, WorldSpaceComposesTheParentsTransforms) {
    RefPtr<Node> parent = makeNode(Size(100, 100), Point(0, 0), Point(100, 50));
    parent->setScale(2);
    Node* child = makeNode(Size(10, 10), Point(0, 0), Point(10, 10));
    child->setRotation(90);
    parent->addChild(child);

    // The child's corner sits at (10, 10) in the parent. The parent doubles that to (20, 20) and
    // adds its position (100, 50), which makes (120, 70).
    expectPointNear(child->convertToWorldSpace(Point(0, 0)), Point(120, 70));
    // A quarter turn clockwise sends the node's x axis down the screen.
    expectPointNear(child->convertToWorldSpace(Point(5, 0)), Point(120, 60));
    // Turned clockwise about its corner, the child covers x 10 to 20 and y 0 to 10 in the parent.
    // Doubled and moved, that is x 120 to 140 and y 50 to 70.
    expectRectNear(child->worldBoundingBox(), Rect(120, 50, 20, 20));

    // The touch lies where the check above sent (5, 0), so converting it back must give that point
    // again.
    Touch* touch = Touch::create(1, Point(120, 60));
    expectPointNear(child->convertTouchToNodeSpace(touch), Point(5, 0));
}

// ---- the tree -----------------------------------------------------------------------

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    RefPtr<Node> parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    // The second argument is the z order. Children with equal z keep the order in which they were
    // added, which is why a comes before c.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    EXPECT_EQ(childOrder(parent.get()), (std::vector<Node*>{d, b, a, c}));

    // Reordering counts as a new arrival among equals.
    parent->reorderChild(a, 1);
    // The z of a did not change, yet a now stands behind c: reordering always takes the child out
    // and puts it last among its equals.
    EXPECT_EQ(childOrder(parent.get()), (std::vector<Node*>{d, b, c, a}));
    // Setting z on the child has to move it in the parent's list as well, not just store the
    // number.
    b->setZOrder(5);
    EXPECT_EQ(childOrder(parent.get()), (std::vector<Node*>{d, c, a, b}));
    EXPECT_EQ(b->getZOrder(), 5);
}

TEST_F(NodeTest, GetChildByTagReturnsTheFirstMatchInChildOrder) {
    RefPtr<Node> parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* other = Node::create();
    // The arguments after the child are z order and tag. The two children tagged 7 are added in
    // the opposite order to their z, so arrival order and child order would give different
    // answers.
    parent->addChild(first, 5, 7);
    parent->addChild(other, 0, 3);
    parent->addChild(second, -1, 7);  // sorts before the first one added

    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildByTag(3), other);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(parent->getChildByTag(Node::kTagInvalid), nullptr);

    // Takes away one match, the first in child order. The other child with the same tag stays and
    // is found from then on.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), first);
}

TEST_F(NodeTest, GetChildByTagFollowsEveryChangeOfTheChildren) {
    // After each step the lookup must give what a walk of the children in order
    // gives: the first child with the tag.
    RefPtr<Node> parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // The plain search that defines the right answer; the parent's own lookup is measured against
    // it.
    auto walk = [&](int tag) -> Node* {
        for (Node* child : parent->getChildren()) {
            if (child->getTag() == tag) return child;
        }
        return nullptr;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        Node* expected;  // the first child with tag 7
    };
    // Each step starts from the order the last one left. After three additions it is c, a, b.
    // Moving c to 20 gives a, b, c, and reordering a at its old z gives b, a, c. Retagging b hides
    // it from the search without moving it, so with its tag back it leads again. Removing b leaves
    // a, c, and raising a to 30 gives c, a.
    const Step steps[] = {
        {"first of its tag", [&] { parent->addChild(a, 10, 7); }, a},
        {"a later one with the same z comes after", [&] { parent->addChild(b, 10, 7); }, a},
        {"a lower z comes before", [&] { parent->addChild(c, 5, 7); }, c},
        {"reordered behind the others", [&] { parent->reorderChild(c, 20); }, a},
        {"reordered to the same z comes after", [&] { parent->reorderChild(a, 10); }, b},
        {"retagged away", [&] { b->setTag(8); }, a},
        {"retagged back, in its place", [&] { b->setTag(7); }, b},
        {"the first removed", [&] { parent->removeChild(b); }, a},
        {"its z changed through the node", [&] { a->setZOrder(30); }, c},
        {"all but one removed", [&] { parent->removeChild(c); }, a},
        {"none left", [&] { parent->removeAllChildren(); }, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(parent->getChildByTag(7), step.expected);
        EXPECT_EQ(parent->getChildByTag(7), walk(7));
        // Tag 8 exists after "retagged away" alone. In the other steps both sides must give null,
        // so an entry remembered for the old tag would be caught here.
        EXPECT_EQ(parent->getChildByTag(8), walk(8));
    }
}

TEST_F(NodeTest, AddingAChildTwiceOrToItselfIsRefused) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> other = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The child already has a parent, and a node has one parent at a time. The call leaves both
    // parents as they were; moving a child means removing it first.
    other->addChild(child);
    // A node as its own child would make a loop that no walk of the tree could finish.
    parent->addChild(parent.get());
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

// ---- life cycle, timers and actions ---------------------------------------------

TEST_F(NodeTest, RemovalStopsActionsAndTimersOnlyWithCleanup) {
    for (const bool cleanup : {false, true}) {
        SCOPED_TRACE(cleanup ? "with cleanup" : "without cleanup");
        Scene* scene = runScene();
        // The RefPtr keeps the node alive between its removal and its return; without it the scene
        // could hold the last reference.
        RefPtr<Node> node = Node::create();
        scene->addChild(node.get());
        int steps = 0;
        int ticks = 0;
        node->runAction(CountingAction::create(&steps));
        // Scheduled without an interval, the timer fires once per frame, so ticks and steps run
        // side by side.
        node->schedule([&](float) { ++ticks; }, "tick");
        frames(2);
        ASSERT_EQ(steps, 2);
        ASSERT_EQ(ticks, 2);

        node->removeFromParentAndCleanup(cleanup);
        EXPECT_FALSE(node->isRunning());
        frames(3);
        EXPECT_EQ(steps, 2) << "a removed node is paused";
        EXPECT_EQ(ticks, 2);
        // A paused action still counts as running here. Without cleanup the number stays 1
        // although no step is taken; with cleanup the action is gone.
        EXPECT_EQ(node->numberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(node->isScheduled("tick"), !cleanup);

        // Back on stage, what survived goes on.
        scene->addChild(node.get());
        frames(1);
        // One frame after the return the kept action and timer go from 2 to 3. After a cleanup
        // there is nothing to resume, so both stay at 2.
        EXPECT_EQ(steps, cleanup ? 2 : 3);
        EXPECT_EQ(ticks, cleanup ? 2 : 3);
        // Done while the counters still exist, because a surviving action and timer refer to them.
        // The next pass then puts up a scene of its own.
        director->reset();
    }
}

TEST_F(NodeTest, NodesOffStageArePausedUntilTheyEnter) {
    Scene* scene = runScene();
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    int steps = 0;
    int updates = 0;
    int ticks = 0;
    child->runAction(CountingAction::create(&steps));
    child->schedule([&](float) { ++ticks; }, "tick", 0.05f);
    parent->schedule([&](float) { ++updates; }, "update");
    frames(10);
    // The counters can only grow, so a sum of zero means that none of them moved.
    EXPECT_EQ(steps + updates + ticks, 0);

    scene->addChild(parent.get());
    // Only the parent was added; entering the stage passes down to the child.
    EXPECT_TRUE(child->isRunning());
    frames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(ticks, 1) << "three frames make one 0.05 s period";

    // Leaving pauses the whole subtree; entering again resumes it.
    parent->removeFromParentAndCleanup(false);
    frames(6);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ticks, 1);
    scene->addChild(parent.get());
    // Paused time does not count towards the interval. The six frames off stage would have been
    // two periods, yet these three frames add just one tick.
    frames(3);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, RemovingANodeReleasesIt) {
    Scene* scene = runScene();
    // Taken after the scene is made, so the difference below is the node and its child.
    const std::size_t before = Ref::liveCount();
    Node* node = Node::create();
    node->addChild(Node::create());
    scene->addChild(node);
    // Drops the references still pending from creation, leaving the tree as the sole owner.
    // Without this the removal below would not free the nodes at once.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Ref::liveCount(), before + 2);
    // The scene's reference was the last one, so the node goes and takes its child along. The
    // pointer must not be used after this call.
    node->removeFromParent();
    EXPECT_EQ(Ref::liveCount(), before);
}

// ---- colour and opacity -----------------------------------------------------------

TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhenSwitchedOn) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(200);
    child->setColor(Color3B(128, 255, 255));

    parent->setOpacity(128);
    parent->setColor(Color3B(255, 128, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "no cascade yet";
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));

    // The parent's values were set earlier. Switching the cascade on has to apply them to the
    // children at once, without another set.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Displayed values are the node's own times the parent's over 255, with the fraction cut off:
    // 200 * 128 / 255 is 100. By the same rule 255 under a green of 128 gives 128, and a blue of 0
    // wipes out the child's 255.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getOpacity(), 200) << "the node's own value is kept";
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";

    // Changes flow down, also into children added later and through a cascading child.
    child->setCascadeOpacityEnabled(true);
    parent->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    // The grandchild's own 255 is scaled by what the child displays: 255 * 200 / 255 is 200.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200);
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 128, 0));

    // Switching off must restore the children's own colours right away, for the one added late
    // too.
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
    EXPECT_EQ(late->getDisplayedColor(), Color3B::white());
}

// ---- layer types ------------------------------------------------------------------

TEST_F(NodeTest, ScenesAndLayersCoverTheWindowFromTheirCorner) {
    Scene* scene = Scene::create();
    ColourLayer* layer = ColourLayer::create(Color4B(10, 20, 30, 150));
    layer->setPosition(Point(0, 0));
    for (Node* node : {static_cast<Node*>(scene), static_cast<Node*>(layer)}) {
        EXPECT_EQ(node->getContentSize(), Size(1024, 768));
        // Taken into account, this anchor would put the box of a window-sized node at (-512,
        // -384). Ignoring it is what brings the corner to the position, here (0, 0).
        EXPECT_EQ(node->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
        expectRectNear(node->boundingBox(), Rect(0, 0, 1024, 768));
    }
}

TEST_F(NodeTest, ColourLayersTakeColourOpacityAndSizeFromTheirSetUp) {
    // The fourth colour component becomes the layer's opacity; getColor() carries the other three.
    ColourLayer* sized = ColourLayer::create(Color4B(10, 20, 30, 150), 200, 100);
    EXPECT_EQ(sized->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sized->getOpacity(), 150);
    EXPECT_EQ(sized->getContentSize(), Size(200, 100));
    sized->changeWidthAndHeight(50, 60);
    EXPECT_EQ(sized->getContentSize(), Size(50, 60));

    // Without arguments the layer is fully transparent, so it covers the window without showing.
    ColourLayer* plain = ColourLayer::create();
    EXPECT_EQ(plain->getColor(), Color3B::black());
    EXPECT_EQ(plain->getOpacity(), 0);

    Dictionary* state = Dictionary::create();
    sized->describeState(state);
    auto* fill = dynamicCast<Array>(state->objectForKey("layerColor"));
    // These two checks stop the test before the entries are read, since a missing or shorter array
    // could not be indexed below. The opacity follows the three colour parts, at index 3.
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(fill->count(), 4u);
    EXPECT_EQ(dynamicCast<Number>(fill->objectAtIndex(3))->intValue(), 150);
    EXPECT_EQ(dynamicCast<Number>(fill->objectAtIndex(0))->intValue(), 10);
}

TEST_F(NodeTest, GradientLayersKeepBothEndsAndADirection) {
    GradientLayer* gradient = GradientLayer::create(Color4B(255, 0, 0, 200), Color4B(0, 0, 255, 50));
    EXPECT_EQ(gradient->getStartColor(), Color3B(255, 0, 0));
    EXPECT_EQ(gradient->getStartOpacity(), 200);
    EXPECT_EQ(gradient->getEndColor(), Color3B(0, 0, 255));
    EXPECT_EQ(gradient->getEndOpacity(), 50);
    // The default direction runs from the start colour at the top to the end colour at the bottom,
    // as y grows upwards.
    EXPECT_EQ(gradient->getVector(), Point(0, -1));
    EXPECT_EQ(gradient->getContentSize(), Size(1024, 768));

    gradient->setStartOpacity(10);
    gradient->setEndColor(Color3B(1, 2, 3));
    gradient->setVector(Point(1, 0));
    // There is one stored value behind both names, so fading the layer changes the start of the
    // gradient.
    EXPECT_EQ(gradient->getOpacity(), 10) << "the start is the layer's own opacity";
    EXPECT_EQ(gradient->getEndColor(), Color3B(1, 2, 3));

    GradientLayer* sideways = GradientLayer::create(Color4B(0, 0, 0, 255), Color4B(9, 9, 9, 9), Point(-1, 0));
    EXPECT_EQ(sideways->getVector(), Point(-1, 0));
}

}  // namespace
