// The level's set-up, frame step, countdown, rescues, control and pause screen,
// driven directly on a level that the runner has opened.

#include "Classes/play/GameLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Classes/play/ControllerSelectionScreen.h"
#include "Classes/play/Friend.h"
#include "Classes/play/Player.h"
#include "Classes/play/Zombie.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Point;
using engine::RefPtr;
using runner::Runner;

using testsupport::countOf;
using testsupport::effectsPlayed;
using testsupport::PostRecorder;

// Searching backwards from position 0 can match nowhere but at the start, so the text is not
// scanned. An empty prefix matches any text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// getChildByTag returns a single node, which cannot show leftovers or duplicates. This collects
// the direct children with the tag, in child order, so tests can count them; it does not look at
// grandchildren.
std::vector<engine::Node*> childrenTagged(engine::Node* parent, int tag) {
    std::vector<engine::Node*> found;
    for (engine::Node* child : parent->getChildren()) {
        if (child->getTag() == tag) found.push_back(child);
    }
    return found;
}

using GameLevelTest = testsupport::LevelFixture;

// ---- set-up ---------------------------------------------------------------------

TEST_F(GameLevelTest, BuildsTheNodeTreeWithItsTagsAndZOrders) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    engine::ColourLayer* world = level->getWorldLayer();
    ASSERT_NE(world, nullptr);

    EXPECT_EQ(level->getTag(), tagGameLevel);
    EXPECT_EQ(world->getParent(), level);
    EXPECT_EQ(world->getZOrder(), 501);
    // The world layer starts 5 points in from the corner of the 1024 x 768 screen and leaves 5 on
    // the far sides too, hence 1014 x 758. A point inside the world is therefore 5 higher on both
    // axes when seen from the level.
    EXPECT_EQ(world->getPosition(), Point(5, 5));
    EXPECT_EQ(world->getContentSize(), engine::Size(1014, 758));
    EXPECT_EQ(world->getOpacity(), 0);

    // The parent is part of the expectation because the zombie and the friend live in the world
    // layer, while the player, its shield and its marker are children of the level.
    struct Expected {
        engine::Node* parent;
        int tag;
        int z;
    };
    const Expected nodes[] = {
        {level, tagPlayer, 600},       {level, tagShieldSprite, 601}, {level, tagPlayerMarker, 51},
        {level, tagHudMenu, 1199},     {world, tagZombie, 50},        {world, tagFriend, 51},
        {world, tagFriendOutline, 50}, {world, tagFriendName, 1000},
    };
    for (const Expected& expected : nodes) {
        engine::Node* node = expected.parent->getChildByTag(expected.tag);
        ASSERT_NE(node, nullptr) << "tag " << expected.tag;
        EXPECT_EQ(node->getZOrder(), expected.z) << "tag " << expected.tag;
    }
    // The lookup by tag and the getter must lead to the same node, otherwise code that uses one
    // would miss changes made through the other.
    EXPECT_EQ(level->getChildByTag(tagPlayer), level->getPlayer());
    EXPECT_EQ(world->getChildByTag(tagFriend), level->getCurrentFriend());
    EXPECT_EQ(world->getChildByTag(tagFriendOutline), level->getFriendOutline());
    // The shield exists from the start but stays hidden, and the player holds a pointer to this
    // same node.
    EXPECT_FALSE(level->getChildByTag(tagShieldSprite)->isVisible());
    EXPECT_EQ(level->getPlayer()->getshieldSprite(), level->getChildByTag(tagShieldSprite));
    EXPECT_NE(level->getChildByTag(tagHudMenu)->getChildByTag(tagHudCrystalIcon), nullptr);
    EXPECT_EQ(level->getFriendNameLabel()->getString(), "Friend 1");
    EXPECT_EQ(level->getTimerBar()->getZOrder(), 1200);
    EXPECT_EQ(level->getTimerBar()->getPercentage(), 100);
    EXPECT_EQ(level->getPauseOverlay()->getZOrder(), 13000);
    EXPECT_FALSE(level->getPauseOverlay()->isVisible());
    EXPECT_FALSE(level->getFriendArrow()->isVisible());
    EXPECT_EQ(level->getControllerScreen(), nullptr);
    EXPECT_EQ(level->getJoystickHolder(), nullptr);
}

TEST_F(GameLevelTest, StartsEachGameWithFreshFiguresAndCountsIt) {
    // Leftovers of a game that ended under a shield with the pause screen flagged.
    hiddenFromZombie = 1;
    pauseVisible = 1;
    totalScore = 900;
    totalFriendsSaved = 12;
    gamePlayShouldShowPause = 1;
    gameEndStopKillingPlayer = 1;
    activePowerUp = 3;
    crystalScreenDisplayed = 1;
    reviveCrystal = 5;
    // Different from the starting speed of 4, so the check below proves that set-up restores it.
    // The globals outlive a level, which is why set-up has to reset them.
    zombieSpeed = 9.f;
    runner_->setSetting("gamesPlayed", "6");

    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(hiddenFromZombie, 0);
    EXPECT_EQ(pauseVisible, 0);
    EXPECT_EQ(totalScore, 0);
    EXPECT_EQ(totalFriendsSaved, 0);
    EXPECT_EQ(gamePlayShouldShowPause, 0);
    EXPECT_EQ(gameEndStopKillingPlayer, 0);
    EXPECT_EQ(activePowerUp, 0);
    EXPECT_EQ(crystalScreenDisplayed, 0);
    EXPECT_EQ(reviveCrystal, 0);
    EXPECT_EQ(zombieSpeed, 4.f);
    EXPECT_EQ(worldSizeWidth, 1014);
    EXPECT_EQ(worldSizeHeight, 758);
    EXPECT_EQ(currentZombieCapacity, 4);
    // Set-up places one zombie, and it is counted already.
    EXPECT_EQ(zombiesOnScreen, 1);
    // The time left is counted in ticks of timeConsumption, not in seconds, and starts at 100.
    EXPECT_EQ(level->getFriendTime(), 100);
    EXPECT_EQ(level->getAdStep(), 1);
    EXPECT_EQ(level->getTapMeter(), 10.f);
    // The step is drawn at random, so the test checks the range 15 to 34, both ends included,
    // instead of a single value.
    EXPECT_GE(level->getBonusCrystalStep(), 15);
    EXPECT_LE(level->getBonusCrystalStep(), 34);
    // Set-up itself counts the game, so the stored 6 becomes 7 as soon as the level opens, even if
    // the game is not played to its end.
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("gamesPlayed"), "7");
    EXPECT_EQ(engine::AudioEngine::sharedEngine()->currentMusic(), "ingame_01.mp3");
}

TEST_F(GameLevelTest, HudAndLifetimeTotalsFollowTheLoginFlag) {
    struct Profile {
        int login;
        const char* coins;
        const char* crystals;
        const char* multiplier;
        int friendsTotal;
    };
    // The two profiles hold different values for each figure, so a label that reads the wrong
    // profile's key shows a wrong number.
    runner_->setSetting("coins", "120");
    runner_->setSetting("diamonds", "9");
    runner_->setSetting("multiplier", "5");
    runner_->setSetting("totalFriend", "31");
    runner_->setSetting("coinsGuest", "40");
    runner_->setSetting("diamondsGuest", "7");
    runner_->setSetting("multiplierGuest", "3");
    runner_->setSetting("totalFriendGuest", "4");
    const Profile profiles[] = {{0, "40", "7", "3", 4}, {1, "120", "9", "5", 31}};
    for (const Profile& profile : profiles) {
        // Must be set before the level opens, because the labels and the lifetime total are filled
        // during set-up.
        loggedIn = profile.login;
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getCoinsLabel()->getString(), profile.coins) << "loggedIn " << profile.login;
        EXPECT_EQ(level->getCrystalsLabel()->getString(), profile.crystals) << "loggedIn " << profile.login;
        EXPECT_EQ(level->getMultiplierLabel()->getString(), profile.multiplier) << "loggedIn " << profile.login;
        EXPECT_EQ(userFriendsTotal, profile.friendsTotal) << "loggedIn " << profile.login;
        runner_->frames(1);
    }
    loggedIn = 0;
}

// The clock moves on between levels, so each set-up draws other spawn points.
TEST_F(GameLevelTest, FirstZombieAndFriendAreNeverPlacedOnThePlayer) {
    // The spawn points are random, so a single level would prove little; thirty set-ups make an
    // overlap likely to show.
    for (int game = 0; game < 30; ++game) {
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        const engine::Rect playerBox = level->getPlayer()->boundingBox();
        engine::Node* zombie = level->getWorldLayer()->getChildByTag(tagZombie);
        ASSERT_NE(zombie, nullptr);
        // The two rules differ: a zombie has to clear the player's whole bounding box, while the
        // friend has to clear just the smaller adjusted box.
        EXPECT_FALSE(zombie->boundingBox().intersectsRect(playerBox)) << "game " << game;
        EXPECT_FALSE(level->getCurrentFriend()->boundingBox().intersectsRect(level->getPlayer()->adjustedBoundingBox()))
            << "game " << game;
    }
}

// ---- the frame step -------------------------------------------------------------------

TEST_F(GameLevelTest, TimerBarTurnsFromGreenToRedInTwoHundredFiftyFiveFrames) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    // openLevel ran one frame.
    EXPECT_EQ(level->getTimerBarColor(), engine::Color3B(1, 254, 0));
    // A frame step adds 1 to red and takes 1 from green, whatever time is passed in. The first
    // step gave (1, 254, 0), and the 253 steps here lead to (254, 1, 0).
    for (int frame = 2; frame <= 254; ++frame) level->update(0);
    EXPECT_EQ(level->getTimerBarColor(), engine::Color3B(254, 1, 0));
    level->update(0);
    EXPECT_EQ(level->getTimerBarColor(), engine::Color3B(255, 0, 0));
    // One step beyond full red shows that the colour stops at its limits and does not run past 255
    // or below 0.
    level->update(0);
    EXPECT_EQ(level->getTimerBarColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(level->getTimerBarSprite()->getColor(), engine::Color3B(255, 0, 0));
}

TEST_F(GameLevelTest, ArrowShowsOnlyWhileTheFriendIsOffScreen) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    Friend* buddy = level->getCurrentFriend();
    const Point playerAt = level->getPlayer()->getPosition();

    // The friend's position is relative to the world layer, so 5 has to be added on both axes
    // before it is compared with the player. At x = -95 it lies left of the screen and the arrow
    // has to appear.
    buddy->setPosition(Point(-100, 300));  // world (-95, 305)
    level->update(0);
    EXPECT_TRUE(level->getFriendArrow()->isVisible());
    // The sign is flipped because CGPointToDegree counts counter-clockwise, with (0, 1) at 90
    // degrees, while the node's rotation runs the other way.
    EXPECT_FLOAT_EQ(level->getFriendArrow()->getRotation(), -GameLevel::CGPointToDegree(Point(-95, 305) - playerAt));

    buddy->setPosition(Point(500, 300));
    level->update(0);
    EXPECT_FALSE(level->getFriendArrow()->isVisible());
}

TEST_F(GameLevelTest, PointToDegreeIsTheAngleOfTheVector) {
    struct Case {
        Point vector;
        float degrees;
    };
    // The results run from -180 to 180, so a vector pointing down gives -90 and not 270. The zero
    // vector has no direction and gives 0.
    const Case cases[] = {{{1, 0}, 0},  {{0, 1}, 90},     {{-1, 0}, 180}, {{0, -1}, -90},
                          {{3, 3}, 45}, {{-2, -2}, -135}, {{0, 0}, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameLevel::CGPointToDegree(c.vector), c.degrees) << c.vector.x << ", " << c.vector.y;
    }
}

// ---- the friend countdown ------------------------------------------------------------

TEST_F(GameLevelTest, CountdownWarnsPulsesCallsForHelpAndEndsWithOneTimeUp) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    // Created before the first tick so that it catches each "showRevive" post from then on. It
    // keeps the post's "deathType" value, which the end of the test compares.
    PostRecorder revives("showRevive", "deathType");
    Friend* buddy = level->getCurrentFriend();
    // The friend's gender decides which set of voice files is used, so the expected prefix is
    // taken from the friend that this level actually has.
    const std::string voice = buddy->getfriendGender() == kFriendMale ? "saveme_male_" : "saveme_female_";
    // The call for help is one of three texts. They are taken from the text table instead of being
    // written out, which keeps the test independent of the language.
    const std::vector<std::string> calls = {localizedText(37)->getString(), localizedText(38)->getString(),
                                            localizedText(39)->getString()};

    std::vector<int> warnings;
    std::vector<int> voices;
    int pulseFrom = 0;
    // Stops one tick short of the end: 99 ticks leave 1, and the tick that ends the countdown is
    // tested by itself afterwards.
    for (int tick = 1; tick <= 99; ++tick) {
        level->timeConsumption(0.1f);
        const int left = level->getFriendTime();
        // An ASSERT, because the remaining checks assign sounds and the pulse to the number of
        // ticks left and would mislead if the count were off.
        ASSERT_EQ(left, 100 - tick);
        EXPECT_FLOAT_EQ(level->getTimerBar()->getPercentage(), static_cast<float>(left));
        // Effects are read after each tick, so a sound can be tied to the exact count at which it
        // was played.
        for (const std::string& effect : effectsPlayed()) {
            if (effect == "timer_01.mp3") warnings.push_back(left);
            if (startsWith(effect, voice)) voices.push_back(left);
        }
        // Zero stands for "not seen yet", so just the first tick with a running action is
        // recorded.
        if (!pulseFrom && buddy->numberOfRunningActions() > 0) pulseFrom = left;
        if (left == 50) {
            ASSERT_NE(level->getFloatingLabel(), nullptr);
            EXPECT_NE(std::find(calls.begin(), calls.end(), level->getFloatingLabel()->getString()), calls.end());
        }
    }
    // Exact lists rule out a missing warning as well as one that repeats on neighbouring ticks.
    EXPECT_EQ(warnings, (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(voices, (std::vector<int>{50}));
    EXPECT_EQ(pulseFrom, 30);
    EXPECT_GT(level->getFriendOutline()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(revives.posts.empty());

    // The hundredth tick: time is up, once.
    level->timeConsumption(0.1f);
    EXPECT_EQ(revives.posts, (std::vector<std::string>{"0"}));
    // The final tick leaves the count at 1 and does not take it to 0; the end shows in the post
    // and the flags, not in the count.
    EXPECT_EQ(level->getFriendTime(), 1);
    EXPECT_EQ(crystalScreenDisplayed, 1);
    EXPECT_TRUE(level->isOverlayOpen());
    EXPECT_EQ(level->getDeathCause(), 0);
    // The countdown is unscheduled as well as flagged, so the scheduler does not call it again
    // while the revive offer is open.
    EXPECT_FALSE(level->isScheduled(&GameLevel::timeConsumption));
    EXPECT_FALSE(level->getTimerBar()->isVisible());
    EXPECT_EQ(level->getFriendOutline()->numberOfRunningActions(), 0u);

    // Called directly, past the scheduler. The method itself therefore has to ignore ticks once
    // the revive offer is up, or a second post would appear.
    level->timeConsumption(0.1f);
    EXPECT_EQ(revives.posts.size(), 1u);
}

TEST_F(GameLevelTest, CountdownHoldsWhilePaused) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    level->pauseCallback(nullptr);
    // The direct call skips the scheduler, so the unchanged count shows that the countdown itself
    // respects the pause.
    level->timeConsumption(0.1f);
    EXPECT_EQ(level->getFriendTime(), 100);
    EXPECT_FALSE(level->getTimerBar()->isVisible());
}

TEST_F(GameLevelTest, ZombiesMoanOneTimeInFourWithAnyOfTheEightMoans) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    std::vector<std::string> moans;
    for (int call = 0; call < 800; ++call) {
        level->zombieMoanBrainSounds(7.0f);
        for (const std::string& effect : effectsPlayed()) moans.push_back(effect);
    }
    // One call in four gives about 200 moans out of 800. The standard deviation is near 12, so
    // limits 50 away on either side leave room for chance and still rule out a rate of one in
    // three or one in six.
    EXPECT_GT(moans.size(), 150u);
    EXPECT_LT(moans.size(), 250u);
    for (int n = 1; n <= 8; ++n) {
        // The number is padded to two digits, so 3 gives zombie_moans_03.mp3. Each file is
        // expected about 25 times, so finding none of one would point to a wrong range.
        const std::string file = engine::String::createWithFormat("zombie_moans_%02d.mp3", n)->getString();
        EXPECT_GT(countOf(moans, file), 0) << file;
    }
    EXPECT_TRUE(std::all_of(moans.begin(), moans.end(),
                            [](const std::string& file) { return startsWith(file, "zombie_moans_0"); }));
}

// ---- rescues --------------------------------------------------------------------------

TEST_F(GameLevelTest, RescueScoresTheTicksLeftTimesTheMultiplier) {
    struct Case {
        const char* multiplier;
        int ticks;
        int score;
    };
    // The score is the ticks left times the multiplier. After 13 ticks 87 are left, and 87 * 4 =
    // 348; with no tick used the full 100 counts, and a multiplier of 0 gives no points however
    // fast the rescue is.
    const Case cases[] = {{"0", 13, 0}, {"1", 0, 100}, {"4", 13, 348}, {"", 5, 0}};
    for (const Case& c : cases) {
        // Stored before the level opens, since the level takes its multiplier from the stored
        // setting when it is set up.
        runner_->setSetting("multiplierGuest", c.multiplier);
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        for (int tick = 0; tick < c.ticks; ++tick) level->timeConsumption(0.1f);
        // The rescue removes the friend from the world. This reference keeps the object alive, so
        // its parent can still be read and its address cannot be reused by the next friend.
        RefPtr<Friend> saved = level->getCurrentFriend();

        friendReached();
        // The frame step carries out the rescue: it adds the score, replaces the friend, restarts
        // the countdown and puts friendSaved back to 0.
        level->update(0);

        EXPECT_EQ(totalScore, c.score) << "multiplier " << c.multiplier;
        EXPECT_EQ(level->getScoreLabel()->getString(), std::to_string(c.score));
        // The floating label shows the ticks left without the multiplier, so it reads "+87" where
        // the score rises by 348.
        EXPECT_EQ(level->getFloatingLabel()->getString(), "+" + std::to_string(100 - c.ticks));
        EXPECT_EQ(saved->getParent(), nullptr);
        EXPECT_NE(level->getCurrentFriend(), saved.get());
        EXPECT_EQ(friendSaved, 0);
        EXPECT_EQ(level->getFriendTime(), 100);
        const std::vector<std::string> effects = effectsPlayed();
        // Either of two sounds may be chosen, so the test adds their counts and expects exactly
        // one.
        EXPECT_EQ(countOf(effects, "friend_saved_01.mp3") + countOf(effects, "friend_saved_01a.mp3"), 1);
    }
}

TEST_F(GameLevelTest, EachRescueBringsTheNextFriendAndOneMoreZombie) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    engine::ColourLayer* world = level->getWorldLayer();
    for (int rescue = 1; rescue <= 5; ++rescue) {
        // Uses up part of the countdown first. Otherwise the checks for a full bar and a fresh
        // colour could pass without any reset.
        for (int tick = 0; tick < 40; ++tick) level->timeConsumption(0.1f);
        friendReached();
        level->update(0);

        // Rescues add zombies without removing the earlier ones. Together with the one from set-up
        // there are rescue + 1, so six after the fifth rescue.
        EXPECT_EQ(childrenTagged(world, tagZombie).size(), static_cast<size_t>(rescue + 1));
        EXPECT_EQ(zombiesOnScreen, rescue + 1);
        ASSERT_NE(level->getNewestZombie(), nullptr);
        EXPECT_EQ(level->getNewestZombie()->getParent(), world);
        EXPECT_FALSE(level->getNewestZombie()->boundingBox().intersectsRect(level->getPlayer()->boundingBox()));

        Friend* next = level->getCurrentFriend();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(world->getChildByTag(tagFriend), next);
        // Exactly one of each tag shows that the previous friend's sprite, outline and name were
        // taken away and not just covered by the new ones.
        EXPECT_EQ(childrenTagged(world, tagFriend).size(), 1u);
        EXPECT_EQ(childrenTagged(world, tagFriendOutline).size(), 1u);
        EXPECT_EQ(childrenTagged(world, tagFriendName).size(), 1u);
        EXPECT_FALSE(next->boundingBox().intersectsRect(level->getPlayer()->adjustedBoundingBox()));
        EXPECT_EQ(level->getFriendNameLabel()->getString(), "Friend " + std::to_string(rescue + 1));
        EXPECT_EQ(level->getFriendsLabel()->getString(), std::to_string(rescue));

        // Above the friend's box as placed: a new friend faces a diagonal (45 degrees
        // off the axes) until its first frame turns it toward the player.
        const engine::Size picture = next->getContentSize();
        // A w by h picture turned by 45 degrees has a bounding box (w + h) * sqrt(0.5) high. For
        // 80 x 60 at scale 1 that is about 99, so the top edge lies about 49.5 above the centre.
        const float halfHeight =
            0.5f * next->getScaleY() * (picture.width + picture.height) * static_cast<float>(std::sqrt(0.5));
        EXPECT_FLOAT_EQ(level->getTimerBar()->getPositionX(), next->getPositionX());
        // The scaleY here is the global screen factor, not the friend's own scale, which is
        // already part of halfHeight.
        EXPECT_FLOAT_EQ(level->getTimerBar()->getPositionY(), next->getPositionY() + halfHeight + 10 * scaleY);
        EXPECT_EQ(level->getTimerBar()->getPercentage(), 100);
        EXPECT_TRUE(level->getTimerBar()->isVisible());
        // The tracked colour and the sprite's colour are checked apart because they restart with
        // different greens, 255 and 225.
        EXPECT_EQ(level->getTimerBarColor(), engine::Color3B(0, 255, 0));
        EXPECT_EQ(level->getTimerBarSprite()->getColor(), engine::Color3B(0, 225, 0));
    }
}

// A player grown over most of the world: the new friend and zombie must be
// moved to the strip left free on the right.
TEST_F(GameLevelTest, PlacementMovesNewCharactersClearOfAPlayerInTheWay) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    Player* player = level->getPlayer();
    const engine::Size picture = player->getContentSize();
    // Describes how large to make the player. Width is covered in terms of the box that the rule
    // looks at, and boxShare converts it back to the player's full size.
    struct Case {
        const char* name;
        float coveredWidth;  // of the box that the rule tests
        float boxShare;      // that box's share of the bounding box's width
    };
    const Case cases[] = {{"zombie against the player's box", 650, 1.f},
                          {"friend against the player's reduced box", 650, 0.35f}};
    for (const Case& c : cases) {
        // Solves for the scale at which the tested box is 650 wide. For a picture 100 wide that is
        // 6.5 against the full box, and about 18.6 against the reduced box, which is 0.35 of the
        // width.
        const float scale = c.coveredWidth / (c.boxShare * picture.width);
        // Spawn points are drawn at random and may be clear of the player by luck, so several
        // rescues are tried per case.
        for (int rescue = 0; rescue < 8; ++rescue) {
            // The frame step eases the player after placing the new characters:
            // they are placed against the pose it has when the step begins.
            player->setScale(scale);
            // Without rotation the bounding box is just the scaled picture. Any angle would make
            // it wider and spoil the computed width. The position of half the size then puts the
            // full box's lower left corner at the origin.
            player->setRotation(0);
            player->setPosition(Point(0.5f * picture.width * scale, 0.5f * picture.height * scale));
            // Both boxes are taken before the step, because the step moves the player after the
            // placement and later boxes would no longer match what the rule saw.
            const engine::Rect box = player->boundingBox();
            const engine::Rect reducedBox = player->adjustedBoundingBox();
            friendReached();
            level->update(0);
            if (c.boxShare == 1.f) {
                EXPECT_FALSE(level->getNewestZombie()->boundingBox().intersectsRect(box)) << c.name;
            } else {
                EXPECT_FALSE(level->getCurrentFriend()->boundingBox().intersectsRect(reducedBox)) << c.name;
            }
        }
    }

    // With no free spot at all the rule gives up and the game goes on.
    player->setScale(40);
    // That this step returns at all shows the search for a free spot is bounded. The rescue still
    // completes, with a new friend and friendSaved back at 0.
    friendReached();
    level->update(0);
    EXPECT_EQ(friendSaved, 0);
    EXPECT_NE(level->getCurrentFriend(), nullptr);
}

TEST_F(GameLevelTest, InterstitialChanceComesAfterEveryTwentiethRescue) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    // Starts the count one short of twenty, so the next two rescues fall on either side of the
    // limit.
    totalFriendsSaved = 19;
    friendReached();  // the 20th
    level->update(0);
    EXPECT_EQ(level->getAdStep(), 1);
    friendReached();  // the 21st
    level->update(0);
    // The step moves on when the count has gone past twenty, not when it reaches it: 20 leaves it
    // at 1, 21 makes it 2 and 22 does not raise it again.
    EXPECT_EQ(level->getAdStep(), 2);
    friendReached();
    level->update(0);
    EXPECT_EQ(level->getAdStep(), 2);
}

// ---- control ----------------------------------------------------------------------------

TEST_F(GameLevelTest, EasingCoversASeventhOfTheWholePointsLeft) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    Player* player = level->getPlayer();
    struct Case {
        Point offset;
        Point step;
    };
    // The distance is first cut to whole points and then divided by 7, both toward zero. 13.9
    // becomes 13 and gives 1, while 14 gives 2; -100 gives -14, and anything shorter than 7 gives
    // no movement.
    const Case cases[] = {
        {{6, 6}, {0, 0}},      {{7, 7}, {1, 1}},      {{-7, -7}, {-1, -1}},  {{6.9f, -6.9f}, {0, 0}},
        {{70, -35}, {10, -5}}, {{13.9f, 14}, {1, 2}}, {{-100, 3}, {-14, 0}}, {{0, 0}, {0, 0}},
    };
    const Point start(500, 400);
    for (const Case& c : cases) {
        // Put back for each case, so that a step does not build on the one before.
        player->setPosition(start);
        level->setCharacterTo(start + c.offset);
        EXPECT_EQ(player->getPosition(), start + c.step) << "offset " << c.offset.x << ", " << c.offset.y;
        // The state depends on the distance and not on the movement. An offset of (6, 6) moves the
        // player by nothing and still counts as active; just a target exactly at the player's
        // position is idle.
        EXPECT_EQ(player->getCharacterState(), c.offset == Point(0, 0) ? kStateIdle : kStateActive);
        EXPECT_EQ(player->getCharacterDirection(), kDirectionCaught);
        // An offset of zero has no direction, so no rotation is expected for it.
        if (!(c.offset == Point(0, 0))) {
            // The rotation follows the whole offset, not the truncated step: (-100, 3) moves by
            // (-14, 0) but the player still turns slightly off the horizontal. The tolerance
            // covers float rounding in the positions.
            EXPECT_NEAR(player->getRotation(), -GameLevel::CGPointToDegree(c.offset), 1e-3);
        }
    }
}

TEST_F(GameLevelTest, EdgesStopOneAxisWhileTheOtherMovesOn) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    Player* player = level->getPlayer();
    // The edges apply to the player's box and not to its centre, so the start positions are built
    // from half of the box's size, measured before the moves.
    const engine::Size half = player->boundingBox().size * 0.5f;
    struct Case {
        Point start;
        Point target;
        Point step;
    };
    // With a half width of 50, the first case starts at x = 969, 5 short of the limit of 974. A
    // seventh of the way to 5000 would be 575, so x stays put, while y still moves by 70 / 7 = 10.
    // The last case has 20 points of room and may take its full step of 10; the floor keeps its
    // start a whole number.
    const Case cases[] = {
        {{1024 - half.width - 5, 400}, {5000, 470}, {0, 10}},  // right edge
        {{half.width + 5, 400}, {-5000, 330}, {0, -10}},       // left edge
        {{500, 768 - half.height - 5}, {570, 5000}, {10, 0}},  // top edge
        {{500, half.height + 5}, {430, -5000}, {-10, 0}},      // bottom edge
        {{std::floor(1024 - half.width - 20), 400}, {std::floor(1024 - half.width - 20) + 70, 400}, {10, 0}},
    };
    for (const Case& c : cases) {
        player->setPosition(c.start);
        level->setCharacterTo(c.target);
        EXPECT_EQ(player->getPosition(), c.start + c.step) << "from " << c.start.x << ", " << c.start.y;
    }

    // Easing toward a point just past the edge stops with the box on the screen.
    player->setPosition(Point(500, 400));
    // The target lies 30 points outside the screen, so the centre can never be allowed to reach
    // it. Two hundred steps are ample for the easing to come to rest.
    for (int frame = 0; frame < 200; ++frame) level->setCharacterTo(Point(1024 + 30, 400));
    EXPECT_LE(player->getPositionX() + half.width, 1024.f);
    // The other bound: the player has to come within 15 points of the edge, so stopping far too
    // early would fail as well.
    EXPECT_GT(player->getPositionX() + half.width, 1024.f - 15);
}

TEST_F(GameLevelTest, MarkerShowsOnlyWhileThePlayerStandsAndNoFingerIsDown) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    Player* player = level->getPlayer();
    engine::Sprite* marker = level->getPlayerMarker();
    const Point at(400, 300);

    player->setPosition(at);
    level->setCharacterTo(at + Point(50, 0));
    EXPECT_FALSE(marker->isVisible());
    // Aiming at the player's own position leaves no distance to cover, which is how a standing
    // player is produced here.
    level->setCharacterTo(player->getPosition());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getPosition(), player->getPosition());

    // The finger is placed on the player itself, so it gives no reason to move. The marker's
    // disappearance can then be put down to the touch alone.
    RefPtr<engine::Touch> finger = engine::Touch::create(0, player->getPosition());
    level->onTouchBegan(finger.get());
    EXPECT_TRUE(level->isFingerDown());
    level->setCharacterTo(player->getPosition());
    EXPECT_FALSE(marker->isVisible());
    level->onTouchesEnded({finger.get()});
    EXPECT_FALSE(level->isFingerDown());

    // The end-of-game flag hides the marker even though the player stands still and no finger is
    // down.
    gameEndStopKillingPlayer = 1;
    level->setCharacterTo(player->getPosition());
    EXPECT_FALSE(marker->isVisible());
    gameEndStopKillingPlayer = 0;
}

TEST_F(GameLevelTest, CornersOfTheHudNeverSteer) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    struct Case {
        Point location;
        bool excluded;
    };
    // 1024 x 768: top right from (870.4, 576), top left up to x 153.6 from y 675.84; a touch is a 2 x 2 box.
    const Case cases[] = {
        {{900, 700}, true}, {{868.5f, 574.5f}, true}, {{867, 700}, false}, {{900, 573}, false}, {{10, 700}, true},
        {{153, 676}, true}, {{155, 700}, false},      {{10, 672}, false},  {{512, 384}, false}, {{1023, 767}, true},
    };
    // The box of a touch extends 2 points right and up from its location. (868.5, 574.5) reaches
    // 870.5 and 576.5 and just enters the top right corner, while (867, 700) reaches 869 and stays
    // out. In the top left, y = 672 reaches 674 and misses 675.84.
    for (const Case& c : cases) {
        EXPECT_EQ(level->isInExcludedCorner(c.location), c.excluded) << c.location.x << ", " << c.location.y;
    }
}

TEST_F(GameLevelTest, TouchesSetTheTargetAndTheLastPointOutsideACornerWins) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    runner_->touchDown(Point(300, 300));
    EXPECT_EQ(level->getMoveTarget(), Point(300, 300));
    runner_->touchMove(Point(420, 250));
    EXPECT_EQ(level->getMoveTarget(), Point(420, 250));
    // This point lies in the top right corner, so neither the move nor the lift there may replace
    // the last target outside it.
    runner_->touchMove(Point(950, 700));
    EXPECT_EQ(level->getMoveTarget(), Point(420, 250));
    runner_->touchUp(Point(950, 700));
    EXPECT_EQ(level->getMoveTarget(), Point(420, 250));
    // Lifting the finger inside a corner still clears the finger state; just the steering is
    // ignored.
    EXPECT_FALSE(level->isFingerDown());

    // A touch that starts in a corner leaves the target too.
    runner_->touchDown(Point(10, 700));
    runner_->touchUp(Point(10, 700));
    EXPECT_EQ(level->getMoveTarget(), Point(420, 250));
}

TEST_F(GameLevelTest, EveryTapDuringTheReviveOfferCountsMore) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    // The offer is simulated by its flag alone, without letting the countdown run out. Taps are
    // expected to raise the meter while it is set.
    crystalScreenDisplayed = 1;
    std::vector<float> meters;
    for (int tap = 0; tap < 3; ++tap) {
        runner_->tap(Point(500, 300));
        meters.push_back(level->getTapMeter());
    }
    // The meter starts at 10 when a level opens and a tap adds 20, so three taps give 30, 50 and
    // 70.
    EXPECT_EQ(meters, (std::vector<float>{30, 50, 70}));
    crystalScreenDisplayed = 0;
}

// ---- pause --------------------------------------------------------------------------------

TEST_F(GameLevelTest, BackKeyOpensAndClosesThePauseScreen) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    engine::Node* zombie = level->getWorldLayer()->getChildByTag(tagZombie);

    runner_->back();
    EXPECT_EQ(pauseVisible, 1);
    EXPECT_TRUE(level->isOverlayOpen());
    EXPECT_TRUE(level->getPauseOverlay()->isVisible());
    EXPECT_GE(level->getPauseOverlay()->getChildrenCount(), 2u);
    // Read after the pause has opened, so the comparison covers just the second spent waiting.
    const int friendTime = level->getFriendTime();
    const Point zombieAt = zombie->getPosition();
    runner_->wait(1.0);
    EXPECT_EQ(level->getFriendTime(), friendTime);
    EXPECT_EQ(zombie->getPosition(), zombieAt);

    // A finger lifted on the pause screen leaves the player where it stands.
    runner_->touchDown(Point(300, 300));
    runner_->touchUp(Point(300, 300));
    // The target is put back to where the player stands. If it were the touched point, the player
    // would set off toward (300, 300) as soon as the game resumed.
    EXPECT_EQ(level->getMoveTarget(), level->getPlayer()->getPosition());

    runner_->back();
    EXPECT_EQ(pauseVisible, 0);
    EXPECT_FALSE(level->isOverlayOpen());
    EXPECT_FALSE(level->getPauseOverlay()->isVisible());
    // Closing empties the overlay instead of only hiding it, so opening it again does not stack a
    // second set of nodes on the first.
    EXPECT_EQ(level->getPauseOverlay()->getChildrenCount(), 0u);
    // The player blinks after a resume, and the countdown runs on from where it was held, as the
    // shorter time after the wait shows.
    EXPECT_EQ(playerBlinking, 1);
    EXPECT_TRUE(level->getTimerBar()->isVisible());
    runner_->wait(0.5);
    EXPECT_LT(level->getFriendTime(), friendTime);
}

TEST_F(GameLevelTest, ReturnFromTheBackgroundOpensThePauseScreenOnce) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    // Stands for the return to the game: the next frame step sees this flag, opens the pause
    // screen and clears it, so the step after that has no reason to open it again.
    gamePlayShouldShowPause = 1;
    runner_->frames(1);
    EXPECT_EQ(gamePlayShouldShowPause, 0);
    EXPECT_EQ(pauseVisible, 1);
    EXPECT_TRUE(level->getPauseOverlay()->isVisible());
}

TEST_F(GameLevelTest, PauseButtonPausesWithoutMovingThePlayer) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    const Point target = level->getMoveTarget();
    // The point (100, 752) is inside the excluded top left corner, which ends at x = 153.6 and
    // starts at y = 675.84. That is why the tap reaches the button without becoming a move target.
    runner_->tap(Point(100, 752));
    EXPECT_EQ(pauseVisible, 1);
    EXPECT_EQ(level->getMoveTarget(), target);
    EXPECT_TRUE(effectsPlayed().size() >= 1);

    // Resume by the panel's button.
    runner_->tapText(localizedText(83)->getString());
    EXPECT_EQ(pauseVisible, 0);
    EXPECT_FALSE(level->getPauseOverlay()->isVisible());
}

// ---- achievements ----------------------------------------------------------------------------

TEST_F(GameLevelTest, EachAchievementRaisesTheStoredMultiplierAndShowsItsBanner) {
    // Stored before the level opens. Two achievements then raise it from 2 to 4, in the level, in
    // the stored setting and on the label alike.
    runner_->setSetting("multiplierGuest", "2");
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    for (const char* id : {"5", "12"}) {
        engine::Dictionary* payload = engine::Dictionary::create();
        payload->setObject(engine::String::create(id), "aID");
        // No frame is run between the posts or before the checks, so the level has to do its work
        // inside the notification itself.
        engine::NotificationCenter::sharedNotificationCenter()->postNotification("showAID", payload);
    }
    EXPECT_EQ(level->getScoreMultiplier(), 4);
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("multiplierGuest"), "4");
    EXPECT_EQ(level->getMultiplierLabel()->getString(), "4");
    EXPECT_EQ(countOf(effectsPlayed(), "achievement_unlocked_01.mp3"), 2);

    // Only the second banner is left: its text and its badge.
    engine::ColourLayer* banner = level->getSideBanner();
    // An ASSERT, since front() and back() below need a filled list and are two different nodes
    // only if there are exactly two children.
    ASSERT_EQ(banner->getChildrenCount(), 2u);
    auto* text = dynamic_cast<engine::Label*>(banner->getChildren().front());
    ASSERT_NE(text, nullptr);
    // The text number is 20000 plus the achievement's id, so id 12, the one posted last, leads to
    // text 20012.
    EXPECT_EQ(text->getString(), localizedText(20012)->getString());
    auto* badge = dynamic_cast<engine::Sprite*>(banner->getChildren().back());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getTextureName(), "friendSingle.png");

    // A later rescue scores with the raised multiplier.
    level->timeConsumption(0.1f);
    friendReached();
    level->update(0);
    // One tick was used, so 99 are left, and the raised multiplier of 4 gives 396. With the
    // starting multiplier of 2 it would be 198.
    EXPECT_EQ(totalScore, 99 * 4);

    // The pause screen clears the banner at once.
    level->pauseCallback(nullptr);
    // Checked without running a frame, so the banner has to be removed by the pause call itself
    // and not by an action that ends later.
    EXPECT_EQ(banner->getChildrenCount(), 0u);
}

}  // namespace
