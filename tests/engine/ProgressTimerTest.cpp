/*
 * Checks how a ProgressTimer holds its sprite, limits its settings, is driven by ProgressFromTo,
 * works out the part of the picture it shows and describes itself. Most tests build a timer over a
 * 200 x 80 picture and read the outcome back through getters. Where actions are involved, the
 * timer is first added to the fixture's scene and time is then advanced with frames(), at 60
 * frames to the second. Expected numbers are worked out from the picture's size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Values.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class ProgressTimerTest : public testsupport::SceneFixture {
protected:
    // A timer over the 200 x 80 button picture, in the running scene.
    ProgressTimer* barInScene() {
        // A new timer is radial, so the type has to be set here. The scene is needed for the tests
        // that run actions, which advance with its frames.
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("test_button.png"));
        timer->setType(ProgressTimerType::Bar);
        scene_->addChild(timer);
        return timer;
    }
};

TEST_F(ProgressTimerTest, WrapsTheSpriteAsAChildAtItsCentre) {
    Sprite* sprite = Sprite::create("test_button.png");
    ProgressTimer* timer = ProgressTimer::create(sprite);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(sprite->getParent(), timer);
    // The position is in the timer's own space: half of 200 x 80.
    EXPECT_EQ(sprite->getPosition(), Point(100, 40));
    EXPECT_EQ(timer->getContentSize(), Size(200, 80));
    EXPECT_EQ(timer->getAnchorPoint(), Point(0.5f, 0.5f));

    // Defaults.
    EXPECT_EQ(timer->getType(), ProgressTimerType::Radial);
    EXPECT_EQ(timer->getPercentage(), 0.f);
    EXPECT_EQ(timer->getMidpoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(timer->getBarChangeRate(), Point(1.f, 1.f));
    EXPECT_FALSE(timer->isReverseDirection());

    // Centred on its position: the picture spans the position +- half its size.
    timer->setPosition(Point(500, 300));
    // The corner is (500 - 100, 300 - 40), which holds only if the timer's anchor and the sprite's
    // place inside it agree.
    EXPECT_EQ(sprite->worldBoundingBox(), Rect(400, 260, 200, 80));

    // Another sprite takes the first one's place; none leaves an empty timer.
    Sprite* other = Sprite::create("test_sprite.png");
    timer->setSprite(other);
    EXPECT_EQ(sprite->getParent(), nullptr);
    // The count stays at one because the old sprite is detached when the new one comes in, and the
    // timer's size follows the new picture.
    EXPECT_EQ(timer->getChildrenCount(), 1u);
    EXPECT_EQ(timer->getContentSize(), Size(64, 64));
    timer->setSprite(nullptr);
    EXPECT_EQ(timer->getChildrenCount(), 0u);
    EXPECT_EQ(timer->getContentSize(), Size());

    // A null sprite is no failure: create still returns a timer, in the same state that
    // setSprite(nullptr) leaves behind.
    ProgressTimer* empty = ProgressTimer::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSprite(), nullptr);
}

TEST_F(ProgressTimerTest, SettingsAreClampedToTheirRanges) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("test_button.png"));
    const struct {
        float in;
        float out;
    } percentages[] = {{42.5f, 42.5f},
                       {0.f, 0.f},
                       {100.f, 100.f},
                       {-5.f, 0.f},
                       {150.f, 100.f},
                       {std::numeric_limits<float>::quiet_NaN(), 0.f},
                       {std::numeric_limits<float>::infinity(), 100.f}};
    for (const auto& p : percentages) {
        // NaN is the case to watch, since it compares false with both bounds and can slip through
        // a plain clamp. It has to read back as 0, while infinity is cut to 100 like any large
        // value.
        timer->setPercentage(p.in);
        EXPECT_EQ(timer->getPercentage(), p.out) << p.in;
    }

    // Each coordinate is limited to 0..1 by itself: -1 rises to 0 and 2 falls to 1.
    timer->setMidpoint(Point(-1.f, 2.f));
    EXPECT_EQ(timer->getMidpoint(), Point(0.f, 1.f));
    timer->setMidpoint(Point(0.25f, 0.75f));
    EXPECT_EQ(timer->getMidpoint(), Point(0.25f, 0.75f));
    timer->setBarChangeRate(Point(2.f, -1.f));
    EXPECT_EQ(timer->getBarChangeRate(), Point(1.f, 0.f));

    // Type and direction are kept as set.
    timer->setType(ProgressTimerType::Bar);
    timer->setReverseDirection(true);
    EXPECT_EQ(timer->getType(), ProgressTimerType::Bar);
    EXPECT_TRUE(timer->isReverseDirection());
}

TEST_F(ProgressTimerTest, ProgressFromToEndsExactlyOnItsTarget) {
    const struct {
        float duration;
        float from;
        float to;
        // Half the duration at 60 frames a second: 5 s gives 150.
        int halfway;   // frames to the middle
        float middle;  // the percentage there
    } cases[] = {
        {1.f, 0.f, 100.f, 30, 50.f},  // the revive bar's refill
        {5.f, 100.f, 0.f, 150, 50.f},
        {10.f, 0.f, 80.f, 300, 40.f},
        {0.5f, 80.f, 100.f, 15, 90.f},
        // A start below 0 (a bar shortened past its end) stays at 0.
        {1.f, -20.f, 0.f, 30, 0.f},
    };
    for (const auto& c : cases) {
        ProgressTimer* timer = barInScene();
        // No case starts at, ends on or passes its middle at 55, so a timer that the action never
        // touched would fail.
        timer->setPercentage(55.f);
        timer->runAction(ProgressFromTo::create(c.duration, c.from, c.to));
        frames(c.halfway);
        // Summed frame times carry rounding errors, hence the tolerance at the middle. In the last
        // case the action is at -10 by now, and the timer's own limit turns that into 0.
        EXPECT_NEAR(timer->getPercentage(), c.middle, 0.01f) << c.from << " -> " << c.to;
        frames(c.halfway);
        // Compared exactly: the final step must land on the target, not merely come near it, or a
        // full bar could stop just short of 100.
        EXPECT_EQ(timer->getPercentage(), c.to) << c.from << " -> " << c.to;
        EXPECT_EQ(timer->numberOfRunningActions(), 0u);
        // The scene outlives the loop, so each timer is taken out before the next case adds its
        // own.
        timer->removeFromParent();
    }
}

TEST_F(ProgressTimerTest, ASequenceOfFillsChainsOnTheSameTimer) {
    // Drain, pause, refill: the power-up slot's cycle, shortened.
    ProgressTimer* timer = barInScene();
    timer->setPercentage(100.f);
    // Each fill starts from its own first value, not from where the timer stands, so the 100 set
    // above gives way to 80. The three parts last 30, 60 and 15 frames, which are the steps taken
    // below.
    timer->runAction(Sequence::create({ProgressFromTo::create(0.5f, 80.f, 0.f), ProgressFromTo::create(1.f, 0.f, 80.f),
                                       ProgressFromTo::create(0.25f, 80.f, 100.f)}));
    frames(30);
    EXPECT_NEAR(timer->getPercentage(), 0.f, 0.01f);  // the refill may have begun by a rounding error
    frames(60);
    EXPECT_NEAR(timer->getPercentage(), 80.f, 0.01f);
    frames(15);
    // No action follows the last fill, so its end can be compared exactly.
    EXPECT_EQ(timer->getPercentage(), 100.f);
}

TEST_F(ProgressTimerTest, TheShownPartFollowsTypeMidpointRateAndDirection) {
    // Over the 200 x 80 picture.
    const struct {
        const char* what;
        ProgressTimerType type;
        // The point that stays put while a bar grows: x = 0 holds the left edge, x = 1 the right
        // edge, 0.5 the middle.
        Point midpoint;
        // How far each axis follows the percentage: 1 scales it fully, 0 keeps it at full size.
        // With (1, 0) a quarter-full bar is 50 wide and still 80 high.
        Point rate;
        // Swaps the side a bar grows from: midpoint (0, 0) reversed shows the same rectangle as
        // midpoint (1, 0) does unreversed, starting at 200 - 50 = 150.
        bool reverse;
        float percentage;
        // Left, bottom, width and height inside the picture. Half full from the centre on both
        // axes gives 100 x 40, placed at (50, 20). An empty timer gives a rectangle of zeros
        // whatever its type.
        Rect shown;
    } cases[] = {
        {"bar from the left", ProgressTimerType::Bar, {0, 0}, {1, 0}, false, 25.f, {0, 0, 50, 80}},
        {"bar from the left, full", ProgressTimerType::Bar, {0, 0}, {1, 0}, false, 100.f, {0, 0, 200, 80}},
        {"reversed bar from the right", ProgressTimerType::Bar, {0, 0}, {1, 0}, true, 25.f, {150, 0, 50, 80}},
        {"bar from the right", ProgressTimerType::Bar, {1, 0}, {1, 0}, false, 25.f, {150, 0, 50, 80}},
        {"bar from the bottom", ProgressTimerType::Bar, {0, 0}, {0, 1}, false, 75.f, {0, 0, 200, 60}},
        {"bar from the centre, both ways",
         ProgressTimerType::Bar,
         {0.5f, 0.5f},
         {1, 1},
         false,
         50.f,
         {50, 20, 100, 40}},
        {"empty bar", ProgressTimerType::Bar, {0, 0}, {1, 0}, false, 0.f, {0, 0, 0, 0}},
        {"radial", ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 30.f, {0, 0, 200, 80}},
        {"empty radial", ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 0.f, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("test_button.png"));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        // A radial timer reports the whole picture as soon as it shows anything, so this rectangle
        // does not tell how full it is; the sweep angle below does.
        EXPECT_EQ(timer->getShownRect(), c.shown) << c.what;
    }

    ProgressTimer* radial = ProgressTimer::create(Sprite::create("test_button.png"));
    radial->setPercentage(30.f);
    // 30 percent of a full turn: 0.3 * 360 = 108.
    EXPECT_FLOAT_EQ(radial->getSweepDegrees(), 108.f);
}

TEST_F(ProgressTimerTest, TheSpriteTakesColourActionsAndTheTimersCascade) {
    ProgressTimer* timer = barInScene();
    Sprite* sprite = timer->getSprite();

    // The bar's own tint, as the level sets it each frame.
    sprite->setColor(Color3B(0, 225, 0));
    EXPECT_EQ(sprite->getDisplayedColor(), Color3B(0, 225, 0));

    // The timer's colour and opacity multiply into the picture's.
    timer->setOpacity(128);
    EXPECT_EQ(sprite->getDisplayedOpacity(), 128);
    timer->setColor(Color3B(255, 0, 255));
    // Channels multiply one by one: red is 0 in the sprite, green is 0 in the timer and blue is 0
    // in the sprite, so nothing is left of either colour.
    EXPECT_EQ(sprite->getDisplayedColor(), Color3B(0, 0, 0));
    // White multiplies by one, which takes the timer's tint out again. The opacity of 128 stays,
    // but the check below does not depend on it.
    timer->setColor(Color3B::white());

    // Actions on the sprite run while the timer is on the stage.
    sprite->runAction(TintTo::create(0.5f, 200, 20, 0));
    frames(30);
    // Reads the sprite's own colour, not the displayed one, so the timer's cascade has no part in
    // the result. The 0.5 s tint is over after these 30 frames.
    EXPECT_EQ(sprite->getColor(), Color3B(200, 20, 0));
}

TEST_F(ProgressTimerTest, DescribesItsFill) {
    ProgressTimer* timer = barInScene();
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(1, 0));
    timer->setPercentage(40.f);
    Dictionary* state = Dictionary::create();
    timer->describeState(state);
    EXPECT_EQ(state->valueForKey("type")->getString(), "bar");
    EXPECT_EQ(state->valueForKey("percentage")->intValue(), 40);
    auto* midpoint = dynamicCast<Array>(state->objectForKey("midpoint"));
    auto* rate = dynamicCast<Array>(state->objectForKey("barChangeRate"));
    auto* shown = dynamicCast<Array>(state->objectForKey("shown"));
    // All three are dereferenced below, so a missing key or a value of another type has to stop
    // the test here.
    ASSERT_TRUE(midpoint && rate && shown);
    EXPECT_EQ(dynamicCast<Number>(midpoint->objectAtIndex(0))->doubleValue(), 0.0);
    EXPECT_EQ(dynamicCast<Number>(rate->objectAtIndex(0))->doubleValue(), 1.0);
    EXPECT_EQ(dynamicCast<Number>(rate->objectAtIndex(1))->doubleValue(), 0.0);
    // Index 2 is the width of the shown rectangle: 40 percent of 200.
    EXPECT_EQ(dynamicCast<Number>(shown->objectAtIndex(2))->doubleValue(), 80.0);
    // The direction is written only when it is reversed, so a missing key stands for the normal
    // one.
    EXPECT_FALSE(state->hasKey("reverse"));

    timer->setType(ProgressTimerType::Radial);
    timer->setReverseDirection(true);
    // A fresh dictionary, because "shown" left over from the bar would defeat the check that a
    // radial timer does not write it.
    Dictionary* radial = Dictionary::create();
    timer->describeState(radial);
    EXPECT_EQ(radial->valueForKey("type")->getString(), "radial");
    EXPECT_FALSE(radial->hasKey("shown"));
    EXPECT_TRUE(dynamicCast<Boolean>(radial->objectForKey("reverse"))->getValue());
}

}  // namespace
