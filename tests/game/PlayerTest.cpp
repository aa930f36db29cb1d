#include "Classes/play/Player.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/play/Zombie.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/Animation.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"

namespace {

using engine::Point;
using engine::RefPtr;

// All time in these tests is a whole number of these frames, so deadlines can be checked to the
// frame.
constexpr float kFrame = 1.f / 60;
// 2033: seconds x 1000 is far past 32 bits.
constexpr time_t kClockStart = 2000000000;

engine::Director* director() { return engine::Director::sharedDirector(); }
engine::AudioEngine* audio() { return engine::AudioEngine::sharedEngine(); }

// Taking the events empties the recorder, so each call reports what was played since the last one.
// Calls that ignore the result use it to throw away earlier sounds; events of other kinds are lost
// as well.
std::vector<std::string> effectsPlayed() {
    std::vector<std::string> files;
    for (const engine::AudioEvent& event : audio()->takeEvents()) {
        if (event.kind == "playEffect") files.push_back(event.file);
    }
    return files;
}

long count(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

// What the level gives the player: a parent that steps it once per frame with
// dt 1, and the shield picture beside it (tag 289, z 601, hidden, scale 0.6).
class LevelStandIn : public engine::Node {
public:
    // The new level is autoreleased, so the caller has to give it an owner before the pool is
    // drained; SetUp does so by adding it to the scene.
    static LevelStandIn* create() {
        auto* level = new LevelStandIn();
        level->init();
        level->autorelease();
        return level;
    }

    // The children own the objects; the members are plain pointers to them. The player gets its
    // shield through setshieldSprite before the first scheduled step, because without one the
    // shield step is skipped.
    Player* addPlayer() {
        world = engine::Node::create();
        addChild(world, 501);
        player = Player::create("malePlayer.png");
        addChild(player, 600, 80);
        shield = engine::Sprite::create("deflectAnim.png");
        GameManager::sharedGameManager()->setScaleMain(shield, 0.6f);
        shield->setVisible(false);
        addChild(shield, 601, 289);
        player->setshieldSprite(shield);
        scheduleUpdate();
        return player;
    }

    // The engine's frame time is ignored and 1 passed on, so the player's step counts in frames,
    // not seconds. The null check covers frames run without a player, before addPlayer or after a
    // test has removed it.
    void update(float) override {
        if (player) player->updateStateWithDeltaTime(1.f, nullptr);
    }

    Player* player = nullptr;
    engine::Sprite* shield = nullptr;
    engine::Node* world = nullptr;  // at the origin: its points are the level's
};

class PlayerTest : public ::testing::Test {
protected:
    // The director, audio and system seams are reset before the clock is pinned, since the seam's
    // reset would undo the pinning.
    void SetUp() override {
        director()->reset();
        director()->setWinSize(engine::Size(1024, 768));
        GameManager::sharedGameManager();
        audio()->reset();
        engine::SystemSeam::reset();
        engine::SystemSeam::fixClock(kClockStart);

        scaleX = scaleY = scaleX4 = scaleY4 = 1.f;
        currentDevice = 2;
        playSoundOption = 1;
        // The world keeps a margin of 5 on each side of the 1024 x 768 window: 5 + 1014 + 5 and 5
        // + 758 + 5.
        worldStartPosX = worldStartPosY = 5;
        worldSizeWidth = 1014;
        worldSizeHeight = 758;
        activePowerUp = crystalScreenDisplayed = hiddenFromZombie = playerBlinking = 0;
        gameEndStopKillingPlayer = totalFriendsSaved = userDeflect = 0;
        zombieSpeed = 4.f;
        pauseZombie = pauseVisible = zombieInsideVideo = 0;

        scene_ = engine::Scene::create();
        level_ = LevelStandIn::create();
        scene_->addChild(level_);
        director()->runWithScene(scene_.get());
    }

    // The plain pointer is cleared before the scene that owns the level is let go. The power-up
    // globals are zeroed too, as a test may end with a shield or gun still running.
    void TearDown() override {
        level_ = nullptr;
        scene_.reset();
        director()->reset();
        audio()->reset();
        engine::SystemSeam::reset();
        engine::TextureCache::shared().removeAllTextures();
        activePowerUp = crystalScreenDisplayed = hiddenFromZombie = playerBlinking = 0;
        gameEndStopKillingPlayer = totalFriendsSaved = userDeflect = pauseZombie = 0;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(kFrame);
    }
    // Rounds to the nearest frame, which absorbs floating-point error: seconds(5.0 - 2 * kFrame)
    // is 298 frames, never 297.
    static void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    // A player on the stand-in level at the middle of the window, its picture at scale 0.4.
    Player* playerAtCentre() {
        // The fixed position replaces the random spawn point, and the sounds of the set-up, the
        // greeting among them, are thrown away so that tests count only their own.
        Player* player = level_->addPlayer();
        GameManager::sharedGameManager()->setScaleMain(player, 0.4f);
        player->setPosition(Point(512, 384));
        effectsPlayed();
        return player;
    }

    RefPtr<engine::Scene> scene_;
    LevelStandIn* level_ = nullptr;
};

// ---- set-up ---------------------------------------------------------------------

struct SpawnCase {
    const char* name;
    int worldWidth, worldHeight;
    float scale;
    double clockAdvance;  // seconds past kClockStart, microseconds included
};

// GoogleTest prints a failing parameter with this operator; without it a struct shows up as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const SpawnCase& c) { return os << c.name; }

class PlayerSpawnTest : public PlayerTest, public ::testing::WithParamInterface<SpawnCase> {};

// The spawn reseeds from the time of day (ms, formed in 64 bits) and draws x, then
// y, in the first three quarters of the world past its start and 40 x scale.
TEST_P(PlayerSpawnTest, SpawnPointIsDrawnFromTheTimeOfDay) {
    const SpawnCase& c = GetParam();
    worldSizeWidth = c.worldWidth;
    worldSizeHeight = c.worldHeight;
    scaleX = scaleY = c.scale;
    engine::SystemSeam::advanceClock(c.clockAdvance);

    // Repeats the player's draw in advance. The clock stands still, so both read the same time and
    // get the same seed; x must be drawn before y, as the second number depends on the first.
    struct timeval now {};
    engine::SystemSeam::gettimeofday(&now);
    // At the start of the clock the seed is 2,000,000,000,000; half a second later it is 500 more.
    // Multiplying in 64 bits keeps the product from overflowing a 32-bit long.
    engine::SystemSeam::srand48(static_cast<long>(static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000));
    const long xDraw = engine::SystemSeam::lrand48();
    const long yDraw = engine::SystemSeam::lrand48();
    // The reference world gives 1014 x 0.75 = 760.5, cut to 760, so x falls between 45 and 804.
    // The lower limit of 1 keeps the modulo below from dividing by zero when the world has no
    // size.
    const long xRange = std::max(1, static_cast<int>(c.worldWidth * 0.75f));
    const long yRange = std::max(1, static_cast<int>(c.worldHeight * 0.75f));
    const Point expected(static_cast<int>(xDraw % xRange + 5 + 40 * c.scale),
                         static_cast<int>(yDraw % yRange + 5 + 40 * c.scale));
    engine::SystemSeam::setSeed(12345);  // the player must reseed, not go on from here

    RefPtr<Player> player = Player::create("malePlayer.png");
    ASSERT_TRUE(player);
    EXPECT_EQ(expected, player->getPosition());
    // Bounds checked apart from the formula above: 45 <= x < 805.5 in the reference world.
    EXPECT_GE(player->getPositionX(), 5 + 40 * c.scale);
    EXPECT_LT(player->getPositionX(), 5 + 40 * c.scale + std::max(1.f, c.worldWidth * 0.75f));
}

// With no world the range is 1 and each draw modulo 1 is 0, so that player stands at exactly (45,
// 45). The stretched world, at scale 2, starts at 85 instead of 45.
INSTANTIATE_TEST_SUITE_P(Worlds, PlayerSpawnTest,
                         ::testing::Values(SpawnCase{"Reference", 1014, 758, 1.f, 0.0},
                                           SpawnCase{"HalfASecondLater", 1014, 758, 1.f, 0.5},
                                           SpawnCase{"Stretched", 2028, 1516, 2.f, 1.25},
                                           // Before the level has measured its world.
                                           SpawnCase{"NoWorldYet", 0, 0, 1.f, 0.0}),
                         [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, SetUpWalksStopsTheBlinkAndGreetsOnlyTheFirstPlayer) {
    // Set beforehand, so the 0 checked below must come from the player's own set-up.
    playerBlinking = 1;
    RefPtr<Player> first = Player::create("malePlayer.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(kStateActive, first->getCharacterState());
    EXPECT_EQ(kDirectionNeutral, first->getCharacterDirection());
    EXPECT_EQ(0, playerBlinking);
    EXPECT_FALSE(first->isGunAnimating());
    ASSERT_NE(nullptr, first->getRunningAnim());
    // The running animation exists from the start but holds no frames until a gun fills it.
    EXPECT_EQ(0u, first->getRunningAnim()->getFrameCount());
    EXPECT_EQ(engine::Size(1024, 768), first->getScreenSize());
    EXPECT_EQ(1, count(effectsPlayed(), "user_spawns_01.mp3"));

    // The greeting depends on the count of friends saved, not on how many players were made: any
    // rescue before the set-up silences it.
    totalFriendsSaved = 3;
    RefPtr<Player> later = Player::create("malePlayer.png");
    EXPECT_EQ(0, count(effectsPlayed(), "user_spawns_01.mp3"));

    // A missing picture makes create return null instead of a player without a texture.
    EXPECT_EQ(nullptr, Player::create("noSuchPlayer.png"));
}

// ---- the step -----------------------------------------------------------------------

TEST_F(PlayerTest, WhileTheReviveOfferIsUpThePlayerStandsAndNoShieldStarts) {
    Player* player = playerAtCentre();
    // State, direction and shield position all start at values the step should or should not
    // change: standing still must replace the first two, while the shield must stay at (1, 1) and
    // not jump to the player at (512, 384).
    player->changeState(kStateActive, kDirectionCaught);
    level_->shield->setPosition(Point(1, 1));
    crystalScreenDisplayed = 1;
    activePowerUp = 1;
    frames(2);

    EXPECT_EQ(kStateIdle, player->getCharacterState());
    EXPECT_EQ(kDirectionNeutral, player->getCharacterDirection());
    EXPECT_FALSE(level_->shield->isVisible());
    EXPECT_EQ(Point(1, 1), level_->shield->getPosition());
    EXPECT_EQ(0, hiddenFromZombie);

    // A gun asked for during the offer still starts.
    activePowerUp = 3;
    frames(1);
    EXPECT_TRUE(player->isGunAnimating());

    // Once the offer closes the shield follows the player, shown or not.
    crystalScreenDisplayed = 0;
    // The gun, not the shield, is active now, so this shows that a hidden shield is moved along as
    // well.
    frames(1);
    EXPECT_EQ(player->getPosition(), level_->shield->getPosition());
}

TEST_F(PlayerTest, ShieldRunsSevenSecondsAndTheBlinkThreeMore) {
    Player* player = playerAtCentre();
    activePowerUp = 1;
    frames(1);  // the step that sees the shield starts its timers
    EXPECT_TRUE(level_->shield->isVisible());
    EXPECT_EQ(1, hiddenFromZombie);
    EXPECT_EQ(1, count(effectsPlayed(), "shield_01.mp3"));

    // Moved while the shield runs, to show that the shield follows on the next step. The end of
    // the power-up must later leave the player here and not draw a new spawn point.
    player->setPosition(Point(300, 200));
    frames(1);
    EXPECT_EQ(Point(300, 200), level_->shield->getPosition());
    EXPECT_EQ(0, count(effectsPlayed(), "shield_01.mp3"));  // started once

    // Counting from the start step, 1 + 298 frames have passed here, and the next is frame 300,
    // which is 5.0 s. The same pattern reaches frame 420 for the end and frame 600 for the end of
    // the blink.
    seconds(5.0 - 2 * kFrame);
    EXPECT_EQ(0, playerBlinking);
    frames(1);
    EXPECT_EQ(1, playerBlinking);  // 5.0 s after the start
    EXPECT_EQ(1, hiddenFromZombie);

    seconds(2.0 - kFrame);
    EXPECT_EQ(1, activePowerUp);
    frames(1);  // 7.0 s: the end
    EXPECT_EQ(0, activePowerUp);
    EXPECT_FALSE(level_->shield->isVisible());
    EXPECT_EQ(0, hiddenFromZombie);
    EXPECT_EQ(Point(300, 200), player->getPosition());
    EXPECT_FLOAT_EQ(0.4f, player->getScaleX());
    EXPECT_FLOAT_EQ(0.4f, player->getScaleY());
    EXPECT_EQ(1, playerBlinking);  // the blink goes on past the end

    // Set late on purpose: the end of the blink, not the end of the shield, has to clear it.
    gameEndStopKillingPlayer = 1;
    seconds(3.0 - kFrame);
    EXPECT_EQ(1, playerBlinking);
    frames(1);  // 10.0 s
    EXPECT_EQ(0, playerBlinking);
    EXPECT_EQ(255, player->getOpacity());
    EXPECT_EQ(0, gameEndStopKillingPlayer);
    EXPECT_EQ(0u, player->numberOfRunningActions());
}

// One gun: its activePowerUp value, its pictures, and its times in seconds from the step that
// starts it.
struct GunCase {
    int powerUp;
    // A printf pattern that takes the frame number, counted from 1 to frameCount.
    const char* framePattern;
    int frameCount;
    double loopSeconds;
    double blinkAfter;
    double endAfter;
};

std::ostream& operator<<(std::ostream& os, const GunCase& c) { return os << "activePowerUp " << c.powerUp; }

class PlayerGunTest : public PlayerTest, public ::testing::WithParamInterface<GunCase> {
protected:
    static std::string frameName(const GunCase& c, int frame) {
        // Room enough for the longest name here, "freezGun3.png"; snprintf would cut a longer one
        // instead of writing past the end.
        char name[32];
        std::snprintf(name, sizeof name, c.framePattern, frame);
        return name;
    }
};

TEST_P(PlayerGunTest, GunLoopsItsFramesAtScaleSixTenthsUntilItsEnd) {
    const GunCase& c = GetParam();
    Player* player = playerAtCentre();
    activePowerUp = c.powerUp;
    frames(1);
    ASSERT_TRUE(player->isGunAnimating());
    // The gun's pictures are shown at 0.6; the end below has to bring back the 0.4 the player had
    // before.
    EXPECT_FLOAT_EQ(0.6f, player->getScaleX());
    EXPECT_FALSE(level_->shield->isVisible());
    EXPECT_EQ(0, hiddenFromZombie);

    // Two loops show every frame in order, each for an even share of the loop.
    const int loopFrames = static_cast<int>(std::lround(c.loopSeconds * 60));
    std::vector<std::string> shown;
    std::vector<int> framesShown;
    // Stops one frame short of two full loops, so the first picture of a third loop cannot slip
    // in. A loop of 0.5 s is 30 frames, giving 59 steps; one of 1.25 s is 75, giving 149.
    for (int i = 0; i < 2 * loopFrames - 1; ++i) {
        frames(1);
        const std::string name = player->getTextureName();
        // Equal names in a row are folded into one entry with a count of frames. Neighbouring
        // pictures have different names, also where one loop meets the next, so no two of them
        // merge.
        if (shown.empty() || shown.back() != name) {
            shown.push_back(name);
            framesShown.push_back(0);
        }
        ++framesShown.back();
    }
    std::vector<std::string> expected;
    for (int loop = 0; loop < 2; ++loop) {
        for (int frame = 1; frame <= c.frameCount; ++frame) expected.push_back(frameName(c, frame));
    }
    EXPECT_EQ(expected, shown);
    const double share = static_cast<double>(loopFrames) / c.frameCount;
    // The share is 30 / 3 = 10 frames for the first gun, 30 / 4 = 7.5 for the second and 75 / 5 =
    // 15 for the third. One frame of tolerance covers shares that are not whole, and the first and
    // last runs are left out because the window cuts them.
    for (std::size_t i = 1; i + 1 < framesShown.size(); ++i) EXPECT_NEAR(share, framesShown[i], 1.0) << i;
    EXPECT_EQ(1u, player->numberOfRunningActions());  // the later steps start nothing new

    // The timers count from the frame after the step that started the gun.
    const int blinkFrame = static_cast<int>(std::lround(c.blinkAfter * 60));
    const int endFrame = static_cast<int>(std::lround(c.endAfter * 60));
    // Takes off the frames already run: the first gun blinks at frame 300, so 300 - 1 - 59 = 240
    // more lead to the frame before it.
    frames(blinkFrame - 1 - (2 * loopFrames - 1));
    EXPECT_EQ(0, playerBlinking);
    frames(1);
    EXPECT_EQ(1, playerBlinking);

    // For the first gun 420 - 300 - 1 = 119 frames, again ending one frame before the deadline.
    frames(endFrame - blinkFrame - 1);
    EXPECT_EQ(c.powerUp, activePowerUp);
    frames(1);
    EXPECT_EQ(0, activePowerUp);
    EXPECT_FALSE(player->isGunAnimating());
    EXPECT_EQ("malePlayer.png", player->getTextureName());
    EXPECT_FLOAT_EQ(0.4f, player->getScaleX());
    EXPECT_EQ(1, playerBlinking);

    // Once ended, a new launch of the same gun starts again.
    activePowerUp = c.powerUp;
    // Starts only if the end has cleared the player's note that a gun is running, not just the
    // global.
    frames(1);
    EXPECT_TRUE(player->isGunAnimating());
}

// Each gun begins to blink 2 s before its end, as the shield does.
INSTANTIATE_TEST_SUITE_P(Guns, PlayerGunTest,
                         ::testing::Values(GunCase{2, "freezGun%d.png", 3, 0.5, 5.0, 7.0},
                                           GunCase{3, "fireGun%d.png", 4, 0.5, 4.0, 6.0},
                                           GunCase{4, "msaw%d.png", 5, 1.25, 4.0, 6.0}));

TEST_F(PlayerTest, OtherPowerUpKindsStartNothingOnThePlayer) {
    Player* player = playerAtCentre();
    for (int kind : {5, 6, 7, 8}) {
        activePowerUp = kind;
        frames(1);
        EXPECT_FALSE(player->isGunAnimating()) << kind;
        EXPECT_FALSE(level_->shield->isVisible()) << kind;
        EXPECT_EQ(0u, player->numberOfRunningActions()) << kind;
    }
    // The player leaves these kinds set; it neither handles nor clears them.
    EXPECT_EQ(8, activePowerUp);
}

TEST_F(PlayerTest, WithoutAShieldSpriteTheShieldStepIsSkipped) {
    RefPtr<Player> player = Player::create("malePlayer.png");
    scene_->addChild(player.get());
    activePowerUp = 1;
    player->updateStateWithDeltaTime(1.f, nullptr);
    EXPECT_EQ(0, hiddenFromZombie);
    // Nothing is half started: the player is not hidden, the power-up stays set and no end is
    // scheduled.
    EXPECT_EQ(1, activePowerUp);
    EXPECT_FALSE(player->isScheduled(&Player::stopShield));
}

// ---- the end and the blink ------------------------------------------------------------

// Only the first player of a game is greeted, also when a power-up's end sets it up anew.
TEST_F(PlayerTest, EndBeforeTheFirstRescueGreetsAgain) {
    for (int saved : {0, 1}) {
        totalFriendsSaved = saved;
        Player* player = playerAtCentre();
        activePowerUp = 2;
        frames(1);
        effectsPlayed();
        // Called directly in place of its timer; the argument is the elapsed time a scheduled call
        // would pass.
        player->stopShield(0.f);
        EXPECT_EQ(saved == 0 ? 1 : 0, count(effectsPlayed(), "user_spawns_01.mp3")) << saved;
        level_->removeAllChildren();
        // Removing the children may free the player, so the pointer is cleared before any frame
        // could step it.
        level_->player = nullptr;
    }
}

TEST_F(PlayerTest, EndReleasesTheAnimationOfTheEarlierSetUp) {
    Player* player = playerAtCentre();
    frames(1);  // drains the pool
    RefPtr<engine::Animation> earlier = player->getRunningAnim();
    ASSERT_TRUE(earlier);
    // One reference is the player's and one is this test's; the frame above has already released
    // whatever the autorelease pool held.
    EXPECT_EQ(2u, earlier->referenceCount());

    player->stopShield(0.f);
    frames(1);
    EXPECT_NE(earlier.get(), player->getRunningAnim());
    // Only the test's own reference remains. A 2 here would mean that the player set up a new
    // animation without letting go of the old one, which would leak one at every end.
    EXPECT_EQ(1u, earlier->referenceCount());
}

// Nothing would end the power-up later, and no launch is taken while one is set.
TEST_F(PlayerTest, EndFallingDueDuringTheReviveOfferCompletesAtOnce) {
    Player* player = playerAtCentre();
    activePowerUp = 1;
    frames(1);
    seconds(3.0);
    crystalScreenDisplayed = 1;
    // With the 3 s before, this lands on frame 420, the shield's deadline, while the offer is
    // still up. The offer must not put the end off.
    seconds(4.0);

    EXPECT_EQ(0, activePowerUp);
    EXPECT_FALSE(level_->shield->isVisible());
    EXPECT_EQ(0, hiddenFromZombie);
    EXPECT_FLOAT_EQ(0.4f, player->getScaleX());
}

TEST_F(PlayerTest, BlinkIsSlowForTwoSecondsThenFastForThree) {
    Player* player = playerAtCentre();
    gameEndStopKillingPlayer = 1;
    // The blink starts within the call, so playerBlinking is already 1 before a frame has run.
    player->startRevivePower();
    EXPECT_EQ(1, playerBlinking);

    // Slow: 0.4 s down to 50, 0.4 s back up.
    seconds(0.4);
    EXPECT_NEAR(50, player->getOpacity(), 3);
    seconds(0.4);
    EXPECT_NEAR(255, player->getOpacity(), 3);

    // Fast from 2 s: 0.1 s down, 0.1 s up.
    seconds(1.2 + 0.1);
    // This is 2.1 s after the start. A fast fade moves about 34 per frame (205 over 6 frames), so
    // a tolerance of 3 leaves no room for being a frame off; a slow fade would still be far from
    // 50.
    EXPECT_NEAR(50, player->getOpacity(), 3);
    seconds(0.1);
    EXPECT_NEAR(255, player->getOpacity(), 3);
    EXPECT_EQ(1, playerBlinking);
    EXPECT_EQ(1, gameEndStopKillingPlayer);

    // The steps so far add up to 2.2 s, so this ends one frame before 5 s.
    seconds(2.8 - kFrame);
    EXPECT_EQ(1, playerBlinking);
    frames(1);  // 5 s
    EXPECT_EQ(0, playerBlinking);
    EXPECT_EQ(0, gameEndStopKillingPlayer);
    EXPECT_EQ(255, player->getOpacity());
    EXPECT_EQ(0u, player->numberOfRunningActions());
}

// A revive's blink that ends while a shield runs must not unhide the player.
TEST_F(PlayerTest, BlinkEndingUnderARunningShieldKeepsThePlayerHidden) {
    Player* player = playerAtCentre();
    player->startRevivePower();
    seconds(1.0);
    activePowerUp = 1;
    frames(1);
    // Now 301 frames after the revive began, one past its blink's end at 300. The shield started
    // at frame 61, so its own blink is not due until frame 361 and playerBlinking is 0 in between.
    seconds(4.0);  // the revive's blink has ended, the shield runs until 8 s

    EXPECT_EQ(0, playerBlinking);
    EXPECT_TRUE(level_->shield->isVisible());
    EXPECT_EQ(1, hiddenFromZombie);

    // Reaches frame 481, which is 61 + 420, exactly the shield's end.
    seconds(3.0);  // the shield's end
    EXPECT_EQ(0, hiddenFromZombie);
    EXPECT_FALSE(level_->shield->isVisible());
}

// ---- what a zombie makes of the protection -------------------------------------------

enum class Protection { None, Shield, Blink };

// A protection with its two possible results. Blinking has neither: the zombie does not catch the
// player and is not thrown back.
struct ProtectionCase {
    const char* name;
    Protection protection;
    bool caught;
    bool deflected;
};

std::ostream& operator<<(std::ostream& os, const ProtectionCase& c) { return os << c.name; }

class PlayerProtectionTest : public PlayerTest, public ::testing::WithParamInterface<ProtectionCase> {};

// A zombie past its spawn protection steps onto the player.
TEST_P(PlayerProtectionTest, ShieldDeflectsBlinkLetsPassOtherwiseCaught) {
    const ProtectionCase& c = GetParam();
    Player* player = playerAtCentre();
    Zombie* zombie = Zombie::create("zombie.png");
    ASSERT_TRUE(zombie);
    level_->world->addChild(zombie, 50, 90);
    std::vector<std::string> deaths;
    // Collects the death type carried by each "showRevive" post, with "?" for a post without a
    // dictionary, so a wrong payload fails the comparison instead of crashing.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        level_,
        [&deaths](engine::Ref* object) {
            auto* death = dynamic_cast<engine::Dictionary*>(object);
            deaths.push_back(death ? death->valueForKey("deathType")->getString() : "?");
        },
        "showRevive");
    // A zombie still under its own spawn protection would prove nothing, so that time has to run
    // out first.
    seconds(2.5);
    ASSERT_FALSE(zombie->isSpawnProtected());

    if (c.protection == Protection::Shield) {
        activePowerUp = 1;
        // The shield needs one step to take effect before the zombie touches the player, while the
        // blink works from the call on.
        frames(1);
    } else if (c.protection == Protection::Blink) {
        player->startRevivePower();
    }
    // Three points off in x and y, close enough to count as contact on the next step.
    zombie->setPosition(player->getPosition() + Point(3, 3));
    frames(1);
    // The observer holds a reference to the local deaths, so it has to go before the test ends.
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(level_);

    // Exactly one death of type "1" without protection, so a second post for the same contact
    // fails as well.
    EXPECT_EQ(c.caught ? std::vector<std::string>{"1"} : std::vector<std::string>{}, deaths);
    EXPECT_EQ(c.deflected ? kHitDeflected : kHitNone, zombie->getHitKind());
    EXPECT_EQ(c.deflected ? 1 : 0, userDeflect);
}

INSTANTIATE_TEST_SUITE_P(Protections, PlayerProtectionTest,
                         ::testing::Values(ProtectionCase{"Unprotected", Protection::None, true, false},
                                           ProtectionCase{"Shield", Protection::Shield, false, true},
                                           ProtectionCase{"Blinking", Protection::Blink, false, false}),
                         [](const ::testing::TestParamInfo<ProtectionCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a new case needs a name without spaces.
                             return std::string(info.param.name);
                         });

TEST_F(PlayerTest, DumpCarriesStateDirectionAndGun) {
    Player* player = playerAtCentre();
    player->changeState(kStateIdle, kDirectionCaught);
    EXPECT_EQ(kStateIdle, player->getCharacterState());
    EXPECT_EQ(kDirectionCaught, player->getCharacterDirection());

    RefPtr<engine::Dictionary> state = engine::Dictionary::create();
    player->describeState(state.get());
    // The dump gives the enums as plain numbers: kStateIdle is 0 and kDirectionCaught is 2.
    // Reordering either enum changes the dump and fails here.
    EXPECT_EQ(0, state->valueForKey("state")->intValue());
    EXPECT_EQ(2, state->valueForKey("direction")->intValue());
    EXPECT_EQ(0, state->valueForKey("gunAnimating")->intValue());
}

}  // namespace
