/*
 * Checks a scroll view through its content offset, the reports to its delegate and the buttons
 * that lie under it. The fixture builds one running scene with a vertical view and two buttons,
 * and the tests then send touches through drag() and tap(), or call the view directly. Offsets run
 * from view size minus content size up to 0, here from 400 - 1000 = -600 to 0, and nearly every
 * expected number follows from that range. Glides and eased moves advance only with frames(), so a
 * test can look at the view between two steps.
 */
#include "engine/scene/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"
#include "tests/support/TouchInput.h"

using namespace engine;

namespace {

// Counts what the view reports and keeps the offsets it reported.
class RecordingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }

    std::vector<Point> offsets;
    int zooms = 0;
};

// A vertical view of 300 x 400 at (100, 100) on content 300 x 1000, opened at
// its top (offset y -600). Its container holds a menu with a button (200 x 80)
// at (250, 400) on the window, inside the view, and one just below the view, at
// (250, 60), clipped out.
class ScrollViewTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    // The view is filled and scrolled before it joins the scene, and the buttons are kept in
    // members so that tests can look at their state while a touch is still down.
    void SetUp() override {
        LeakChecked::SetUp();
        scene_ = Scene::create();
        Director::sharedDirector()->runWithScene(scene_.get());
        view_ = ScrollView::create(Size(300, 400));
        view_->setPosition(Point(100, 100));
        view_->setDirection(ScrollView::Direction::Vertical);
        view_->setContentSize(Size(300, 1000));
        view_->setDelegate(&delegate_);
        inside_ = button(&insideHits_);
        // A point in the container shows at the view's position plus the offset plus the point
        // itself: 100 + 0 + 150 = 250 across and 100 - 600 + 900 = 400 up. The other button comes
        // out at 100 - 600 + 560 = 60, under the view's lower edge at 100.
        inside_->setPosition(Point(150, 900));
        below_ = button(&belowHits_);
        below_->setPosition(Point(150, 560));
        Menu* menu = Menu::create({inside_.get(), below_.get()});
        menu->setPosition(Point(0, 0));
        view_->getContainer()->addChild(menu);
        view_->setContentOffset(Point(0, -600));
        scene_->addChild(view_.get());
        // The delegate was set before the offset, so the reports of the set-up are dropped here
        // and each test counts from zero.
        delegate_.offsets.clear();
    }
    // The fixture's own references go before the base class's tear-down runs, so they cannot keep
    // the touch, the view, the buttons or the scene alive during it.
    void TearDown() override {
        touch_.reset();
        view_.reset();
        inside_.reset();
        below_.reset();
        scene_.reset();
        LeakChecked::TearDown();
    }

    MenuItemSprite* button(int* hits) {
        return MenuItemSprite::create(Sprite::create("test_button.png"), Sprite::create("test_button_pressed.png"),
                                      [hits](Ref*) { ++*hits; });
    }

    // One finger: down, moves (each one frame apart, as the window reports
    // them), a last move to where it stopped, and up.
    void drag(const Point& from, const std::vector<Point>& path, bool holdStill = true) {
        touch_ = testsupport::touchDown(1, from);
        frames(1);
        for (const Point& to : path) {
            testsupport::touchMove(touch_.get(), to);
            frames(1);
        }
        // A last move over no distance tells the view that the finger has come to rest, so the
        // release does not start a glide. Passing holdStill as false leaves the finger in motion
        // when it lifts.
        if (holdStill && !path.empty()) testsupport::touchMove(touch_.get(), path.back());
        testsupport::touchUp(touch_.get());
    }
    // An empty path sends only down and up, one frame apart, with no move between them.
    void tap(const Point& at) { drag(at, {}); }

    float offsetY() const { return view_->getContentOffset().y; }

    RecordingDelegate delegate_;
    RefPtr<Scene> scene_;
    RefPtr<ScrollView> view_;
    RefPtr<MenuItemSprite> inside_;
    RefPtr<MenuItemSprite> below_;
    int insideHits_ = 0;
    int belowHits_ = 0;
    RefPtr<Touch> touch_;
};

// An axis is held between view size minus content size and 0, so 900 wide content in a 300 wide
// view stops at 300 - 900 = -600. An axis the view does not scroll is left alone: x stays 25 in
// the vertical cases and y stays 7 in a horizontal one. Content shorter than the view sits at 400
// - 100 = 300, which puts its upper edge on the view's upper edge.
TEST_F(ScrollViewTest, ClampingKeepsTheContentsEdgesOutsideTheViewAlongTheAxesItScrolls) {
    using D = ScrollView::Direction;
    const struct {
        const char* what;
        D direction;
        Size content;
        Point placed;
        Point clamped;
    } cases[] = {
        {"below the range", D::Vertical, Size(300, 1000), Point(25, -2000), Point(25, -600)},
        {"above the range", D::Vertical, Size(300, 1000), Point(25, 50), Point(25, 0)},
        {"inside the range", D::Vertical, Size(300, 1000), Point(-40, -300), Point(-40, -300)},
        {"shorter content stays at the top", D::Vertical, Size(300, 100), Point(0, -50), Point(0, 300)},
        {"horizontal, past the left", D::Horizontal, Size(900, 400), Point(100, 7), Point(0, 7)},
        {"horizontal, past the right", D::Horizontal, Size(900, 400), Point(-800, 0), Point(-600, 0)},
        {"narrower content stays at the left", D::Horizontal, Size(100, 400), Point(-20, 0), Point(0, 0)},
        {"both ways", D::Both, Size(900, 1000), Point(-700, 20), Point(-600, 0)},
    };
    for (const auto& c : cases) {
        view_->setDirection(c.direction);
        view_->setContentSize(c.content);
        EXPECT_EQ(view_->getContainer()->getContentSize(), c.content) << c.what;
        // Placing the container itself goes around the view, which is how it can get outside the
        // range in the first place.
        view_->getContainer()->setPosition(c.placed);
        view_->clampContainer(false);
        EXPECT_EQ(view_->getContentOffset(), c.clamped) << c.what;
        EXPECT_FALSE(view_->isMoving()) << c.what;
    }
    // Every move through the view is heard.
    EXPECT_EQ(delegate_.offsets.size(), std::size(cases));
}

TEST_F(ScrollViewTest, AnAnimatedClampEasesIntoTheRangeAndReportsEveryStep) {
    view_->getContainer()->setPosition(Point(25, -2000));
    view_->clampContainer(true);
    EXPECT_TRUE(view_->isMoving());
    EXPECT_EQ(offsetY(), -2000) << "the move starts with the next frame";

    float last = -2000;
    int steps = 0;
    // The limit of 100 steps ends the loop if the move never finishes. Within it each frame has to
    // bring the content closer, and none may carry it past -600.
    while (view_->isMoving() && steps < 100) {
        frames(1);
        ++steps;
        EXPECT_GT(offsetY(), last) << "step " << steps;
        EXPECT_LE(offsetY(), -600) << "step " << steps;
        last = offsetY();
    }
    // The move takes the animation's duration in sixtieths of a second, with one report for each
    // frame and none for the call that started it.
    EXPECT_EQ(steps, static_cast<int>(std::lround(ScrollView::kAnimationDuration * 60)));
    EXPECT_EQ(view_->getContentOffset(), Point(25, -600));
    ASSERT_EQ(delegate_.offsets.size(), static_cast<std::size_t>(steps));
    EXPECT_EQ(delegate_.offsets.back(), Point(25, -600));

    // Already in range: it arrives at once.
    view_->clampContainer(true);
    EXPECT_FALSE(view_->isMoving());
}

TEST_F(ScrollViewTest, ATapReachesTheButtonInsideAndADragScrollsWithoutPressingIt) {
    tap(Point(250, 400));
    EXPECT_EQ(insideHits_, 1) << "a tap is the button's";
    EXPECT_EQ(offsetY(), -600);

    // A small wobble is still a tap.
    drag(Point(250, 400), {Point(253, 405), Point(250, 395)});
    EXPECT_EQ(insideHits_, 2);
    EXPECT_EQ(offsetY(), -600);

    // Across the view's direction the finger does not scroll: the button keeps the touch.
    drag(Point(250, 400), {Point(300, 401)});
    EXPECT_EQ(insideHits_, 3);

    // Upwards past the threshold: the content follows the finger from where it
    // was put down, and the button is let go without firing.
    touch_ = testsupport::touchDown(1, Point(250, 400));
    EXPECT_TRUE(inside_->isSelected());
    testsupport::touchMove(touch_.get(), Point(250, 460));
    EXPECT_TRUE(view_->isDragging());
    EXPECT_FALSE(inside_->isSelected()) << "the drag takes the touch from the button";
    // All 60 points of the move are applied, -600 + 60 = -540, with nothing held back for the
    // distance it took to recognise the drag.
    EXPECT_EQ(offsetY(), -540);
    testsupport::touchMove(touch_.get(), Point(250, 500));
    EXPECT_EQ(offsetY(), -500);
    testsupport::touchMove(touch_.get(), Point(250, 500));
    testsupport::touchUp(touch_.get());
    frames(1);
    EXPECT_EQ(insideHits_, 3) << "a drag never fires the button it started on";
    EXPECT_EQ(offsetY(), -500);
    EXPECT_FALSE(view_->isMoving()) << "released at rest, it stays";
    // Only the two moves that scrolled were reported. The taps, the wobble, the sideways move and
    // the last still move add nothing.
    EXPECT_EQ(delegate_.offsets.size(), 2u);
}

TEST_F(ScrollViewTest, WhatLiesOutsideTheViewIsClippedForTouchesAndInTheDump) {
    tap(Point(250, 60));
    EXPECT_EQ(belowHits_, 0) << "the button below the view is hidden by it";

    // Scrolled into the view, it answers.
    view_->setContentOffset(Point(0, -300));
    tap(Point(250, 360));
    EXPECT_EQ(belowHits_, 1);

    view_->setContentOffset(Point(0, -600));
    // The offset is back where the first tap failed, so clipping is the only thing that differs.
    view_->setClippingToBounds(false);
    tap(Point(250, 60));
    EXPECT_EQ(belowHits_, 2) << "without clipping the whole content answers";

    view_->setClippingToBounds(true);
    Dictionary* state = Dictionary::create();
    view_->describeState(state);
    auto* clip = dynamicCast<Array>(state->objectForKey("clip"));
    ASSERT_NE(clip, nullptr);
    // The clip is given in window coordinates as x, y, width and height: the view's position
    // followed by its size. These are whole numbers, so comparing them exactly is sound.
    const double expected[] = {100, 100, 300, 400};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(dynamicCast<Number>(clip->objectAtIndex(i))->doubleValue(), expected[i]);
    EXPECT_EQ(dynamicCast<String>(state->objectForKey("direction"))->getString(), "vertical");
    EXPECT_NE(state->objectForKey("contentOffset"), nullptr);
}

TEST_F(ScrollViewTest, PullingPastAnEndGivesHalfTheMoveAndSpringsBackOnRelease) {
    // From the top of the content, pulling further down moves at half the finger's speed.
    drag(Point(250, 300), {Point(250, 280), Point(250, 180)});
    EXPECT_EQ(offsetY(), -600 - 20 * 0.5f - 100 * 0.5f);
    EXPECT_TRUE(view_->isMoving()) << "released past the end";
    frames(30);
    EXPECT_FALSE(view_->isMoving());
    EXPECT_EQ(offsetY(), -600);

    // Not bounceable: the drag stops at the end.
    view_->setBounceable(false);
    // The same drag now has no effect, because each move is held at -600.
    drag(Point(250, 300), {Point(250, 280), Point(250, 180)});
    EXPECT_EQ(offsetY(), -600);
    EXPECT_FALSE(view_->isMoving());
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowingDownAndStopsAtTheEnd) {
    // The finger leaves moving 40 points a frame.
    drag(Point(250, 200), {Point(250, 230), Point(250, 270)}, /*holdStill=*/false);
    EXPECT_EQ(offsetY(), -530);
    ASSERT_TRUE(view_->isMoving());
    float last = offsetY();
    float lastStep = 40;
    for (int i = 0; i < 5; ++i) {
        frames(1);
        const float step = offsetY() - last;
        EXPECT_GT(step, 0) << i;
        EXPECT_LT(step, lastStep) << "each frame a little slower";
        last = offsetY();
        lastStep = step;
    }
    // Far enough to reach the top, where it stops; a finger put down holds it.
    frames(600);
    EXPECT_FALSE(view_->isMoving());
    EXPECT_EQ(offsetY(), 0);

    view_->setContentOffset(Point(0, -600));
    drag(Point(250, 200), {Point(250, 230), Point(250, 270)}, false);
    // Two frames put the view in the middle of its glide, so the offset noted next is one that
    // would go on changing if the finger did not hold it.
    frames(2);
    const float held = offsetY();
    touch_ = testsupport::touchDown(2, Point(250, 300));
    frames(10);
    EXPECT_EQ(offsetY(), held);
    testsupport::touchUp(touch_.get());
}

TEST_F(ScrollViewTest, OnlyTouchesThatStartInsideTheShownViewScrollIt) {
    drag(Point(600, 300), {Point(600, 360), Point(600, 400)});
    EXPECT_EQ(offsetY(), -600) << "outside the view";

    view_->setVisible(false);
    drag(Point(250, 300), {Point(250, 360), Point(250, 400)});
    EXPECT_EQ(offsetY(), -600) << "hidden";
    view_->setVisible(true);

    // A modal layer above takes the touch first.
    class Modal : public Layer {
    public:
        // Claiming the touch keeps it from the view below, whose offset must not change.
        bool onTouchBegan(Touch*) override { return true; }
    };
    auto* modal = createAutoreleased<Modal>();
    modal->setTouchMode(TouchMode::OneByOne);
    modal->setTouchPriority(-10000);
    modal->setTouchEnabled(true);
    scene_->addChild(modal);
    drag(Point(250, 300), {Point(250, 360), Point(250, 400)});
    EXPECT_EQ(offsetY(), -600) << "under a modal layer";
    modal->removeFromParent();

    // The same drag as under the modal layer and on the hidden view now scrolls by 60 + 40 = 100
    // points, which shows that those conditions stopped it and not the gesture.
    drag(Point(250, 300), {Point(250, 360), Point(250, 400)});
    EXPECT_EQ(offsetY(), -500);
}

TEST_F(ScrollViewTest, ZoomingScalesTheContainerWithinItsLimitsAndClampsAgain) {
    view_->setMinScale(0.5f);
    view_->setMaxScale(2.f);
    // The scale is cut to the maximum of 2. The content then stands 2000 high in a view of 400, so
    // the lowest offset becomes -1600.
    view_->setZoomScale(4.f);
    EXPECT_EQ(view_->getZoomScale(), 2.f);
    EXPECT_EQ(delegate_.zooms, 1);
    EXPECT_EQ(view_->minContainerOffset().y, 400 - 2000);
    // The scale is raised to the minimum of 0.5. The content is now 500 high and its range only
    // -100 to 0, so the old offset no longer fits and is clamped.
    view_->setZoomScale(0.25f);
    EXPECT_EQ(view_->getZoomScale(), 0.5f);
    EXPECT_EQ(offsetY(), -100) << "clamped to the smaller content's range";
    view_->setZoomScale(0.5f);
    EXPECT_EQ(delegate_.zooms, 2) << "no change, no report";
}

TEST_F(ScrollViewTest, ANewContainerTakesTheOldOnesPlace) {
    Node* old = view_->getContainer();
    Node* fresh = Layer::create();
    view_->setContainer(fresh);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(view_->getContainer(), fresh);
    // An offset is the position of the container's lower left corner. That holds only with the
    // anchor at (0, 0) and in use, so the view sets both on whatever container it is given.
    EXPECT_EQ(fresh->getAnchorPoint(), Point(0, 0));
    EXPECT_FALSE(fresh->isIgnoreAnchorPointForPosition());
    // The new layer keeps its own size, and the 300 x 1000 of the old container is not carried
    // over.
    EXPECT_EQ(view_->getContentSize(), Size(1024, 768)) << "the content size is the container's";
    // A null container is ignored and the current one stays.
    view_->setContainer(nullptr);
    EXPECT_EQ(view_->getContainer(), fresh);
    EXPECT_TRUE(TouchDispatcher::shared().isTargetedDelegate(view_.get()));
    EXPECT_EQ(TouchDispatcher::shared().getPriority(view_.get()), ScrollView::kDefaultPriority);
}

}  // namespace
