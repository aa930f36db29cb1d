// The logo intro and the opening story: a returning launch reaches the main
// menu at 1.9 s, a first launch plays the story to its end, and the replay the
// extras screen pushes is hurried by taps and left by its skip button.

#include "Classes/frontend/StoryScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/UserDefault.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempDir.h"
#include "tools/runner/MenuItemFinder.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Point;

engine::Director* director() { return engine::Director::sharedDirector(); }
GameManager* manager() { return GameManager::sharedGameManager(); }
std::string stored(const std::string& key) { return engine::UserDefault::sharedUserDefault()->getStringForKey(key); }

// Looks at the direct children alone. A null scene is taken as one without children, and nullptr
// comes back when no child is a story.
StoryScene* storyIn(engine::Scene* scene) {
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>()) {
        if (auto* story = dynamic_cast<StoryScene*>(child)) return story;
    }
    return nullptr;
}

// A plain copy of an audio event, so that the lists can be kept after they are taken from the
// engine.
struct Heard {
    double time;
    std::string kind, file;
};

// Takes the events out of the engine, so a call whose result is ignored serves to forget what was
// heard so far.
std::vector<Heard> heard() {
    std::vector<Heard> events;
    for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
        events.push_back({event.time, event.kind, event.file});
    }
    return events;
}

// Counts effects alone; music started from a file of the same name would not be included.
long countOf(const std::vector<Heard>& events, const std::string& file) {
    return std::count_if(events.begin(), events.end(),
                         [&](const Heard& event) { return event.kind == "playEffect" && event.file == file; });
}

// Runs frames until the scene type changes or `seconds` pass; returns the game time of the change, or -1.
double timeOfSceneChange(runner::Runner& runner, double seconds) {
    // The type is compared with the one at entry, so any change counts; callers check for
    // themselves which scene was reached.
    const SceneTypes before = manager()->getCurrentSceneType();
    const double start = director()->getTotalTime();
    while (director()->getTotalTime() - start < seconds) {
        runner.frames(1);
        // This is the director's total time, not the time since the call. As frames run one by
        // one, it is exact to a frame, 1/60 s.
        if (manager()->getCurrentSceneType() != before) return director()->getTotalTime();
    }
    return -1;
}

// ---- launches --------------------------------------------------------------------------

TEST(StoryLaunchTest, AReturningPlayerSeesTheLogosAndReachesTheMenuAtOnePointNine) {
    // Declared before both runners, so the directory outlives them and carries the stored flag
    // from the first launch to the second.
    testsupport::TempDir data("story-launch");
    runner::RunnerOptions options = testsupport::quietOptions();
    options.dataDir = data.path();
    {
        // The inner block ends the first runner before the second boots on the same data, as two
        // launches in a row would.
        runner::Runner first(options);
        ASSERT_TRUE(first.boot()) << first.lastError();
        ASSERT_TRUE(first.runLine("set initialVideo 1"));
    }
    runner::Runner second(options);
    ASSERT_TRUE(second.boot()) << second.lastError();
    StoryScene* story = storyIn(director()->getRunningScene());
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(story->isPushed());
    EXPECT_TRUE(runner::MenuItemFinder::tappableItems(director()->getRunningScene()).empty()) << "no skip button";
    heard();

    const double menuAt = timeOfSceneChange(second, 5);
    // The tolerance is a frame and a half, 0.025 s.
    EXPECT_NEAR(menuAt, 1.9, 1.5 / 60);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
    EXPECT_EQ(manager()->getPreviousSceneType(), sceneStory);
    // The scene type changes as the fade begins, so at this moment the running scene is still the
    // transition.
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr) << "with a fade";
    const std::vector<Heard> sounds = heard();
    ASSERT_EQ(countOf(sounds, "logo_01.mp3"), 1);
    EXPECT_EQ(countOf(sounds, "typewriter.mp3"), 0) << "no story";
    EXPECT_EQ(stored("initialVideo"), "1");
}

// Adds nothing to the fixture; the name sets apart the tests that begin with "initialVideo" at
// "0", where the start-up scene goes on to play the story.
class FirstLaunchTest : public testsupport::RunnerFixture {};

TEST_F(FirstLaunchTest, PlaysTheStoryToItsEndAndMarksItSeen) {
    StoryScene* story = storyIn(director()->getRunningScene());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(stored("initialVideo"), "0");
    heard();

    // The title types out, then the pages follow; every state starts when the Part's
    // chain of waits says, give or take a frame per page.
    struct Moment {
        double at;
        int state;
        const char* shown;  // the page's text while it types
    };
    const Moment moments[] = {
        {3.0, 0, "4 months ago..."},
        {6.0, 1, "Dr. Orrin Was Inspecting the Z-Virus"},
        {12.0, 2, "Then the accident happened."},
        {17.5, 3, "He got Zombie-fied!!!"},
        {22.0, 4, "Then the inevitable happened."},
        {29.0, 5, "I have \"the cure\" to save the world."},
    };
    for (const Moment& moment : moments) {
        // Runs up to an absolute time, so rounding does not add up from page to page. From 3.0 to
        // 6.0 it is 3 * 60 + 0.5, cut to 180 frames.
        runner_.frames(static_cast<long long>((moment.at - director()->getTotalTime()) * 60 + 0.5));
        EXPECT_EQ(story->getPageState(), moment.state) << moment.at;
        EXPECT_EQ(story->getPageText(), moment.shown) << moment.at;
    }
    EXPECT_EQ(stored("initialVideo"), "0") << "only the end marks it seen";

    // A tap does nothing: the start-up story takes no touch.
    ASSERT_TRUE(runner_.runLine("tap 512 384"));
    EXPECT_EQ(story->getPageState(), 5);

    // The limit of 5 s counts from here, just after 29 s, so it reaches past the expected end at
    // 32.35.
    const double menuAt = timeOfSceneChange(runner_, 5);
    EXPECT_NEAR(menuAt, 32.35, 0.1);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
    EXPECT_EQ(stored("initialVideo"), "1");

    const std::vector<Heard> sounds = heard();
    EXPECT_EQ(countOf(sounds, "continue_01.mp3"), 7) << "the pop-ups of pages 2 to 5";
    // Each term is the length of the text plus one: "4 months ago..." has 15 characters and gives
    // 16 ticks, page 1 has 36 and gives 37. The sum is 133.
    EXPECT_EQ(countOf(sounds, "typewriter.mp3"), 16 + 37 + 28 + 22 + 30)
        << "every typing tick of the title and pages 1 to 4, none on page 5";
    bool storyMusic = false;
    // Looks through the whole list, since the music may have started at any point before the menu.
    for (const Heard& event : sounds)
        storyMusic = storyMusic || (event.kind == "playMusic" && event.file == "openingStory.mp3");
    EXPECT_TRUE(storyMusic);
}

// Reads the label itself, where the test above reads getPageText, so it also catches a caption
// that is cut short on screen.
TEST_F(FirstLaunchTest, EachCaptionEndsWhole) {
    StoryScene* story = storyIn(director()->getRunningScene());
    ASSERT_NE(story, nullptr);
    // The caption label of each page, read on every frame while it types.
    std::vector<std::string> longest(6);
    for (int frame = 0; frame < 60 * 32; ++frame) {
        runner_.frames(1);
        // Ends the loop before the story is read again once it has left, since the pointer is not
        // an owning one.
        if (story->hasLeft()) break;
        const int state = story->getPageState();
        // State 0 is the title and has no strip; the states after 5 have no caption to read
        // either.
        if (state < 1 || state > 5) continue;
        for (int tag : {2, 22, 32, 42, 52}) {
            engine::Node* strip = story->getChildByTag(tag);
            auto* caption = strip ? strip->getChildByTagAs<engine::Label>(StoryScene::kCaptionTag) : nullptr;
            // The strips' tags give the page: 22 / 10 is 2 and 52 / 10 is 5. Page 1 breaks the
            // pattern with tag 2 and is named apart. Slot 0 of longest stays unused.
            const int page = tag == 2 ? 1 : tag / 10;
            // Keeps the longest text seen, so the result holds even after a strip has been
            // removed. The null check covers strips that are not there yet.
            if (caption && caption->getString().size() > longest[page].size()) longest[page] = caption->getString();
        }
    }
    EXPECT_EQ(longest[1], "Dr. Orrin Was Inspecting the Z-Virus");
    EXPECT_EQ(longest[2], "Then the accident happened.");
    EXPECT_EQ(longest[3], "He got Zombie-fied!!!");
    EXPECT_EQ(longest[4], "Then the inevitable happened.");
    EXPECT_EQ(longest[5], "I have \"the cure\" to save the world.");
}

// ---- the pictures of the last page on windows of several widths -----------------------

class LastPageTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Boots its own runner and does not use the fixture, because the window size has to be in the
// options before the boot.
TEST_P(LastPageTest, ItsWordsSitLowerOnTheWindowsWhoseStretchWouldCrowdThem) {
    runner::RunnerOptions options = testsupport::quietOptions();
    options.width = GetParam().first;
    options.height = GetParam().second;
    runner::Runner runner(options);
    ASSERT_TRUE(runner.boot()) << runner.lastError();
    StoryScene* story = storyIn(director()->getRunningScene());
    ASSERT_NE(story, nullptr);
    // Falls within page 5, which must already be showing at this time.
    runner.wait(28.5);
    ASSERT_EQ(story->getPageState(), 5);
    engine::Node* picture = story->getChildByTag(51);
    ASSERT_NE(picture, nullptr);
    engine::Node* words = picture->getChildByTag(StoryScene::kFirstPopUpTag);
    ASSERT_NE(words, nullptr);
    // The exact comparison works because 1136 / 1024 is 1.109375 without rounding in binary.
    const bool lower = scaleX > 2.0f || scaleX == 1.109375f;
    // The height is taken relative to the picture, so the same two fractions serve every window.
    EXPECT_FLOAT_EQ(words->getPositionY(), (lower ? 0.75f : 0.85f) * picture->getContentSize().height);
    EXPECT_FLOAT_EQ(words->getScale(), 0.8f);
    EXPECT_FALSE(story->getChildByTag(52)->isVisible()) << "the last strip never shows";
}

INSTANTIATE_TEST_SUITE_P(Windows, LastPageTest,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1136, 640}, std::pair{1280, 800},
                                           std::pair{2560, 1600}));

// ---- the replay ------------------------------------------------------------------------

// The replay pushed over a stand-in for the extras screen, as the extras screen does.
class ReplayTest : public testsupport::RunnerFixture {
protected:
    // A fatal failure in here keeps the test body from running, so the tests may use story_
    // without checking it.
    void SetUp() override {
        RunnerFixture::SetUp();
        run("set initialVideo 1\nscene 3\nframes 2");
        // Pushing keeps the screen beneath on the stack, hence the size of 2 below; leaving the
        // replay must bring it back to 1.
        director()->pushScene(StoryScene::sceneForPush());
        runner_.frames(1);
        story_ = storyIn(director()->getRunningScene());
        ASSERT_NE(story_, nullptr);
        ASSERT_TRUE(story_->isPushed());
        ASSERT_EQ(director()->sceneStackSize(), 2u);
        // Forgets the sounds of the start-up and of the screen beneath.
        heard();
    }

    // A point well away from the skip button, which sits in the upper right corner, so the tap
    // reaches the story itself.
    void tap() { run("tap 300 300"); }

    // Runs frames until the story is in `state` with exactly `count` typed (a page
    // starts its count at 0), or gives up.
    bool runUntil(int state, int count) {
        // Gives up after 2400 frames, 40 s of game time, so a state that never comes fails the
        // test and does not hang it. The check stands before the frame, so a condition already met
        // costs no time.
        for (int frame = 0; frame < 60 * 40; ++frame) {
            // The count must match exactly. A value that a tap has jumped over is never seen, so
            // callers ask for counts the typing still has to pass.
            if (story_->getPageState() == state && story_->getTypedCount() == count) return true;
            runner_.frames(1);
        }
        return false;
    }

    // Runs frames until the page before `state` has ended (its pictures stay until `state` starts).
    bool runUntilPageEnds(int state) {
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (story_->getPageState() == state) return true;
            runner_.frames(1);
        }
        return false;
    }

    // Gives null both when the picture is missing and when the pop-up is; the tests use that to
    // tell that a pop-up has not appeared yet.
    engine::Node* popUpOn(int pictureTag, int popUpTag) const {
        engine::Node* picture = story_->getChildByTag(pictureTag);
        return picture ? picture->getChildByTag(popUpTag) : nullptr;
    }

    StoryScene* story_ = nullptr;
};

// The title has 15 characters. A tap at count 2 moves it to 14, one short of the end, so the
// typing still takes its last step; a tap at 15 finds it complete and goes on to page 1.
TEST_F(ReplayTest, TapsDuringTheTitleJumpToItsEndAndThenToTheFirstPage) {
    ASSERT_TRUE(runUntil(0, 2));
    tap();
    EXPECT_EQ(story_->getTypedCount(), 14);
    ASSERT_TRUE(runUntil(0, 15));
    ASSERT_EQ(story_->getTypedCount(), 15);
    tap();
    EXPECT_EQ(story_->getPageState(), 1) << "straight to page 1";
    EXPECT_EQ(story_->getPageText(), "Dr. Orrin Was Inspecting the Z-Virus");
    // The title had tag 1 before, so finding a node is not enough; the cast to a sprite tells the
    // picture from the title.
    auto* picture = dynamic_cast<engine::Sprite*>(story_->getChildByTag(1));
    ASSERT_NE(picture, nullptr) << "page 1's picture has taken the title's tag";
    EXPECT_EQ(picture->getTextureName(), "1story.png");
}

TEST_F(ReplayTest, ATapEarlyOnPageTwoLeavesTheCrashForThePagesEnd) {
    ASSERT_TRUE(runUntil(2, 3));
    tap();
    // The caption has 27 characters, and as on the title the tap stops one short of the end.
    EXPECT_EQ(story_->getTypedCount(), 26);
    EXPECT_EQ(popUpOn(21, 202), nullptr);
    ASSERT_TRUE(runUntilPageEnds(3));
    engine::Node* oh = popUpOn(21, 203);
    engine::Node* crash = popUpOn(21, 202);
    // Both must exist before the search: a null pointer would be found nowhere and make the
    // comparison below meaningless.
    ASSERT_TRUE(oh && crash);
    const std::vector<engine::Node*>& order = story_->getChildByTag(21)->getChildren();
    // Position among the children stands for the order in which the pop-ups were added; the
    // iterators compare because both come from the same vector.
    EXPECT_LT(std::find(order.begin(), order.end(), oh), std::find(order.begin(), order.end(), crash))
        << "\"2Oh.png\" first, then the crash";
}

TEST_F(ReplayTest, ATapEarlyOnPageThreeMakesTheBrainsSmallerAtThePagesEnd) {
    ASSERT_TRUE(runUntil(3, 3));
    tap();
    // One short of the 21 characters of the caption, as on page 2.
    EXPECT_EQ(story_->getTypedCount(), 20);
    ASSERT_TRUE(runUntilPageEnds(4));
    // Gives the scaling of the brains time to come to rest before it is read.
    run("wait 0.5");
    engine::Node* brains = popUpOn(31, 202);
    ASSERT_NE(brains, nullptr);
    EXPECT_FLOAT_EQ(brains->getScale(), 1.0f) << "1.2 then 1.0, not 1.4 then 1.2";
    EXPECT_EQ(brains->getRotation(), -30);
}

TEST_F(ReplayTest, TheSkipButtonPopsBackToTheScreenBeneathWithTheMenusMusic) {
    ASSERT_TRUE(runUntil(1, 5));
    // at() throws when nothing can be tapped, where [] would be undefined.
    engine::MenuItem* skip = runner::MenuItemFinder::tappableItems(director()->getRunningScene()).at(0).item;
    const engine::Rect box = skip->worldBoundingBox();
    // The button is 0.6 * 96 = 57.6 wide and keeps 0.15 of that, 8.64, from the edge, so its right
    // side lies at 1015.36.
    EXPECT_NEAR(box.getMaxX(), 1024 - 0.15f * box.size.width, 1);
    EXPECT_NEAR(box.getMaxY(), 768 - 0.15f * box.size.height, 1);
    EXPECT_NEAR(box.size.width, 0.6f * 96, 1e-3);

    // The frames after the tap let the pop take effect before the stack is counted.
    run("tap-text cross.png\nframes 2");
    EXPECT_EQ(director()->sceneStackSize(), 1u);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_EQ(stored("initialVideo"), "1") << "a skipped replay marks nothing";
    EXPECT_EQ(engine::AudioEngine::sharedEngine()->currentMusic(), "maintheme_loop_02.mp3");
}

// The skip button pressed in the frame in which the story ends by itself: two pops
// would take the screen beneath with it, and popping the last scene ends the game.
TEST_F(ReplayTest, SkippingAsTheStoryEndsLeavesOnce) {
    // Holds a reference of its own, because the story is still called after the skip has asked for
    // it to be popped.
    engine::RefPtr<StoryScene> story = story_;
    // The last page's end arms the end 1.3 s ahead.
    ASSERT_TRUE(runUntilPageEnds(StoryScene::kEndState));
    // Both ways out run with no frame between them: first the button's callback, then the story's
    // own, called by hand. The second must see that the story has already left.
    story->skipClicked(nullptr);
    story->delay(0);
    run("frames 2");
    // One scene remains. A second pop would have left none and ended the director.
    EXPECT_EQ(director()->sceneStackSize(), 1u);
    EXPECT_FALSE(director()->isEnded());
}

}  // namespace
