/*
 * Drives a joystick and its holder with simulated touches on a running scene and checks which
 * touches are claimed, the velocity and thumb offset that follow, and how the stick lets go.
 * Touches pass through the shared dispatcher, so the helper layers placed in the scene show who
 * sees a touch first and who still sees it after a claim. Sticks mostly have radius 50, which
 * makes the velocity the finger's offset from the centre divided by 50. The holder copies the
 * thumb's place once a frame, so its tests run a frame before looking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Joystick.h"
#include "engine/scene/JoystickHolder.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TouchInput.h"

using namespace engine;
using testsupport::touchCancel;
using testsupport::touchDown;
using testsupport::touchMove;
using testsupport::touchUp;

namespace {

// A one-by-one layer that sees touches before the joystick, the way a play
// layer watches every touch: it runs `onBegan` and claims when that says so.
class Watcher : public Layer {
public:
    // The layer comes back autoreleased, so the caller adds it to the scene to keep it. Mode and
    // priority are set before touches are enabled, so they are in place when the layer starts to
    // listen.
    static Watcher* make(int priority, std::function<bool(Touch*)> onBegan) {
        auto* layer = new Watcher();
        layer->init();
        layer->onBegan_ = std::move(onBegan);
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return static_cast<Watcher*>(layer->autorelease());
    }
    // The result decides the claim: true takes the touch, false lets it go on to handlers with a
    // later priority.
    bool onTouchBegan(Touch* touch) override { return onBegan_(touch); }

private:
    std::function<bool(Touch*)> onBegan_;
};

// An all-at-once layer that counts the touches that end.
class EndCounter : public Layer {
public:
    static EndCounter* make() {
        auto* layer = new EndCounter();
        layer->init();
        layer->setTouchEnabled(true);
        return static_cast<EndCounter*>(layer->autorelease());
    }
    // Adds the number of touches and not of calls, since one call can bring several.
    void onTouchesEnded(const std::vector<Touch*>& touches) override { ended += static_cast<int>(touches.size()); }
    int ended = 0;
};

class JoystickTest : public testsupport::SceneFixture {
protected:
    void TearDown() override {
        // Lets go of the touches before the base fixture takes its scene down.
        touches_.clear();
        SceneFixture::TearDown();
    }

    // A stick of radius 50 centred on (200, 200).
    Joystick* stickInScene() {
        Joystick* joystick = Joystick::create(Rect(0, 0, 100, 100));
        joystick->setPosition(Point(200, 200));
        scene_->addChild(joystick);
        return joystick;
    }

    // A finger that goes down at `at`, kept until the end of the test.
    Touch* begin(int id, const Point& at) { return touches_.emplace_back(touchDown(id, at)).get(); }

    // Owns the touches behind the raw pointers that begin returns. Growth of the vector moves the
    // references and not the touches, so earlier pointers stay valid.
    std::vector<RefPtr<Touch>> touches_;
};

TEST_F(JoystickTest, TheRectangleSetsTheRadiusAroundItsPosition) {
    Joystick* joystick = Joystick::create(Rect(30, 40, 137.2f, 137.2f));
    ASSERT_NE(joystick, nullptr);
    // Half of the width 137.2 is 68.6, and the dead radius is a tenth of that.
    EXPECT_FLOAT_EQ(joystick->getJoystickRadius(), 68.6f);
    EXPECT_FLOAT_EQ(joystick->getDeadRadius(), 6.86f);
    EXPECT_EQ(joystick->getContentSize(), Size(137.2f, 137.2f));
    EXPECT_EQ(joystick->getTouchPriority(), Joystick::kDefaultTouchPriority);
    EXPECT_FALSE(joystick->isSwallowsTouches());
    EXPECT_FALSE(joystick->isActive());

    // The position is the centre; registered once on the stage, at priority 2.
    joystick->setPosition(Point(100, 100));
    EXPECT_FLOAT_EQ(joystick->boundingBox().getMinX(), 100 - 68.6f);
    EXPECT_FLOAT_EQ(joystick->boundingBox().getMinY(), 100 - 68.6f);
    // Creating and placing the stick doesn't register it; entering the running scene does.
    EXPECT_FALSE(TouchDispatcher::shared().isTargetedDelegate(joystick));
    scene_->addChild(joystick);
    EXPECT_TRUE(TouchDispatcher::shared().isTargetedDelegate(joystick));
    EXPECT_EQ(TouchDispatcher::shared().getPriority(joystick), 2);
}

TEST_F(JoystickTest, ATouchInsideTheRadiusClaimsAndSetsTheVelocity) {
    // Expected values are the offset divided by 50. (170, 240) is off by (-30, 40), exactly 50
    // long, so it is still claimed with (-0.6, 0.8). (203, 203) is about 4.2 away, inside the dead
    // radius of 5, so its velocity is zero. (240, 240) lies in the 100 by 100 square but about
    // 56.6 away, which shows that the test is a circle.
    const struct {
        const char* what;
        Point at;
        bool claimed;
        Point velocity;
    } cases[] = {
        {"right, half way", {225, 200}, true, {0.5f, 0.f}},         {"down", {200, 160}, true, {0.f, -0.8f}},
        {"up and left", {170, 240}, true, {-0.6f, 0.8f}},           {"on the rim", {250, 200}, true, {1.f, 0.f}},
        {"in the dead zone", {203, 203}, true, {0.f, 0.f}},         {"just outside", {251, 200}, false, {0.f, 0.f}},
        {"outside on the diagonal", {240, 240}, false, {0.f, 0.f}},
    };
    Joystick* joystick = stickInScene();
    for (const auto& c : cases) {
        Touch* touch = begin(1, c.at);
        EXPECT_EQ(joystick->isActive(), c.claimed) << c.what;
        EXPECT_NEAR(joystick->getVelocity().x, c.velocity.x, 1e-5f) << c.what;
        EXPECT_NEAR(joystick->getVelocity().y, c.velocity.y, 1e-5f) << c.what;
        // Among the claimed rows only the dead zone one has zero velocity.
        if (c.claimed && c.velocity == Point()) {
            EXPECT_EQ(joystick->getStickPosition(), Point(3, 3)) << "the thumb still follows in the dead zone";
        }
        // A touch it did not claim does not steer it when it moves inside.
        touchMove(touch, Point(210, 200));
        EXPECT_EQ(joystick->isActive(), c.claimed) << c.what;
        if (!c.claimed) {
            EXPECT_EQ(joystick->getVelocity(), Point()) << c.what;
        }
        // Frees the stick for the next row, which uses the same finger number.
        touchUp(touch);
        EXPECT_FALSE(joystick->isActive()) << c.what;
    }
}

TEST_F(JoystickTest, DraggingPastTheRadiusClampsTheThumbAndReleaseRecentres) {
    Joystick* joystick = stickInScene();
    Touch* touch = begin(1, Point(200, 200));
    EXPECT_TRUE(joystick->isActive());
    EXPECT_EQ(joystick->getVelocity(), Point());

    touchMove(touch, Point(500, 200));
    // An offset of 300 is cut to the radius of 50, which gives full speed and not a velocity of 6.
    EXPECT_EQ(joystick->getVelocity(), Point(1.f, 0.f));
    EXPECT_FLOAT_EQ(joystick->getStickPosition().x, 50.f);

    // The offset (-300, -400) is 500 long; scaled to the radius it is (-30, -40), so the velocity
    // is (-0.6, -0.8).
    touchMove(touch, Point(200 - 300, 200 - 400));  // far down-left, a 3-4-5 direction
    EXPECT_NEAR(joystick->getVelocity().x, -0.6f, 1e-5f);
    EXPECT_NEAR(joystick->getVelocity().y, -0.8f, 1e-5f);
    EXPECT_NEAR(joystick->getStickPosition().length(), 50.f, 1e-3f);

    touchMove(touch, Point(210, 220));  // back inside: follows again
    EXPECT_NEAR(joystick->getVelocity().x, 0.2f, 1e-5f);
    EXPECT_NEAR(joystick->getVelocity().y, 0.4f, 1e-5f);

    touchUp(touch);
    EXPECT_FALSE(joystick->isActive());
    EXPECT_EQ(joystick->getVelocity(), Point());
    EXPECT_EQ(joystick->getStickPosition(), Point());

    // Cancelling lets go in the same way; so does leaving the stage.
    touch = begin(2, Point(220, 200));
    touchCancel(touch);
    EXPECT_FALSE(joystick->isActive());
    EXPECT_EQ(joystick->getVelocity(), Point());
    // This finger is never lifted: leaving the stage has to release the stick by itself.
    begin(3, Point(220, 200));
    EXPECT_TRUE(joystick->isActive());
    joystick->removeFromParent();
    EXPECT_FALSE(joystick->isActive());
    EXPECT_EQ(joystick->getVelocity(), Point());
}

TEST_F(JoystickTest, OneFingerAtATime) {
    Joystick* joystick = stickInScene();
    Touch* first = begin(1, Point(220, 200));
    Touch* second = begin(2, Point(200, 180));
    // Would give (0, -1) if the second finger steered. The velocity stays at the first finger's 20
    // / 50 = 0.4.
    touchMove(second, Point(200, 150));
    EXPECT_NEAR(joystick->getVelocity().x, 0.4f, 1e-5f);
    EXPECT_NEAR(joystick->getVelocity().y, 0.f, 1e-5f);
    touchUp(second);
    // Lifting a finger that holds no claim must not let go of the stick.
    EXPECT_TRUE(joystick->isActive());
    touchUp(first);
    EXPECT_FALSE(joystick->isActive());
}

TEST_F(JoystickTest, AHiddenStickClaimsNothing) {
    Layer* holder = Layer::create();
    scene_->addChild(holder);
    Joystick* joystick = Joystick::create(Rect(0, 0, 100, 100));
    joystick->setPosition(Point(200, 200));
    holder->addChild(joystick);

    // Hides the parent and leaves the stick's own flag alone, so the stick has to take its
    // ancestors into account.
    holder->setVisible(false);
    touchUp(begin(1, Point(200, 200)));
    EXPECT_FALSE(joystick->isActive());
    holder->setVisible(true);
    begin(2, Point(200, 200));
    EXPECT_TRUE(joystick->isActive());
}

TEST_F(JoystickTest, ItComesAfterAWatchingHandlerAndNeverAfterASwallowingOne) {
    // The play layer's way: at priority 1 it claims nothing, but re-centres
    // the stick under the finger before the stick sees the touch.
    Joystick* joystick = stickInScene();
    // Starts as true, so a false afterwards proves both that the watcher ran and that the stick
    // had not yet claimed.
    bool activeWhenWatched = true;
    scene_->addChild(Watcher::make(1, [&](Touch* touch) {
        activeWhenWatched = joystick->isActive();
        joystick->setPosition(touch->getLocation());
        return false;
    }));
    Touch* touch = begin(1, Point(700, 400));  // far from where the stick was
    EXPECT_FALSE(activeWhenWatched);
    EXPECT_TRUE(joystick->isActive());
    // The stick now sits under the finger at (700, 400), so the offset is zero; the move to 725
    // then gives 25 / 50 = 0.5.
    EXPECT_EQ(joystick->getVelocity(), Point());
    touchMove(touch, Point(725, 400));
    EXPECT_NEAR(joystick->getVelocity().x, 0.5f, 1e-5f);
    touchUp(touch);

    // A handler at priority 1 that claims and swallows keeps the touch to itself.
    Director::sharedDirector()->reset();
    // The reset ends the first scene with its watcher, so this half needs a new scene and a new
    // stick.
    scene_ = Scene::create();
    Director::sharedDirector()->runWithScene(scene_.get());
    joystick = stickInScene();
    int swallowed = 0;
    scene_->addChild(Watcher::make(1, [&](Touch*) {
        ++swallowed;
        return true;
    }));
    touch = begin(2, Point(200, 200));
    touchMove(touch, Point(220, 200));
    // Counts began calls only, so the move doesn't add to it.
    EXPECT_EQ(swallowed, 1);
    EXPECT_FALSE(joystick->isActive());
    EXPECT_EQ(joystick->getVelocity(), Point());
}

TEST_F(JoystickTest, StandardHandlersSeeTheStickFingerLiftUnlessItSwallows) {
    // Each pass makes its own stick and counter and removes them at the end, so the first pass
    // can't affect the second.
    for (bool swallows : {false, true}) {
        Joystick* joystick = stickInScene();
        joystick->setSwallowsTouches(swallows);
        EndCounter* counter = EndCounter::make();
        scene_->addChild(counter);
        Touch* touch = begin(1, Point(210, 200));
        EXPECT_TRUE(joystick->isActive());
        touchUp(touch);
        // Without swallowing, the lift reaches the stick and the counter both; with it, the
        // claimed touch is kept from the counter.
        EXPECT_EQ(counter->ended, swallows ? 0 : 1) << "swallows " << swallows;
        joystick->removeFromParent();
        counter->removeFromParent();
    }
}

TEST_F(JoystickTest, TheHolderCarriesTheSkinAndMovesTheThumbEachFrame) {
    JoystickHolder* holder = JoystickHolder::create();
    Sprite* base = Sprite::create("test_button.png");
    Sprite* thumb = Sprite::create("test_sprite.png");
    Joystick* joystick = Joystick::create(Rect(0, 0, 100, 100));
    holder->setBackgroundSprite(base);
    holder->setThumbSprite(thumb);
    holder->setJoystick(joystick);
    holder->setPosition(Point(300, 300));
    scene_->addChild(holder, 10000);

    // Everything at the holder's origin, the thumb above the base.
    EXPECT_EQ(base->getParent(), holder);
    EXPECT_EQ(thumb->getParent(), holder);
    EXPECT_EQ(joystick->getParent(), holder);
    EXPECT_LT(base->getZOrder(), thumb->getZOrder());
    EXPECT_EQ(joystick->getPosition(), Point());
    // A box 200 wide and 80 high centred on (300, 300), so the base is centred on the holder's
    // origin.
    EXPECT_EQ(base->worldBoundingBox(), Rect(200, 260, 200, 80));

    Touch* touch = begin(1, Point(300, 300));
    touchMove(touch, Point(330, 260));
    // The thumb sprite follows in the frame update, so it has not moved until a frame runs. The
    // offset (30, -40) is exactly 50 long and isn't clamped.
    frames(1);
    EXPECT_TRUE(holder->isActive());
    EXPECT_EQ(thumb->getPosition(), Point(30, -40));
    EXPECT_NEAR(holder->getVelocity().x, 0.6f, 1e-5f);
    EXPECT_NEAR(holder->getVelocity().y, -0.8f, 1e-5f);

    Dictionary* state = Dictionary::create();
    holder->describeState(state);
    EXPECT_TRUE(dynamicCast<Boolean>(state->objectForKey("active"))->getValue());
    auto* velocity = dynamicCast<Array>(state->objectForKey("velocity"));
    ASSERT_NE(velocity, nullptr);
    EXPECT_NEAR(dynamicCast<Number>(velocity->objectAtIndex(0))->doubleValue(), 0.6, 1e-5);

    // Moving the holder moves the stick's centre with it.
    touchUp(touch);
    frames(1);
    EXPECT_EQ(thumb->getPosition(), Point());
    holder->setPosition(Point(600, 500));
    // 40 to the right of the holder's new place gives 40 / 50 = 0.8. This finger stays down for
    // the checks that follow.
    begin(2, Point(640, 500));
    frames(1);
    EXPECT_EQ(thumb->getPosition(), Point(40, 0));
    EXPECT_NEAR(holder->getVelocity().x, 0.8f, 1e-5f);

    // A new thumb replaces the old one.
    const RefPtr<Sprite> oldThumb(thumb);
    Sprite* other = Sprite::create("test_icon.png");
    holder->setThumbSprite(other);
    // `oldThumb` holds a reference to the replaced sprite, so it can still be asked for its parent
    // after the holder has dropped it.
    EXPECT_EQ(thumb->getParent(), nullptr);
    // The new thumb takes the stick's current offset at once, with no frame run in between.
    EXPECT_EQ(other->getPosition(), Point(40, 0));

    // Without a joystick the holder reports a still stick.
    holder->setJoystick(nullptr);
    // The second finger is still down, so the still state comes from the missing joystick and not
    // from a release.
    EXPECT_FALSE(holder->isActive());
    EXPECT_EQ(holder->getVelocity(), Point());
}

}  // namespace
