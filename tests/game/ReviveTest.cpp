// A death and the revive offer: its price ladder, its bar and the taps that
// shorten it, a paid revive and one the player cannot pay for.

#include "Classes/play/ReviveLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/services/GameGlobals.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"

namespace {

using engine::Point;
using testsupport::countOf;
using testsupport::effectsPlayed;
using testsupport::PostRecorder;
using testsupport::storedSetting;

// The death reaches the game as a posted notification, not as a call on the level or the offer, so
// a level must be open first. The tests read the offer's state straight after this call, with no
// frame in between, and so rely on delivery being immediate.
void postDeath(const char* type) {
    engine::Dictionary* death = engine::Dictionary::create();
    death->setObject(engine::String::create(type), "deathType");
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("showRevive", death);
}

float musicVolume() { return engine::AudioEngine::sharedEngine()->getBackgroundMusicVolume(); }

class ReviveTest : public testsupport::LevelFixture {
protected:
    // A game with the guest holding `crystals`, and no zombie to catch the player.
    GameLevel* openGame(int crystals) {
        runner_->setSetting("diamondsGuest", std::to_string(crystals));
        // An ASSERT of gtest needs a function that returns void, so a level that fails to open is
        // handed back as null and each test asserts on it before use. The balance is stored first,
        // so the level opens with it in place.
        GameLevel* level = openLevel();
        if (!level) return nullptr;
        // The lookup by tag starts afresh after each removal, so no child list is walked while it
        // changes. The loop ends when the lookup returns null.
        engine::ColourLayer* world = level->getWorldLayer();
        while (engine::Node* zombie = world->getChildByTag(tagZombie)) zombie->removeFromParent();
        return level;
    }

    // The point of the screen where a tap meets neither the offer's button nor a corner.
    void tapBesideTheButton() { runner_->tap(Point(200, 500)); }
};

TEST_F(ReviveTest, LadderClimbsThreeFiveTenTwentyFortyFortyAndStartsAgainNextGame) {
    GameLevel* level = openGame(1000);
    ASSERT_NE(level, nullptr);
    ReviveLayer* offer = level->getReviveLayer();
    // The second 40 shows that the ladder stays on its top step. The six prices add up to 118, so
    // the 1000 crystals cover every step and each click here is a paid one.
    const int prices[] = {3, 5, 10, 20, 40, 40};
    int spent = 0;
    for (int price : prices) {
        postDeath("1");
        EXPECT_TRUE(offer->isVisible());
        EXPECT_EQ(offer->getCrystalPrice(), price);
        EXPECT_EQ(offer->getPriceLabel()->getString(), std::to_string(price));
        offer->reviveClick(nullptr);
        spent += price;
        // crystalsUsed runs as a total over the game while reviveCrystal holds the last price
        // alone: after the third revive they are 18 and 10, and the balance is 982.
        EXPECT_EQ(crystalsUsed, spent);
        EXPECT_EQ(reviveCrystal, price);
        EXPECT_EQ(storedSetting("diamondsGuest"), std::to_string(1000 - spent));
        EXPECT_EQ(level->getCrystalsLabel()->getString(), std::to_string(1000 - spent));
        runner_->frames(1);
    }

    // A new game starts the ladder at 3 again. The offer variable above still belongs to the first
    // game, so the layer is fetched anew from the new level.
    level = openGame(1000);
    ASSERT_NE(level, nullptr);
    postDeath("0");
    EXPECT_EQ(level->getReviveLayer()->getCrystalPrice(), 3);
}

TEST_F(ReviveTest, DeathHoldsPlayAndOffersTheRevive) {
    GameLevel* level = openGame(10);
    ASSERT_NE(level, nullptr);
    postDeath("1");
    EXPECT_EQ(crystalScreenDisplayed, 1);
    EXPECT_TRUE(level->isOverlayOpen());
    EXPECT_EQ(level->getDeathCause(), 1);
    EXPECT_FALSE(level->isScheduled(&GameLevel::timeConsumption));
    EXPECT_FALSE(level->getTimerBar()->isVisible());
    EXPECT_FALSE(level->getPlayerMarker()->isVisible());
    EXPECT_LT(musicVolume(), 0.5f);
    ReviveLayer* offer = level->getReviveLayer();
    EXPECT_TRUE(offer->isVisible());
    EXPECT_EQ(offer->getZOrder(), 200000);
    ASSERT_NE(offer->getRevivePicture(), nullptr);
    EXPECT_EQ(offer->getRevivePicture()->getTag(), ReviveLayer::kRevivePictureTag);
    EXPECT_EQ(offer->getReviveWordLabel()->getString(), "Revive");
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_EQ(countOf(sounds, "show_revive_01b.mp3"), 1);
    // Either death sound will do, but the sum of 1 rules out both at once as well as silence.
    EXPECT_EQ(countOf(sounds, "player_death_01.mp3") + countOf(sounds, "player_death_02.mp3"), 1);

    // A second death picture replaces the first.
    offer->reviveClick(nullptr);
    postDeath("0");
    int pictures = 0;
    // The comparison adds 1 for a child with the picture's tag and 0 for others, so a picture left
    // over from the first death would make the count 2.
    for (engine::Node* child : offer->getChildren()) pictures += child->getTag() == ReviveLayer::kRevivePictureTag;
    EXPECT_EQ(pictures, 1);
}

TEST_F(ReviveTest, ExactlyThePricePaysAndOneLessChangesNothing) {
    struct Case {
        int crystals;
        bool revives;
    };
    // The first offer of a game costs 3. Each case opens its own game, which keeps that price for
    // all three, so 2 is exactly one crystal short.
    const Case cases[] = {{3, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        GameLevel* level = openGame(c.crystals);
        ASSERT_NE(level, nullptr);
        PostRecorder revives("userRevived", "message");
        postDeath("1");
        // The result is dropped: the call is made so that the list read after the tap holds only
        // the sounds from here on.
        effectsPlayed();
        runner_->wait(1.0);
        ReviveLayer* offer = level->getReviveLayer();
        const float barBefore = offer->getReviveBar()->getPercentage();

        // The item's position is given in its parent's space, so the parent has to convert it to
        // the screen point for the tap.
        runner_->tap(offer->getReviveItem()->getParent()->convertToWorldSpace(offer->getReviveItem()->getPosition()));
        // The post reports the tap, not a payment: it goes out once even when the crystals fall
        // short. A listener must not take it as proof that the revive was paid.
        EXPECT_EQ(revives.posts, (std::vector<std::string>{"nil"})) << c.crystals;
        const std::vector<std::string> sounds = effectsPlayed();
        if (c.revives) {
            EXPECT_EQ(storedSetting("diamondsGuest"), "0");
            EXPECT_FALSE(offer->isVisible());
            EXPECT_EQ(crystalScreenDisplayed, 0);
            EXPECT_FALSE(level->isOverlayOpen());
            EXPECT_GT(musicVolume(), 0.85f);
            EXPECT_EQ(countOf(sounds, "revive_01.mp3") + countOf(sounds, "revive_01a.mp3"), 1);
            continue;
        }
        // Nothing changes: the offer runs on, the music stays down, no pause under it.
        EXPECT_EQ(countOf(sounds, "not_enough_01.mp3"), 1) << c.crystals;
        EXPECT_EQ(storedSetting("diamondsGuest"), std::to_string(c.crystals));
        // The first case spent 3 crystals, so a zero here also shows that a new game starts the
        // count again.
        EXPECT_EQ(crystalsUsed, 0);
        EXPECT_TRUE(offer->isVisible());
        EXPECT_EQ(crystalScreenDisplayed, 1);
        EXPECT_TRUE(level->isOverlayOpen());
        EXPECT_LT(musicVolume(), 0.5f);
        EXPECT_LT(offer->getReviveBar()->getPercentage(), barBefore);
        // Both ways into the pause are tried, the callback and the back key, and neither may open
        // it while the offer is up.
        level->pauseCallback(nullptr);
        level->keyBackClicked();
        EXPECT_EQ(pauseVisible, 0) << c.crystals;
        EXPECT_FALSE(level->getPauseOverlay()->isVisible());
    }
}

TEST_F(ReviveTest, PaidReviveRestartsTheFriendsTimeWithAFreePowerUpAndProtection) {
    GameLevel* level = openGame(50);
    ASSERT_NE(level, nullptr);
    runner_->setSetting("coinsGuest", "20");
    // At the rate seen at the end of this test, one point per 0.1 s, sixty ticks take the time
    // from 100 to about 40, so that the return to 100 and to green is a real change.
    for (int tick = 0; tick < 60; ++tick) level->timeConsumption(0.1f);
    postDeath("0");
    // Set by hand so that the zero expected after the revive can only come from the revive.
    pauseZombie = 1;
    runner_->wait(0.5);

    level->getReviveLayer()->reviveClick(nullptr);
    EXPECT_EQ(level->getFriendTime(), 100);
    EXPECT_EQ(level->getTimerBar()->getPercentage(), 100.f);
    EXPECT_TRUE(level->getTimerBar()->isVisible());
    EXPECT_EQ(level->getTimerBarColor(), engine::Color3B(0, 255, 0));
    EXPECT_TRUE(level->isScheduled(&GameLevel::timeConsumption));
    EXPECT_EQ(pauseZombie, 0);
    EXPECT_EQ(playerBlinking, 1);
    // One of the ids 2 to 7, free of charge.
    engine::ColourLayer* world = level->getWorldLayer();
    // The power-ups leave different traces: some set activePowerUp, others add a tagged node to
    // the world, and the fire bomb adds one to the level itself. Any one of these counts.
    const bool effect = activePowerUp != 0 || world->getChildByTag(tagLaserBeam) ||
                        world->getChildByTag(tagFreezeTornado) || level->getChildByTag(tagFireBomb);
    EXPECT_TRUE(effect);
    EXPECT_NE(activePowerUp, kKindDeflectShield);
    EXPECT_EQ(storedSetting("coinsGuest"), "20");

    // The countdown goes on from 100.
    runner_->wait(0.55);
    // 0.55 s holds five whole ticks of 0.1 s, and the spare half tick keeps frame rounding from
    // changing the count: 100 - 5 = 95.
    EXPECT_EQ(level->getFriendTime(), 95);
}

TEST_F(ReviveTest, OfferLastsFiveSecondsAndEndsTheGameOnce) {
    GameLevel* level = openGame(0);
    ASSERT_NE(level, nullptr);
    PostRecorder ends("userDidNotRevive", "message");
    postDeath("1");
    // The two waits bracket the limit: 4.9 s is just before the five seconds and 5.1 s just after.
    // The further second shows that the end is not posted again.
    runner_->wait(4.9);
    EXPECT_TRUE(ends.posts.empty());
    runner_->wait(0.2);
    EXPECT_EQ(ends.posts, (std::vector<std::string>{"nil"}));
    runner_->wait(1.0);
    EXPECT_EQ(ends.posts.size(), 1u);
    EXPECT_FALSE(level->getReviveLayer()->isVisible());
    EXPECT_FALSE(level->getGameOverFigures().empty());
    EXPECT_EQ(engine::AudioEngine::sharedEngine()->currentMusic(), "gameover_01.mp3");
}

TEST_F(ReviveTest, TapsShortenTheOfferByTenThirtyFiftyAcrossTheOffersOfAGame) {
    GameLevel* level = openGame(100);
    ASSERT_NE(level, nullptr);
    ReviveLayer* offer = level->getReviveLayer();
    postDeath("1");
    tapBesideTheButton();
    // Two frames of the tap run 0.67 points of the bar each.
    EXPECT_NEAR(offer->getReviveBar()->getPercentage(), 90 - 2 * 0.33, 0.5);
    tapBesideTheButton();
    EXPECT_NEAR(offer->getReviveBar()->getPercentage(), 60 - 4 * 0.33, 0.7);
    // The meter holds what the next tap will take. It grows by 20 with each tap that counts: 10,
    // 30, then 50 after two taps.
    EXPECT_EQ(level->getTapMeter(), 50.f);

    // The next offer of the game starts full, and its first tap takes 50.
    offer->reviveClick(nullptr);
    runner_->frames(1);
    postDeath("1");
    EXPECT_EQ(offer->getReviveBar()->getPercentage(), 100.f);
    tapBesideTheButton();
    EXPECT_NEAR(offer->getReviveBar()->getPercentage(), 50 - 2 * 0.33, 0.5);

    // A tap on the button itself shortens nothing.
    const float bar = offer->getReviveBar()->getPercentage();
    // With no crystals left the tap on the button cannot pay, so the offer stays open and its bar
    // can still be read. Only the two frames of the tap may shorten it, and the meter stays at 70.
    runner_->setSetting("diamondsGuest", "0");
    runner_->tap(offer->getReviveItem()->getParent()->convertToWorldSpace(offer->getReviveItem()->getPosition()));
    EXPECT_NEAR(offer->getReviveBar()->getPercentage(), bar - 2 * 0.33, 0.1);
    EXPECT_EQ(level->getTapMeter(), 70.f);
}

TEST_F(ReviveTest, NewOfferShowsAFullBarAtOnce) {
    GameLevel* level = openGame(100);
    ASSERT_NE(level, nullptr);
    ReviveLayer* offer = level->getReviveLayer();
    postDeath("1");
    offer->reviveClick(nullptr);
    // The paid offer's bar runs out unseen.
    runner_->wait(5.5);
    // This is the precondition of the test: the bar must really be empty, since a new offer that
    // kept this value would end almost at once.
    ASSERT_EQ(offer->getReviveBar()->getPercentage(), 0.f);

    // Recording starts only after the old bar has run out, so the list covers the new offer alone.
    PostRecorder ends("userDidNotRevive", "message");
    postDeath("1");
    EXPECT_EQ(offer->getReviveBar()->getPercentage(), 100.f);
    runner_->wait(1.0);
    EXPECT_TRUE(ends.posts.empty());
    EXPECT_TRUE(offer->isVisible());
}

TEST_F(ReviveTest, ATakeBeyondWhatIsLeftEndsTheOfferOnTheNextFrameOnce) {
    // With 60 left, the three values take exactly the rest, more than the rest and more than a
    // full bar. Each must end the offer in the same way.
    for (float taken : {60.f, 100.f, 250.f}) {
        GameLevel* level = openGame(0);
        ASSERT_NE(level, nullptr);
        ReviveLayer* offer = level->getReviveLayer();
        PostRecorder ends("userDidNotRevive", "message");
        postDeath("1");
        runner_->wait(2.0);  // 60 % left
        // The take itself posts nothing. The end follows when the next frame finds the bar used
        // up, and half a second later there is still just one post.
        offer->updateProgress(taken);
        EXPECT_TRUE(ends.posts.empty()) << taken;
        runner_->frames(1);
        EXPECT_EQ(ends.posts.size(), 1u) << taken;
        runner_->wait(0.5);
        EXPECT_EQ(ends.posts.size(), 1u) << taken;
        EXPECT_FALSE(offer->isVisible());
    }
}

TEST_F(ReviveTest, ArabicMirrorsTheWordThePriceAndTheIconAtEveryOffer) {
    runner_->setSetting("userLanguage", "1");
    GameLevel* level = openGame(100);
    ASSERT_NE(level, nullptr);
    ReviveLayer* offer = level->getReviveLayer();
    const engine::Size button = offer->getReviveButton()->getContentSize();
    // Positions are compared as fractions of the button's size, so the check does not depend on
    // the size of the picture: on a button 200 wide, 0.65 means x = 130.
    auto expectAt = [&button](engine::Node* node, float x, float y, const char* what) {
        EXPECT_NEAR(node->getPositionX() / button.width, x, 1e-5) << what;
        EXPECT_NEAR(node->getPositionY() / button.height, y, 1e-5) << what;
    };
    // The second round shows that the layout is set, not flipped, at each offer: mirroring
    // positions that were already mirrored would put them back.
    for (int offerNumber = 0; offerNumber < 2; ++offerNumber) {
        postDeath("1");
        EXPECT_EQ(offer->getReviveWordLabel()->getString(), "\u0625\u062d\u064a\u0627\u0621");
        expectAt(offer->getReviveWordLabel(), 0.65f, 0.45f, "word");
        expectAt(offer->getPriceLabel(), 0.42f, 0.45f, "price");
        expectAt(offer->getCrystalIcon(), 0.28f, 0.5f, "icon");
        offer->reviveClick(nullptr);
    }
    // No new level is opened here, so the word has to follow the stored language at each call.
    runner_->setSetting("userLanguage", "2");
    EXPECT_EQ(localizedReviveWord(), "\u5fa9\u6d3b\u3055");
    runner_->setSetting("userLanguage", "0");
    EXPECT_EQ(localizedReviveWord(), "Revive");
}

}  // namespace
