/*
 * Drives zombies frame by frame through the engine's director and checks how they spawn, walk,
 * catch the player, get hit and leave the field. Each test starts from reset global variables and
 * a fixed random seed, puts a zombie into a small scene, places the player or tagged blocks near
 * it and runs some frames. It then reads the zombie's state, the global counters, the sounds
 * played and the revive notifications posted. Creating a zombie already draws random numbers and
 * raises the on-screen count, so globals and seed must be set before that. Parameterised suites
 * run the same steps over tables of headings, weapons, blasts and edges.
 */
#include "Classes/play/Zombie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/play/GameLevel.h"
#include "Classes/services/GameCharacter.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"

namespace {

using engine::Point;
using engine::RefPtr;
using engine::Size;

// Setting the same seed again replays the same draws, so a test can read them first and then
// compare them with the zombie made from them.
constexpr long kSeed = 20240611;
// Emergence (0.75 s) and the protective blink (1.5 s) are over.
constexpr double kReadySeconds = 2.3;
// Where the player stands (level space), outside the zombies' spawn area.
const Point kPlayerAt(950, 700);

// Searching backwards from position 0 can match only at the very start of the text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A tree shaped like the level's: a level layer holding the player (tag 80) and
// a world layer at the world's margins; zombies go into the world layer. Every
// zombie, dead or alive, must be gone once the director lets go of the tree.
class ZombieTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    // The game manager lives for the process; made before any count of live objects.
    static void SetUpTestSuite() { GameManager::sharedGameManager(); }

    void SetUp() override {
        LeakChecked::SetUp();
        // Must come before the scene is built, because the world layer's position is read from
        // these globals.
        resetGlobals();
        engine::SystemSeam::setSeed(kSeed);

        scene_ = engine::Scene::create();
        level_ = engine::Layer::create();
        world_ = engine::Layer::create();
        // Puts the world layer 5 points right of and above the level's corner. A zombie at
        // kPlayerAt in the world therefore stands 5 points from the player on each axis, still
        // well within touch.
        world_->setPosition(Point(static_cast<float>(worldStartPosX), static_cast<float>(worldStartPosY)));
        level_->addChild(world_.get(), 501);
        player_ = GameCharacter::create();
        ASSERT_TRUE(player_->initWithFile("test_sprite.png"));  // 64 x 64: touching means within 32
        player_->setPosition(kPlayerAt);
        level_->addChild(player_.get(), 600, tagPlayer);
        scene_->addChild(level_.get());
        engine::Director::sharedDirector()->runWithScene(scene_.get());

        // The observer is registered under the scene and captures this fixture, so TearDown has to
        // remove it under the same key before the fixture goes away.
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            scene_.get(),
            [this](engine::Ref* object) {
                // A post that carries no dictionary is kept as "?", so it still counts as a post
                // and cannot be mistaken for a real death type.
                auto* info = dynamic_cast<engine::Dictionary*>(object);
                revivePosts_.push_back(info ? info->valueForKey("deathType")->getString() : "?");
            },
            "showRevive");
        // Drops the sounds of the set-up, so that a test's first effects() call holds only its
        // own.
        engine::AudioEngine::sharedEngine()->takeEvents();
    }

    void TearDown() override {
        engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(scene_.get());
        // The fixture's own references go before the base class does its leak check; one still
        // held would keep its node, and the zombies below it, alive.
        player_.reset();
        world_.reset();
        level_.reset();
        scene_.reset();
        engine::SystemSeam::reset();
        LeakChecked::TearDown();
    }

    // These globals are shared by the whole process and zombies write to several of them, so
    // without this reset one test's catches, kills and power-ups would leak into the next.
    static void resetGlobals() {
        scaleX = scaleY = scaleX4 = scaleY4 = 1.f;
        currentDevice = 2;
        worldStartPosX = worldStartPosY = 5;
        // Makes the world 1014 x 758, the numbers the edge tests use. Three quarters of that,
        // rounded down, is the 760 x 568 spawn area.
        worldSizeWidth = 1024 - 10;
        worldSizeHeight = 768 - 10;
        // Steps are divided by this, so a higher value means a slower zombie: a step of 5 moves 5
        // / 4 = 1.25 points a frame.
        zombieSpeed = 4.f;
        playSoundOption = 1;
        pauseZombie = pauseVisible = activePowerUp = zombieInsideVideo = 0;
        playerBlinking = hiddenFromZombie = gameEndStopKillingPlayer = killedByZombie = 0;
        crystalScreenDisplayed = totalFriendsSaved = zombiesOnScreen = zombiesKilledOfCold = 0;
        userDeflect = userFreeze = userBurn = userSliced = userLaserfy = 0;
    }

    // Runs a single frame of any length, for the test that varies the frame time.
    static void frameOf(float dt) { engine::Director::sharedDirector()->mainLoop(dt); }
    // Turns seconds into frames at 60 a second, so 2.3 s is 138 frames. Rounding to the nearest
    // keeps a product that lands a hair below a whole number from losing a frame.
    static void advance(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

    // A fresh zombie, emerging, standing at `at` of the world with no steps.
    Zombie* addStillZombie(const Point& at) {
        Zombie* zombie = Zombie::create("zombie.png");
        // An EXPECT, because an ASSERT can only be used in a function that returns nothing.
        EXPECT_NE(zombie, nullptr);
        GameManager::sharedGameManager()->setScaleMain(zombie, 0.45f);
        // Zeroes the random steps and, just below, replaces the random spawn point that create()
        // gave the zombie; otherwise it would wander off once it has emerged.
        zombie->setxMov(0);
        zombie->setyMov(0);
        zombie->setPosition(at);
        // From here the world layer keeps the zombie alive. The returned pointer is good only
        // while the zombie stays in the tree, so tests that look at one after its removal hold a
        // RefPtr.
        world_->addChild(zombie, 50, tagZombie);
        return zombie;
    }

    // A zombie past its emergence and protection, at `at` with the given steps and their heading.
    Zombie* readyZombie(const Point& at, int xMov = 0, int yMov = 0) {
        Zombie* zombie = addStillZombie(at);
        // 2.3 s is just past 0.75 + 1.5 = 2.25 s. The steps are still 0 during this wait, so the
        // zombie is at the given point when they are set.
        advance(kReadySeconds);
        setSteps(zombie, xMov, yMov);
        return zombie;
    }

    static void setSteps(Zombie* zombie, int xMov, int yMov) {
        zombie->setxMov(xMov);
        zombie->setyMov(yMov);
        // Comes after the steps because the heading follows their signs. 5 is the speed a new
        // zombie already has.
        zombie->adjustVideoParameters(5);
    }

    // A picture-less node of the given size with the tag, centred at `at`.
    static engine::Sprite* addBlock(engine::Node* parent, int tag, const Point& at, const Size& size) {
        engine::Sprite* block = engine::Sprite::create();
        // No picture is loaded, so this rectangle is what gives the sprite a size and with it a
        // box to touch.
        block->setTextureRect(engine::Rect(0, 0, size.width, size.height));
        block->setPosition(at);
        parent->addChild(block, 10, tag);
        return block;
    }

    // Empties the engine's event list and returns the files of the effects in the order they were
    // played. Calling it and ignoring the result is how tests discard earlier sounds.
    static std::vector<std::string> effects() {
        std::vector<std::string> files;
        for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
            if (event.kind == "playEffect") files.push_back(event.file);
        }
        return files;
    }
    // Several sounds come in numbered variants picked at random, so tests match the common start
    // of the name instead of one file.
    static int countStartingWith(const std::vector<std::string>& files, const std::string& prefix) {
        return static_cast<int>(
            std::count_if(files.begin(), files.end(), [&](const std::string& f) { return startsWith(f, prefix); }));
    }

    std::vector<Zombie*> zombiesInWorld() const {
        std::vector<Zombie*> zombies;
        for (engine::Node* child : world_->getChildren()) {
            // The world layer also holds the blocks the tests add, so children of other types are
            // skipped.
            if (auto* zombie = dynamic_cast<Zombie*>(child)) zombies.push_back(zombie);
        }
        return zombies;
    }

    // These references let a test take a node out of the tree, as one does with the player,
    // without destroying it.
    RefPtr<engine::Scene> scene_;
    RefPtr<engine::Layer> level_;
    RefPtr<engine::Layer> world_;
    RefPtr<GameCharacter> player_;
    // One death type for each showRevive post, in order, so its size is the number of catches.
    std::vector<std::string> revivePosts_;
};

// ---- set-up ------------------------------------------------------------------------------

TEST_F(ZombieTest, SpawnsAtTheDrawnPointWithTheDrawnSteps) {
    std::vector<long> draws;
    // Reads ahead the four draws a spawn uses: x, y, the sign of the x step and the sign of the y
    // step. The seed is then set again so create() sees the same four. A further draw placed ahead
    // of these would shift them all.
    for (int i = 0; i < 4; ++i) draws.push_back(engine::SystemSeam::lrand48());
    engine::SystemSeam::setSeed(kSeed);

    RefPtr<Zombie> zombie = Zombie::create("zombie.png");
    ASSERT_TRUE(zombie);

    // The first three quarters of the world (760 x 568), 20 points in from its corner.
    EXPECT_FLOAT_EQ(static_cast<float>(draws[0] % 760 + 25), zombie->getPositionX());
    // 25 is the world's start of 5 plus the 20 points, so y lies between 25 and 592.
    EXPECT_FLOAT_EQ(static_cast<float>(draws[1] % 568 + 25), zombie->getPositionY());
    EXPECT_EQ(draws[2] % 2 == 0 ? 5 : -5, zombie->getxMov());
    EXPECT_EQ(draws[3] % 2 == 0 ? 5 : -5, zombie->getyMov());
    // The count goes up on creation; this zombie has not been added to a scene. Its per-frame
    // update is scheduled by then too.
    EXPECT_EQ(1, zombiesOnScreen);
    EXPECT_FALSE(zombie->isSpawned());
    EXPECT_TRUE(zombie->isSpawnProtected());
    EXPECT_EQ(kHitNone, zombie->getHitKind());
    EXPECT_EQ(5, zombie->getSpeedUnits());
    EXPECT_EQ(5u, zombie->getRunningAnim()->getFrameCount());
    EXPECT_TRUE(engine::Scheduler::shared().hasUpdate(zombie.get()));
}

TEST_F(ZombieTest, SpawnsInsideTheMarginBeforeTheWorldIsMeasured) {
    // With a size of 0 there is no range to draw from, and a remainder by 0 is undefined. The
    // zombie then goes to 5 + 20 = 25 on both axes.
    worldSizeWidth = worldSizeHeight = 0;
    RefPtr<Zombie> zombie = Zombie::create("zombie.png");
    ASSERT_TRUE(zombie);
    EXPECT_EQ(Point(25, 25), zombie->getPosition());
}

TEST_F(ZombieTest, MissingPictureGivesNoZombie) {
    EXPECT_EQ(nullptr, Zombie::create("no_such_zombie.png"));
    // A failed creation must leave the count alone, as there is no zombie whose death could bring
    // it down again.
    EXPECT_EQ(0, zombiesOnScreen);
}

TEST_F(ZombieTest, OnlyZombiesAfterTheFirstRescueClimbOutAudibly) {
    RefPtr<Zombie> first = Zombie::create("zombie.png");
    EXPECT_EQ(0, countStartingWith(effects(), "zombie_spawns_"));

    // Any number above 0 stands for a game in which a friend has been rescued; the first zombie
    // was made with 0 and was silent.
    totalFriendsSaved = 3;
    engine::SystemSeam::setSeed(kSeed);
    std::vector<long> draws;
    // Five draws this time: the fifth, taken after the four of the spawn, picks the sound. Its
    // remainder by 4, plus 1, gives the files 01 to 04.
    for (int i = 0; i < 5; ++i) draws.push_back(engine::SystemSeam::lrand48());
    engine::SystemSeam::setSeed(kSeed);
    RefPtr<Zombie> later = Zombie::create("zombie.png");
    // Kept in a variable because the call empties the list and two checks need it.
    const std::vector<std::string> played = effects();
    ASSERT_EQ(1, countStartingWith(played, "zombie_spawns_"));
    EXPECT_EQ("zombie_spawns_0" + std::to_string(draws[4] % 4 + 1) + ".mp3", played.back());
}

struct HeadingCase {
    const char* name;
    int xMov, yMov;
    // In degrees, clockwise when positive, with 0 facing right: up-right is -45 and down-left is
    // 135.
    float rotation;
    GameObjectDirection direction;
};

// Lets the test framework print the case's name in a failure instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const HeadingCase& c) { return os << c.name; }

class ZombieHeadingTest : public ZombieTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(ZombieHeadingTest, TurnsToTheSignsOfItsSteps) {
    const HeadingCase& c = GetParam();
    Zombie* zombie = addStillZombie(Point(300, 300));
    // Starting from another heading shows that a turn really took place, and fixes what "last
    // heading" means. For steps of -5 and 0 this first sets 5 and 5, so the expected result is the
    // up-right heading left over; for 0 and 0 it sets -5 and 5, up-left.
    setSteps(zombie, c.xMov >= 0 ? -5 : 5, c.yMov > 0 ? -5 : 5);  // the opposite heading first
    frames(1);
    setSteps(zombie, c.xMov, c.yMov);
    frames(2);
    EXPECT_FLOAT_EQ(c.rotation, zombie->getRotation());
    EXPECT_EQ(c.direction, zombie->getCharacterDirection());
}

INSTANTIATE_TEST_SUITE_P(
    Signs, ZombieHeadingTest,
    ::testing::Values(HeadingCase{"UpRight", 5, 5, -45.f, kDirectionUpRight},
                      HeadingCase{"StraightUpCountsAsRight", 0, 5, -45.f, kDirectionUpRight},
                      HeadingCase{"DownRight", 5, -5, 45.f, kDirectionDownRight},
                      HeadingCase{"UpLeft", -5, 5, -135.f, kDirectionUpLeft},
                      HeadingCase{"DownLeft", -5, -5, 135.f, kDirectionDownLeft},
                      HeadingCase{"NoVerticalStepKeepsTheLastHeading", -5, 0, -45.f, kDirectionUpRight},
                      HeadingCase{"NoStepsAtAllKeepTheLastHeading", 0, 0, -135.f, kDirectionUpLeft}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.name); });

// ---- the spawn timeline -------------------------------------------------------------------

TEST_F(ZombieTest, EmergingZombieIsInertThenBlinksWhileProtected) {
    Zombie* zombie = addStillZombie(Point(300, 300));
    setSteps(zombie, 5, 5);
    frames(1);
    const Point start = zombie->getPosition();
    // The beam and the friend are put right on the zombie, so its lack of reaction comes from the
    // emergence and not from distance.
    engine::Sprite* beam = addBlock(world_.get(), tagLaserBeam, start, Size(200, 200));
    engine::Node* buddy = addBlock(world_.get(), tagFriend, start + Point(10, 10), Size(64, 64));

    // With the frame above this makes 43 frames, about 0.72 s, just short of the 0.75 s at which
    // it has emerged.
    advance(0.7);
    EXPECT_FALSE(zombie->isSpawned());
    EXPECT_EQ(start, zombie->getPosition());      // does not walk
    EXPECT_EQ(kHitNone, zombie->getHitKind());    // cannot be hit
    EXPECT_FALSE(zombie->isFriendTurnPending());  // does not turn from the friend
    EXPECT_TRUE(startsWith(zombie->getTextureName(), "s"));

    // Both go before the emergence ends, so that neither can act on the zombie in the frames that
    // follow.
    beam->removeFromParent();
    buddy->removeFromParent();
    // Six more frames bring the total to 49, about 0.82 s: past the emergence and well inside the
    // protection.
    advance(0.1);
    ASSERT_TRUE(zombie->isSpawned());
    EXPECT_NE(nullptr, zombie->getActionByTag(Zombie::kSpawnBlinkActionTag));
    EXPECT_TRUE(zombie->isSpawnProtected());
    EXPECT_NE(start, zombie->getPosition());  // walks while protected
    EXPECT_EQ(kStateWalking, zombie->getCharacterState());
    int lowest = 255;
    // Samples the opacity in each of 24 frames, 0.4 s, because a single look could fall on a
    // bright moment of the blink.
    for (int i = 0; i < 24; ++i) {
        frames(1);
        lowest = std::min(lowest, static_cast<int>(zombie->getOpacity()));
    }
    EXPECT_LE(lowest, 60);

    advance(1.5);
    EXPECT_FALSE(zombie->isSpawnProtected());
    EXPECT_EQ(nullptr, zombie->getActionByTag(Zombie::kSpawnBlinkActionTag));
    // The blink has to end fully opaque; stopped halfway it would leave a see-through zombie.
    EXPECT_EQ(255, zombie->getOpacity());
}

// ---- catching the player ------------------------------------------------------------------

TEST_F(ZombieTest, CatchesThePlayerOnceAfterItsProtectionAndWaitsForTheRevive) {
    Zombie* zombie = addStillZombie(kPlayerAt);
    // 132 frames, still within the 2.25 s of emergence and protection, with the zombie standing on
    // the player all along.
    advance(2.2);
    EXPECT_TRUE(revivePosts_.empty()) << "caught while protected";

    advance(0.1);
    ASSERT_EQ(std::vector<std::string>{"1"}, revivePosts_);
    EXPECT_EQ(1, gameEndStopKillingPlayer);
    EXPECT_EQ(1, pauseZombie);
    EXPECT_TRUE(zombie->isWaitingForRevive());
    // The catcher stops for the revive: idle, no action running and its standing picture back.
    EXPECT_EQ(kStateIdle, zombie->getCharacterState());
    EXPECT_EQ(0u, zombie->numberOfRunningActions());
    EXPECT_EQ("zombie.png", zombie->getTextureName());

    // Neither it nor another zombie on the player catches it again.
    Zombie* other = readyZombie(kPlayerAt);
    // Protection is over for this second zombie as well, and it stands on the player for a further
    // second. It keeps its walking state although pauseZombie is 1: only the one that made the
    // catch waits.
    advance(1.0);
    EXPECT_EQ(1u, revivePosts_.size());
    EXPECT_EQ(kStateWalking, other->getCharacterState());

    // The player revived: it walks on.
    pauseZombie = 0;
    // The waiting zombie looks at pauseZombie each frame and walks again once it is 0. It is still
    // on the player, but gameEndStopKillingPlayer is still 1.
    frames(1);
    EXPECT_FALSE(zombie->isWaitingForRevive());
    EXPECT_EQ(kStateWalking, zombie->getCharacterState());
    EXPECT_NE(nullptr, zombie->getActionByTag(Zombie::kWalkActionTag));
}

struct NoCatchCase {
    const char* name;
    // Points at the global that the test sets to 1. Only its address is taken when the cases are
    // registered, and the reset in SetUp clears it again before the next case.
    int* flag;
};

std::ostream& operator<<(std::ostream& os, const NoCatchCase& c) { return os << c.name; }

class ZombieNoCatchTest : public ZombieTest, public ::testing::WithParamInterface<NoCatchCase> {};

TEST_P(ZombieNoCatchTest, PassesThroughThePlayer) {
    *GetParam().flag = 1;
    // The flag is already set during the wait, so there is no frame in which an unprotected zombie
    // meets the player without it.
    Zombie* zombie = readyZombie(kPlayerAt);
    advance(1.0);
    EXPECT_TRUE(revivePosts_.empty());
    EXPECT_FALSE(zombie->isWaitingForRevive());
    EXPECT_EQ(kStateWalking, zombie->getCharacterState());
    EXPECT_EQ(kHitNone, zombie->getHitKind());
}

INSTANTIATE_TEST_SUITE_P(Flags, ZombieNoCatchTest,
                         ::testing::Values(NoCatchCase{"PlayerBlinking", &playerBlinking},
                                           NoCatchCase{"InsideTheDemo", &zombieInsideVideo},
                                           NoCatchCase{"AlreadyCaught", &gameEndStopKillingPlayer},
                                           NoCatchCase{"ReviveOfferUpAfterTimeUp", &crystalScreenDisplayed}),
                         [](const ::testing::TestParamInfo<NoCatchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ZombieTest, ShieldDeflectsAtMostOncePerFifthOfASecond) {
    Zombie* zombie = readyZombie(Point(300, 300), 5, 5);
    // Readied far away, then moved to 15 points from the player on each axis once the world's
    // offset of 5 is counted: in touch, and heading for the player.
    zombie->setPosition(kPlayerAt - Point(20, 20));
    // With this set, touching the player throws the zombie back instead of catching the player.
    hiddenFromZombie = 1;
    frames(1);
    ASSERT_EQ(1, userDeflect);
    EXPECT_EQ(kHitDeflected, zombie->getHitKind());
    EXPECT_EQ(-5, zombie->getxMov());
    EXPECT_EQ(-5, zombie->getyMov());
    EXPECT_EQ(kDirectionDownLeft, zombie->getCharacterDirection());

    // Held against the player, it would bounce every frame but for the 0.2 s of its deflection.
    zombie->setxMov(0);
    zombie->setyMov(0);
    zombie->setPosition(kPlayerAt);
    // Frame 0 stands for the deflection checked above, so the gap to the next one is measured as
    // well.
    std::vector<int> deflectFrames{0};
    for (int frame = 1; frame <= 120; ++frame) {
        const int before = userDeflect;
        frames(1);
        if (userDeflect != before) deflectFrames.push_back(frame);
    }
    // Without a second deflection the loop below would have no gap to check.
    ASSERT_GE(deflectFrames.size(), 2u) << "it stays within reach and is deflected again";
    for (std::size_t i = 1; i < deflectFrames.size(); ++i) {
        // 0.2 s at 60 frames a second is 12 frames.
        EXPECT_GE(deflectFrames[i] - deflectFrames[i - 1], 12) << "deflection " << i;
    }
    EXPECT_TRUE(revivePosts_.empty());
}

// ---- power-ups around the player ----------------------------------------------------------

struct WeaponCase {
    const char* name;
    int powerUp;
    ZombieHitKind hit;
    // The global that counts hits of this kind, read through the pointer after the hit and again
    // near its end.
    int* counter;
    std::vector<std::string> sounds;  // prefixes, in order
    // True when the zombie gets up again at the end, false when it is removed.
    bool thaws;
    // Time from the hit to the thaw or the removal.
    double endSeconds;
};

std::ostream& operator<<(std::ostream& os, const WeaponCase& c) { return os << c.name; }

class ZombieWeaponTest : public ZombieTest, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(ZombieWeaponTest, HitsAZombieWithinReachOnce) {
    const WeaponCase& c = GetParam();
    // 60 points off: out of touch (32), within reach (half its box + 1.5 x 32).
    RefPtr<Zombie> zombie = readyZombie(kPlayerAt - Point(60, 0));
    // Drops the sounds of the spawn and the wait, so the list compared below holds only those of
    // the hit.
    effects();
    activePowerUp = c.powerUp;
    frames(1);
    activePowerUp = 0;  // the player's timer would end it before the zombie thaws

    ASSERT_EQ(c.hit, zombie->getHitKind());
    // A frozen zombie counts as dying as well, even when it is going to thaw.
    EXPECT_TRUE(zombie->isDying());
    EXPECT_EQ(1, *c.counter);
    EXPECT_EQ(kDirectionHitByPowerUp, zombie->getCharacterDirection());
    const std::vector<std::string> played = effects();
    // The sizes must match before the loop indexes both lists; this also catches an extra sound.
    ASSERT_EQ(c.sounds.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_TRUE(startsWith(played[i], c.sounds[i])) << played[i];
    // The freeze gun does not mark its victim for death, whereas the freeze tornado does kill a
    // lone zombie.
    EXPECT_FALSE(zombie->diesOfColdWhenThawed());

    // Looks 0.2 s before the expected end and, after the next advance, 0.2 s past it, so a hit
    // that ends too early or too late fails.
    advance(c.endSeconds - 0.2);
    EXPECT_EQ(world_.get(), zombie->getParent());
    EXPECT_EQ(1, *c.counter) << "hit once only";
    advance(0.4);
    if (c.thaws) {
        EXPECT_EQ(world_.get(), zombie->getParent());
        EXPECT_EQ(kHitNone, zombie->getHitKind());
        EXPECT_EQ(kStateWalking, zombie->getCharacterState());
        // The thawed zombie still counts as being on the field.
        EXPECT_EQ(1, zombiesOnScreen);
    } else {
        EXPECT_EQ(nullptr, zombie->getParent());
        EXPECT_EQ(0, zombiesOnScreen);
        EXPECT_EQ(1, zombiesKilledOfCold);  // every kill counts there
    }
}

INSTANTIATE_TEST_SUITE_P(
    PowerUps, ZombieWeaponTest,
    ::testing::Values(
        WeaponCase{"FreezeGunAlwaysThaws",
                   2,
                   kHitFreezeGun,
                   &userFreeze,
                   {"fire_freeze_gun_01", "zombie_freeze_0"},
                   true,
                   10.0},
        WeaponCase{"FireGunBurns", 3, kHitFireGun, &userBurn, {"zombieFire", "zombie_death_0"}, false, 1.5},
        WeaponCase{
            "ChainsawSlices", 4, kHitSliced, &userSliced, {"chainsaw_attack_01", "zombie_sliced_0"}, false, 1.5}),
    [](const ::testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

TEST_F(ZombieTest, ShieldAndTheUnknownKindsHurtNothingWithinReach) {
    Zombie* zombie = readyZombie(kPlayerAt - Point(60, 0));
    // The cases above cover the kinds that hit: 2, 3 and 4. These three do nothing, so one zombie
    // serves for the whole loop.
    for (int kind : {1, 5, 8}) {
        activePowerUp = kind;
        frames(1);
        EXPECT_EQ(kHitNone, zombie->getHitKind()) << kind;
    }
}

struct SlideCase {
    // Also the text the zombie logs for the player's rotation, so it must match that line exactly,
    // and several cases may share it.
    const char* name;
    float rotation;
    Point velocity;
};

std::ostream& operator<<(std::ostream& os, const SlideCase& c) { return os << c.name; }

class ZombieSlideTest : public ZombieTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ZombieSlideTest, FrozenZombieTouchedByThePlayerSlidesItsWay) {
    const SlideCase& c = GetParam();
    player_->setRotation(c.rotation);
    // Readied out of reach, so neither touch nor weapon acts on it before it is moved onto the
    // player.
    Zombie* zombie = readyZombie(kPlayerAt - Point(300, 300));
    activePowerUp = 2;
    zombie->setPosition(kPlayerAt);
    // The first frame only freezes it; the slide begins in the next one, when the player touches a
    // zombie that is already frozen.
    frames(1);
    ASSERT_EQ(kHitFreezeGun, zombie->getHitKind());
    EXPECT_FALSE(zombie->isSliding());

    // Opened after the freeze, so it holds only the lines logged in the frame that starts the
    // slide.
    const testsupport::CapturedLog log;
    effects();
    frames(1);
    const std::vector<std::string> lines = log.take();
    ASSERT_TRUE(zombie->isSliding());
    EXPECT_EQ(c.velocity, zombie->getSlideVelocity());
    char quadrant[64];
    // Prints six decimals, so 45 becomes "45.000000" as in the expected log line.
    std::snprintf(quadrant, sizeof quadrant, "Player Rotation.......    %f", static_cast<double>(c.rotation));
    EXPECT_NE(std::find(lines.begin(), lines.end(), quadrant), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("Player Rotation.......   ") + c.name), lines.end());
    EXPECT_EQ(1, countStartingWith(effects(), "ice_slide_0"));

    // The slide step: slowed to 0.8, then moved.
    const Point before = zombie->getPosition();
    frames(1);
    const Point moved = zombie->getPosition() - before;
    // The slowing comes before the move, so a velocity of 50 moves the zombie 50 * 0.8 = 40 points
    // in this frame; the other order would give 50.
    EXPECT_FLOAT_EQ(c.velocity.x * 0.8f, moved.x);
    EXPECT_FLOAT_EQ(c.velocity.y * 0.8f, moved.y);
}

// The angles where two quadrants meet are in the table on purpose: 90 slides like 45, 180 like 135
// and -90 like -45.
INSTANTIATE_TEST_SUITE_P(
    Rotations, ZombieSlideTest,
    ::testing::Values(SlideCase{"Quad 4", 45.f, Point(50, -50)}, SlideCase{"Quad 4", 90.f, Point(50, -50)},
                      SlideCase{"Quad 3", 135.f, Point(-50, -50)}, SlideCase{"Quad 3", 180.f, Point(-50, -50)},
                      SlideCase{"Quad 2", -135.f, Point(-50, 50)}, SlideCase{"Quad 1", -90.f, Point(50, 50)},
                      SlideCase{"Quad 1", -45.f, Point(50, 50)}),
    [](const ::testing::TestParamInfo<SlideCase>& info) {
        // Several cases share a name, so the angle makes the test name. A minus sign is not
        // allowed there, hence "Minus135" for -135.
        const int degrees = static_cast<int>(info.param.rotation);
        return degrees < 0 ? "Minus" + std::to_string(-degrees) : std::to_string(degrees);
    });

TEST_F(ZombieTest, SlidingZombieBouncesOffTheWorldEdge) {
    player_->setRotation(45.f);  // pushes right and down
    player_->setPosition(Point(960, 200));
    // 300 points left of the player: out of reach while it becomes ready, then moved onto the
    // player to be frozen.
    Zombie* zombie = readyZombie(Point(660, 200));
    activePowerUp = 2;
    zombie->setPosition(player_->getPosition());
    // One frame to freeze and one to start the slide.
    frames(2);
    ASSERT_TRUE(zombie->isSliding());
    player_->setPosition(Point(100, 700));  // no more pushes

    const float maxX = static_cast<float>(worldSizeWidth) - zombie->boundingBox().size.width / 3;
    bool bounced = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // A slide step is at most 50 * 0.8 = 40 points, so the zombie may pass the edge by that
        // much before it is turned back.
        EXPECT_LE(zombie->getPositionX(), maxX + 40.f);
        // Remembers a reversal seen in any frame, since the velocity shrinks as the slide goes on.
        bounced = bounced || zombie->getSlideVelocity().x < 0;
    }
    EXPECT_TRUE(bounced);
}

// ---- blasts -------------------------------------------------------------------------------

struct BlastCase {
    const char* name;
    // The block is a plain sprite, so this tag is what makes it a beam, a fire or a tornado to the
    // zombie.
    int tag;
    bool inWorld;  // else in the level, beside the player
    ZombieHitKind hit;
    int* counter;
    const char* sound;  // the one sound that names the blast
    bool deathSound;
    // Time from the hit until the zombie leaves the tree.
    double endSeconds;
};

std::ostream& operator<<(std::ostream& os, const BlastCase& c) { return os << c.name; }

class ZombieBlastTest : public ZombieTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ZombieBlastTest, KillsTheZombieItTouches) {
    const BlastCase& c = GetParam();
    // Given steps so that standing still after the hit means something, and held by a RefPtr
    // because it is read after it has left the world.
    RefPtr<Zombie> zombie = readyZombie(Point(300, 300), 5, 5);
    effects();
    // In the level layer the same numbers lie 5 points away from the zombie's spot in the world,
    // still deep inside a block of 120 x 120.
    addBlock(c.inWorld ? static_cast<engine::Node*>(world_.get()) : level_.get(), c.tag, Point(300, 300),
             Size(120, 120));
    frames(1);

    ASSERT_EQ(c.hit, zombie->getHitKind());
    EXPECT_TRUE(zombie->isDying());
    EXPECT_EQ(1, *c.counter);
    const std::vector<std::string> played = effects();
    EXPECT_EQ(1, countStartingWith(played, c.sound));
    // For the laser the death sound is also the blast's own; the fire and the tornado must play
    // none.
    EXPECT_EQ(c.deathSound ? 1 : 0, countStartingWith(played, "zombie_death_"));

    const Point at = zombie->getPosition();
    advance(c.endSeconds - 0.2);
    EXPECT_EQ(at, zombie->getPosition()) << "a hit zombie stands";
    EXPECT_EQ(world_.get(), zombie->getParent());
    advance(0.4);
    EXPECT_EQ(nullptr, zombie->getParent());
    EXPECT_EQ(1, *c.counter);
    EXPECT_EQ(0, zombiesOnScreen);
}

// The tornado case is a death too: half of a field of one, rounded up, is 1, so the zombie is
// removed after its 10 s instead of thawing.
INSTANTIATE_TEST_SUITE_P(
    Blasts, ZombieBlastTest,
    ::testing::Values(BlastCase{"LaserBeam", tagLaserBeam, true, kHitSliced, &userLaserfy, "zombie_death_", true, 0.5},
                      BlastCase{"FireWave", tagFireBomb, false, kHitFireWave, &userBurn, "zombieFire", false, 1.5},
                      BlastCase{"FreezeTornado", tagFreezeTornado, true, kHitTornado, &userFreeze, "zombie_freeze_0",
                                false, 10.0}),
    [](const ::testing::TestParamInfo<BlastCase>& info) { return std::string(info.param.name); });

TEST_F(ZombieTest, OnlyTheFirstBlastCounts) {
    Zombie* zombie = readyZombie(Point(300, 300));
    // Both blocks touch the zombie in the same frame. The laser is the one that counts although
    // the fire was added first.
    addBlock(level_.get(), tagFireBomb, Point(300, 300), Size(120, 120));
    addBlock(world_.get(), tagLaserBeam, Point(300, 300), Size(120, 120));
    // 18 frames leave time for a wrong second hit, yet end before the 0.5 s at which a lasered
    // zombie is removed, so the pointer still holds.
    advance(0.3);
    EXPECT_EQ(kHitSliced, zombie->getHitKind());
    EXPECT_EQ(1, userLaserfy);
    EXPECT_EQ(0, userBurn);
}

class ZombieColdRuleTest : public ZombieTest, public ::testing::WithParamInterface<int> {};

// Of n zombies on the field, the first ceil(n / 2) that the tornado touches die of cold.
TEST_P(ZombieColdRuleTest, HalfTheFieldRoundedUpDiesOfCold) {
    const int n = GetParam();
    // Integer form of half rounded up: 1 gives 1, 4 gives 2 and 5 gives 3.
    const int deaths = (n + 1) / 2;
    // With five zombies the x positions run from 100 to 580, all within the tornado's width of
    // 1014 around 500.
    for (int i = 0; i < n; ++i) addStillZombie(Point(100.f + 120.f * static_cast<float>(i), 300));
    advance(kReadySeconds);
    ASSERT_EQ(n, zombiesOnScreen);

    // The half is worked out with this count, so an earlier kill left in it would change how many
    // die.
    zombiesKilledOfCold = 0;  // the tornado's launch
    engine::Sprite* tornado = addBlock(world_.get(), tagFreezeTornado, Point(500, 300), Size(1014, 200));
    frames(1);
    // One frame is enough to hit them all. Left in place, the tornado would freeze again those
    // that thaw.
    tornado->removeFromParent();
    const std::vector<Zombie*> hit = zombiesInWorld();
    ASSERT_EQ(static_cast<std::size_t>(n), hit.size());
    EXPECT_EQ(deaths, std::count_if(hit.begin(), hit.end(), [](Zombie* z) { return z->diesOfColdWhenThawed(); }));
    EXPECT_EQ(n, userFreeze);
    // The doomed ones leave the count at the hit, while their nodes stay in the world until their
    // 10 s are over.
    EXPECT_EQ(n - deaths, zombiesOnScreen);

    // Past the 10 s, when the doomed are gone and the others have thawed.
    advance(10.2);
    const std::vector<Zombie*> left = zombiesInWorld();
    EXPECT_EQ(static_cast<std::size_t>(n - deaths), left.size());
    for (Zombie* zombie : left) {
        EXPECT_EQ(kHitNone, zombie->getHitKind());
        EXPECT_EQ(kStateWalking, zombie->getCharacterState());
    }
    EXPECT_EQ(n - deaths, zombiesOnScreen);
}

INSTANTIATE_TEST_SUITE_P(FieldSizes, ZombieColdRuleTest, ::testing::Values(1, 4, 5));

// ---- the friend ---------------------------------------------------------------------------

struct FriendCase {
    const char* name;
    float dx, dy;  // zombie - friend
    // The zombie turns when both steps lead towards the friend, that is when each has the sign
    // opposite to its offset: dx -10 with step 5, dy 10 with step -5. With an offset of 0 on
    // either axis it does not turn.
    int xMov, yMov;
    bool turns;
};

std::ostream& operator<<(std::ostream& os, const FriendCase& c) { return os << c.name; }

class ZombieFriendTest : public ZombieTest, public ::testing::WithParamInterface<FriendCase> {};

TEST_P(ZombieFriendTest, TurnsAwayOnlyWhenHeadingForTheFriend) {
    const FriendCase& c = GetParam();
    const Point friendAt(500, 300);
    Zombie* zombie = readyZombie(friendAt + Point(c.dx, c.dy));
    setSteps(zombie, c.xMov, c.yMov);
    zombie->setPosition(friendAt + Point(c.dx, c.dy));
    // Added after the wait, so the first frame in which the zombie can meet the friend is the one
    // being checked.
    addBlock(world_.get(), tagFriend, friendAt, Size(64, 64));
    frames(1);

    if (!c.turns) {
        EXPECT_FALSE(zombie->isFriendTurnPending());
        EXPECT_EQ(c.xMov, zombie->getxMov());
        EXPECT_EQ(c.yMov, zombie->getyMov());
        return;
    }
    ASSERT_TRUE(zombie->isFriendTurnPending());
    // Both steps are reversed, not just one, so the zombie goes back the way it came.
    EXPECT_EQ(-c.xMov, zombie->getxMov());
    EXPECT_EQ(-c.yMov, zombie->getyMov());
    EXPECT_EQ(kStateActive, zombie->getCharacterState());

    // It stands for half a second, then walks away on its new heading.
    const Point stood = zombie->getPosition();
    // 27 frames after the turn it still stands; six more take it past the half second.
    advance(0.45);
    EXPECT_EQ(stood, zombie->getPosition());
    advance(0.1);
    EXPECT_FALSE(zombie->isFriendTurnPending());
    EXPECT_EQ(kStateWalking, zombie->getCharacterState());
    const Point away = zombie->getPosition() - stood;
    // A positive product means the move has the sign of the new step: a step of 5 turned to -5
    // gives a negative move, and the two multiply to more than 0.
    EXPECT_GT(away.x * static_cast<float>(-c.xMov), 0.f);
    EXPECT_GT(away.y * static_cast<float>(-c.yMov), 0.f);
}

// A zombie already dying walks into the friend's reach: its death plays out and
// it leaves the field instead of turning.
TEST_F(ZombieTest, ADyingZombieDoesNotTurnFromTheFriend) {
    const Point friendAt(500, 300);
    Zombie* zombie = readyZombie(Point(200, 200));
    setSteps(zombie, 5, 5);
    engine::Sprite* beam = addBlock(world_.get(), tagLaserBeam, Point(200, 200), Size(120, 120));
    frames(1);
    // Taken away once the hit is in, so only the friend is left to act on the zombie.
    beam->removeFromParent();
    ASSERT_TRUE(zombie->isDying());

    // An edge bounce in the frame of the hit gives a dying zombie a heading again.
    zombie->setCharacterDirection(kDirectionUpRight);
    zombie->setPosition(friendAt + Point(-10, -10));  // heading for the friend, within reach
    addBlock(world_.get(), tagFriend, friendAt, Size(64, 64));
    frames(1);
    EXPECT_FALSE(zombie->isFriendTurnPending());
    // Longer than the death takes. The zombie is freed in that time, so the check below looks for
    // zombies in the world and does not use the pointer.
    advance(3.0);
    EXPECT_TRUE(zombiesInWorld().empty()) << "the death animation ran to its end";
}

INSTANTIATE_TEST_SUITE_P(Approaches, ZombieFriendTest,
                         ::testing::Values(FriendCase{"FromLowerLeft", -10, -10, 5, 5, true},
                                           FriendCase{"FromUpperLeft", -10, 10, 5, -5, true},
                                           FriendCase{"FromLowerRight", 10, -10, -5, 5, true},
                                           FriendCase{"FromUpperRight", 10, 10, -5, -5, true},
                                           FriendCase{"HeadingAway", -10, -10, -5, -5, false},
                                           FriendCase{"SameColumn", 0, -10, 5, 5, false},
                                           FriendCase{"SameRow", -10, 0, 5, 5, false},
                                           FriendCase{"OutOfReach", -80, -80, 5, 5, false}),
                         [](const ::testing::TestParamInfo<FriendCase>& info) { return std::string(info.param.name); });

// ---- walking ------------------------------------------------------------------------------

TEST_F(ZombieTest, StepsAFixedAmountPerFrameWhateverTheFrameTime) {
    Zombie* zombie = readyZombie(Point(300, 300), 5, -5);
    Point before = zombie->getPosition();
    frameOf(1.f / 60);
    // 5 / 4 = 1.25 points on each axis; the frame three times as long below must give the same.
    EXPECT_EQ(Point(1.25f, -1.25f), zombie->getPosition() - before);

    before = zombie->getPosition();
    frameOf(1.f / 20);
    EXPECT_EQ(Point(1.25f, -1.25f), zombie->getPosition() - before);

    // Half the divisor doubles the step: 5 / 2 = 2.5.
    zombieSpeed = 2.f;
    before = zombie->getPosition();
    frames(1);
    EXPECT_EQ(Point(2.5f, -2.5f), zombie->getPosition() - before);
}

struct EdgeCase {
    const char* name;
    // The size of the step a bounce gives. It may differ from the current step: with 8 units a
    // zombie moving by 5 leaves the right edge with -8.
    int units;
    int xMov, yMov;
    // Which side of the world the zombie stands past: -1 below the minimum, 1 above the maximum.
    int sideX, sideY;
    // Steps expected after the bounce; an axis on which no edge was passed keeps its old one.
    int newXMov, newYMov;
};

std::ostream& operator<<(std::ostream& os, const EdgeCase& c) { return os << c.name; }

class ZombieEdgeTest : public ZombieTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ZombieEdgeTest, BouncesBackInside) {
    const EdgeCase& c = GetParam();
    Zombie* zombie = readyZombie(Point(400, 400), c.xMov, c.yMov);
    zombie->adjustVideoParameters(c.units);
    // Lets the new heading take effect before the box is measured, as the bounds depend on its
    // size.
    frames(1);
    // Bounds from the box: a third of it stays inside the world's edges.
    const engine::Size box = zombie->boundingBox().size;
    // The bounds are cut to whole numbers. The upper ones use the world's size alone, without
    // adding its start of 5.
    const int minX = static_cast<int>(5 + box.width / 3), maxX = static_cast<int>(1014 - box.width / 3);
    const int minY = static_cast<int>(5 + box.height / 3), maxY = static_cast<int>(758 - box.height / 3);
    // One point past the bound on the side under test, or 400, well inside, on an axis that is
    // not.
    const float outX = c.sideX < 0 ? minX - 1.f : c.sideX > 0 ? maxX + 1.f : 400.f;
    const float outY = c.sideY < 0 ? minY - 1.f : c.sideY > 0 ? maxY + 1.f : 400.f;
    zombie->setPosition(Point(outX, outY));
    const int xMovBefore = zombie->getxMov(), yMovBefore = zombie->getyMov();
    frames(1);

    EXPECT_EQ(c.newXMov, zombie->getxMov());
    EXPECT_EQ(c.newYMov, zombie->getyMov());
    // A zombie past an edge is first put back, 1 point inside the lower bound or 2 inside the
    // upper one, and then takes its new step in the same frame. With 8 units at the right edge
    // that ends at maxX - 2 - 8 / 4 = maxX - 4.
    const float backX = c.sideX < 0 ? minX + 1.f : c.sideX > 0 ? maxX - 2.f : 400.f;
    const float backY = c.sideY < 0 ? minY + 1.f : c.sideY > 0 ? maxY - 2.f : 400.f;
    const float stepX = static_cast<float>(c.sideX != 0 ? c.newXMov : xMovBefore) / 4;
    const float stepY = static_cast<float>(c.sideY != 0 ? c.newYMov : yMovBefore) / 4;
    EXPECT_FLOAT_EQ(backX + stepX, zombie->getPositionX());
    EXPECT_FLOAT_EQ(backY + stepY, zombie->getPositionY());
}

INSTANTIATE_TEST_SUITE_P(Edges, ZombieEdgeTest,
                         ::testing::Values(EdgeCase{"Left", 5, -5, 5, -1, 0, 5, 5},
                                           EdgeCase{"Right", 5, 5, 5, 1, 0, -5, 5},
                                           EdgeCase{"Bottom", 5, 5, -5, 0, -1, 5, 5},
                                           EdgeCase{"Top", 5, 5, 5, 0, 1, 5, -5},
                                           EdgeCase{"Corner", 5, 5, 5, 1, 1, -5, -5},
                                           // Past the left edge while heading right: turned left all the same.
                                           EdgeCase{"LeftHeadingRight", 5, 5, 5, -1, 0, -5, 5},
                                           EdgeCase{"DemoSpeedUnits", 8, 5, 5, 1, 0, -8, 5}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(ZombieTest, WalksTheArenaForAMinuteWithoutLeavingTheWorld) {
    // Parks the player far outside the world, so no catch can stop the walk.
    player_->setPosition(Point(-500, -500));
    Zombie* zombie = readyZombie(Point(400, 300), 5, 5);
    const float margin = zombie->boundingBox().size.width / 3;
    // 3600 frames, a minute at 60 a second.
    for (int i = 0; i < 60 * 60; ++i) {
        frames(1);
        // The slack of 2 leaves room for a step of 1.25 taken past a bound before the next frame
        // turns the zombie back. An ASSERT stops at the first bad frame instead of reporting
        // thousands.
        ASSERT_GE(zombie->getPositionX(), 5 + margin - 2) << "frame " << i;
        ASSERT_LE(zombie->getPositionX(), 1014 - margin + 2) << "frame " << i;
        ASSERT_GE(zombie->getPositionY(), 5 + margin - 2) << "frame " << i;
        ASSERT_LE(zombie->getPositionY(), 758 - margin + 2) << "frame " << i;
    }
}

TEST_F(ZombieTest, PausesItselfWhileThePauseScreenShows) {
    Zombie* zombie = readyZombie(Point(300, 300), 5, 5);
    pauseVisible = 1;
    // The zombie notices the pause in its own update, so it needs this frame before its position
    // is taken as final.
    frames(1);
    const Point stopped = zombie->getPosition();
    advance(1.0);
    EXPECT_EQ(stopped, zombie->getPosition());
    EXPECT_TRUE(engine::Scheduler::shared().isTargetPaused(zombie));

    pauseVisible = 0;
    // A paused zombie gets no updates and so cannot see the flag change; it has to be resumed from
    // outside.
    zombie->resumeSchedulerAndActions();  // the level's resume
    frames(1);
    EXPECT_NE(stopped, zombie->getPosition());
}

TEST_F(ZombieTest, WalksWhereThereIsNoPlayerOrFriendToFind) {
    // The freeze gun is on, so the zombie also has to cope with a weapon that has no player to be
    // measured from.
    activePowerUp = 2;
    Zombie* loose = Zombie::create("zombie.png");
    loose->setxMov(5);
    loose->setyMov(5);
    // The scene keeps it alive. Its parent is the scene itself, so a search for the level above it
    // finds none.
    scene_->addChild(loose);  // no level above it
    Zombie* zombie = readyZombie(Point(300, 300), 5, 5);
    // The fixture's own reference keeps the player alive, so TearDown can still release it.
    player_->removeFromParent();
    const Point before = zombie->getPosition();
    const Point looseBefore = loose->getPosition();
    advance(1.0);
    EXPECT_NE(before, zombie->getPosition());
    EXPECT_NE(looseBefore, loose->getPosition());
    EXPECT_EQ(kHitNone, zombie->getHitKind());
}

// ---- states -------------------------------------------------------------------------------

TEST_F(ZombieTest, ChangeStateActsOnlyOnANewPair) {
    Zombie* zombie = readyZombie(Point(300, 300), 5, 5);
    engine::Action* walk = zombie->getActionByTag(Zombie::kWalkActionTag);
    ASSERT_NE(nullptr, walk);
    auto* loop = dynamic_cast<engine::RepeatForever*>(walk);
    ASSERT_NE(nullptr, loop);
    // One pass of the five walking pictures takes half a second, after which the outer action
    // starts it over.
    EXPECT_FLOAT_EQ(0.5f, loop->getInnerAction()->getDuration());
    advance(0.1);
    EXPECT_TRUE(startsWith(zombie->getTextureName(), "zombieRun")) << zombie->getTextureName();

    zombie->changeState(kStateWalking, zombie->getCharacterDirection());
    // The same action object means the walk was left running; a restart would jump back to its
    // first picture.
    EXPECT_EQ(walk, zombie->getActionByTag(Zombie::kWalkActionTag));

    // The direction is compared but not stored.
    const GameObjectDirection heading = zombie->getCharacterDirection();
    zombie->changeState(kStateIdle, kDirectionCaught);
    EXPECT_EQ(heading, zombie->getCharacterDirection());
    EXPECT_EQ(kStateIdle, zombie->getCharacterState());
    // Going idle removed the walk, so the two action pointers taken above must not be used from
    // here on.
    EXPECT_EQ(0u, zombie->numberOfRunningActions());
    EXPECT_EQ("zombie.png", zombie->getTextureName());

    // Being active starts no action of its own, so the walk found below comes from the change back
    // to walking.
    zombie->changeState(kStateActive, kDirectionNeutral);
    EXPECT_EQ(0u, zombie->numberOfRunningActions());
    zombie->changeState(kStateWalking, kDirectionNeutral);
    EXPECT_NE(nullptr, zombie->getActionByTag(Zombie::kWalkActionTag));
}

}  // namespace
