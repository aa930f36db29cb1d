#include "Classes/play/Friend.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/play/Player.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SystemSeam.h"

namespace {

using engine::Point;
using engine::RefPtr;

constexpr float kFrame = 1.f / 60;

engine::Director* director() { return engine::Director::sharedDirector(); }

// A level-like layer holding the player (tag 80) and a world layer; the friend
// goes into the world layer, as in play.
class FriendTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        director()->setWinSize(engine::Size(1024, 768));
        GameManager::sharedGameManager();
        engine::AudioEngine::sharedEngine()->reset();
        engine::SystemSeam::reset();
        engine::SystemSeam::setSeed(7);

        scaleX = scaleY = scaleX4 = scaleY4 = 1.f;
        worldStartPosX = worldStartPosY = 5;
        worldSizeWidth = 1014;
        worldSizeHeight = 758;
        crystalScreenDisplayed = friendSaved = totalFriendsSaved = userFriends = 0;

        scene_ = engine::Scene::create();
        level_ = engine::Layer::create();
        world_ = engine::Layer::create();
        level_->addChild(world_, 501);
        scene_->addChild(level_);
        director()->runWithScene(scene_.get());
    }

    void TearDown() override {
        scene_.reset();
        director()->reset();
        engine::SystemSeam::reset();
        engine::AudioEngine::sharedEngine()->reset();
        engine::TextureCache::shared().removeAllTextures();
        crystalScreenDisplayed = friendSaved = totalFriendsSaved = userFriends = 0;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(kFrame);
    }

    // The player's picture is 160 x 160; at 0.4 its box is 64 x 64 around its
    // position, and its reduced box the lower-left 22.4 x 28.8 of that.
    Player* addPlayerAt(const Point& at) {
        Player* player = Player::create("malePlayer.png");
        player->setScale(0.4f);
        player->setPosition(at);
        level_->addChild(player, 600, 80);
        return player;
    }

    // The friend's picture is 128 x 128; upright at 0.5 its box is 64 x 64 around its position.
    Friend* addFriendAt(const Point& at) {
        Friend* buddy = Friend::create(Friend::pictureFor(kFriendMale));
        buddy->setScale(0.5f);
        buddy->setRotation(0.f);
        buddy->setPosition(at);
        world_->addChild(buddy, 51, 100);
        return buddy;
    }

    RefPtr<engine::Scene> scene_;
    engine::Layer* level_ = nullptr;
    engine::Layer* world_ = nullptr;
};

TEST_F(FriendTest, SetUpCallsForHelpAndTestsEveryFrame) {
    RefPtr<Friend> buddy = Friend::create("friendFemale.png");
    ASSERT_TRUE(buddy);
    EXPECT_EQ(kStateCallingForHelp, buddy->getCharacterState());
    EXPECT_EQ(kDirectionNeutral, buddy->getCharacterDirection());
    EXPECT_EQ(kFriendNotSaved, buddy->getfriendStates());
    EXPECT_EQ(engine::Size(1024, 768), buddy->getScreenSize());
    ASSERT_NE(nullptr, buddy->getCallingAnim());
    EXPECT_EQ(0u, buddy->getCallingAnim()->getFrameCount());
    EXPECT_TRUE(engine::Scheduler::shared().hasUpdate(buddy.get()));

    EXPECT_EQ(nullptr, Friend::create("noSuchFriend.png"));
    EXPECT_STREQ("friendCharacter.png", Friend::pictureFor(kFriendMale));
    EXPECT_STREQ("friendFemale.png", Friend::pictureFor(kFriendFemale));
}

// x, then y: a draw in the first three quarters of the world, past its start and 20 x scale.
TEST_F(FriendTest, SpawnPointIsARandomPointOfTheWorld) {
    engine::SystemSeam::setSeed(99);
    const long xDraw = engine::SystemSeam::lrand48();
    const long yDraw = engine::SystemSeam::lrand48();
    engine::SystemSeam::setSeed(99);
    scaleX = scaleY = 1.5f;

    RefPtr<Friend> buddy = Friend::create("friendFemale.png");
    EXPECT_EQ(Point(static_cast<int>(xDraw % 760 + 5 + 30.f), static_cast<int>(yDraw % 568 + 5 + 30.f)),
              buddy->getPosition());

    // Before the level has measured its world there is one place only.
    worldSizeWidth = worldSizeHeight = 0;
    RefPtr<Friend> early = Friend::create("friendFemale.png");
    EXPECT_EQ(Point(35, 35), early->getPosition());
}

struct QuarterCase {
    const char* name;
    Point spawn;
    float rotation;
};

std::ostream& operator<<(std::ostream& os, const QuarterCase& c) { return os << c.name; }

class FriendQuarterTest : public FriendTest, public ::testing::WithParamInterface<QuarterCase> {};

// The first rotation faces the window's centre; the centre lines go up and right.
TEST_P(FriendQuarterTest, FirstRotationFollowsTheQuarterOfTheSpawnPoint) {
    const QuarterCase& c = GetParam();
    // With no world to draw in, the spawn point is the world's start + 20.
    worldSizeWidth = worldSizeHeight = 0;
    worldStartPosX = static_cast<int>(c.spawn.x) - 20;
    worldStartPosY = static_cast<int>(c.spawn.y) - 20;

    RefPtr<Friend> buddy = Friend::create("friendCharacter.png");
    ASSERT_EQ(c.spawn, buddy->getPosition());
    EXPECT_FLOAT_EQ(c.rotation, buddy->getRotation());
}

INSTANTIATE_TEST_SUITE_P(Quarters, FriendQuarterTest,
                         ::testing::Values(QuarterCase{"UpperRight", Point(800, 600), -45.f},
                                           QuarterCase{"LowerRight", Point(800, 100), 45.f},
                                           QuarterCase{"UpperLeft", Point(100, 600), -135.f},
                                           QuarterCase{"LowerLeft", Point(100, 100), 135.f},
                                           QuarterCase{"Centre", Point(512, 384), -45.f},
                                           QuarterCase{"JustLeftOfCentre", Point(511, 384), -135.f},
                                           QuarterCase{"JustBelowCentre", Point(512, 383), 45.f}),
                         [](const ::testing::TestParamInfo<QuarterCase>& info) {
                             return std::string(info.param.name);
                         });

struct ContactCase {
    const char* name;
    Point friendAt;
    bool saved;
};

std::ostream& operator<<(std::ostream& os, const ContactCase& c) { return os << c.name; }

class FriendContactTest : public FriendTest, public ::testing::WithParamInterface<ContactCase> {};

// The player at (500, 400): box (468, 368)-(532, 432), reduced box (468, 368)-(490.4, 396.8).
TEST_P(FriendContactTest, OnlyThePlayersLowerLeftPartSaves) {
    const ContactCase& c = GetParam();
    addPlayerAt(Point(500, 400));
    addFriendAt(c.friendAt);
    frames(1);
    EXPECT_EQ(c.saved ? 1 : 0, friendSaved);
    EXPECT_EQ(c.saved ? 1 : 0, totalFriendsSaved);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FriendContactTest,
                         ::testing::Values(ContactCase{"OnThePlayer", Point(500, 400), true},
                                           ContactCase{"BelowLeft", Point(450, 350), true},
                                           ContactCase{"TouchingTheLeftEdge", Point(436, 380), true},
                                           ContactCase{"JustLeftOfIt", Point(435, 380), false},
                                           // Inside the player's full box, outside the reduced one.
                                           ContactCase{"UpperRightOnly", Point(560, 460), false},
                                           ContactCase{"RightOfTheReducedBox", Point(525, 380), false},
                                           ContactCase{"AboveTheReducedBox", Point(480, 430), false},
                                           ContactCase{"FarAway", Point(100, 100), false}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FriendTest, LongContactSavesOnce) {
    totalFriendsSaved = 4;
    addPlayerAt(Point(500, 400));
    Friend* buddy = addFriendAt(Point(480, 380));
    frames(3);

    EXPECT_EQ(5, totalFriendsSaved);
    EXPECT_EQ(5, userFriends);
    EXPECT_EQ(1, friendSaved);
    EXPECT_EQ(kFriendSaved, buddy->getfriendStates());

    // The level's step takes the rescue; a friend still in contact does not fire again
    // until the level clears the flag and puts a new friend down.
    frames(2);
    EXPECT_EQ(5, totalFriendsSaved);
}

TEST_F(FriendTest, NobodyIsSavedWhileTheReviveOfferIsUp) {
    addPlayerAt(Point(500, 400));
    Friend* buddy = addFriendAt(Point(480, 380));
    crystalScreenDisplayed = 1;
    frames(2);
    EXPECT_EQ(0, friendSaved);
    EXPECT_EQ(0, totalFriendsSaved);
    EXPECT_EQ(kStateIdle, buddy->getCharacterState());
    EXPECT_EQ(kDirectionNeutral, buddy->getCharacterDirection());

    crystalScreenDisplayed = 0;
    frames(1);
    EXPECT_EQ(kStateCallingForHelp, buddy->getCharacterState());
    EXPECT_EQ(1, friendSaved);
}

// A change of state stops the level's pulse; a frame in the same state keeps it.
TEST_F(FriendTest, ChangingStateStopsTheFriendsActions) {
    Friend* buddy = addFriendAt(Point(100, 100));
    buddy->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 90.f)));
    frames(2);
    EXPECT_EQ(1u, buddy->numberOfRunningActions());

    crystalScreenDisplayed = 1;
    frames(1);
    EXPECT_EQ(0u, buddy->numberOfRunningActions());
}

// The player is looked up in the level; a friend without one saves nobody.
TEST_F(FriendTest, WithoutAPlayerNothingHappens) {
    Friend* buddy = addFriendAt(Point(500, 400));
    RefPtr<Friend> loose = Friend::create("friendFemale.png");
    scene_->addChild(loose.get());
    frames(2);
    EXPECT_EQ(0, friendSaved);
    EXPECT_EQ(kStateCallingForHelp, buddy->getCharacterState());

    RefPtr<engine::Dictionary> state = engine::Dictionary::create();
    buddy->setfriendGender(kFriendMale);
    buddy->describeState(state.get());
    EXPECT_EQ(1, state->valueForKey("friendGender")->intValue());
    EXPECT_EQ(0, state->valueForKey("friendStates")->intValue());
    EXPECT_EQ(2, state->valueForKey("state")->intValue());
}

}  // namespace
