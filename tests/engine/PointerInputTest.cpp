/*
 * Sends batches of finger events into PointerInput and compares what a recording delegate hears,
 * as lines of text, with an expected log. A batch goes in through began, moved, ended or
 * cancelled, reaches the recorder by way of the shared TouchDispatcher, and is read back with
 * take(). The recorder has to be registered, as a standard or a targeted delegate, before the
 * first event is sent. The last test needs none of this, as it only checks a coordinate
 * conversion.
 */
#include "engine/scene/PointerInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Touch 1 at Point(10, 20) reads "1@10,20", because %g drops the zeros after the point. Text
// beyond 63 characters would be cut off by snprintf, not written past the buffer.
std::string describe(const Touch* touch) {
    char text[64];
    std::snprintf(text, sizeof text, "%d@%g,%g", touch->getId(), static_cast<double>(touch->getLocation().x),
                  static_cast<double>(touch->getLocation().y));
    return text;
}

std::string describe(const std::vector<Touch*>& touches) {
    std::string out;
    // The space goes before each touch but the first, so no trimming is needed, and an empty list
    // gives an empty string.
    for (const Touch* touch : touches) out += (out.empty() ? "" : " ") + describe(touch);
    return out;
}

// Notes what it hears, as a standard delegate ("all began 1@10,20 2@30,40") and as a
// targeted one that claims every touch ("began 1@10,20").
class Recorder : public Ref, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    explicit Recorder(Log* log) : log_(log) {}

    bool onTouchBegan(Touch* touch) override {
        note("began " + describe(touch));
        return true;
    }
    void onTouchMoved(Touch* touch) override { note("moved " + describe(touch)); }
    void onTouchEnded(Touch* touch) override { note("ended " + describe(touch)); }
    void onTouchCancelled(Touch* touch) override { note("cancelled " + describe(touch)); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override { note("all began " + describe(touches)); }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { note("all moved " + describe(touches)); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { note("all ended " + describe(touches)); }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override { note("all cancelled " + describe(touches)); }
    Ref* touchOwner() override { return this; }

private:
    void note(const std::string& event) { log_->push_back(event); }
    // Borrowed from the fixture: the vector must outlive the recorder, so TearDown drops the
    // fixture's reference while log_ still exists.
    Log* log_;
};

class PointerInputTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    void SetUp() override {
        LeakChecked::SetUp();
        recorder_ = RefPtr<Recorder>::adopt(new Recorder(&log_));
    }
    void TearDown() override {
        recorder_.reset();
        LeakChecked::TearDown();
    }

    void listenAsStandard() { TouchDispatcher::shared().addStandardDelegate(recorder_.get(), 0); }
    void listenAsTargeted() { TouchDispatcher::shared().addTargetedDelegate(recorder_.get(), 0, true); }
    // Swapping hands over the lines and empties log_ in one step, so each check sees only what was
    // heard since the one before.
    Log take() {
        Log taken;
        taken.swap(log_);
        return taken;
    }

    PointerInput& input = PointerInput::shared();
    Log log_;
    RefPtr<Recorder> recorder_;
};

TEST_F(PointerInputTest, EachFingerFollowsItsOwnTouchFromDownToUp) {
    listenAsStandard();
    input.began({{1, Point(10, 20)}, {2, Point(30, 40)}});
    // Fetched before the move, so the checks below show that the move updated this same object:
    // its previous place is (30, 40), not (35, 45).
    Touch* second = TouchDispatcher::shared().activeTouch(2);
    input.moved({{2, Point(35, 45)}});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPreviousLocation(), Point(30, 40));
    EXPECT_EQ(second->getStartLocation(), Point(30, 40));
    input.began({{3, Point(50, 60)}});
    input.moved({{1, Point(12, 22)}, {3, Point(55, 65)}});
    input.ended({{1, Point(11, 21)}});
    EXPECT_TRUE(input.isDown(2));
    EXPECT_FALSE(input.isDown(1));
    EXPECT_EQ(input.downCount(), 2u);
    // Taken away by the system: where it was is where it stays.
    input.cancelled({2, 3});
    EXPECT_EQ(input.downCount(), 0u);
    EXPECT_EQ(TouchDispatcher::shared().activeTouchCount(), 0u);
    // One batch makes one line that names only the fingers in it. The cancel brings ids without
    // places, so 2 and 3 are logged where their last moves left them.
    EXPECT_EQ(take(), (Log{"all began 1@10,20 2@30,40", "all moved 2@35,45", "all began 3@50,60",
                           "all moved 1@12,22 3@55,65", "all ended 1@11,21", "all cancelled 2@35,45 3@55,65"}));
}

TEST_F(PointerInputTest, FingersThatAreNotDownAreDroppedWithoutAWord) {
    listenAsStandard();
    input.moved({{7, Point(1, 1)}});
    input.ended({{7, Point(1, 1)}});
    input.cancelled({7});
    input.moved({});
    // Covers the empty batch too: it must not reach the delegate as a call with no touches.
    EXPECT_TRUE(take().empty()) << "no finger ever went down";

    // One that never began rides along with one that did, and is left out.
    input.began({{1, Point(5, 5)}, {1, Point(6, 6)}});  // named twice: its first place counts
    input.moved({{8, Point(2, 2)}, {1, Point(7, 7)}});
    input.ended({{1, Point(8, 8)}, {8, Point(2, 2)}});
    input.ended({{1, Point(9, 9)}});  // ended already
    input.cancelled({1});
    EXPECT_EQ(take(), (Log{"all began 1@5,5", "all moved 1@7,7", "all ended 1@8,8"}));
}

TEST_F(PointerInputTest, AFingerThatBeginsAgainWhileDownStartsAFreshTouch) {
    listenAsTargeted();
    input.began({{4, Point(1, 2)}});
    input.began({{4, Point(3, 4)}});  // its end was lost
    // The second began first cancels the old touch at its last known place, (1, 2), and only then
    // begins the new one at (3, 4), so every began the delegate hears is matched by an end or a
    // cancel.
    input.ended({{4, Point(5, 6)}});
    EXPECT_EQ(take(), (Log{"began 4@1,2", "cancelled 4@1,2", "began 4@3,4", "ended 4@5,6"}));

    // A fresh start forgets the fingers down: their later events are dropped.
    input.began({{5, Point(1, 1)}});
    Director::sharedDirector()->reset();
    listenAsTargeted();
    EXPECT_FALSE(input.isDown(5));
    input.ended({{5, Point(1, 1)}});
    // Neither the reset nor the late end adds a line, so a delegate is not told that finger 5 was
    // forgotten.
    EXPECT_EQ(take(), Log{"began 5@1,1"});
}

// Only y changes, to height minus y: 768 - 700 = 68. The fractions used are halves, which a float
// holds exactly, so the results can be compared without a tolerance.
TEST(PointerInputFlipTest, TopLeftWindowPixelsTurnOverTheWindowsHeight) {
    const struct {
        float x, y, height;
        Point expected;
    } cases[] = {
        {0, 0, 768, Point(0, 768)},       // the top-left corner
        {100, 700, 768, Point(100, 68)},  // near the bottom
        {1023.5f, 767.5f, 768, Point(1023.5f, 0.5f)},
        {512, 384, 768, Point(512, 384)},  // the middle stays
        {10, 480, 480, Point(10, 0)},      // the bottom edge of a smaller window
        {10, 500, 480, Point(10, -20)},    // a finger past the edge is not clamped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointerInput::fromTopLeft(c.x, c.y, c.height), c.expected) << c.x << ", " << c.y;
    }
}

}  // namespace
