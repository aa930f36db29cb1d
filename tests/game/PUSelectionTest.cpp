// The power-up panel of the main menu, played with the finger: picking up,
// dropping onto each slot, swapping, dropping outside, the hit boxes, the
// demonstration that really chooses, and the choice stored when the panel closes.

#include "Classes/frontend/PUSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/frontend/MainMenuScene.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/RunnerFixture.h"

namespace {

using engine::Point;
using Lines = std::vector<std::string>;

GameManager* manager() { return GameManager::sharedGameManager(); }
// Reads the store rather than the globals, so it shows what closing the panel saved and not merely
// what is chosen at the moment.
std::string stored(const std::string& key) { return engine::UserDefault::sharedUserDefault()->getStringForKey(key); }

std::string pictureOf(const engine::Sprite* sprite) { return sprite->getTextureName(); }

// A launched game on a fixed clock, which the panel's generator is seeded from.
class PUSelectionTest : public ::testing::Test {
protected:
    static runner::RunnerOptions options() {
        runner::RunnerOptions options = testsupport::quietOptions();
        options.seed = 11;
        options.clock = 1717236000;
        return options;
    }

    // The pair (1, 2) is set after booting and is the start from which the expected choices are
    // worked out. The two calls at the end throw away what booting recorded.
    void SetUp() override {
        ASSERT_TRUE(runner_.boot()) << runner_.lastError();
        selectedPU1 = 1;
        selectedPU2 = 2;
        analytics();
        sounds();
    }
    // The choice lives in globals that outlast the runner, so it would otherwise carry over into
    // the next test.
    void TearDown() override {
        selectedPU1 = 1;
        selectedPU2 = 2;
    }

    // A new main menu, built on the globals as they stand.
    MainMenuScene* openMenu() {
        // Replaces the running scene, so menu and panel pointers are fetched anew below; sprites a
        // test took from an earlier menu must not be used after this.
        manager()->runSceneID(sceneMainMenu, false);
        runner_.frames(1);
        menu_ = testsupport::runningLayer<MainMenuScene>();
        EXPECT_NE(menu_, nullptr);
        panel_ = menu_ ? menu_->getPowerUpPanel() : nullptr;
        return menu_;
    }

    // POWER UPS, then the time the panel takes to pop to its size.
    void openPanel() {
        // The 0.3 seconds end well before the demonstration chooses at 1.8, so a test that touches
        // the panel straight away still finds the choice it began with.
        run("wait 1\ntap-text POWER UPS\nwait 0.3");
        analytics();
        sounds();
    }

    // Window points of the panel's own points.
    Point onWindow(const Point& inPanel) const { return panel_->convertToWorldSpace(inPanel); }
    Point iconAt(int id) const { return onWindow(panel_->getPowerUpIcon(id)->getPosition()); }
    Point slotAt(int tag) const { return onWindow(panel_->getChildByTag(tag)->getPosition()); }
    // Left of the slots, midway between them: a copy dropped there meets neither.
    Point besideTheSlots() const {
        const engine::Size size = panel_->getContentSize();
        return onWindow(Point(0.63f * size.width, 0.44f * size.height));
    }

    // Sends the whole gesture as one script. The halfway move makes the copy travel rather than
    // jump from the icon to its target.
    void drag(const Point& from, const Point& to) {
        const Point middle = (from + to) * 0.5f;
        run(point("down", from) + point("move", middle) + point("move", to) + point("up", to));
    }
    static std::string point(const char* command, const Point& at) {
        // The line break ends the command, which lets tests join several points into one script
        // with +.
        return std::string(command) + " " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    }

    // The analytics events since the last call.
    static Lines analytics() {
        Lines events = testsupport::hostCalls("logEvent");
        // Empties the whole recorder, not just the events. Effects are not lost by it: tests read
        // analytics first and still find their sounds afterwards.
        HostCallRecorder::shared().clear();
        return events;
    }
    // The panel's own effects, without the menu's moans and logo.
    static Lines sounds() {
        Lines files;
        for (const std::string& file : testsupport::effectsPlayed()) {
            // A search that may only match at position 0, in other words a test for the prefix.
            if (file.rfind("powerup_", 0) == 0) files.push_back(file);
        }
        return files;
    }

    // An ASSERT inside a helper leaves only the helper: the test is marked as failed but carries
    // on with its next line.
    void run(const std::string& script) { ASSERT_TRUE(runner_.runScript(script)) << runner_.lastError(); }

    runner::Runner runner_{options()};
    MainMenuScene* menu_ = nullptr;
    PUSelection* panel_ = nullptr;
};

TEST_F(PUSelectionTest, TheClosedPanelWaitsHiddenAndOpensOverTheGreyedMenu) {
    openMenu();
    ASSERT_NE(panel_, nullptr);
    EXPECT_FALSE(panel_->isVisible());
    EXPECT_FLOAT_EQ(panel_->getScaleX(), 0.01f);
    EXPECT_EQ(panel_->getZOrder(), 1000);
    EXPECT_EQ(panel_->getTextureName(), PUSelection::kPicture);
    // Icon tags are the power-up ids 1 to 7, clear of the slots' tags 9 and 10, so getChildByTag
    // finds either kind.
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(panel_->getPowerUpIcon(id)->getTag(), id);
    EXPECT_EQ(pictureOf(panel_->getPrimarySlot()), "deflect.png");
    EXPECT_EQ(pictureOf(panel_->getSecondarySlot()), "freezeGun.png");

    run("wait 1");
    // Drops what the menu logged by itself during the wait, so the tap's event stands alone below.
    analytics();
    run("tap-text POWER UPS");
    EXPECT_EQ(analytics(), (Lines{"Main Menu: 'Power Ups' Clicked"}));
    run("wait 0.3");
    EXPECT_TRUE(panel_->isVisible());
    // The panel pops from 0.01 to 1.2, and 0.3 seconds are enough for it to arrive.
    EXPECT_FLOAT_EQ(panel_->getScaleX(), 1.2f);
    // Greyed and disabled together: with the panel open, the menu beneath must not take the
    // touches.
    EXPECT_FALSE(menu_->getMainMenu()->isEnabled());
    EXPECT_EQ(menu_->getMainMenu()->getDisplayedColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(menu_->getChildByTag(tagMenuBackdrop)->getDisplayedColor(), engine::Color3B(128, 128, 128));
    // The demonstration starts by itself on opening; no touch asks for it.
    EXPECT_TRUE(panel_->getTutorialHand()->isVisible());
}

TEST_F(PUSelectionTest, ADropOntoASlotChoosesSwapsOrChangesNothing) {
    struct Case {
        const char* what;
        int dragged;
        int slotTag;  // 0: between the slots
        int primary, secondary;
        Lines events;
        const char* placeSound;  // null: none
    };
    // All cases start from (1, 2). Dragging what the other slot holds exchanges the two: 2 onto
    // the primary gives (2, 1), so no power-up sits in both slots, and a swap logs no event.
    // Dropping a slot's own power-up back on it changes nothing but is still logged as a choice.
    const Case cases[] = {
        {"fire gun onto the primary",
         5,
         9,
         5,
         2,
         {"PowerUp Selection: Primary PowerUp Changed, ID:5"},
         "powerup_place_firegun_01.mp3"},
        {"freeze blast onto the secondary",
         3,
         10,
         1,
         3,
         {"PowerUp Selection: Secondary PowerUp Changed, ID:3"},
         "powerup_place_freezetornado_01.mp3"},
        {"the secondary's onto the primary swaps", 2, 9, 2, 1, {}, "powerup_place_freezegun_01.mp3"},
        {"the primary's onto the secondary swaps", 1, 10, 2, 1, {}, "powerup_place_shield_01.mp3"},
        {"the primary's onto the primary sets it again",
         1,
         9,
         1,
         2,
         {"PowerUp Selection: Primary PowerUp Changed, ID:1"},
         "powerup_place_shield_01.mp3"},
        {"laser blast beside the slots", 7, 0, 1, 2, {}, nullptr},
    };
    // Indexed by power-up id; the empty entry at 0 makes id 1 land on the first picture.
    const char* const pictures[] = {"",
                                    "deflect.png",
                                    "freezeGun.png",
                                    "freezeBlast.png",
                                    "chainSaw.png",
                                    "fireGun.png",
                                    "fireBlast.png",
                                    "laserBlast.png"};
    for (const Case& c : cases) {
        // Each case changes the globals, and a new menu takes its slots from them, so both are
        // started afresh.
        selectedPU1 = 1;
        selectedPU2 = 2;
        openMenu();
        openPanel();

        drag(iconAt(c.dragged), c.slotTag ? slotAt(c.slotTag) : besideTheSlots());
        EXPECT_EQ(selectedPU1, c.primary) << c.what;
        EXPECT_EQ(selectedPU2, c.secondary) << c.what;
        // The globals, the panel's own ids and the slot pictures are three separate records of one
        // choice, and a drop has to keep them in step.
        EXPECT_EQ(panel_->getPrimaryId(), c.primary) << c.what;
        EXPECT_EQ(panel_->getSecondaryId(), c.secondary) << c.what;
        EXPECT_EQ(pictureOf(panel_->getPrimarySlot()), pictures[c.primary]) << c.what;
        EXPECT_EQ(pictureOf(panel_->getSecondarySlot()), pictures[c.secondary]) << c.what;
        EXPECT_EQ(analytics(), c.events) << c.what;
        // Picking up makes a sound in every case, placing only when a slot was hit: the drop
        // beside the slots leaves just this one.
        Lines heard{"powerup_select_01.mp3"};
        if (c.placeSound) heard.push_back(c.placeSound);
        EXPECT_EQ(sounds(), heard) << c.what;
        // The copy goes away and the dragged id returns to 0 whether or not the drop chose
        // something.
        EXPECT_FALSE(panel_->getDragSprite()->isVisible()) << c.what;
        EXPECT_EQ(panel_->getDraggedId(), 0) << c.what;
    }
}

TEST_F(PUSelectionTest, TheDraggedCopyFollowsTheFingerAtHalfOpacity) {
    openMenu();
    openPanel();
    const Point from = iconAt(6);
    run(point("down", from));
    engine::Sprite* copy = panel_->getDragSprite();
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(pictureOf(copy), "fireBlast.png");
    // 128 of 255, about half.
    EXPECT_EQ(copy->getOpacity(), 128);
    EXPECT_EQ(panel_->getDraggedId(), 6);
    const Point to = from + Point(100, -60);
    run(point("move", to));
    // The copy's position is in the panel's space and the finger's in the window's, so it is
    // converted before the two are compared. The small tolerance allows for rounding in the
    // scaling and in the script's decimal text.
    const Point at = onWindow(copy->getPosition());
    EXPECT_NEAR(at.x, to.x, 0.01);
    EXPECT_NEAR(at.y, to.y, 0.01);
    run(point("up", to));
    EXPECT_FALSE(copy->isVisible());
}

TEST_F(PUSelectionTest, OnlyTheLowerLeftNineTenthsOfAnIconPickItUp) {
    struct Case {
        const char* what;
        float fx, fy;  // in the icon's box, from its lower left corner
        bool picks;
    };
    const Case cases[] = {
        {"near the lower left corner", 0.05f, 0.05f, true},
        {"the centre", 0.5f, 0.5f, true},
        {"just inside the upper right of the nine tenths", 0.88f, 0.88f, true},
        {"the right tenth", 0.95f, 0.5f, false},
        {"the top tenth", 0.5f, 0.95f, false},
    };
    openMenu();
    openPanel();
    // Taken in the panel's own space, so a fraction of it can be turned into a window point
    // whatever the panel's scale is.
    const engine::Rect box = panel_->getPowerUpIcon(4)->boundingBox();
    for (const Case& c : cases) {
        const Point at = onWindow(Point(box.getMinX() + c.fx * box.size.width, box.getMinY() + c.fy * box.size.height));
        run(point("down", at));
        // The limit lies at 0.9 of the width and of the height: 0.88 picks the icon up, 0.95 on
        // either axis does not.
        EXPECT_EQ(panel_->getDraggedId(), c.picks ? 4 : 0) << c.what;
        EXPECT_EQ(panel_->getDragSprite()->isVisible(), c.picks) << c.what;
        // Let go where nothing is chosen.
        run(point("up", besideTheSlots()));
    }

    // A touch on the gap between the icons picks nothing, and its move and drop do nothing.
    const Point gap =
        onWindow(Point(box.getMaxX(),
                       (panel_->getPowerUpIcon(4)->getPositionY() + panel_->getPowerUpIcon(3)->getPositionY()) / 2.f) +
                 Point(panel_->getContentSize().width * 0.1f, 0.f));
    // Throws away the pick-up sounds of the cases above, so that the empty list expected below
    // speaks for the gap alone.
    sounds();
    // The finger ends on the primary slot, where a drop would choose if anything had been picked
    // up.
    run(point("down", gap) + point("move", slotAt(9)) + point("up", slotAt(9)));
    EXPECT_EQ(panel_->getDraggedId(), 0);
    EXPECT_FALSE(panel_->getDragSprite()->isVisible());
    EXPECT_EQ(selectedPU1, 1);
    EXPECT_EQ(sounds(), Lines{});
    EXPECT_EQ(analytics(), Lines{});
}

// The demonstration's choice, as a drop of its power-up on its slot from (1, 2).
struct Choice {
    int primary, secondary;
};
// Works out the expected pair apart from the panel's code. Putting 5 on the primary gives (5, 2)
// and on the secondary (1, 5); 2 on the primary or 1 on the secondary exchanges them to (2, 1); 1
// on the primary or 2 on the secondary leaves (1, 2).
Choice demonstrated(int id, int slotTag) {
    if (slotTag == PUSelection::kPrimarySlotTag) return id == 2 ? Choice{2, 1} : Choice{id, 2};
    return id == 1 ? Choice{2, 1} : Choice{1, id};
}

TEST_F(PUSelectionTest, TheDemonstrationChoosesAtOnePointEightSecondsAndTheChoiceIsStoredOnClosing) {
    // Each opening draws again from the generator, seeded by the clock.
    bool primarySeen = false, secondarySeen = false, swapSeen = false;
    for (int opening = 0; opening < 4; ++opening) {
        selectedPU1 = 1;
        selectedPU2 = 2;
        openMenu();
        // Does not use openPanel, whose extra wait of 0.3 would shift the times below; they count
        // from this tap.
        run("wait 1\ntap-text POWER UPS");
        analytics();
        sounds();
        const int id = panel_->getTutorialId();
        const int slot = panel_->getTutorialSlotTag();
        ASSERT_GE(id, 1);
        ASSERT_LE(id, 7);
        ASSERT_TRUE(slot == 9 || slot == 10);

        run("wait 0.8");
        EXPECT_TRUE(panel_->getDragSprite()->isVisible()) << "the copy shows once the hand is on the icon";
        EXPECT_EQ(pictureOf(panel_->getDragSprite()), pictureOf(panel_->getPowerUpIcon(id)));
        // 0.8 + 0.9 = 1.7 seconds, just short of the choice. Together with the check at 1.9 this
        // pins it to 1.8 within a tenth.
        run("wait 0.9");  // 1.7 s
        EXPECT_EQ(selectedPU1, 1);
        EXPECT_EQ(selectedPU2, 2);
        run("wait 0.2");  // 1.9 s
        const Choice expected = demonstrated(id, slot);
        EXPECT_EQ(selectedPU1, expected.primary) << "id " << id << " onto " << slot;
        EXPECT_EQ(selectedPU2, expected.secondary) << "id " << id << " onto " << slot;
        EXPECT_FALSE(panel_->getDragSprite()->isVisible());

        run("wait 0.7");  // 2.6 s: the hand has gone
        EXPECT_FALSE(panel_->getTutorialHand()->isVisible());
        // From (1, 2) the result (2, 1) can only come from an exchange, which decides below
        // whether an event is due.
        const bool swapped = expected.primary == 2 && expected.secondary == 1;
        (slot == 9 ? primarySeen : secondarySeen) = true;
        swapSeen = swapSeen || swapped;
        const Lines events = analytics();
        // As with the finger, a swap logs nothing. Any other choice is logged with the words "by
        // Tutorial", which tell it apart from the player's own.
        if (swapped) {
            EXPECT_EQ(events, Lines{});
        } else {
            EXPECT_EQ(events, (Lines{std::string("PowerUp Selection: ") + (slot == 9 ? "Primary" : "Secondary") +
                                     " PowerUp Changed by Tutorial, ID:" + std::to_string(id)}));
        }
        EXPECT_EQ(sounds(), Lines{}) << "the demonstration is silent";

        // Closing is what writes the choice to the store; until then it is held in the globals.
        run("back");
        EXPECT_FALSE(panel_->isVisible());
        EXPECT_EQ(stored("selectedPU1"), std::to_string(expected.primary));
        EXPECT_EQ(stored("selectedPU2"), std::to_string(expected.secondary));
    }
    // Guards the loop itself: without it, four openings that drew the same slot would pass while
    // one branch went unchecked. It depends on the fixed clock and on the order in which the panel
    // draws its numbers.
    EXPECT_TRUE(primarySeen && secondarySeen && swapSeen) << "the fixed clock gives both slots and a swap";
}

TEST_F(PUSelectionTest, ATouchBeforeTheDemonstrationChoosesStopsIt) {
    openMenu();
    // 1.2 seconds in, the hand is out but the choice at 1.8 has yet to come.
    run("wait 1\ntap-text POWER UPS\nwait 1.2");
    ASSERT_TRUE(panel_->getTutorialHand()->isVisible());
    // The touch lands where nothing can be picked up, so any touch on the panel is enough to stop
    // it. Waiting 2 more seconds goes past both the choice at 1.8 and the hand's exit at 2.6.
    run(point("down", besideTheSlots()) + point("up", besideTheSlots()) + "wait 2");
    EXPECT_FALSE(panel_->getTutorialHand()->isVisible());
    EXPECT_EQ(panel_->getTutorialHand()->numberOfRunningActions(), 0u);
    // The choice comes from a scheduled call and the hand from actions, so both have to be
    // stopped: a call left behind would still change the slots with no hand in sight.
    EXPECT_FALSE(panel_->isScheduled(&PUSelection::tutorialFunction));
    EXPECT_FALSE(panel_->getDragSprite()->isVisible());
    EXPECT_EQ(selectedPU1, 1);
    EXPECT_EQ(selectedPU2, 2);
}

TEST_F(PUSelectionTest, ATouchOffThePanelClosesItAndStoresTheChoice) {
    openMenu();
    openPanel();
    // Leaves a choice of (1, 7), so that the stored values below differ from the starting pair in
    // one slot only.
    drag(iconAt(7), slotAt(10));
    ASSERT_EQ(selectedPU2, 7);
    analytics();

    // A point close to the window's corner, off the panel. The two frames give the closing time to
    // take effect.
    run("tap 8 8\nframes 2");
    EXPECT_FALSE(panel_->isVisible());
    EXPECT_FLOAT_EQ(panel_->getScaleX(), 0.01f);
    EXPECT_EQ(stored("selectedPU1"), "1");
    EXPECT_EQ(stored("selectedPU2"), "7");
    // Closing has to undo both halves of the greying; a menu left disabled would take no further
    // taps.
    EXPECT_TRUE(menu_->getMainMenu()->isEnabled());
    EXPECT_EQ(menu_->getMainMenu()->getDisplayedColor(), engine::Color3B::white());
    EXPECT_EQ(analytics(), (Lines{"Main Menu: PowerUp/User Registration Popup Removed"}));

    // The next game's power-up bar reads the globals; a new menu shows the stored choice.
    openMenu();
    EXPECT_EQ(pictureOf(panel_->getSecondarySlot()), "laserBlast.png");
}

TEST_F(PUSelectionTest, AStoredIdThatNamesNoPowerUpShowsAnEmptySlotAndIsKept) {
    // One id above the range 1 to 7 and one below it, so both ends are tried.
    selectedPU1 = 12;
    selectedPU2 = 0;
    openMenu();
    EXPECT_EQ(powerUpImageName(12), "");
    EXPECT_EQ(pictureOf(panel_->getPrimarySlot()), "");
    EXPECT_EQ(pictureOf(panel_->getSecondarySlot()), "");
    // The id is kept even though no picture belongs to it; the panel does not fall back to a
    // default.
    EXPECT_EQ(panel_->getPrimaryId(), 12);

    openPanel();
    // Opening and closing without a choice must write the same numbers back, not 1 and 2 or an
    // empty text.
    run("back");
    EXPECT_EQ(stored("selectedPU1"), "12");
    EXPECT_EQ(stored("selectedPU2"), "0");

    // The empty slot still takes a drop.
    openPanel();
    // Only the primary changes, from 12 to 3. The secondary keeps its 0, as dragging 3 matches
    // neither slot and so swaps nothing.
    drag(iconAt(3), slotAt(9));
    EXPECT_EQ(selectedPU1, 3);
    EXPECT_EQ(pictureOf(panel_->getPrimarySlot()), "freezeBlast.png");
    EXPECT_EQ(selectedPU2, 0);
}

}  // namespace
