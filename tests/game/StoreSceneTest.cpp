// The store: it opens on the coins, shows each of the ten packs and grants it
// to the guest's counts, keeps its counters to the profile its shown name picks,
// and leaves for the main menu.

#include "Classes/store_account/StoreScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/SoundPreloads.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/RunnerFixture.h"

namespace {

using Lines = std::vector<std::string>;

// These three are shorthands for the shared objects. None is cached, so each call asks the
// singleton afresh.
GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }
std::string stored(const std::string& key) { return store()->getStringForKey(key); }

// Drives the store by script lines and reads its nodes back. store_ is a raw pointer that
// openStore sets, so a test that has left the store must call openStore again before it uses
// store_ or the helpers built on it.
class StoreSceneTest : public testsupport::RunnerFixture {
protected:
    // The base set-up comes first, then the guest state, and last the two logs are emptied, so
    // that a test counts just what it caused itself.
    void SetUp() override {
        RunnerFixture::SetUp();
        signOut();
        analytics();
        sounds();
    }
    // loggedIn is a global and outlives the test; without this a signed-in test would hand its
    // state to the next one.
    void TearDown() override { signOut(); }

    // The signed-in state is held twice, in the global and in the stored "loggedIN" string.
    // signOut and signIn change both together so that the two cannot disagree. The stored name and
    // counts stay as they are.
    static void signOut() {
        loggedIn = 0;
        store()->setStringForKey("loggedIN", "0");
    }
    // Must run before openStore when a test wants the counters to open on the player's figures.
    static void signIn(const std::string& name) {
        loggedIn = 1;
        store()->setStringForKey("loggedIN", "1");
        store()->setStringForKey("name", name);
    }

    // Switches to the store as the main menu does (without the fade).
    StoreScene* openStore() {
        manager()->runSceneID(sceneStore, false);
        // The layer is looked up after a frame has run, so that the lookup finds the scene
        // switched to and not the one being left.
        runner_.frames(1);
        store_ = testsupport::runningLayer<StoreScene>();
        // An ASSERT_ macro cannot stand here, since it returns without a value and this function
        // returns a pointer. A failed lookup is therefore reported, but the test runs on.
        EXPECT_NE(store_, nullptr);
        // Drops the events and sounds of the opening itself. A test that wants the opening events
        // has to read them before it calls openStore.
        analytics();
        sounds();
        return store_;
    }

    // Gives the direct child of the detail layer with this tag. The helpers below use the result
    // without a null check, so the tag has to exist.
    engine::Node* detail(int tag) const { return store_->getDetailLayer()->getChildByTag(tag); }
    // The cast is unchecked: the tag must be that of a label, as the amount, unit and description
    // are.
    std::string detailText(int tag) const { return static_cast<engine::Label*>(detail(tag))->getString(); }
    std::string packTitle() const {
        // The title lies one level deeper than the other texts, as a child of the title bar, so
        // detailText cannot reach it.
        return detail(tagStoreTitleBar)->getChildByTagAs<engine::Label>(tagStorePackTitle)->getString();
    }
    std::string packPicture() const {
        return static_cast<engine::Sprite*>(detail(tagStorePackPicture))->getTextureName();
    }
    // The category menu is addressed by tag: the two category constants for the tabs and 0 for the
    // back button.
    engine::MenuItem* categoryButton(int tag) const {
        return store_->getCategoryMenu()->getChildByTagAs<engine::MenuItem>(tag);
    }

    // The analytics events since the last call.
    static Lines analytics() {
        // The events are copied out before the recorder is emptied; the other way round the result
        // would be empty. clear() is not limited to "logEvent", so a test must read other host
        // calls before it calls this.
        Lines events = testsupport::hostCalls("logEvent");
        HostCallRecorder::shared().clear();
        return events;
    }
    // The tests count on each call taking the sounds it returns: the next call gives just what was
    // played since.
    static Lines sounds() { return testsupport::effectsPlayed(); }

    StoreScene* store_ = nullptr;
};

TEST_F(StoreSceneTest, OpensOnTheCoinsWithTheFirstPackAndTheGuestsCounts) {
    // Switches by hand and reads the analytics at once, because openStore would throw these events
    // away. openStore then opens the store a second time for the checks of its contents.
    manager()->runSceneID(sceneStore, false);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(analytics(), (Lines{"Store Scene: Scene Loaded", "Store Scene: Coins Category Clicked"}));
    openStore();
    run("wait 0.2");

    EXPECT_EQ(store_->getCurrentCategory(), kStoreCoins);
    EXPECT_FALSE(categoryButton(kStoreCoins)->isEnabled()) << "the category shown cannot be chosen again";
    EXPECT_TRUE(categoryButton(kStoreCrystals)->isEnabled());
    EXPECT_TRUE(categoryButton(0)->isEnabled()) << "the back button";
    EXPECT_TRUE(store_->getCoinsListLayer()->isVisible());
    EXPECT_FALSE(store_->getCrystalsListLayer()->isVisible());
    EXPECT_TRUE(store_->getDetailLayer()->isVisible());

    EXPECT_EQ(packTitle(), "STACK OF COINS");
    EXPECT_EQ(detailText(tagStoreAmount), "300");
    EXPECT_EQ(detailText(tagStoreUnit), "COINS");
    EXPECT_EQ(detailText(tagStoreDescription), "Coins are required to use power ups");
    EXPECT_EQ(packPicture(), "coin1.png");
    // itemID is a global that follows the pack shown. The coin packs hold 6 to 10 and the crystal
    // packs 12 to 16, so 6 means the first coin pack.
    EXPECT_EQ(itemID, 6);
    // The buttons of a list are tagged from 1, whereas processClickedButton counts its packs from
    // 0.
    engine::Node* firstPack = store_->getCoinsListLayer()->getChildByTag(tagStorePackMenu)->getChildByTag(1);
    EXPECT_TRUE(store_->getHandSprite()->isVisible());
    EXPECT_EQ(store_->getHandSprite()->getPosition(), engine::Point(0, firstPack->getPositionY()));

    // The first-run counts of the guest.
    EXPECT_EQ(store_->getCoinsLabel()->getString(), "50");
    EXPECT_EQ(store_->getCrystalsLabel()->getString(), "5");
}

// Buys all ten packs in one store, so the counts add up from pack to pack: coins go 50, 350, 950,
// 1950, 4450, 8950 and crystals 5, 25, 75, 175, 375, 775. A grant that is lost or made twice shows
// at its own pack and at those after it.
TEST_F(StoreSceneTest, EachOfTheTenPacksShowsItsAmountAndBuyGrantsItToTheGuest) {
    struct Pack {
        // Serves twice: as the text that finds the button to tap and as the picture the detail
        // must then show.
        const char* button;  // the picture its button shows
        const char* title;
        // Kept as text because it is compared with the label; std::stoi turns it into a number for
        // the running count.
        const char* amount;
        int id;
    };
    // Both tables need the same length. The conditional in the loop below yields an array only
    // when its two arms have one type; with five and six entries they would decay to pointers,
    // which a range-for cannot walk.
    const Pack coins[] = {
        {"coin1.png", "STACK OF COINS", "300", 6},   {"coin2.png", "BOX OF COINS", "600", 7},
        {"coin3.png", "SACK OF COINS", "1000", 8},   {"coin4.png", "BAG OF COINS", "2500", 9},
        {"coin5.png", "CHEST OF COINS", "4500", 10},
    };
    const Pack crystals[] = {
        {"crystal1.png", "STACK OF CRYSTALS", "20", 12},  {"crystal2.png", "BOX OF CRYSTALS", "50", 13},
        {"crystal3.png", "SACK OF CRYSTALS", "100", 14},  {"crystal4.png", "BAG OF CRYSTALS", "200", 15},
        {"crystal5.png", "CHEST OF CRYSTALS", "400", 16},
    };
    openStore();
    int coinsGuest = 50, diamondsGuest = 5;
    // Coins come first because the store opens on them; the crystals need a tap on their tab
    // before their buttons can be reached.
    for (const bool coinList : {true, false}) {
        if (!coinList) run("tap-text CRYSTALS");
        for (const Pack& pack : coinList ? coins : crystals) {
            // Clears the sound of the tab tap, which would otherwise be counted with the first
            // crystal pack.
            sounds();
            run(std::string("tap-text ") + pack.button);
            EXPECT_EQ(sounds(), Lines{"powerup_place_01.mp3"}) << pack.button;
            EXPECT_EQ(packTitle(), pack.title);
            EXPECT_EQ(detailText(tagStoreAmount), pack.amount) << pack.button;
            EXPECT_EQ(detailText(tagStoreUnit), coinList ? "COINS" : "CRYSTALS") << pack.button;
            EXPECT_EQ(packPicture(), pack.button);
            EXPECT_EQ(itemID, pack.id) << pack.button;

            // The wait outlasts the counter's pop, which is over 0.35 s after a purchase, so each
            // pack starts with the counters at rest.
            run("tap-text Buy\nwait 0.4");
            (coinList ? coinsGuest : diamondsGuest) += std::stoi(pack.amount);
            // Both stored counts and both labels are checked after every purchase, so a grant that
            // reached the wrong count would show too.
            EXPECT_EQ(stored("coinsGuest"), std::to_string(coinsGuest)) << pack.button;
            EXPECT_EQ(stored("diamondsGuest"), std::to_string(diamondsGuest)) << pack.button;
            EXPECT_EQ(store_->getCoinsLabel()->getString(), std::to_string(coinsGuest)) << pack.button;
            EXPECT_EQ(store_->getCrystalsLabel()->getString(), std::to_string(diamondsGuest)) << pack.button;
            EXPECT_EQ(sounds(), Lines{coinList ? kCoinsAddedSound : kCrystalsAddedSound}) << "only its counter pops";
        }
    }
    EXPECT_EQ(stored("coins"), "") << "nothing goes to a signed-in player's counts";
    EXPECT_EQ(stored("diamonds"), "");
}

TEST_F(StoreSceneTest, ACounterPopsWhenItsFigureChanges) {
    openStore();
    // Stops in the middle of the pop, where the scale is above 1.3. The further 0.2 s below takes
    // it to 0.35 s in all, when the scale must be back at 1.
    run("tap-text Buy\nwait 0.15");
    engine::Label* counter = store_->getCoinsLabel();
    EXPECT_GT(counter->getScaleX(), 1.3f) << "at its largest";
    // The crystals did not change, so their label must have no action running while the coins pop.
    EXPECT_EQ(store_->getCrystalsLabel()->numberOfRunningActions(), 0u);
    run("wait 0.2");
    EXPECT_FLOAT_EQ(counter->getScaleX(), 1.f);
    // 50 to begin with and 300 from the first pack, the one selected on opening.
    EXPECT_EQ(counter->getString(), "350");
}

TEST_F(StoreSceneTest, SwitchingCategoriesShowsTheFirstPackOfTheNewList) {
    openStore();
    // The fourth coin pack is chosen first on purpose: if the position carried over to the other
    // list, the store would show the fourth crystal pack, id 15, and not the first, id 12.
    run("tap-text coin4.png\ntap-text CRYSTALS");
    EXPECT_EQ(sounds(), (Lines{"powerup_place_01.mp3", "powerup_select_01.mp3"}));
    EXPECT_EQ(store_->getCurrentCategory(), kStoreCrystals);
    EXPECT_FALSE(store_->getCoinsListLayer()->isVisible());
    EXPECT_TRUE(store_->getCrystalsListLayer()->isVisible());
    EXPECT_TRUE(categoryButton(kStoreCoins)->isEnabled());
    EXPECT_FALSE(categoryButton(kStoreCrystals)->isEnabled());
    EXPECT_EQ(packTitle(), "STACK OF CRYSTALS");
    EXPECT_EQ(detailText(tagStoreDescription), "Crystals are used to Heal");
    EXPECT_EQ(itemID, 12);
    // One event for two taps: choosing a pack sends none, changing the category does.
    EXPECT_EQ(analytics(), (Lines{"Store Scene: Crystals Category Clicked"}));

    run("tap-text crystal3.png\ntap-text COINS");
    EXPECT_EQ(packTitle(), "STACK OF COINS") << "not the pack last chosen in it";
    EXPECT_EQ(itemID, 6);

    // The category shown again changes nothing and sends nothing.
    run("tap-text coin2.png");
    analytics();
    // Called directly because the button of the shown category is disabled, so a tap could not get
    // this far.
    store_->changeSelected(kStoreCoins);
    // Still the second coin pack. Had the category been selected anew, its first pack would have
    // put 6 here.
    EXPECT_EQ(itemID, 7);
    EXPECT_EQ(analytics(), Lines{});
}

// Separates the count a purchase goes to from the count on show: buying adds to the guest's
// figures even while a player is signed in, and the labels show the player's own.
TEST_F(StoreSceneTest, ASignedInPlayerBuysForTheGuestAndSeesTheirOwnCounts) {
    signIn("Zed");
    store()->setStringForKey("coins", "700");
    store()->setStringForKey("diamonds", "9");
    openStore();
    EXPECT_EQ(store_->getCoinsLabel()->getString(), "700");
    EXPECT_EQ(store_->getCrystalsLabel()->getString(), "9");

    run("tap-text Buy\nwait 0.1");
    // The hidden guest count has gone from 50 to 350 while the label stays at 700. With no change
    // in the figure on show there is neither a pop nor a sound.
    EXPECT_EQ(stored("coinsGuest"), "350");
    EXPECT_EQ(stored("coins"), "700");
    EXPECT_EQ(store_->getCoinsLabel()->getString(), "700");
    EXPECT_EQ(store_->getCoinsLabel()->numberOfRunningActions(), 0u) << "no pop";
    EXPECT_EQ(sounds(), Lines{});

    // The player's game data from the server: a change pops its counter, none leaves both still.
    store()->setStringForKey("coins", "820");
    // The label is read on the next line with no frame between, so the observer has to do its work
    // inside postNotification.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("updateStoreLabel");
    EXPECT_EQ(store_->getCoinsLabel()->getString(), "820");
    EXPECT_EQ(sounds(), Lines{kCoinsAddedSound});
    // Posted again with the stored figure still 820: the pop depends on a change of the figure,
    // not on the notification.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("updateStoreLabel");
    EXPECT_EQ(sounds(), Lines{});
}

TEST_F(StoreSceneTest, APlayerNamedGuestSeesTheGuestsCounts) {
    // loggedIn is 1 here just as for "Zed"; the name alone makes the store show the guest's
    // counts.
    signIn("Guest");
    // A player's figure unlike the guest's 50, so that reading the wrong key would be seen.
    store()->setStringForKey("coins", "700");
    openStore();
    EXPECT_EQ(store_->getCoinsLabel()->getString(), "50");
    run("tap-text Buy");
    EXPECT_EQ(store_->getCoinsLabel()->getString(), "350");
}

TEST_F(StoreSceneTest, TheBackButtonAndTheBackKeyLeaveForTheMainMenuUnlessAMessageShows) {
    openStore();
    run("tap-text backNormal.png");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
    // Taken once into a variable, because reading empties the log and both checks need the same
    // events.
    const Lines events = analytics();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "Store Scene: Back Pressed") << "before the menu's own";

    // The first half has left the store, so it is opened afresh and store_ points to the new
    // layer.
    openStore();
    manager()->showPopUp(GameManager::kPopUpMessageBox, store_, engine::String::create("Hello"), nullptr);
    run("back");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneStore) << "the message takes the key";
    // With the message gone the same key must leave the store, which shows that the message was
    // what held it back.
    manager()->hidePopUp();
    sounds();
    run("back");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
    // The click comes once the menu has been built (and has woken its logo).
    const Lines heard = sounds();
    // Stops here on an empty list, since back() on an empty vector is undefined.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "button_click_01.mp3");
}

TEST_F(StoreSceneTest, TheArabicPackTitleSitsLowerAndBuyKeepsItsLatinFont) {
    // The language is stored before each opening, so every pass looks at a store built in that
    // language.
    for (const char* language : {"0", "1", "2"}) {
        store()->setStringForKey("userLanguage", language);
        openStore();
        auto* title = detail(tagStoreTitleBar)->getChildByTagAs<engine::Label>(tagStorePackTitle);
        // language is a char pointer, so it is made a std::string to compare the text and not the
        // address.
        EXPECT_EQ(title->getPositionY(), std::string(language) == "1" ? 30.f : 40.f) << language;
        engine::Node* buy = detail(tagStoreBuyMenu)->getChildByTag(tagStoreBuyButton);
        auto* normal = static_cast<engine::MenuItemSprite*>(buy)->getNormalImage();
        EXPECT_EQ(normal->getChildByTagAs<engine::Label>(tagStoreBuyNormalText)->getFontName(), "MRSMONSTER.ttf");
    }
    // Puts the setting back for later tests. The checks above are EXPECT_ ones, which do not end
    // the test, so this line is reached even after one fails.
    store()->setStringForKey("userLanguage", "0");
}

TEST_F(StoreSceneTest, APacksTitleKeepsToItsBarAndItsAmountAndUnitApartInEveryLanguage) {
    const engine::Size win = engine::Director::sharedDirector()->getWinSize();
    for (const char* language : {"0", "1", "2"}) {
        SCOPED_TRACE(language);
        store()->setStringForKey("userLanguage", language);
        openStore();
        for (int category : {kStoreCoins, kStoreCrystals}) {
            for (int index = 0; index < 5; ++index) {
                // Selects the pack without a tap, with index from 0 to 4. No frame runs before the
                // boxes are read, so the layout must be finished when the call returns.
                store_->processClickedButton(category, index);
                SCOPED_TRACE(packTitle() + ": " + detailText(tagStoreAmount) + " " + detailText(tagStoreUnit));
                // World boxes are compared because the title is placed inside the bar while amount
                // and unit hang on the detail layer; their own positions are not in one coordinate
                // space.
                const engine::Rect bar = detail(tagStoreTitleBar)->worldBoundingBox();
                const engine::Rect title =
                    detail(tagStoreTitleBar)->getChildByTag(tagStorePackTitle)->worldBoundingBox();
                EXPECT_GT(title.getMinX(), bar.getMinX());
                EXPECT_LT(title.getMaxX(), bar.getMaxX());
                const engine::Rect amount = detail(tagStoreAmount)->worldBoundingBox();
                const engine::Rect unit = detail(tagStoreUnit)->worldBoundingBox();
                // The gap between amount and unit must be at least 0.2 * 38 = 7.6.
                EXPECT_GE(unit.getMinX() - amount.getMaxX(), 0.2f * 38.f);
                EXPECT_GE(amount.getMinX(), 0.f);
                EXPECT_LE(unit.getMaxX(), win.width);
                // Language "0" must keep the plain layout: title unscaled, amount at 0.42 and unit
                // at 0.52 of the width. The other two may shrink or shift them as long as the
                // limits above hold.
                if (std::string(language) == "0") {
                    EXPECT_EQ(detail(tagStoreTitleBar)->getChildByTag(tagStorePackTitle)->getScaleX(), 1.f)
                        << "room enough";
                    EXPECT_FLOAT_EQ(detail(tagStoreAmount)->getPositionX(), 0.42f * win.width);
                    EXPECT_FLOAT_EQ(detail(tagStoreUnit)->getPositionX(), 0.52f * win.width);
                }
            }
        }
    }
    store()->setStringForKey("userLanguage", "0");
}

// Follows the reference counts of two arrays through set, replace and destruction. This store is
// created directly and never becomes the running scene.
TEST_F(StoreSceneTest, TheStoreHoldsThePacksItIsGivenAndLetsGoOfThemOnce) {
    engine::RefPtr<StoreScene> shop = StoreScene::create();
    engine::RefPtr<engine::Array> packs = engine::Array::create();
    engine::RefPtr<engine::Array> others = engine::Array::create();
    // create() leaves a reference to the pool and RefPtr adds its own. Draining drops the pool's,
    // so each array starts at 1 and every later change comes from the store.
    engine::AutoreleasePool::shared().drain();
    ASSERT_EQ(packs->referenceCount(), 1u);

    shop->setCoinsObject(packs.get());
    shop->setCrystalsObject(others.get());
    EXPECT_EQ(packs->referenceCount(), 2u);
    EXPECT_EQ(shop->getCoinsObject(), packs.get());
    // One array now sits in both slots. others then has three references: the RefPtr here, the
    // coins slot and the crystals slot.
    shop->setCoinsObject(others.get());
    EXPECT_EQ(packs->referenceCount(), 1u) << "the replaced array is let go";
    EXPECT_EQ(others->referenceCount(), 3u);

    // Ends the store, whose two slots must give back one reference each: 3 goes to 1. The drain
    // after it settles whatever was left to the pool before the count is read.
    shop.reset();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(others->referenceCount(), 1u) << "the store's end lets go of each array once";
}

}  // namespace
