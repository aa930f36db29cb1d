// The power-up bar and the launch: what each power-up does to a zombie in reach
// and out of reach, what it costs and how its slot drains and refills, and the
// launches the game refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/play/FireBomb.h"
#include "Classes/play/Friend.h"
#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/play/PowerUpsLayer.h"
#include "Classes/play/Zombie.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"

namespace {

using engine::Point;
using testsupport::countOf;
using testsupport::effectsPlayed;
using testsupport::storedSetting;

// The player stands here, facing right, for every case.
const Point kPlayerAt(512, 384);

// Opens a prepared level for a test, places zombies and taps slots through the runner. It puts the
// global slot choices back afterwards.
class PowerUpTest : public testsupport::LevelFixture {
protected:
    // A game with the two slots given, the guest holding `coins`, no zombie on
    // the field, the friend out of the way and the player at kPlayerAt.
    GameLevel* openArena(int first, int second, int coins) {
        // The choices must be in place before the level opens, since the bar takes its two slots
        // from them.
        selectedPU1 = first;
        selectedPU2 = second;
        runner_->setSetting("coinsGuest", std::to_string(coins));
        GameLevel* level = openLevel();
        // A level that fails to open comes back as null, so callers assert the result before
        // touching it.
        if (!level) return nullptr;
        engine::ColourLayer* world = level->getWorldLayer();
        while (engine::Node* zombie = world->getChildByTag(tagZombie)) zombie->removeFromParent();
        // The zombies were taken straight off the layer, so the global count is set by hand to
        // match the empty field.
        zombiesOnScreen = 0;
        level->getCurrentFriend()->setPosition(Point(40, 720));
        Player* player = level->getPlayer();
        player->setPosition(kPlayerAt);
        player->setRotation(0);
        runner_->tap(kPlayerAt);  // the player's target: where it stands
        // Reading the played effects also empties the record, so a call with its result dropped
        // discards the sounds of the set-up.
        effectsPlayed();
        return level;
    }

    // A zombie that stands still at `offset` from the player (in the world layer's points).
    static Zombie* standingZombie(GameLevel* level, const Point& at) {
        Zombie* zombie = Zombie::create("zombie.png");
        GameManager::sharedGameManager()->setScaleMain(zombie, 0.45f);
        // The position is an absolute point in the world layer; callers add an offset to
        // kPlayerAt, so {55, 0} gives (567, 384).
        zombie->setPosition(at);
        zombie->setxMov(0);
        zombie->setyMov(0);
        // Carries the same tag that openArena searches for when it clears the field.
        level->getWorldLayer()->addChild(zombie, GameLevel::kZWorldCharacter, tagZombie);
        return zombie;
    }

    // Taps the centre of a slot's item, as a finger would.
    void tapSlot(GameLevel* level, int slot) {
        engine::MenuItemSprite* item = level->getPowerUpsLayer()->getSlotItem(slot);
        // The item's position is relative to its menu, so it is converted through the parent to
        // get the window point that a finger would touch.
        runner_->tap(item->getParent()->convertToWorldSpace(item->getPosition()));
    }

    // Runs from 0 to 100, where 100 is a full ring.
    static float slotTimer(GameLevel* level, int slot) {
        return level->getPowerUpsLayer()->getSlotTimer(slot)->getPercentage();
    }

    void TearDown() override {
        // The selections are globals and would otherwise carry over into whichever test runs next.
        // gtest calls TearDown even after a failed assertion.
        selectedPU1 = 1;
        selectedPU2 = 2;
        LevelFixture::TearDown();
    }
};

// What a launch from slot 1 does, by id: its charge and drain, the counter that a
// zombie in reach raises, and a zombie out of reach that stays unhurt while the
// effect is watched.
struct EffectCase {
    const char* name;
    int id;
    int cost;
    // Seconds from the launch until the slot's ring reaches 0.
    float drain;
    // Points at the global itself, so the test can pick out the expected counter by address.
    const int* counter;  // null: no zombie is hurt
    // For the guns, 55 points is within the reach of 76.8, while 250 is beyond it even with the 32
    // points of contact added.
    Point inReach;       // offsets from the player
    Point outOfReach;
    // Must be long enough for the effect to arrive and short enough to spare the far zombie. The
    // beam covers 166.5 points in 0.5 s: it passes the near zombie at x = 150 and is nowhere near
    // the far one at x = 900.
    float watch;  // seconds after the launch
};

// gtest uses this to show a failing case by its name.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

class PowerUpEffectTest : public PowerUpTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(PowerUpEffectTest, ChargesDrainsAndHitsOnlyWhatItReaches) {
    const EffectCase& c = GetParam();
    // The second slot holds the freeze gun in every case and is never tapped, which lets the end
    // of the test check that its ring stays full.
    GameLevel* level = openArena(c.id, kPowerUpFreezeGun, 500);
    ASSERT_NE(level, nullptr);
    Zombie* near = standingZombie(level, kPlayerAt + c.inReach);
    Zombie* far = standingZombie(level, kPlayerAt + c.outOfReach);
    // Both have climbed out of the ground; neither may catch the player yet.
    runner_->wait(1.0);
    ASSERT_TRUE(near->isSpawned());
    // Cleared after the zombies have risen and before the launch, so that whatever is counted
    // comes from the power-up.
    userDeflect = userFreeze = userBurn = userSliced = userLaserfy = 0;
    const std::vector<int*> counters = {&userDeflect, &userFreeze, &userBurn, &userSliced, &userLaserfy};

    tapSlot(level, 1);
    // For the shield, 500 - 15 = 485 must show in the stored balance and on the label, with 15 in
    // coinsUsed.
    EXPECT_EQ(storedSetting("coinsGuest"), std::to_string(500 - c.cost));
    EXPECT_EQ(coinsUsed, c.cost);
    EXPECT_EQ(level->getCoinsLabel()->getString(), std::to_string(500 - c.cost));
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_EQ(countOf(sounds, "power_up_active_01.mp3"), 1);
    EXPECT_EQ(countOf(sounds, powerUpVoiceCue(c.id)), 1);

    runner_->wait(c.watch);
    // A weapon's zombie is hit once; the shield deflects its zombie every 0.2 s.
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // A null counter matches no address, so for the heal gun all five must stay at 0.
        if (counters[i] == c.counter) {
            EXPECT_GE(*counters[i], 1) << "counter " << i;
            if (c.id != kPowerUpDeflectShield) {
                EXPECT_EQ(*counters[i], 1) << "counter " << i;
            }
        } else {
            EXPECT_EQ(*counters[i], 0) << "counter " << i;
        }
    }
    EXPECT_NE(far->getParent(), nullptr);
    EXPECT_EQ(far->getHitKind(), kHitNone);
    EXPECT_FALSE(far->isDying());

    // The slot drains from 80 % over the drain time, rests a second, then refills.
    runner_->wait(c.drain + 0.5 - c.watch - 1.0 / 60);
    // The waits end about half a second after the drain, 7.48 s after launch for the shield. That
    // is the middle of the one-second rest, when the ring stands exactly at 0.
    EXPECT_FLOAT_EQ(slotTimer(level, 1), 0.f);
    EXPECT_EQ(slotTimer(level, 2), 100.f);
}

// Offsets: the weapons reach 28.8 + 1.5 x 32 = 76.8 points from the player and a
// contact is closer than 32; the tornado and the beam sweep right; the fire wave
// leaves down-right while the player faces right.
INSTANTIATE_TEST_SUITE_P(
    EightPowerUps, PowerUpEffectTest,
    ::testing::Values(EffectCase{"DeflectShield", 1, 15, 7.f, &userDeflect, {20, 0}, {0, 250}, 2.f},
                      EffectCase{"FreezeGun", 2, 20, 7.f, &userFreeze, {55, 0}, {0, 250}, 1.f},
                      EffectCase{"FreezeBlast", 3, 40, 3.f, &userFreeze, {150, 0}, {-200, 0}, 1.f},
                      EffectCase{"Chainsaw", 4, 50, 6.f, &userSliced, {55, 0}, {0, 250}, 1.f},
                      EffectCase{"FireGun", 5, 60, 6.f, &userBurn, {55, 0}, {0, 250}, 1.f},
                      EffectCase{"FireBlast", 6, 80, 6.f, &userBurn, {60, -60}, {-300, 250}, 1.f},
                      // The beam enters from the left edge at 333 points a second.
                      EffectCase{"LaserBlast", 7, 100, 1.f, &userLaserfy, {-362, 0}, {388, 0}, 0.5f},
                      EffectCase{"HealGun", 8, 200, 1.f, nullptr, {55, 0}, {0, 250}, 0.5f}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(PowerUpTest, TimedPowerUpsHoldTheirKindUntilThePlayerEndsThem) {
    struct Case {
        int id;
        int kind;
        float lasts;
    };
    const Case cases[] = {
        {1, kKindDeflectShield, 7.f}, {2, kKindFreezeGun, 7.f}, {4, kKindChainsaw, 6.f}, {5, kKindFireGun, 6.f}};
    for (const Case& c : cases) {
        GameLevel* level = openArena(c.id, 3, 500);
        ASSERT_NE(level, nullptr);
        tapSlot(level, 1);
        EXPECT_EQ(activePowerUp, c.kind) << "id " << c.id;
        // The two waits bracket the end by a tenth of a second: for a 7 s power-up the kind is
        // read at 6.9 s and again at 7.1 s.
        runner_->wait(c.lasts - 0.1);
        EXPECT_EQ(activePowerUp, c.kind) << "id " << c.id;
        runner_->wait(0.2);
        EXPECT_EQ(activePowerUp, 0) << "id " << c.id;
    }
}

TEST_F(PowerUpTest, OneShotsLeaveActivePowerUpAloneAndMayOverlap) {
    GameLevel* level = openArena(kPowerUpLaserBlast, kPowerUpLaserBlast, 500);
    ASSERT_NE(level, nullptr);
    tapSlot(level, 1);
    tapSlot(level, 2);
    EXPECT_EQ(activePowerUp, 0);
    int beams = 0;
    // A lookup by tag would find just one beam, so the children are counted; each comparison adds
    // 0 or 1.
    for (engine::Node* child : level->getWorldLayer()->getChildren()) beams += child->getTag() == tagLaserBeam;
    EXPECT_EQ(beams, 2);
    // Both launches are paid for: 500 - 2 x 100 = 300.
    EXPECT_EQ(storedSetting("coinsGuest"), "300");

    // After a laser the shield starts at once; while it runs nothing else does.
    level->getPowerUpsLayer()->getSlotItem(1)->setTag(kPowerUpDeflectShield);
    // The id is read from the tag of the node passed in, so changing the tag changes what is
    // launched. Calling the level directly also goes past the bar, whose own slot is still
    // draining.
    level->usePowerUp(level->getPowerUpsLayer()->getSlotItem(1));
    EXPECT_EQ(activePowerUp, kKindDeflectShield);
    EXPECT_EQ(storedSetting("coinsGuest"), "285");
    level->getPowerUpsLayer()->getSlotItem(1)->setTag(kPowerUpLaserBlast);
    level->usePowerUp(level->getPowerUpsLayer()->getSlotItem(1));
    // The refused laser costs nothing: the balance stays at 300 - 15 = 285.
    EXPECT_EQ(storedSetting("coinsGuest"), "285");
    beams = 0;
    for (engine::Node* child : level->getWorldLayer()->getChildren()) beams += child->getTag() == tagLaserBeam;
    // These are the first two beams, still crossing the world; a third would mean the shield had
    // not blocked the launch.
    EXPECT_EQ(beams, 2);
}

TEST_F(PowerUpTest, BeamAndTornadoLeaveTheWorldPastTheRightEdge) {
    GameLevel* level = openArena(kPowerUpLaserBlast, kPowerUpFreezeBlast, 500);
    ASSERT_NE(level, nullptr);
    tapSlot(level, 1);
    tapSlot(level, 2);
    engine::ColourLayer* world = level->getWorldLayer();
    engine::Node* beam = world->getChildByTag(tagLaserBeam);
    engine::Node* tornado = world->getChildByTag(tagFreezeTornado);
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(tornado, nullptr);
    EXPECT_EQ(beam->getZOrder(), 1000);
    EXPECT_EQ(tornado->getZOrder(), 10);
    EXPECT_EQ(tornado->getAnchorPoint(), Point(0.5f, 0.25f));
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_EQ(countOf(sounds, "laser_01.mp3"), 1);
    EXPECT_EQ(countOf(sounds, "freeze_tornado_01.mp3"), 1);

    // The tornado covers 400 points a second from 512 to past 1.5 x 1024 (2.56 s);
    // the beam 333 from 0 to past 1.2 x 1024 (3.69 s).
    runner_->wait(2.5);
    // The four waits add up to 2.5, 2.7, 3.6 and 3.8 s, one reading on either side of each exit
    // time.
    EXPECT_NE(world->getChildByTag(tagFreezeTornado), nullptr);
    runner_->wait(0.2);
    EXPECT_EQ(world->getChildByTag(tagFreezeTornado), nullptr);
    runner_->wait(0.9);
    EXPECT_NE(world->getChildByTag(tagLaserBeam), nullptr);
    runner_->wait(0.2);
    EXPECT_EQ(world->getChildByTag(tagLaserBeam), nullptr);
}

TEST_F(PowerUpTest, TooFewCoinsBringsTheSlotForwardButChargesNothing) {
    struct Case {
        int coins;
        int id;
    };
    // Nothing with no coins at all, also for a power-up that would cost nothing.
    const Case cases[] = {{79, kPowerUpFireBlast}, {0, kPowerUpDeflectShield}};
    // 79 is one coin short of the fire blast's 80.
    for (const Case& c : cases) {
        GameLevel* level = openArena(kPowerUpFreezeGun, c.id, c.coins);
        ASSERT_NE(level, nullptr);
        PowerUpsLayer* bar = level->getPowerUpsLayer();
        // Slot 1 starts in front, so its place is noted before the tap moves the slots.
        const Point frontAt = bar->getSlotItem(1)->getPosition();
        tapSlot(level, 2);

        EXPECT_EQ(bar->getFrontSlot(), 2);
        EXPECT_EQ(bar->getSlotItem(2)->getPosition(), frontAt);
        // The slot comes forward, but its ring must not start to drain when the launch is refused.
        EXPECT_EQ(slotTimer(level, 2), 100.f);
        EXPECT_EQ(storedSetting("coinsGuest"), std::to_string(c.coins));
        EXPECT_EQ(coinsUsed, 0);
        EXPECT_EQ(activePowerUp, 0);
        // The fire wave is a child of the level itself, not of the world layer where the beam and
        // the tornado are.
        EXPECT_EQ(level->getChildByTag(tagFireBomb), nullptr);
        ASSERT_NE(level->getFloatingLabel(), nullptr);
        EXPECT_EQ(level->getFloatingLabel()->getString(), localizedText(29)->getString());
        const std::vector<std::string> sounds = effectsPlayed();
        EXPECT_EQ(countOf(sounds, "not_enough_01.mp3"), 1);
        EXPECT_EQ(countOf(sounds, "power_up_active_01.mp3"), 0);
        EXPECT_EQ(countOf(sounds, powerUpVoiceCue(c.id)), 0);
    }

    // A power-up of no cost, with no coins at all.
    GameLevel* level = openArena(kPowerUpFreezeGun, kPowerUpFireBlast, 0);
    ASSERT_NE(level, nullptr);
    engine::RefPtr<engine::Node> nothing = engine::Node::create();
    // Tag 0 names a power-up without a price, so comparing balance with cost would let it through;
    // an empty purse is refused first.
    nothing->setTag(0);
    level->usePowerUp(nothing.get());
    EXPECT_EQ(countOf(effectsPlayed(), "not_enough_01.mp3"), 1);
}

// The player starts by the lower-left corner: "Not enough Coins" must read
// whole there, as by every edge, and stays on the player away from them.
TEST_F(PowerUpTest, NotEnoughCoinsReadsWholeByEveryEdge) {
    const Point places[] = {{75, 133}, {5, 5}, {1019, 384}, {512, 763}, kPlayerAt};
    for (const Point& place : places) {
        GameLevel* level = openArena(kPowerUpFreezeGun, kPowerUpFireBlast, 0);
        ASSERT_NE(level, nullptr);
        level->getPlayer()->setPosition(place);
        // The level is called directly, so no tap is needed and the player stays at the place
        // under test.
        level->usePowerUp(level->getPowerUpsLayer()->getSlotItem(1));
        engine::Label* label = level->getFloatingLabel();
        ASSERT_NE(label, nullptr);
        const engine::Rect box = label->boundingBox();
        const std::string where = "player at " + std::to_string(place.x) + ", " + std::to_string(place.y);
        EXPECT_GE(box.getMinX(), 0.f) << where;
        EXPECT_LE(box.getMaxX(), 1024.f) << where;
        EXPECT_GE(box.getMinY(), 0.f) << where;
        // For the player at y = 763 the label has to start well below the player: its top may be
        // at 668 at most, to leave room for the rise of 100.
        EXPECT_LE(box.getMaxY() + 100, 768.f) << where;  // also once it has risen
        // Away from the edges no correction applies, so the label sits exactly on the player.
        if (place == kPlayerAt) {
            EXPECT_EQ(label->getPosition(), kPlayerAt);
        }
    }
}

TEST_F(PowerUpTest, ExactlyTheCostLeavesNoCoinsAndEachProfilePaysFromItsOwn) {
    // Both balances hold 40 in each round, so a charge to the wrong profile would show in one of
    // the two checks below.
    for (int login : {0, 1}) {
        loggedIn = login;
        runner_->setSetting("coins", "40");
        GameLevel* level = openArena(kPowerUpFreezeBlast, kPowerUpFreezeGun, 40);
        ASSERT_NE(level, nullptr);
        tapSlot(level, 1);
        EXPECT_NE(level->getWorldLayer()->getChildByTag(tagFreezeTornado), nullptr) << "loggedIn " << login;
        EXPECT_EQ(storedSetting(login ? "coins" : "coinsGuest"), "0") << "loggedIn " << login;
        EXPECT_EQ(storedSetting(login ? "coinsGuest" : "coins"), "40") << "loggedIn " << login;
        // Still 40 in the second round, not 80: the count starts afresh with the newly opened
        // level.
        EXPECT_EQ(coinsUsed, 40);
    }
}

// Taps the bar ignores reach neither the level nor the slot.
TEST_F(PowerUpTest, BarIgnoresTapsWhileAnotherRunsDuringTheOfferWhilePausedAndWhileRefilling) {
    struct Case {
        const char* when;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*set)(GameLevel*);
    };
    const Case cases[] = {
        {"another power-up runs", [](GameLevel*) { activePowerUp = kKindChainsaw; }},
        {"the revive offer is up", [](GameLevel*) { crystalScreenDisplayed = 1; }},
        {"the game is paused", [](GameLevel* level) { level->pauseCallback(nullptr); }},
        {"the slot is refilling",
         [](GameLevel* level) { level->getPowerUpsLayer()->getSlotTimer(2)->setPercentage(80.f); }},
    };
    for (const Case& c : cases) {
        GameLevel* level = openArena(kPowerUpFreezeBlast, kPowerUpLaserBlast, 500);
        ASSERT_NE(level, nullptr);
        c.set(level);
        // Drops whatever the set-up step played, so that the counts below belong to the tap alone.
        effectsPlayed();
        tapSlot(level, 2);
        // Unlike a launch refused for lack of coins, an ignored tap does not even bring the slot
        // forward. In the refilling case the ring stands at exactly 80, which still counts as not
        // ready.
        EXPECT_EQ(level->getPowerUpsLayer()->getFrontSlot(), 1) << c.when;
        EXPECT_EQ(storedSetting("coinsGuest"), "500") << c.when;
        EXPECT_EQ(level->getWorldLayer()->getChildByTag(tagLaserBeam), nullptr) << c.when;
        const std::vector<std::string> sounds = effectsPlayed();
        EXPECT_EQ(countOf(sounds, "button_click_01.mp3"), 0) << c.when;
        EXPECT_EQ(countOf(sounds, "power_up_active_01.mp3"), 0) << c.when;
        // These globals are set back by hand so that the next case starts with its own obstacle
        // and no other.
        activePowerUp = 0;
        crystalScreenDisplayed = 0;
    }
}

TEST_F(PowerUpTest, LevelRefusesALaunchWhilePausedOrDuringTheOffer) {
    GameLevel* level = openArena(kPowerUpLaserBlast, kPowerUpFreezeGun, 500);
    ASSERT_NE(level, nullptr);
    engine::MenuItemSprite* laser = level->getPowerUpsLayer()->getSlotItem(1);

    level->pauseCallback(nullptr);
    // Goes straight to the level, so the refusal checked here is the level's own and not the
    // bar's.
    level->usePowerUp(laser);
    EXPECT_EQ(storedSetting("coinsGuest"), "500");
    EXPECT_EQ(level->getWorldLayer()->getChildByTag(tagLaserBeam), nullptr);
    level->keyBackClicked();  // resume

    crystalScreenDisplayed = 1;
    level->usePowerUp(laser);
    EXPECT_EQ(storedSetting("coinsGuest"), "500");
    crystalScreenDisplayed = 0;

    // The same item now launches and costs 100, which shows that the state caused the two
    // refusals, not the item.
    level->usePowerUp(laser);
    EXPECT_EQ(storedSetting("coinsGuest"), "400");
    EXPECT_NE(level->getWorldLayer()->getChildByTag(tagLaserBeam), nullptr);
}

TEST_F(PowerUpTest, SlotIsReadyAgainOnceItsRefillPassesEightyPercent) {
    GameLevel* level = openArena(kPowerUpDeflectShield, kPowerUpFreezeGun, 500);
    ASSERT_NE(level, nullptr);
    // The friend's time would run out first.
    level->unschedule(&GameLevel::timeConsumption);
    tapSlot(level, 1);
    effectsPlayed();

    // 7 s of drain, 1 s of rest, 10 s of refill to 80 %: ready after 18 s.
    runner_->wait(17.9);
    // Eighty percent in ten seconds is eight a second. After 17.9 s the refill has run for 9.9 s
    // and stands near 79.2; 0.2 s later it is near 80.8.
    EXPECT_LT(slotTimer(level, 1), 80.f);
    EXPECT_EQ(countOf(effectsPlayed(), "powerup_ready_01.mp3"), 0);
    tapSlot(level, 1);
    // Only the first tap was charged, 500 - 15 = 485; the tap on the unfinished ring costs
    // nothing.
    EXPECT_EQ(storedSetting("coinsGuest"), "485");

    runner_->wait(0.2);
    EXPECT_GT(slotTimer(level, 1), 80.f);
    EXPECT_EQ(countOf(effectsPlayed(), "powerup_ready_01.mp3"), 1);
    runner_->wait(3.0);
    EXPECT_EQ(slotTimer(level, 1), 100.f);
    tapSlot(level, 1);
    // The slot works again: 485 - 15 = 470.
    EXPECT_EQ(storedSetting("coinsGuest"), "470");
}

TEST_F(PowerUpTest, TappingTheBackSlotSwapsTheSlotsAndTheFrontOneStays) {
    GameLevel* level = openArena(kPowerUpLaserBlast, kPowerUpFireBlast, 500);
    ASSERT_NE(level, nullptr);
    PowerUpsLayer* bar = level->getPowerUpsLayer();
    // Copies the values out of a node, so the places noted before the swap can be compared with
    // those after it.
    struct Look {
        Point at;
        float scaleX, scaleY;
        int z;
    };
    auto look = [](engine::Node* node) {
        return Look{node->getPosition(), node->getScaleX(), node->getScaleY(), node->getZOrder()};
    };
    auto expectLook = [](engine::Node* node, const Look& expected, const char* what) {
        EXPECT_EQ(node->getPosition(), expected.at) << what;
        EXPECT_FLOAT_EQ(node->getScaleX(), expected.scaleX) << what;
        EXPECT_FLOAT_EQ(node->getScaleY(), expected.scaleY) << what;
        EXPECT_EQ(node->getZOrder(), expected.z) << what;
    };
    const Look frontItem = look(bar->getSlotItem(1)), backItem = look(bar->getSlotItem(2));
    const Look frontRing = look(bar->getSlotRing(1)), backRing = look(bar->getSlotRing(2));
    const Look frontTimer = look(bar->getSlotTimer(1)), backTimer = look(bar->getSlotTimer(2));
    EXPECT_EQ(frontItem.z, 1);
    EXPECT_EQ(frontRing.z, 4);
    EXPECT_EQ(frontTimer.z, 5);
    EXPECT_EQ(backItem.z, 6);

    tapSlot(level, 2);
    EXPECT_EQ(bar->getFrontSlot(), 2);
    // The swap runs both ways: slot 2 takes over position, scale and depth of slot 1's three
    // nodes, and slot 1 gets those of slot 2.
    expectLook(bar->getSlotItem(2), frontItem, "item 2");
    expectLook(bar->getSlotRing(2), frontRing, "ring 2");
    expectLook(bar->getSlotTimer(2), frontTimer, "timer 2");
    expectLook(bar->getSlotItem(1), backItem, "item 1");
    expectLook(bar->getSlotRing(1), backRing, "ring 1");
    expectLook(bar->getSlotTimer(1), backTimer, "timer 1");

    // The front slot, now 2, stays where it is.
    runner_->wait(0.5);
    // The first tap left this ring draining, and the bar would ignore a second one. Stopping it
    // and filling it by hand makes the slot ready, so the tap is accepted and the swap really is
    // put to the test.
    bar->getSlotTimer(2)->stopAllActions();
    bar->getSlotTimer(2)->setPercentage(100);
    tapSlot(level, 2);
    expectLook(bar->getSlotItem(2), frontItem, "item 2 again");
}

TEST_F(PowerUpTest, WarningSoundsAfterShieldGunsAndTornadoOnlyEvenOnceTheTimersStop) {
    struct Case {
        int id;
        bool warns;
    };
    const Case cases[] = {{kPowerUpFreezeBlast, true},
                          {kPowerUpChainsaw, true},
                          {kPowerUpFireGun, false},
                          {kPowerUpFireBlast, false},
                          {kPowerUpLaserBlast, false}};
    for (const Case& c : cases) {
        GameLevel* level = openArena(c.id, kPowerUpFreezeGun, 500);
        ASSERT_NE(level, nullptr);
        tapSlot(level, 1);
        // Freezes the rings straight after the launch. A warning that still comes must therefore
        // be timed by something other than the ring.
        level->getPowerUpsLayer()->stopAllTimers();
        const float frozen = slotTimer(level, 1);
        runner_->wait(3.4);
        EXPECT_EQ(countOf(effectsPlayed(), "power_up_warning_01a.mp3"), 0) << "id " << c.id;
        runner_->wait(0.2);
        // The previous reading emptied the record, so this counts just the 0.2 s between 3.4 and
        // 3.6 s after the launch.
        EXPECT_EQ(countOf(effectsPlayed(), "power_up_warning_01a.mp3"), c.warns ? 1 : 0) << "id " << c.id;
        // Exact equality is meant: a stopped ring may not move at all.
        EXPECT_EQ(slotTimer(level, 1), frozen) << "id " << c.id;
    }
}

TEST_F(PowerUpTest, EmptySlotIsHiddenAndCostsNothing) {
    // An id of -1 leaves the slot without a power-up.
    GameLevel* level = openArena(kPowerUpLaserBlast, -1, 500);
    ASSERT_NE(level, nullptr);
    PowerUpsLayer* bar = level->getPowerUpsLayer();
    EXPECT_FALSE(bar->getSlotItem(2)->isVisible());
    EXPECT_FALSE(bar->getSlotItem(2)->isEnabled());
    EXPECT_TRUE(bar->getSlotRing(2)->isVisible());
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(bar->getSlotRing(2)->getChildren().empty());
    // The cast is unchecked and relies on the ring's first child being its price label.
    EXPECT_EQ(static_cast<engine::Label*>(bar->getSlotRing(2)->getChildren().front())->getString(), "0");
    EXPECT_EQ(bar->getMenu()->getHandlerPriority(), -10000);
    EXPECT_EQ(bar->getZOrder(), 200000);
}

TEST_F(PowerUpTest, FireWaveLeavesInTheQuarterThePlayerFacesAndBouncesOffTheEdges) {
    struct Case {
        float facing;
        int stepX, stepY;
    };
    // Facing is in degrees, and both 0 and 90 give the down-right quarter, so that quarter
    // includes its two ends.
    const Case cases[] = {{0, 50, -50}, {90, 50, -50}, {180, -50, -50}, {-135, -50, 50}, {-45, 50, 50}};
    for (const Case& c : cases) {
        GameLevel* level = openArena(kPowerUpFireBlast, kPowerUpFreezeGun, 500);
        ASSERT_NE(level, nullptr);
        level->getPlayer()->setRotation(c.facing);
        // Launches by id, without a slot or a tap; a tap could also turn the player away from the
        // facing under test.
        level->usePowerUpBonus(kPowerUpFireBlast);
        auto* wave = dynamic_cast<FireBomb*>(level->getChildByTag(tagFireBomb));
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->getPosition(), kPlayerAt);
        EXPECT_EQ(wave->getZOrder(), 600);
        // The steps are read after one frame, in which the wave has taken its direction and made
        // its first move.
        runner_->frames(1);
        EXPECT_EQ(wave->getWaveStepX(), c.stepX) << "facing " << c.facing;
        EXPECT_EQ(wave->getWaveStepY(), c.stepY) << "facing " << c.facing;
        // One frame moves the wave by a quarter of its step: facing 0 it goes from (512, 384) to
        // (524.5, 371.5).
        EXPECT_EQ(wave->getPosition(), kPlayerAt + Point(c.stepX / 4.f, c.stepY / 4.f)) << "facing " << c.facing;
    }

    // Past the right edge: back inside by two points, heading left; the other axis keeps on.
    GameLevel* level = openArena(kPowerUpFireBlast, kPowerUpFreezeGun, 500);
    ASSERT_NE(level, nullptr);
    level->usePowerUpBonus(kPowerUpFireBlast);
    auto* wave = dynamic_cast<FireBomb*>(level->getChildByTag(tagFireBomb));
    ASSERT_NE(wave, nullptr);
    // Lets the wave take its direction first, so that the next frame tests the bounce alone.
    runner_->frames(1);
    const int maxX = static_cast<int>(worldSizeWidth - wave->boundingBox().size.width / 3);
    // Five points past the right bound, with a height of 300 that keeps the other axis clear of
    // its own edges.
    wave->setPosition(Point(maxX + 5, 300));
    runner_->frames(1);
    EXPECT_EQ(wave->getWaveStepX(), -50);
    EXPECT_EQ(wave->getWaveStepY(), -50);
    // The wave is put at maxX - 2 and then makes its quarter step in the new direction, all in one
    // frame: maxX - 14.5 across and 287.5 up.
    EXPECT_EQ(wave->getPosition(), Point(maxX - 2 - 12.5f, 300 - 12.5f));

    // Six seconds after the launch it is gone.
    runner_->wait(5.9);
    // The two single frames count as well: about 5.93 s have passed here and 6.03 s at the next
    // check, one on either side of six.
    EXPECT_NE(level->getChildByTag(tagFireBomb), nullptr);
    runner_->wait(0.1);
    EXPECT_EQ(level->getChildByTag(tagFireBomb), nullptr);
}

}  // namespace
