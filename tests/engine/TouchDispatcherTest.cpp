/*
 * Drives the shared TouchDispatcher with hand-made touches and compares a log of what each handler
 * received, in order. Recorders register as targeted or standard delegates and write to the
 * fixture's log; callbacks on them decide which touches they claim and let them change the
 * registrations in the middle of a dispatch. Later tests put real layers on a running scene to
 * check when they register, when they drop out, and that a layer may lose its last owner inside
 * its own handler. The fixture holds references to its recorders and touches until teardown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Joins the ids with commas in the order given, so touches 0 and 1 become "0,1".
std::string ids(const std::vector<Touch*>& touches) {
    std::string out;
    for (const Touch* t : touches) out += (out.empty() ? "" : ",") + std::to_string(t->getId());
    return out;
}

// Notes every event it gets as "name event ids". A targeted one claims what
// `claims` says; `onBegan` runs inside its began handler.
class Recorder : public Ref, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    // The result is autoreleased, so a caller that needs it beyond the next pool drain must hold a
    // reference.
    static Recorder* create(const std::string& name, Log* log) {
        return static_cast<Recorder*>((new Recorder(name, log))->autorelease());
    }

    bool onTouchBegan(Touch* touch) override {
        note("began", std::to_string(touch->getId()));
        // Runs after the note, so the log shows the event ahead of anything the callback causes.
        if (onBegan) onBegan(touch);
        // An empty claims function counts as no, so a recorder claims nothing unless a test sets
        // it up.
        return claims && claims(touch);
    }
    void onTouchMoved(Touch* touch) override { note("moved", std::to_string(touch->getId())); }
    void onTouchEnded(Touch* touch) override { note("ended", std::to_string(touch->getId())); }
    void onTouchCancelled(Touch* touch) override { note("cancelled", std::to_string(touch->getId())); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { note("all began", ids(touches)); }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { note("all moved", ids(touches)); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { note("all ended", ids(touches)); }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override { note("all cancelled", ids(touches)); }
    Ref* touchOwner() override { return this; }

    std::function<bool(Touch*)> claims;
    std::function<void(Touch*)> onBegan;

private:
    Recorder(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void note(const std::string& event, const std::string& which) {
        log_->push_back(name_ + " " + event + " " + which);
    }

    std::string name_;
    // Not owned. The fixture declares its log ahead of the recorders, so the log is destroyed
    // after them.
    Log* log_;
};

bool always(Touch*) { return true; }

class TouchDispatcherTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    // The references go first, or the objects they hold would still be alive when the base class's
    // teardown runs.
    void TearDown() override {
        recorders_.clear();
        touches_.clear();
        LeakChecked::TearDown();
    }

    // Creates a recorder without registering it. The fixture's reference keeps the returned raw
    // pointer valid until teardown, even if the autorelease pool is drained.
    Recorder* recorder(const std::string& name) {
        recorders_.emplace_back(Recorder::create(name, &log));
        return recorders_.back().get();
    }
    // Swallowing matters just for a touch the delegate claims, so with the defaults later handlers
    // still get everything.
    Recorder* targeted(const std::string& name, int priority, bool claims = false, bool swallows = true) {
        Recorder* r = recorder(name);
        if (claims) r->claims = always;
        dispatcher.addTargetedDelegate(r, priority, swallows);
        return r;
    }
    Recorder* standard(const std::string& name, int priority) {
        Recorder* r = recorder(name);
        dispatcher.addStandardDelegate(r, priority);
        return r;
    }
    // Makes a new object on each call, even for an id used before; the test of a touch begun again
    // relies on that.
    Touch* touch(int id) {
        touches_.emplace_back(Touch::create(id, Point(static_cast<float>(id), 0)));
        return touches_.back().get();
    }

    // The same instance that layers register with, which is why the layer tests can query it.
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    Log log;
    std::vector<RefPtr<Recorder>> recorders_;
    std::vector<RefPtr<Touch>> touches_;
};

// ---- order and claims ---------------------------------------------------------------

TEST_F(TouchDispatcherTest, TargetedHandlersGoFirstByPriorityThenRegistration) {
    targeted("t1", 5);
    standard("s1", 2);
    targeted("t2", -1);
    targeted("t3", 5);
    standard("s2", -3);
    standard("s3", 2);
    // A lower number goes first within a kind, and ties keep registration order: t2 at -1, then t1
    // before t3 at 5. s2 has the lowest number of all at -3 but still waits for the targeted ones.
    dispatcher.touchesBegan({touch(0)});
    EXPECT_EQ(log,
              (Log{"t2 began 0", "t1 began 0", "t3 began 0", "s2 all began 0", "s1 all began 0", "s3 all began 0"}));
}

TEST_F(TouchDispatcherTest, ASwallowingClaimHidesTheTouchFromEveryLaterHandler) {
    struct Case {
        const char* what;
        bool swallows;
        Log expected;
    };
    const Case cases[] = {
        {"swallowing", true, {"first began 0", "first moved 0", "first ended 0"}},
        {"not swallowing",
         false,
         {"first began 0", "later began 0", "all all began 0", "first moved 0", "all all moved 0", "first ended 0",
          "all all ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The dispatcher is shared between the cases, so the previous case's recorders would
        // otherwise log again.
        dispatcher.removeAllDelegates();
        targeted("first", 0, true, c.swallows);
        // It claims nothing, so even where it is offered the touch it gets the began event and no
        // moved or ended.
        targeted("later", 1);
        standard("all", -10);
        Touch* t = touch(0);
        dispatcher.touchesBegan({t});
        dispatcher.touchesMoved({t});
        dispatcher.touchesEnded({t});
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatcherTest, OnlyTheClaimedTouchesOfASetAreSwallowed) {
    Recorder* picky = targeted("picky", 0);
    picky->claims = [](Touch* t) { return t->getId() == 1; };
    standard("all", 0);
    Touch* t1 = touch(1);
    Touch* t2 = touch(2);
    // picky is offered both touches but claims 1, so the standard delegate's set shrinks from {1,
    // 2} to {2}. The claim holds for the move too, without asking again.
    dispatcher.touchesBegan({t1, t2});
    dispatcher.touchesMoved({t1, t2});
    EXPECT_EQ(log, (Log{"picky began 1", "picky began 2", "all all began 2", "picky moved 1", "all all moved 2"}));
}

TEST_F(TouchDispatcherTest, MovedAndEndedGoToTheHandlerThatClaimedEachTouch) {
    Recorder* left = targeted("left", 0);
    left->claims = [](Touch* t) { return t->getId() == 1; };
    Recorder* right = targeted("right", 1);
    right->claims = [](Touch* t) { return t->getId() == 2; };
    Touch* t1 = touch(1);
    Touch* t2 = touch(2);
    // left swallows touch 1, so right is offered just touch 2 and each handler ends up with one
    // claim.
    dispatcher.touchesBegan({t1, t2});
    log.clear();
    dispatcher.touchesMoved({t1, t2});
    // The touches finish in separate calls and in different ways, to show that dropping one claim
    // leaves the other in place.
    dispatcher.touchesEnded({t2});
    dispatcher.touchesCancelled({t1});
    EXPECT_EQ(log, (Log{"left moved 1", "right moved 2", "right ended 2", "left cancelled 1"}));

    // Ended touches are no longer followed.
    log.clear();
    dispatcher.touchesMoved({t1, t2});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, ATouchBegunAgainCancelsTheStaleOne) {
    targeted("claimer", 0, true);
    Touch* lost = touch(3);
    dispatcher.touchesBegan({lost});
    // Same id but another object, as when the end of the first touch was lost. The claimer must
    // hear a cancel for the old one before the new one begins.
    Touch* again = touch(3);
    dispatcher.touchesBegan({again});
    EXPECT_EQ(log, (Log{"claimer began 3", "claimer cancelled 3", "claimer began 3"}));
    EXPECT_EQ(dispatcher.activeTouch(3), again);
    log.clear();
    // It carries the id of the active touch, so the dispatcher has to compare the object, not just
    // the id, to ignore it.
    dispatcher.touchesEnded({lost});
    EXPECT_TRUE(log.empty()) << "the stale touch is forgotten";
}

TEST_F(TouchDispatcherTest, SetPriorityReordersKeepingRegistrationForTies) {
    Recorder* a = targeted("a", 0);
    targeted("b", 5);
    targeted("c", 5);
    // a was registered first, so in the tie at 5 it stays ahead of b and c. Removing and adding it
    // again would have put it last.
    dispatcher.setPriority(5, a);
    EXPECT_EQ(dispatcher.getPriority(a), 5);
    dispatcher.touchesBegan({touch(0)});
    EXPECT_EQ(log, (Log{"a began 0", "b began 0", "c began 0"}));
    log.clear();
    dispatcher.setPriority(6, a);
    dispatcher.touchesBegan({touch(1)});
    EXPECT_EQ(log, (Log{"b began 1", "c began 1", "a began 1"}));
}

TEST_F(TouchDispatcherTest, OneDelegateMayBeBothKindsAndRemovalDropsBoth) {
    Recorder* both = recorder("both");
    dispatcher.addTargetedDelegate(both, 1, true);
    dispatcher.addStandardDelegate(both, 0);
    // Were this taken, the priority below would read -5 or the log would hold a second targeted
    // entry.
    dispatcher.addTargetedDelegate(both, -5, true);  // ignored
    dispatcher.touchesBegan({touch(0)});
    EXPECT_EQ(log, (Log{"both began 0", "both all began 0"}));
    // With both registrations in place, the targeted priority of 1 is reported rather than the
    // standard 0.
    EXPECT_EQ(dispatcher.getPriority(both), 1);
    dispatcher.removeDelegate(both);
    EXPECT_FALSE(dispatcher.isTargetedDelegate(both));
    EXPECT_FALSE(dispatcher.isStandardDelegate(both));
}

TEST_F(TouchDispatcherTest, WhileDispatchIsOffNothingIsDeliveredAndClaimsLapse) {
    targeted("claimer", 0, true);
    Touch* held = touch(0);
    dispatcher.touchesBegan({held});
    dispatcher.setDispatchEvents(false);
    // The end isn't delivered, yet the claim must be gone once dispatch is back on, or the move
    // below would reach the claimer.
    dispatcher.touchesEnded({held});
    Touch* begunWhileOff = touch(1);
    // No handler was asked about this touch, so its later move and end have no one to go to.
    dispatcher.touchesBegan({begunWhileOff});
    dispatcher.setDispatchEvents(true);
    EXPECT_EQ(log, (Log{"claimer began 0"}));
    dispatcher.touchesMoved({held, begunWhileOff});
    dispatcher.touchesEnded({begunWhileOff});
    EXPECT_EQ(log.size(), 1u) << "one touch ended while dispatch was off, the other began then";
    EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

// ---- changes during a dispatch -----------------------------------------------------

TEST_F(TouchDispatcherTest, ChangesDuringADispatchWaitForItsEnd) {
    Recorder* first = targeted("first", 0);
    Recorder* removed = targeted("removed", 1);
    Recorder* removedStandard = standard("removed standard", 0);
    standard("kept", 1);
    Recorder* added = recorder("added");
    first->onBegan = [&](Touch*) {
        // The handler runs again for the second touch; by then the changes are made and must not
        // be repeated.
        if (dispatcher.isTargetedDelegate(added)) return;
        dispatcher.removeDelegate(removed);
        dispatcher.removeDelegate(removedStandard);
        // At -1 it sorts ahead of first, but it joins neither the targeted nor the standard round
        // of the dispatch already running.
        dispatcher.addTargetedDelegate(added, -1, false);
        dispatcher.addStandardDelegate(added, -1);
        // A removal has two parts: the delegate stops counting as registered right away, while the
        // change to the order of handlers waits for the end of the dispatch.
        EXPECT_FALSE(dispatcher.isTargetedDelegate(removed)) << "silenced at once";
    };
    dispatcher.touchesBegan({touch(0)});
    EXPECT_EQ(log, (Log{"first began 0", "kept all began 0"}));

    log.clear();
    // The additions now count: -1 puts added ahead of first among the targeted delegates and ahead
    // of kept among the standard ones.
    dispatcher.touchesBegan({touch(1)});
    EXPECT_EQ(log, (Log{"added began 1", "first began 1", "added all began 1", "kept all began 1"}));
}

TEST_F(TouchDispatcherTest, AHandlerMayRemoveItselfMidDispatch) {
    // It claims without swallowing, so next is still offered touch 0 and shows that the dispatch
    // went on.
    Recorder* quitter = targeted("quitter", 0, true, false);
    quitter->onBegan = [&](Touch*) { dispatcher.removeDelegate(quitter); };
    targeted("next", 1);
    Touch* t = touch(0);
    // quitter is gone after touch 0, so touch 1 goes to next alone. The claim on touch 0 goes with
    // it, and its end below reaches no one.
    dispatcher.touchesBegan({t, touch(1)});
    dispatcher.touchesEnded({t});
    EXPECT_EQ(log, (Log{"quitter began 0", "next began 0", "next began 1"}));
    EXPECT_FALSE(dispatcher.isTargetedDelegate(quitter));
}

// A layer that removes itself, and so loses its last owner, from its own handlers.
class DoomedLayer : public Layer {
public:
    // Touch is switched on before the layer has a parent; it becomes a delegate when it is added
    // to the running scene.
    static DoomedLayer* create(TouchMode mode, Log* log) {
        auto* layer = new DoomedLayer(log);
        layer->init();
        layer->setTouchMode(mode);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // The position of this entry in the log is the point: it must follow the other handlers'
    // events, which proves the layer outlived the dispatch.
    ~DoomedLayer() override { log_->push_back("layer destroyed"); }
    bool onTouchBegan(Touch*) override {
        // The claim is returned by a layer that has already left the scene, and it must still
        // swallow the touch.
        leave();
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { leave(); }

private:
    explicit DoomedLayer(Log* log) : log_(log) {}
    // Once the pool is drained, removing the layer releases its last outside reference. The write
    // that follows would then land in freed memory if the dispatcher held none of its own.
    void leave() {
        removeFromParent();
        setTag(1);  // still alive: the dispatcher holds it until the dispatch ends
    }

    Log* log_;
};

TEST_F(TouchDispatcherTest, AHandlerMayDestroyItsOwnLayer) {
    struct Case {
        TouchMode mode;
        Log expected;
    };
    const Case cases[] = {
        // The layer swallows the touch it claimed; the other one goes on.
        {TouchMode::OneByOne, {"after all began 1", "layer destroyed"}},
        {TouchMode::AllAtOnce, {"after all began 0,1", "layer destroyed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == TouchMode::OneByOne ? "targeted" : "standard");
        // Each case starts with a fresh stage. The expected logs have a single "after" entry, so
        // the previous case's recorder must be gone as well.
        Director::sharedDirector()->reset();
        Scene* scene = Scene::create();
        Director::sharedDirector()->runWithScene(scene);
        scene->addChild(DoomedLayer::create(c.mode, &log));
        standard("after", 10);
        // This has to come after addChild: drained earlier, the pool would have destroyed the
        // layer before the scene took hold of it.
        AutoreleasePool::shared().drain();  // the scene holds the layer's only reference

        // Drops what the previous case logged when its touches ended.
        log.clear();
        Touch* t0 = touch(0);
        Touch* t1 = touch(1);
        // One by one, the layer claims touch 0 and leaves, so touch 1 passes to the recorder
        // alone. All at once, nothing is claimed and the recorder gets both.
        dispatcher.touchesBegan({t0, t1});
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // The next case uses ids 0 and 1 again, so neither may stay active. The claimer of touch 0
        // may already be destroyed here, and the end must not reach it.
        dispatcher.touchesEnded({t0, t1});
    }
}

// ---- layers -------------------------------------------------------------------------

class TouchLayer : public Layer {
public:
    // Overrides no handlers, so the tests below see the behaviour of Layer itself.
    static TouchLayer* create() {
        auto* layer = new TouchLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};

TEST_F(TouchDispatcherTest, ALayerIsRegisteredWhileItIsOnStageWithTouchOn) {
    Scene* scene = Scene::create();
    Director::sharedDirector()->runWithScene(scene);
    TouchLayer* layer = TouchLayer::create();
    // Off stage this just records the wish; the registration follows when the layer enters the
    // running scene.
    layer->setTouchEnabled(true);
    EXPECT_FALSE(dispatcher.isStandardDelegate(layer)) << "not on stage yet";

    scene->addChild(layer);
    EXPECT_TRUE(dispatcher.isStandardDelegate(layer));
    EXPECT_FALSE(dispatcher.isTargetedDelegate(layer));

    // Changing the mode on stage swaps the registration: the standard one goes as the targeted one
    // comes, so the layer isn't called twice for a touch.
    layer->setTouchMode(TouchMode::OneByOne);
    layer->setTouchPriority(-7);
    EXPECT_TRUE(dispatcher.isTargetedDelegate(layer));
    EXPECT_FALSE(dispatcher.isStandardDelegate(layer));
    EXPECT_EQ(dispatcher.getPriority(layer), -7);

    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher.isTargetedDelegate(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher.isTargetedDelegate(layer)) << "enabling on stage registers at once";

    // Removal drops the scene's reference, and this one keeps the layer for adding it again.
    RefPtr<TouchLayer> kept = layer;
    // Passing false skips the cleanup, yet the layer must still leave the dispatcher. Its mode and
    // enabled flag survive, so adding it back registers it as targeted again.
    layer->removeFromParentAndCleanup(false);
    EXPECT_FALSE(dispatcher.isTargetedDelegate(layer));
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher.isTargetedDelegate(layer));
}

TEST_F(TouchDispatcherTest, LeavingTheStageUnregistersEvenALayerThatRegisteredItself) {
    Scene* scene = Scene::create();
    Director::sharedDirector()->runWithScene(scene);
    TouchLayer* layer = TouchLayer::create();
    scene->addChild(layer);
    // Registered behind the layer's back, with touch not enabled on it, so leaving the stage can't
    // rely on that flag to decide whether to unregister.
    dispatcher.addTargetedDelegate(layer, 1, true);
    EXPECT_TRUE(dispatcher.isTargetedDelegate(layer));
    EXPECT_FALSE(layer->onTouchBegan(touch(0))) << "a plain layer claims nothing";
    layer->removeFromParent();
    // The pointer is still good after the removal because the pool, not yet drained, holds the
    // reference from create.
    EXPECT_FALSE(dispatcher.isTargetedDelegate(layer));
}

}  // namespace
