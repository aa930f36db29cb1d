// The touch-and-drag demo on the tips screen before the first game, with the
// real characters and pictures: what its drag rescues on windows of several
// sizes, its spawn tables, the easing step and the end of the replay.

#include "Classes/frontend/TapTutorialLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/frontend/IntermediateMessagesScene.h"
#include "Classes/play/Friend.h"
#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/play/Zombie.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"
#include "tests/support/RunnerFixture.h"

namespace {

using engine::Point;

// A friend or zombie as the demo placed it: the table entry in reference units.
struct Spawned {
    Point at;  // reference units
    bool male;
};

// A launch on a window of the given size with the tips screen open in demo mode.
class DemoRun {
public:
    // Any step that fails leaves demo_ null, so a test has to assert ready() before it touches the
    // demo. The seed and the clock are fixed, which makes each launch of one size start alike, and
    // only the window size differs between runs.
    DemoRun(int width, int height) {
        runner::RunnerOptions options = testsupport::quietOptions();
        options.width = width;
        options.height = height;
        options.seed = 99;
        options.clock = 1717236000;
        runner_ = std::make_unique<runner::Runner>(options);
        booted_ = runner_->boot();
        if (!booted_) return;
        GameManager::sharedGameManager()->runSceneID(sceneIntermediateMessages, false);
        // The running scene is read back only after a frame has run on the new scene. Its first
        // child is then taken as the tips screen, and the casts below give null if something else
        // is there.
        runner_->frames(1);
        engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
        engine::Node* screen = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
        screen_ = dynamic_cast<IntermediateMessagesScene*>(screen);
        demo_ = screen_ ? screen_->getChildByTagAs<TapTutorialLayer>(IntermediateMessagesScene::kTutorialLayerTag)
                        : nullptr;
    }

    bool ready() const { return booted_ && demo_; }
    TapTutorialLayer* demo() const { return demo_; }
    IntermediateMessagesScene* screen() const { return screen_; }
    runner::Runner& runner() { return *runner_; }

    // Arena points back in reference units.
    static Point reference(const Point& at) { return Point(at.x / (0.5f * scaleX), at.y / (0.5f * scaleY)); }

private:
    // The runner is owned here, while the two pointers below are borrowed from the running scene.
    // They may be read only as long as the tips screen is still up.
    std::unique_ptr<runner::Runner> runner_;
    bool booted_ = false;
    IntermediateMessagesScene* screen_ = nullptr;
    TapTutorialLayer* demo_ = nullptr;
};

// Counts "showRevive": no zombie may catch the demo's player.
class CatchCounter {
public:
    // The node is never put on screen. It is the key under which the observer is registered, so
    // the destructor can remove exactly this one. Without that removal the callback would outlive
    // the counter it captures.
    CatchCounter() : target_(engine::Node::create()) {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            target_.get(), [this](engine::Ref*) { ++catches; }, "showRevive");
    }
    ~CatchCounter() {
        engine::NotificationCenter::sharedNotificationCenter()->removeObserver(target_.get(), "showRevive");
    }
    int catches = 0;

private:
    engine::RefPtr<engine::Node> target_;
};

// Compares within one unit on each axis, in whatever units the caller passes: reference units for
// the spawns, window points for the arena.
void expectAt(const Point& actual, float x, float y, const std::string& what) {
    EXPECT_NEAR(actual.x, x, 1.0) << what;
    EXPECT_NEAR(actual.y, y, 1.0) << what;
}

// The parameter is the window's width, then its height.
class DemoWindowTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DemoWindowTest, TheDragSavesTheFirstThreeFriendsAndTheArenaThenStandsStill) {
    DemoRun run(GetParam().first, GetParam().second);
    ASSERT_TRUE(run.ready());
    CatchCounter counter;
    // The saved count falls back to 0 when the drag ends, so its peak has to be sampled in every
    // frame; reading it after the loop would show only the 0.
    int mostSaved = 0;
    std::vector<Spawned> friends;
    std::vector<Point> zombies;
    // A new friend may take the memory of the one it replaces: friends are told apart by place.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        mostSaved = std::max(mostSaved, totalFriendsSaved);
        Friend* current = run.demo()->getDemoFriend();
        const Point at = current ? DemoRun::reference(current->getPosition()) : Point();
        // A pair is noted in the first frame its friend is seen, and the zombie is read in the
        // same pass, before it walks further, so index i names one pair in both lists. A friend
        // that moved would be noted again, so the check for four friends also proves that they
        // stand still.
        if (current && (friends.empty() || friends.back().at != at)) {
            friends.push_back({at, current->getfriendGender() == kFriendMale});
            zombies.push_back(DemoRun::reference(run.demo()->getDemoZombie()->getPosition()));
        }
        // The frame runs after the sampling, so the pair placed at launch is recorded before the
        // loop moves anything. At 800 wide the step is one index a frame, so passing 183 takes
        // about 184 of the 360 frames, besides the delay before the replay starts.
        run.runner().frames(1);
    }

    EXPECT_EQ(mostSaved, 3);
    EXPECT_EQ(counter.catches, 0);
    ASSERT_EQ(friends.size(), 4u);
    // Friends at entries 0 to 3, female first; the fourth pair's zombie at entry 4.
    const float friendSpots[][2] = {{526, 220}, {568, 79}, {711, 189}, {104, 410}};
    const float zombieSpots[][2] = {{256, 435}, {205, 293}, {26, 204}, {487, 454}};
    for (std::size_t i = 0; i < friends.size(); ++i) {
        expectAt(friends[i].at, friendSpots[i][0], friendSpots[i][1], "friend " + std::to_string(i));
        expectAt(zombies[i], zombieSpots[i][0], zombieSpots[i][1], "zombie " + std::to_string(i));
        EXPECT_EQ(friends[i].male, i % 2 == 1) << "friend " << i;
    }

    TapTutorialLayer* demo = run.demo();
    EXPECT_TRUE(demo->hasEnded());
    // The index moves in whole steps and can overshoot by one step at most. On 1920 wide scaleX is
    // 1.875, twice that is cut to 3, and the index may be no higher than 186.
    EXPECT_LE(demo->getPathIndex(), 183 + static_cast<int>(2 * scaleX)) << "stopped at the first index past 183";
    EXPECT_EQ(totalFriendsSaved, 0) << "held at 0 once the drag is over";
    // Rescued friends leave the layer but their zombies stay, so four spawned pairs less three
    // friends make five actors.
    EXPECT_EQ(demo->getActorLayer()->getChildrenCount(), 5u) << "four zombies and the waiting friend";
    for (engine::Node* actor : demo->getActorLayer()->getChildren()) {
        EXPECT_TRUE(engine::Scheduler::shared().isTargetPaused(actor));
    }
    // Pausing the actors does not by itself prove that the drag is over. Thirty more frames must
    // leave the player in place, with the hand exactly on it.
    const Point playerAt = demo->getDemoPlayer()->getPosition();
    run.runner().frames(30);
    EXPECT_EQ(demo->getDemoPlayer()->getPosition(), playerAt);
    EXPECT_EQ(demo->getHandPointer()->getPosition(), playerAt);
}

// 2 x scaleX whole points per frame off the 1024- and 2048-wide windows: 2 on 1280, 3 on 1920.
INSTANTIATE_TEST_SUITE_P(Windows, DemoWindowTest,
                         ::testing::Values(std::pair{1024, 768}, std::pair{2048, 1536}, std::pair{1280, 800},
                                           std::pair{1920, 1080}, std::pair{1136, 640}, std::pair{800, 480}));

class TapTutorialTest : public ::testing::Test {
protected:
    // The run is a member, so each test gets its own launch before this check. A fatal failure
    // here keeps the test body from running with a null demo.
    void SetUp() override { ASSERT_TRUE(run_.ready()); }
    DemoRun run_{1024, 768};
};

TEST_F(TapTutorialTest, BuildsTheArenaWhereTheLevelsCharactersFindOneAnother) {
    TapTutorialLayer* demo = run_.demo();
    EXPECT_EQ(demo->getZOrder(), TapTutorialLayer::kZOrder);
    EXPECT_EQ(demo->getContentSize(), engine::Size(1024, 768));
    engine::ColourLayer* arena = demo->getArenaLayer();
    // The arena is half the window each way: 512 of 1024 points, with 256 left on either side, and
    // 384 of 768, raised by 0.15 of the height.
    expectAt(arena->getPosition(), 256, 0.15f * 768, "the arena");
    EXPECT_EQ(arena->getContentSize(), engine::Size(512, 384));
    EXPECT_EQ(arena->getOpacity(), 0);
    EXPECT_EQ(demo->getActorLayer()->getParent(), arena);
    EXPECT_EQ(arena->getChildByTag(tagPlayer), demo->getDemoPlayer());
    EXPECT_EQ(demo->getDemoPlayer()->getZOrder(), 600);
    EXPECT_EQ(demo->getDemoPlayer()->getPosition(), Point(256, 192)) << "the arena's centre";
    EXPECT_FLOAT_EQ(demo->getDemoPlayer()->getScale(), 0.27f);
    EXPECT_EQ(demo->getActorLayer()->getChildByTag(tagFriend), demo->getDemoFriend());
    EXPECT_EQ(demo->getActorLayer()->getChildByTag(tagZombie), demo->getDemoZombie());
    EXPECT_EQ(demo->getDemoZombie()->getxMov(), 2);
    EXPECT_EQ(demo->getDemoZombie()->getyMov(), 2);
    // The world is ten points smaller than the arena on each axis: 512 becomes 502 and 384 becomes
    // 374.
    EXPECT_EQ(worldSizeWidth, 502);
    EXPECT_EQ(worldSizeHeight, 374);
    EXPECT_EQ(zombieInsideVideo, 1);

    engine::Sprite* hand = demo->getHandPointer();
    EXPECT_EQ(hand->getZOrder(), 601);
    EXPECT_EQ(hand->getAnchorPoint(), Point(0.3f, 0.75f));
    EXPECT_FALSE(hand->isVisible());
    // The waits add up to 0.65, 0.72 and 0.82 s. They fall before the hand shows, between its
    // showing and the start of the replay at 0.75 s, and after that start.
    run_.runner().wait(0.65);
    EXPECT_FALSE(hand->isVisible()) << "the hand shows after 0.7 s";
    EXPECT_EQ(demo->getPathIndex(), 0);
    run_.runner().wait(0.07);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(demo->getPathIndex(), 0) << "the replay starts at 0.75 s";
    run_.runner().wait(0.1);
    EXPECT_GT(demo->getPathIndex(), 0);
}

TEST_F(TapTutorialTest, SpawnsFromItsTablesAndNothingPastTheirEnd) {
    TapTutorialLayer* demo = run_.demo();
    struct Case {
        int saved;
        Point friendAt, zombieAt;
    };
    const Case cases[] = {
        {1, Point(568, 79), Point(205, 293)},
        {2, Point(711, 189), Point(26, 204)},
        {3, Point(104, 410), Point(487, 454)},  // the zombie of entry 3 is never used
        {4, Point(553, 451), Point(487, 454)},
    };
    // The pair of entry 0 was already placed at launch, so the cases begin at 1. The saved count
    // itself picks the entry, and setting it by hand reaches each one without playing the drag.
    for (const Case& c : cases) {
        totalFriendsSaved = c.saved;
        demo->addZombieAndFriend();
        expectAt(DemoRun::reference(demo->getDemoFriend()->getPosition()), c.friendAt.x, c.friendAt.y,
                 "friend after " + std::to_string(c.saved));
        expectAt(DemoRun::reference(demo->getDemoZombie()->getPosition()), c.zombieAt.x, c.zombieAt.y,
                 "zombie after " + std::to_string(c.saved));
        EXPECT_EQ(totalFriendsSaved, c.saved);
    }
    const std::size_t actors = demo->getActorLayer()->getChildrenCount();
    // 5 is the first count past the last entry, 6 lies further out and -1 lies below the first.
    // Each must add no actor rather than read outside the tables.
    for (int saved : {5, 6, -1}) {
        totalFriendsSaved = saved;
        demo->addZombieAndFriend();
        EXPECT_EQ(demo->getActorLayer()->getChildrenCount(), actors) << saved << ": the tables have run out";
    }
    // The count is a global that lives longer than this test's run, so it is put back to 0.
    totalFriendsSaved = 0;
}

TEST_F(TapTutorialTest, EachEasingStepClosesASeventhOfTheWholePointGap) {
    TapTutorialLayer* demo = run_.demo();
    Player* player = demo->getDemoPlayer();
    struct Case {
        Point from, target, after;
        GameObjectStates state;
    };
    // The gap is cut to whole points and then divided by 7 in whole numbers. A gap of 70 and -70
    // moves the player by 10 and -10, 30 moves it by 4, and 6.9 becomes 6 and gives 0. The player
    // is idle only when it stands exactly on the target; a gap too small for a step still makes it
    // active.
    const Case cases[] = {
        {Point(100, 100), Point(100, 100), Point(100, 100), kStateIdle},
        {Point(100, 100), Point(170, 30), Point(110, 90), kStateActive},
        {Point(100, 100), Point(106.9f, 100), Point(100, 100), kStateActive},  // below 7 points: no step
        {Point(100, 100), Point(100.5f, 130), Point(100, 104), kStateActive},
        {Point(100, 100), Point(30, 100), Point(90, 100), kStateActive},
    };
    for (const Case& c : cases) {
        // Each case starts from its own place, since the step before has moved the player.
        player->setPosition(c.from);
        player->setRotation(33);
        demo->setCharacterTo(c.target);
        EXPECT_EQ(player->getPosition(), c.after) << c.target.x << "," << c.target.y;
        EXPECT_EQ(player->getCharacterState(), c.state) << c.target.x << "," << c.target.y;
        EXPECT_EQ(player->getCharacterDirection(), kDirectionCaught);
        EXPECT_EQ(demo->getHandPointer()->getPosition(), c.after);
    }
    // Straight along +x the angle is 0 and the rotation stays; otherwise it turns to face the target.
    player->setPosition(Point(100, 100));
    player->setRotation(33);
    demo->setCharacterTo(Point(150, 100));
    EXPECT_EQ(player->getRotation(), 33);
    player->setPosition(Point(100, 100));
    demo->setCharacterTo(Point(100, 200));
    // The target is straight up, an angle of 90 degrees, and the rotation takes the opposite sign.
    // The helper alone gives the plain angle, so (-1, 1) is 135.
    EXPECT_FLOAT_EQ(player->getRotation(), -90);
    EXPECT_FLOAT_EQ(TapTutorialLayer::CGPointToDegree(Point(-1, 1)), 135);
}

TEST_F(TapTutorialTest, TheTapOnTheScreenStopsTheDemoForGood) {
    TapTutorialLayer* demo = run_.demo();
    run_.runner().wait(2);
    // Only the press is sent, so the demo can be inspected while its screen is still up. The
    // release below leads to the level, and from then on only globals and the manager are read.
    ASSERT_TRUE(run_.runner().runLine("down 512 384"));
    EXPECT_EQ(demo->getChildrenCount(), 0u);
    EXPECT_FALSE(engine::Scheduler::shared().hasUpdate(demo));
    ASSERT_TRUE(run_.runner().runScript("up 512 384\nframes 30"));
    EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneType(), sceneGameLevel);
    // This flag was 1 while the demo ran and has to be back at 0 for the level, as do the two
    // saved counts.
    EXPECT_EQ(zombieInsideVideo, 0);
    EXPECT_EQ(friendSaved, 0);
    EXPECT_EQ(totalFriendsSaved, 0);
}

// On a window narrower than 512 pixels (off the reference sizes) twice the stretch
// is below one point: the drag never moves on, and the tap still leads to play.
TEST(TapTutorialNarrowTest, BelowHalfTheReferenceWidthTheDragStandsAtItsStart) {
    // Here scaleX is 500 / 1024, about 0.49, and twice that is cut to a step of 0. The three
    // seconds waited are well past the 0.75 s start, so an index of 0 comes from the step and not
    // from the delay.
    DemoRun run(500, 400);
    ASSERT_TRUE(run.ready());
    run.runner().wait(3);
    EXPECT_EQ(run.demo()->getPathIndex(), 0);
    EXPECT_FALSE(run.demo()->hasEnded());
    ASSERT_TRUE(run.runner().runScript("tap 100 100\nframes 2"));
    EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneType(), sceneGameLevel);
}

}  // namespace
