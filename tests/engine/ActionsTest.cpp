/*
 * Checks what the engine's actions do to a node over time: timed changes, sequences, spawns,
 * repeats, call-backs and frame animation. Time moves only through stepFrames(), at 60 frames a
 * second unless a frame length is given, so expected values can be worked out by hand. Timed
 * actions run from a table of start, half-way and end states, while composites run Probe actions
 * whose log shows the exact order of starts, updates and stops. The animation tests add a sprite
 * and four test frames and empty the texture caches before and after.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/ActionFixture.h"

using namespace engine;

namespace {

// A node that also takes a fill percentage, as a progress timer does.
class ProgressNode : public Node, public ProgressTarget {
public:
    // The cast is needed because autorelease() does not return this class. The node stays with the
    // pool until something else retains it.
    static ProgressNode* create() { return static_cast<ProgressNode*>((new ProgressNode())->autorelease()); }
    void setPercentage(float percentage) override { percentage_ = percentage; }
    float getPercentage() const override { return percentage_; }

private:
    float percentage_ = 0.f;
};

// Logs what a running composite does to the action: start, each update's time, stop.
class Probe : public ActionInterval {
public:
    static Probe* create(std::string name, float duration, std::vector<std::string>* log) {
        Probe* probe = new Probe();
        probe->initWithDuration(duration);
        probe->name_ = std::move(name);
        probe->log_ = log;
        return static_cast<Probe*>(probe->autorelease());
    }
    void startWithTarget(Node* target) override {
        // The base class goes first here and last in stop(), so the log entry is made while the
        // action is set up with its target.
        ActionInterval::startWithTarget(target);
        log_->push_back(name_ + " start");
    }
    void update(float time) override {
        // Times run from 0 to 1 and take four characters such as 0.80, and snprintf cuts off
        // anything longer than the buffer.
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", time);
        log_->push_back(name_ + " " + text);
    }
    void stop() override {
        log_->push_back(name_ + " stop");
        ActionInterval::stop();
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// Every test starts and ends with an empty pool, no running action and no
// engine object left alive.
class ActionsTest : public testsupport::ActionFixture {
protected:
    void SetUp() override {
        // Must come first: runningNode() belongs to the fixture that is set up here.
        ActionFixture::SetUp();
        node_ = runningNode();
    }

    Node* node_ = nullptr;
    // Probes write here; it outlives the actions stopped at teardown.
    std::vector<std::string> log_;
};

// ---- timed actions ------------------------------------------------------------

// What the timed actions change on a node.
struct Look {
    Point position;
    float scaleX = 1.f;
    float scaleY = 1.f;
    float rotation = 0.f;
    Color3B color = Color3B::white();
    // Wider than the byte a node stores; give() narrows it, so a case has to stay within 0 to 255.
    int opacity = 255;
    float percentage = 0.f;

    // The setters return the object itself, so a table row can chain them on a fresh Look.
    // Whatever a row does not name keeps its default: scale 1, white and fully opaque.
    Look& at(float x, float y) {
        position = Point(x, y);
        return *this;
    }
    Look& scaled(float x, float y) {
        scaleX = x;
        scaleY = y;
        return *this;
    }
    Look& turned(float degrees) {
        rotation = degrees;
        return *this;
    }
    Look& tinted(uint8_t r, uint8_t g, uint8_t b) {
        color = Color3B(r, g, b);
        return *this;
    }
    Look& faded(int value) {
        opacity = value;
        return *this;
    }
    Look& filled(float value) {
        percentage = value;
        return *this;
    }
};

// Sets every field, so a case does not depend on how a new node happens to start.
void give(ProgressNode* node, const Look& look) {
    node->setPosition(look.position);
    node->setScaleX(look.scaleX);
    node->setScaleY(look.scaleY);
    node->setRotation(look.rotation);
    node->setColor(look.color);
    node->setOpacity(static_cast<uint8_t>(look.opacity));
    node->setPercentage(look.percentage);
}

Look lookOf(const ProgressNode* node) {
    Look look;
    look.at(node->getPositionX(), node->getPositionY())
        .scaled(node->getScaleX(), node->getScaleY())
        .turned(node->getRotation())
        .faded(node->getOpacity())
        .filled(node->getPercentage());
    look.color = node->getColor();
    return look;
}

// Without any tolerance, for the end of an action: it has to land on its end value itself and not
// on a sum of small rounded steps.
void expectExactly(const Look& actual, const Look& expected) {
    EXPECT_EQ(actual.position.x, expected.position.x);
    EXPECT_EQ(actual.position.y, expected.position.y);
    EXPECT_EQ(actual.scaleX, expected.scaleX);
    EXPECT_EQ(actual.scaleY, expected.scaleY);
    EXPECT_EQ(actual.rotation, expected.rotation);
    EXPECT_EQ(actual.color, expected.color);
    EXPECT_EQ(actual.opacity, expected.opacity);
    EXPECT_EQ(actual.percentage, expected.percentage);
}

// Frame times are not exact, and colours round to whole bytes.
void expectNearly(const Look& actual, const Look& expected) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-4);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-4);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3);
    EXPECT_NEAR(actual.color.r, expected.color.r, 1);
    EXPECT_NEAR(actual.color.g, expected.color.g, 1);
    EXPECT_NEAR(actual.color.b, expected.color.b, 1);
    EXPECT_NEAR(actual.opacity, expected.opacity, 1);
    EXPECT_NEAR(actual.percentage, expected.percentage, 1e-3);
}

struct TimedCase {
    const char* name;
    Look start;
    // Makes a new action on each call, so one row can be run with different durations.
    std::function<FiniteTimeAction*(float duration)> make;
    Look half;  // half-way through
    Look end;
};

// RotateTo takes the shorter way round. From 350 to 10 it turns +20, passing 360 half-way, and
// ends at 10, not 370. From -170 to 170 it turns -20 through -180. A start of 730 lies 10 past two
// full turns, so it goes back through 725 and ends at 0. RotateBy does not wrap: 30 + 720 ends at
// 750.
std::vector<TimedCase> timedCases() {
    // TintBy limits its end before it blends. Green 220 + 50 would be 270 and is held to 255, so
    // half-way is 237.5, seen as 238, and not 245. Blue 10 - 20 is held to 0, with 5 half-way.
    // ScaleBy multiplies: 1.5 x 2 ends at 3 and passes 2.25.
    return {
        {"MoveTo", Look().at(10, 10), [](float d) { return MoveTo::create(d, Point(100, -50)); }, Look().at(55, -20),
         Look().at(100, -50)},
        {"MoveBy", Look().at(10, 10), [](float d) { return MoveBy::create(d, Point(30, 40)); }, Look().at(25, 30),
         Look().at(40, 50)},
        {"ScaleTo uniform", Look(), [](float d) { return ScaleTo::create(d, 3.f); }, Look().scaled(2, 2),
         Look().scaled(3, 3)},
        {"ScaleTo per axis", Look().scaled(2, 2), [](float d) { return ScaleTo::create(d, 0.5f, 4.f); },
         Look().scaled(1.25f, 3), Look().scaled(0.5f, 4)},
        {"ScaleBy", Look().scaled(1.5f, 2), [](float d) { return ScaleBy::create(d, 2.f, 0.5f); },
         Look().scaled(2.25f, 1.5f), Look().scaled(3, 1)},
        {"RotateTo", Look(), [](float d) { return RotateTo::create(d, 90.f); }, Look().turned(45), Look().turned(90)},
        {"RotateTo forward through 360", Look().turned(350), [](float d) { return RotateTo::create(d, 10.f); },
         Look().turned(360), Look().turned(10)},
        {"RotateTo backward through 0", Look().turned(10), [](float d) { return RotateTo::create(d, 350.f); },
         Look().turned(0), Look().turned(350)},
        {"RotateTo from two turns", Look().turned(730), [](float d) { return RotateTo::create(d, 0.f); },
         Look().turned(725), Look().turned(0)},
        {"RotateTo through 180", Look().turned(-170), [](float d) { return RotateTo::create(d, 170.f); },
         Look().turned(-180), Look().turned(170)},
        {"RotateBy whole turns", Look().turned(30), [](float d) { return RotateBy::create(d, 720.f); },
         Look().turned(390), Look().turned(750)},
        {"TintTo", Look(), [](float d) { return TintTo::create(d, 0, 100, 255); }, Look().tinted(128, 178, 255),
         Look().tinted(0, 100, 255)},
        {"TintBy holds to 0..255", Look().tinted(200, 220, 10),
         [](float d) { return TintBy::create(d, -100, 50, -20); }, Look().tinted(150, 238, 5),
         Look().tinted(100, 255, 0)},
        {"FadeTo", Look().faded(250), [](float d) { return FadeTo::create(d, 50); }, Look().faded(150),
         Look().faded(50)},
        {"FadeIn", Look().faded(55), [](float d) { return FadeIn::create(d); }, Look().faded(155), Look().faded(255)},
        {"FadeOut", Look(), [](float d) { return FadeOut::create(d); }, Look().faded(128), Look().faded(0)},
        {"ProgressFromTo", Look().filled(10), [](float d) { return ProgressFromTo::create(d, 80.f, 0.f); },
         Look().filled(40), Look().filled(0)},
        {"DelayTime", Look().at(5, 5), [](float d) { return DelayTime::create(d); }, Look().at(5, 5), Look().at(5, 5)},
        {"Sequence of moves, each from where the last ended", Look(),
         [](float d) {
             // Each move takes half the time, so at the half-way point the first is complete and
             // the second has moved nothing yet.
             return Sequence::create({MoveBy::create(d / 2, Point(10, 0)), MoveBy::create(d / 2, Point(0, 10))});
         },
         Look().at(10, 0), Look().at(10, 10)},
        {"Spawn pads the shorter action", Look(),
         [](float d) {
             // The fade needs only half the time: the opacity is 0 at the half-way point and must
             // stay there while the move goes on.
             return Spawn::create({MoveTo::create(d, Point(20, 0)), FadeTo::create(d / 2, 0)});
         },
         Look().at(10, 0).faded(0), Look().at(20, 0).faded(0)},
        {"Repeat adds up a MoveBy", Look(),
         [](float d) { return Repeat::create(MoveBy::create(d / 4, Point(5, 0)), 4); }, Look().at(10, 0),
         Look().at(20, 0)},
    };
}

TEST_F(ActionsTest, TimedActionsPassHalfWayAndLandExactlyOnTheirEndAfterTheirDuration) {
    for (const TimedCase& c : timedCases()) {
        SCOPED_TRACE(c.name);
        ProgressNode* node = runningNode<ProgressNode>();
        give(node, c.start);
        node->runAction(c.make(1.f));
        // 30 frames are half of the one-second duration.
        stepFrames(30);
        expectNearly(lookOf(node), c.half);
        // The 59th frame in all, where the action must still be running; the 60th ends it.
        stepFrames(29);
        EXPECT_EQ(node->numberOfRunningActions(), 1u) << "done a frame early";
        stepFrames(1);
        expectExactly(lookOf(node), c.end);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, ZeroDurationsAndLongFramesEndInOneStep) {
    for (const TimedCase& c : timedCases()) {
        SCOPED_TRACE(c.name);
        for (const float duration : {0.f, 1.f}) {
            SCOPED_TRACE(duration == 0.f ? "zero duration, one frame" : "one second, one five-second frame");
            ProgressNode* node = runningNode<ProgressNode>();
            give(node, c.start);
            node->runAction(c.make(duration));
            // A zero duration must not divide by zero or wait for a second frame, and a frame five
            // times too long must not carry the node past its end.
            stepFrames(1, duration == 0.f ? kFrame : 5.f);
            expectExactly(lookOf(node), c.end);
            EXPECT_EQ(node->numberOfRunningActions(), 0u);
        }
    }
}

TEST_F(ActionsTest, ShowAndHideSetVisibilityOnTheFirstStep) {
    Node* hidden = runningNode();
    hidden->setVisible(false);
    hidden->runAction(Show::create());
    node_->runAction(Hide::create());
    // Starting the actions changes nothing yet; the visibility turns with the first step.
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(node_->isVisible());
    stepFrames(1);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(ActionManager::shared().runningActionCount(), 0u);
}

TEST_F(ActionsTest, InvalidPartsAreRefused) {
    // A good action followed by a plain node: one wrong element must get the whole list refused,
    // not just be skipped.
    Array* notActions = Array::create();
    notActions->addObject(MoveBy::create(1.f, Point(1, 1)));
    notActions->addObject(Node::create());
    // The rows give null, an object that is no action, or a RepeatForever as a part. An endless
    // part cannot be given a share of a total length, and what follows it in a sequence would not
    // be reached.
    const struct {
        const char* name;
        std::function<Action*()> make;
    } cases[] = {
        {"Sequence with null", [] { return Sequence::createWithTwoActions(DelayTime::create(1.f), nullptr); }},
        {"Sequence with RepeatForever",
         [] { return Sequence::create({RepeatForever::create(DelayTime::create(1.f))}); }},
        {"Sequence of a null array", [] { return Sequence::create(static_cast<Array*>(nullptr)); }},
        {"Sequence of an array with a node", [&] { return Sequence::create(notActions); }},
        {"Spawn with null", [] { return Spawn::createWithTwoActions(nullptr, DelayTime::create(1.f)); }},
        {"Spawn with RepeatForever", [] { return Spawn::create({RepeatForever::create(DelayTime::create(1.f))}); }},
        {"Spawn of an array with a node", [&] { return Spawn::create(notActions); }},
        {"Repeat of null", [] { return Repeat::create(nullptr, 3); }},
        {"Repeat of RepeatForever", [] { return Repeat::create(RepeatForever::create(DelayTime::create(1.f)), 3); }},
        {"RepeatForever of null", [] { return RepeatForever::create(nullptr); }},
        {"RepeatForever of RepeatForever",
         [] { return RepeatForever::create(RepeatForever::create(DelayTime::create(1.f))); }},
        {"Animate without animation", [] { return Animate::create(nullptr); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(), nullptr) << c.name;
}

// ---- composites -----------------------------------------------------------------

TEST_F(ActionsTest, SequenceGivesEveryActionItsFinalUpdateOnceAndInOrder) {
    node_->runAction(Sequence::create(
        {Probe::create("A", 0.5f, &log_), Probe::create("B", 0.f, &log_), Probe::create("C", 0.5f, &log_)}));
    // The frames are too long to hit the borders between the actions, so ends and starts fall
    // inside a step.
    stepFrames(3, 0.4f);
    // The total is 0.5 + 0 + 0.5 = 1 s. At 0.8 s A gets its final update before B starts, B of no
    // length gets a single update at 1.00, and C is at (0.8 - 0.5) / 0.5 = 0.60. At 1.2 s the time
    // is held to the end, so C sees 1.00 and no more.
    const std::vector<std::string> expected = {
        "A start", "A 0.80",                                                      // 0.4 s
        "A 1.00",  "A stop", "B start", "B 1.00", "B stop", "C start", "C 0.60",  // 0.8 s
        "C 1.00",  "C stop",                                                      // 1.2 s, past the end
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, StoppingASequenceStopsOnlyTheActionThatRuns) {
    node_->runAction(Sequence::create({Probe::create("A", 0.5f, &log_), Probe::create("B", 0.5f, &log_)}));
    stepFrames(1, 0.4f);
    node_->stopAllActions();
    // B had not started, so it must not be told to stop.
    EXPECT_EQ(log_, (std::vector<std::string>{"A start", "A 0.80", "A stop"}));
}

TEST_F(ActionsTest, InstantActionsFireInTheStepThatReachesTheirMoment) {
    int frame = 0;
    std::vector<std::pair<std::string, int>> fired;
    // The name is copied because it is a parameter and gone once record() returns. The frame
    // number is taken by reference, so the value noted is the one at the moment of firing.
    auto record = [&](const char* name) { return CallFunc::create([&, name] { fired.emplace_back(name, frame); }); };
    node_->runAction(Sequence::create(
        {record("first"), DelayTime::create(0.1f), record("a"), record("b"), DelayTime::create(0.1f), record("c")}));
    // Counts in the outer variable, not one of the loop's own, since the call-backs read it.
    for (frame = 1; frame <= 12; ++frame) stepFrames(1);
    // 0.1 s is six frames. Both call-backs between the delays fall due in frame 6, and the last
    // one in frame 12.
    const std::vector<std::pair<std::string, int>> expected = {{"first", 1}, {"a", 6}, {"b", 6}, {"c", 12}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ASequenceOfCallBacksFiresThemAllInOneStep) {
    std::string calls;
    node_->runAction(Sequence::create({CallFunc::create([&] { calls += 'a'; }), CallFunc::create([&] { calls += 'b'; }),
                                       CallFunc::create([&] { calls += 'c'; })}));
    stepFrames(1);
    EXPECT_EQ(calls, "abc");
    // Further frames, to show that a finished sequence does not fire again.
    stepFrames(5);
    EXPECT_EQ(calls, "abc");
}

TEST_F(ActionsTest, EmptySequenceEndsAtOnce) {
    // The type is written out, as bare braces could also stand for a null Array pointer. A null
    // array is refused, but an empty list makes a valid sequence.
    Sequence* empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    ASSERT_NE(empty, nullptr);
    node_->runAction(empty);
    stepFrames(1);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRestartsItsActionAndEndsEveryPass) {
    node_->runAction(Repeat::create(Probe::create("P", 0.5f, &log_), 3));
    stepFrames(2, 1.f);
    // Passes of 0.5 s with frames of 1 s. The first frame completes two passes and starts the
    // third at 0.00, even though it lies exactly on the border. The second frame reaches 2.0 s,
    // past the end at 1.5 s, and only finishes the third.
    const std::vector<std::string> expected = {
        "P start", "P 1.00", "P stop", "P start", "P 1.00", "P stop", "P start", "P 0.00",  // 1.0 s
        "P 1.00",  "P stop",                                                                // 2.0 s
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, NestedRepeatsAndSequencesKeepTheirCountsWhateverTheFrames) {
    int inner = 0;
    int outer = 0;
    // Two passes of: three times (move 10 right, count inner), then count outer.
    auto run = [&](Node* node) {
        // One step takes 0.25 s, so a pass of three takes 0.75 s, or 45 frames, and both passes
        // take 1.5 s.
        Sequence* step = Sequence::create({MoveBy::create(0.25f, Point(10, 0)), CallFunc::create([&] { ++inner; })});
        Sequence* pass = Sequence::create({Repeat::create(step, 3), CallFunc::create([&] { ++outer; })});
        node->runAction(Repeat::create(pass, 2));
    };

    run(node_);
    stepFrames(45);  // one pass
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(inner, 3);
    EXPECT_EQ(outer, 1);
    stepFrames(45);
    EXPECT_EQ(node_->getPositionX(), 60.f);
    EXPECT_EQ(inner, 6);
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);

    // The counters are shared with the first run and have to start again from zero.
    inner = outer = 0;
    Node* hurried = runningNode();
    run(hurried);
    // A single frame much longer than the 1.5 s in all must still go through every pass: six inner
    // calls, two outer ones and 60 points.
    stepFrames(1, 10.f);
    EXPECT_EQ(hurried->getPositionX(), 60.f);
    EXPECT_EQ(inner, 6);
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(hurried->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOvershootIntoTheNextPass) {
    node_->runAction(RepeatForever::create(Probe::create("P", 0.5f, &log_)));
    stepFrames(1, 1.2f);
    // 1.2 s holds two passes of 0.5 s, and the 0.2 s left over puts the third at 0.40. Without the
    // carry it would start at 0.00 and the loop would drift later with each pass.
    const std::vector<std::string> expected = {"P start", "P 1.00", "P stop",  "P start",
                                               "P 1.00",  "P stop", "P start", "P 0.40"};
    EXPECT_EQ(log_, expected);

    Node* mover = runningNode();
    mover->runAction(RepeatForever::create(MoveBy::create(1.f, Point(10, 0))));
    stepFrames(6, 0.4f);
    EXPECT_NEAR(mover->getPositionX(), 24.f, 1e-4);  // 2.4 s: two passes and 0.4 of a third
    // Another 100 s, to show that it does not end by itself.
    stepFrames(6000);
    EXPECT_EQ(mover->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, AMoveByKeepsWhatOthersMovedMeanwhile) {
    Node* mover = runningNode();
    mover->runAction(RepeatForever::create(MoveBy::create(1.f, Point(10, 0))));
    stepFrames(1, 0.5f);
    mover->setPosition(Point(100, 20));  // dragged, say
    stepFrames(1, 0.5f);
    // The remaining half of the move adds 5 to wherever the node is now: 100 + 5. A move that
    // worked from its starting point would pull the node back to 10.
    EXPECT_NEAR(mover->getPositionX(), 105.f, 1e-4);
    EXPECT_NEAR(mover->getPositionY(), 20.f, 1e-4);
    stepFrames(1, 0.5f);
    EXPECT_NEAR(mover->getPositionX(), 110.f, 1e-4) << "the next pass starts where the node is";

    Node* both = runningNode();
    // Both actions change the same position in the same frames, so each may add only its own share
    // and must not overwrite the other's.
    both->runAction(MoveBy::create(1.f, Point(30, 0)));
    both->runAction(MoveBy::create(1.f, Point(0, 40)));
    stepFrames(2, 0.5f);
    EXPECT_NEAR(both->getPositionX(), 30.f, 1e-4) << "two moves at once add up";
    EXPECT_NEAR(both->getPositionY(), 40.f, 1e-4);
}

TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsOncePerStep) {
    int calls = 0;
    // The sequence has no length, so no number of passes would use up a frame's time; running them
    // until it did would not end.
    node_->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++calls; })})));
    stepFrames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionsTest, SpawnRunsItsActionsTogetherForTheLongestDuration) {
    Spawn* spawn = Spawn::create({Probe::create("long", 1.f, &log_), Probe::create("short", 0.5f, &log_)});
    // The longest part sets the duration, not the sum of 1.5.
    EXPECT_EQ(spawn->getDuration(), 1.f);
    node_->runAction(spawn);
    stepFrames(3, 0.4f);
    // The short action is stopped in the step in which it gets its 1.00, and it appears no more
    // while the long one goes on. At 1.2 s the long one is held to 1.00.
    const std::vector<std::string> expected = {
        "long start", "short start",                // started together
        "long 0.40",  "short 0.80",                 // 0.4 s
        "long 0.80",  "short 1.00",  "short stop",  // 0.8 s
        "long 1.00",  "long stop",                  // 1.2 s
    };
    EXPECT_EQ(log_, expected);
}

// ---- call-backs -------------------------------------------------------------------

// What a Counter saw, kept outside it so it can be read after the counter is gone.
struct Tally {
    int hits = 0;
    int destroyed = 0;
    Node* lastNode = nullptr;
};

// Writes to a Tally that someone else owns. The destructor writes to it as well, so the Tally must
// outlive the node.
class Counter : public Node {
public:
    static Counter* create(Tally* tally) {
        Counter* counter = new Counter();
        counter->tally_ = tally;
        return static_cast<Counter*>(counter->autorelease());
    }
    ~Counter() override { ++tally_->destroyed; }
    void hit() { ++tally_->hits; }
    void hitWith(Node* node) {
        ++tally_->hits;
        tally_->lastNode = node;
    }

private:
    Tally* tally_ = nullptr;
};

// Has the same methods but no reference count, so a call-back cannot keep it alive: whoever
// creates the call-back has to.
struct PlainCounter {
    int hits = 0;
    Node* lastNode = nullptr;
    void hit() { ++hits; }
    void hitWith(Node* node) {
        ++hits;
        lastNode = node;
    }
};

TEST_F(ActionsTest, CallBacksReachFunctionsAndMethods) {
    int hits = 0;
    Tally tally;
    // Only the autorelease pool owns the counter, until the call-backs below take hold of it.
    Counter* counter = Counter::create(&tally);
    PlainCounter plain;
    Node* seen = nullptr;
    Sprite* child = Sprite::create();
    node_->addChild(child);

    // Seven instant actions that all fire in one step. CallFuncN hands over the node the action
    // runs on, while CallFunc passes nothing; the last one removes the child node from node_.
    node_->runAction(Sequence::create({
        CallFunc::create([&] { ++hits; }), CallFuncN::create([&](Node* node) { seen = node; }),
        CallFunc::create(counter, &Counter::hit), CallFuncN::create(counter, &Counter::hitWith),
        CallFunc::create(&plain, &PlainCounter::hit), CallFuncN::create(&plain, &PlainCounter::hitWith),
        CallFunc::create(child, &Node::removeFromParent),  // a method of a base of the target's class
    }));
    // The call-backs keep the counter alive: the pool's reference is gone.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(tally.destroyed, 0);

    stepFrames(1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(seen, node_);
    // One hit through each of the two methods.
    EXPECT_EQ(tally.hits, 2);
    EXPECT_EQ(tally.lastNode, node_);
    EXPECT_EQ(plain.hits, 2);
    EXPECT_EQ(plain.lastNode, node_);
    EXPECT_EQ(node_->getChildrenCount(), 0u);
    EXPECT_EQ(tally.destroyed, 1) << "the finished action lets the counter go";
}

// ---- frame animation ------------------------------------------------------------

class AnimateTest : public ActionsTest {
protected:
    void SetUp() override {
        // Cached textures count as live objects: start and end with empty caches.
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        // Comes after the caches were emptied, so textures left by another test are not counted as
        // this one's.
        ActionsTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            const std::string key = "frame" + std::to_string(i);
            // Each frame has a texture of its own, so shown() can tell which of them the sprite
            // displays.
            frames_.push_back(SpriteFrame::create(TextureCache::shared().addTexture(key, 8, 8), Rect(0, 0, 8, 8)));
        }
        // The name is the one shown() looks for when it returns -1.
        sprite_ = Sprite::createWithTexture(TextureCache::shared().addTexture("still", 16, 16));
        node_->addChild(sprite_);
    }
    void TearDown() override {
        // The frames and both caches hold references to textures. They have to go before the
        // fixture's own teardown, which expects no engine object to be left.
        frames_.clear();
        sprite_ = nullptr;
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        ActionsTest::TearDown();
    }

    Animation* animation(std::size_t frames, float delay) {
        std::vector<SpriteFrame*> list;
        // At most four frames, since the index is not checked. The list holds plain pointers;
        // frames_ is what keeps the frames alive.
        for (std::size_t i = 0; i < frames; ++i) list.push_back(frames_[i].get());
        return Animation::createWithSpriteFrames(list, delay);
    }
    // The index of the test frame the sprite shows; -1 for its own picture, -2 for anything else.
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->isFrameDisplayed(frames_[i].get())) return static_cast<int>(i);
        }
        // The && is worked out before the ?, so a sprite without any texture gives -2.
        return sprite_->getTexture() && sprite_->getTexture()->getName() == "still" ? -1 : -2;
    }
    // The frame shown after each of `steps` frames at 60 Hz.
    std::vector<int> playFor(int steps) {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            stepFrames(1);
            seen.push_back(shown());
        }
        return seen;
    }
    // The frame expected after each of `steps` 60 Hz steps when frame k of `frames` shows from step
    // k x frameSteps, `loops` times over, and `afterEnd` once the run is over.
    static std::vector<int> expectedFrames(int steps, int frameSteps, int frames, int loops, int afterEnd) {
        std::vector<int> expected;
        for (int step = 1; step <= steps; ++step) {
            // With 6 steps a frame, 4 frames and 2 loops there are 8 showings. Step 5 is still
            // frame 0 and step 6 is frame 1. Step 24 is the fifth showing, frame 0 again. At step
            // 48 all 8 are used up and afterEnd takes over.
            const int shows = frames * loops;
            const int show = step / frameSteps;
            expected.push_back(show >= shows ? afterEnd : show % frames);
        }
        return expected;
    }

    // Counted references, so the frames survive a drained pool. sprite_ is a plain pointer to a
    // child that node_ owns.
    std::vector<RefPtr<SpriteFrame>> frames_;
    Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, FrameKShowsFromKTimesTheDelayAndTheLastStays) {
    Animate* animate = Animate::create(animation(4, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite_->runAction(animate);
    // Six steps a frame, 24 in all. The last six steps come after the end, where frame 3 must
    // still be showing.
    EXPECT_EQ(playFor(30), expectedFrames(30, 6, 4, 1, 3));
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoreFlagGivesBackTheOriginalPictureWhenStopped) {
    const struct {
        bool restore;
        int stopAfter;  // steps; 0 lets it end
        // 13 steps lie just past two delays of six, so frame 2 is showing when the action is
        // stopped. With the restore flag the sprite's own picture comes back, whether the run was
        // cut short or came to its end.
        int expected;
    } cases[] = {{false, 0, 3}, {true, 0, -1}, {false, 13, 2}, {true, 13, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "restore " << c.restore << ", stop after " << c.stopAfter);
        // The case before may have left a test frame on the sprite, and the picture to restore
        // must be the original one.
        sprite_->setTexture(TextureCache::shared().textureForKey("still"));
        Animation* frames = animation(4, 0.1f);
        frames->setRestoreOriginalFrame(c.restore);
        sprite_->runAction(Animate::create(frames));
        stepFrames(c.stopAfter ? c.stopAfter : 30);
        // When the action has run to its end there is nothing left to stop, and the picture must
        // stay as it is.
        sprite_->stopAllActions();
        EXPECT_EQ(shown(), c.expected);
    }
}

TEST_F(AnimateTest, LoopsAndRepeatForeverPlayTheFramesAgain) {
    Animation* twice = animation(4, 0.1f);
    twice->setLoops(2);
    Animate* animate = Animate::create(twice);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite_->runAction(animate);
    // Two loops take 48 steps, and the remaining six check that frame 3 stays.
    EXPECT_EQ(playFor(54), expectedFrames(54, 6, 4, 2, 3));
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);

    sprite_->runAction(RepeatForever::create(Animate::create(animation(4, 0.1f))));
    // 120 steps are five passes. The 1000 loops only stand for a run that does not end within
    // them, so the last argument is not used.
    EXPECT_EQ(playFor(120), expectedFrames(120, 6, 4, 1000, 0));
}

TEST_F(AnimateTest, ASetDurationSpacesTheFramesEvenly) {
    // Three frames with a delay of 0.5 played in 0.5 s: a frame every 10 steps.
    Animate* animate = Animate::create(animation(3, 0.5f));
    // Replaces the 3 x 0.5 = 1.5 s that the delays add up to. The run now ends after 30 steps, and
    // six more show the last frame staying.
    animate->setDuration(0.5f);
    sprite_->runAction(animate);
    EXPECT_EQ(playFor(36), expectedFrames(36, 10, 3, 1, 2));
}

TEST_F(AnimateTest, FramesComeFromTheFrameCacheOrFromPictureFiles) {
    // Stored under a name that differs from its texture's, so the first lookup below can only
    // succeed through the frame cache.
    SpriteFrameCache::shared().addSpriteFrame(frames_[2].get(), "walk_3");
    Animation* frames = Animation::create();
    EXPECT_TRUE(frames->addSpriteFrameWithFileName("walk_3"));
    EXPECT_TRUE(frames->addSpriteFrameWithFileName("test_frame_01.png"));
    EXPECT_FALSE(frames->addSpriteFrameWithFileName("no_such_frame.png"));
    // The name that was not found must have added nothing, not even an empty frame.
    ASSERT_EQ(frames->getFrameCount(), 2u);
    // The very frame that was cached, not a copy.
    EXPECT_EQ(frames->getFrames()[0], frames_[2]);
    const Texture2D* picture = frames->getFrames()[1]->getTexture();
    EXPECT_EQ(picture->getFileName(), "test_frame_01.png");

    // The animation was created empty, and its delay has to be in place before Animate is made
    // from it.
    frames->setDelayPerUnit(0.1f);
    sprite_->runAction(Animate::create(frames));
    // 12 steps are both frames at 0.1 s each, after which the second one, from the picture file,
    // stays.
    stepFrames(12);
    EXPECT_EQ(sprite_->getTexture(), picture);
}

TEST_F(AnimateTest, AnimationsTakeOnlySpriteFramesFromAnArray) {
    Array* list = Array::create();
    list->addObject(frames_[0].get());
    list->addObject(String::create("not a frame"));
    list->addObject(frames_[1].get());
    Animation* frames = Animation::createWithSpriteFrames(list, 0.25f);
    // The string between the frames is skipped and the rest is used, whereas a Sequence refuses a
    // whole array for one wrong element.
    EXPECT_EQ(frames->getFrameCount(), 2u);
    EXPECT_FLOAT_EQ(frames->getDuration(), 0.5f);
}

TEST_F(AnimateTest, TargetsWithoutFramesOrFillAreLeftAloneForTheDuration) {
    node_->setPosition(3, 4);
    node_->runAction(Animate::create(animation(4, 0.1f)));
    node_->runAction(ProgressFromTo::create(0.4f, 0.f, 100.f));
    // Both actions last 0.4 s, or 24 steps: they still take up their full time although node_ is a
    // plain Node with nothing for them to change.
    stepFrames(23);
    EXPECT_EQ(node_->numberOfRunningActions(), 2u);
    stepFrames(1);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getPosition(), Point(3, 4));
}

TEST_F(AnimateTest, ASpriteDestroyedWhileItsRestoringAnimationRunsIsLeftAlone) {
    Sprite* loose = Sprite::createWithTexture(TextureCache::shared().textureForKey("still"));
    // The only reference left after the drain. The sprite has no parent, so it enters the stage by
    // hand.
    loose->retain();
    loose->onEnter();
    Animation* frames = animation(4, 0.1f);
    // With this flag, stopping the animation puts the old picture back on its target. Here the
    // stop comes from the target's own destruction, when it must not be touched.
    frames->setRestoreOriginalFrame(true);
    loose->runAction(Animate::create(frames));
    AutoreleasePool::shared().drain();
    stepFrames(3);
    // Destroys the sprite three steps into the first frame, with its animation still running.
    loose->release();
    EXPECT_EQ(ActionManager::shared().runningActionCount(), 0u);
}

}  // namespace
