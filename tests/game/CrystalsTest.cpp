// The bonus crystal: when it appears, how the player takes it and what it adds,
// and the crystals that are missed.

#include "Classes/play/Crystals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/services/GameGlobals.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"

namespace {

using engine::Point;
using testsupport::countOf;
using testsupport::effectsPlayed;
using testsupport::storedSetting;

class CrystalsTest : public testsupport::LevelFixture {
protected:
    // Rescues friends until the bonus crystal appears; the number of the rescue
    // that brought it, or 0 when none came in `rescues`.
    int rescueUntilCrystal(GameLevel* level, int rescues) {
        for (int rescue = 1; rescue <= rescues; ++rescue) {
            friendReached();
            level->update(0);
            if (level->getBonusCrystal()) return rescue;
        }
        return 0;
    }

    // A game whose bonus crystal has just appeared, with the zombies cleared away.
    GameLevel* levelWithCrystal() {
        for (int game = 0; game < 10; ++game) {
            GameLevel* level = openLevel();
            if (!level) return nullptr;
            if (rescueUntilCrystal(level, 200) == 0) continue;
            engine::ColourLayer* world = level->getWorldLayer();
            while (engine::Node* zombie = world->getChildByTag(tagZombie)) zombie->removeFromParent();
            effectsPlayed();
            return level;
        }
        return nullptr;
    }

    static void putUnderPlayer(GameLevel* level) {
        level->getBonusCrystal()->setPosition(level->getPlayer()->getPosition() - Point(5, 5));
    }
    static void putAwayFromPlayer(GameLevel* level) {
        const Point at = level->getPlayer()->getPosition();
        level->getBonusCrystal()->setPosition(Point(at.x > 512 ? 100 : 900, at.y > 384 ? 100 : 650));
    }
};

TEST_F(CrystalsTest, AppearsAtMostOnceAtAMultipleOfItsStep) {
    // Over a few games the draw both succeeds at the first multiple and fails there.
    bool atFirstMultiple = false;
    bool atALaterMultiple = false;
    for (int game = 0; game < 12 && !(atFirstMultiple && atALaterMultiple); ++game) {
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        const int step = level->getBonusCrystalStep();
        const int rescue = rescueUntilCrystal(level, 6 * step);
        if (rescue == 0) continue;
        EXPECT_EQ(rescue % step, 0) << "step " << step;
        atFirstMultiple |= rescue == step;
        atALaterMultiple |= rescue > step;

        Crystals* crystal = level->getBonusCrystal();
        EXPECT_EQ(crystal->getParent(), level);
        EXPECT_EQ(crystal->getTag(), tagGameLevel);
        EXPECT_EQ(crystal->getZOrder(), 600);
        EXPECT_EQ(level->getBonusCrystalStep(), -1);
        // No second one, however many friends follow.
        for (int more = 0; more < 2 * step; ++more) {
            friendReached();
            level->update(0);
        }
        EXPECT_EQ(level->getBonusCrystal(), crystal);
        int crystals = 0;
        for (engine::Node* child : level->getChildren()) crystals += dynamic_cast<Crystals*>(child) != nullptr;
        EXPECT_EQ(crystals, 1);
    }
    EXPECT_TRUE(atFirstMultiple);
    EXPECT_TRUE(atALaterMultiple);
}

TEST_F(CrystalsTest, TakenItFliesToTheIconAndAddsOneToTheStoredCrystals) {
    for (int login : {0, 1}) {
        loggedIn = login;
        const std::string key = login ? "diamonds" : "diamondsGuest";
        runner_->setSetting(key, "7");
        GameLevel* level = levelWithCrystal();
        ASSERT_NE(level, nullptr);
        engine::RefPtr<Crystals> crystal = level->getBonusCrystal();
        // The label may show a figure older than the stored one.
        level->getCrystalsLabel()->setString("3");
        const int bonusBefore = crystalBonusCollected;
        putUnderPlayer(level);

        runner_->frames(1);
        EXPECT_TRUE(crystal->isCollected());
        EXPECT_EQ(storedSetting(key), "7");
        // Still under the player while it flies: nothing more.
        runner_->wait(Crystals::kFlightSeconds);
        EXPECT_EQ(storedSetting(key), "8") << "loggedIn " << login;
        EXPECT_EQ(level->getCrystalsLabel()->getString(), "8");
        EXPECT_EQ(crystalBonusCollected, bonusBefore + 1);
        EXPECT_EQ(crystal->getParent(), nullptr);
        EXPECT_EQ(countOf(effectsPlayed(), "pickup_crystal_01.mp3"), 1);
        engine::Node* icon = level->getChildByTag(tagHudMenu)->getChildByTag(tagHudCrystalIcon);
        EXPECT_GT(icon->numberOfRunningActions(), 0u);

        // The level goes on stepping the crystal it keeps, which does nothing more.
        runner_->wait(1.0);
        EXPECT_EQ(storedSetting(key), "8");
        EXPECT_EQ(crystalBonusCollected, bonusBefore + 1);
        EXPECT_EQ(level->getBonusCrystal(), crystal.get());
    }
}

TEST_F(CrystalsTest, WaitsThroughTheReviveOfferAndIsTakenOnTheFirstFrameAfter) {
    GameLevel* level = levelWithCrystal();
    ASSERT_NE(level, nullptr);
    putUnderPlayer(level);
    crystalScreenDisplayed = 1;
    level->getBonusCrystal()->updateStateWithDeltaTime(1.f, nullptr);
    EXPECT_FALSE(level->getBonusCrystal()->isCollected());
    crystalScreenDisplayed = 0;
    runner_->frames(1);
    EXPECT_TRUE(level->getBonusCrystal()->isCollected());
}

TEST_F(CrystalsTest, MissedItLiesThereToTheGameOverAndCountsNothing) {
    runner_->setSetting("diamondsGuest", "2");
    GameLevel* level = levelWithCrystal();
    ASSERT_NE(level, nullptr);
    putAwayFromPlayer(level);
    // The player stands where it is.
    runner_->touchDown(level->getPlayer()->getPosition());
    runner_->wait(3.0);
    EXPECT_FALSE(level->getBonusCrystal()->isCollected());
    EXPECT_EQ(level->getBonusCrystal()->getParent(), level);
    EXPECT_EQ(storedSetting("diamondsGuest"), "2");
    EXPECT_EQ(crystalBonusCollected, 0);

    // The game ends with it still lying there: it counts for nothing.
    level->showGameOver();
    runner_->wait(1.0);
    EXPECT_FALSE(level->getBonusCrystal()->isCollected());
    EXPECT_EQ(storedSetting("diamondsGuest"), "2");
    EXPECT_EQ(crystalBonusCollected, 0);
}

}  // namespace
