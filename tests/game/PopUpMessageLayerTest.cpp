/*
 * Shows popups through the game manager on a running scene, then checks their layout and who
 * receives the input. A show call hangs the popup on a parent node and raises popUpMenuDisplayed;
 * the tests read the popup's nodes by tag, or send taps and back keys. Screen counts the input
 * that gets past the popup, so blocked input appears as a zero count. After a close, the flag, the
 * manager's popup pointer and the node tree have to agree. The fixture sets scale and current
 * scene before a popup is built, and hides it before the scene goes.
 */
#include "Classes/services/PopUpMessageLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/services/UserDefault.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempStore.h"
#include "tests/support/TouchInput.h"

namespace {

using engine::Point;

// On a 1024 x 768 window at scale 1 the 730 x 320 box spans (147, 224) to
// (877, 544); its buttons' centres in window points:
const Point kOkButton(147 + 365, 224 + 50);
// The quit box has its buttons elsewhere than the message box: its OK is at (427, 279) in window
// points, the message box's at (512, 274).
const Point kQuitOkButton(147 + 280, 224 + 55);
const Point kQuitCancelButton(147 + 450, 224 + 55);
// Lies in the upper left of the box, away from the buttons, so a tap here tests the box's own
// surface.
const Point kInsideBox(300, 480);
const Point kOutsideBox(40, 40);

engine::Director* director() { return engine::Director::sharedDirector(); }
GameManager* manager() { return GameManager::sharedGameManager(); }

// A screen beneath the popup: a menu with one button right under the popup's
// OK, an all-touches handler, and a back key that stands aside while a popup
// shows, as the game's screens do.
class Screen : public engine::Layer {
public:
    // The result is autoreleased, so a caller that needs it beyond the next pool drain must hold
    // it in a RefPtr or add it to a parent.
    static Screen* make() {
        auto* screen = new Screen();
        screen->init();
        screen->setTouchEnabled(true);
        screen->setKeypadEnabled(true);
        // The callback holds a plain pointer to the screen. The screen owns the menu and so the
        // item, and a counted reference back would keep all three alive for good.
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            engine::Sprite::create("test_button.png"), nullptr, [screen](engine::Ref*) { ++screen->buttonTaps; });
        item->setPosition(kOkButton);
        engine::Menu* menu = engine::Menu::create({item});
        // With the menu at the origin, the item's position equals its window position, which puts
        // it exactly under the popup's OK at (512, 274).
        menu->setPosition(Point(0, 0));
        screen->addChild(menu);
        return static_cast<Screen*>(screen->autorelease());
    }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        // Counts touches, not calls: one call with two fingers adds 2.
        touchesSeen += static_cast<int>(touches.size());
    }
    void keyBackClicked() override {
        // Reads the same global flag the popup raises. A flag left up after a close would
        // therefore show as a back press that is never counted.
        if (popUpMenuDisplayed) return;
        ++backPresses;
    }

    int buttonTaps = 0;
    int touchesSeen = 0;
    int backPresses = 0;
};

engine::String* text(const char* s) { return engine::String::create(s); }

engine::Label* labelOf(engine::Node* box, int tag) { return box->getChildByTagAs<engine::Label>(tag); }

// Looks at direct children only and returns the first menu, or null if there is none, so callers
// assert the result before using it.
engine::Menu* menuOf(engine::Node* box) {
    for (engine::Node* child : box->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
    }
    return nullptr;
}

// The casts are unchecked: the node must be a MenuItemSprite whose two images are ButtonSprites.
ButtonSprite* picture(engine::Node* item, bool pressed) {
    auto* sprite = static_cast<engine::MenuItemSprite*>(item);
    return static_cast<ButtonSprite*>(pressed ? sprite->getSelectedImage() : sprite->getNormalImage());
}

// The popups anywhere under the node.
int countPopUps(engine::Node* node) {
    // The node itself counts too, and the walk covers the whole subtree, so a popup left on any
    // descendant is found.
    int count = dynamic_cast<PopUpMessageLayer*>(node) ? 1 : 0;
    for (engine::Node* child : node->getChildren()) count += countPopUps(child);
    return count;
}

// A running scene with a screen on it, the manager's current scene, at scale
// 1; a store of its own; no popup before or after.
class PopUpTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // At scale 1 the layout numbers can be compared directly, with no factor in the expected
        // positions.
        scaleX4 = 1.f;
        scaleY4 = 1.f;
        popUpMenuDisplayed = 0;
        screen_ = Screen::make();
        scene_->addChild(screen_.get());
        // The quit confirmation takes no parent argument; it goes on this scene.
        manager()->setCurrentSceneOpen(scene_.get());
    }

    void TearDown() override {
        // The popup is hidden while its parent still exists. Only then is the manager's scene
        // pointer cleared, so that it does not outlive the scene.
        manager()->hidePopUp();
        manager()->setCurrentSceneOpen(nullptr);
        screen_.reset();
        scaleX4 = savedScale_[0];
        scaleY4 = savedScale_[1];
        SceneFixture::TearDown();
    }

    static void tap(const Point& location) {
        // Finger 0 goes down and up at the same point, which makes it a tap and not a drag. One
        // frame then runs before the caller checks anything.
        testsupport::touchUp(testsupport::touchDown(0, location));
        frames(1);
    }

    static void back() {
        engine::KeypadDispatcher::shared().dispatchBackClicked();
        frames(1);
    }

    static PopUpMessageLayer* popUp() { return manager()->getPopUpLayer(); }
    // Dereferences the popup, so it may be called only while one is showing; tests assert popUp()
    // first where that is in doubt.
    static engine::Node* box() { return popUp()->getChildByTag(PopUpMessageLayer::kBoxTag); }

    testsupport::TempStore store_{"popup"};
    engine::RefPtr<Screen> screen_;
    // Member initialisers run when the fixture is constructed, before SetUp overwrites the scales,
    // so these are the values to restore.
    const float savedScale_[2] = {scaleX4, scaleY4};
};

// ---- the message box ------------------------------------------------------------------

TEST_F(PopUpTest, MessageBoxLayout) {
    // The message comes before the title in the argument list: "Try again" is the body and "Oops"
    // the heading.
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), text("Try again"), text("Oops"));

    PopUpMessageLayer* layer = popUp();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(1, popUpMenuDisplayed);
    EXPECT_EQ(screen_.get(), layer->getParent());
    EXPECT_EQ(200000, layer->getZOrder());
    EXPECT_EQ(Point(0, 0), layer->getPosition());
    EXPECT_EQ(screen_->getContentSize(), layer->getContentSize());
    EXPECT_EQ(engine::Color3B(0, 0, 0), layer->getColor());
    EXPECT_EQ(150, layer->getOpacity());

    engine::Node* spinner = layer->getChildByTag(PopUpMessageLayer::kSpinnerTag);
    ASSERT_NE(nullptr, spinner);
    // This is the middle of the 1024 x 768 window. The 730 x 320 box has the same centre, which
    // gives its lower-left corner: 512 - 365 = 147 and 384 - 160 = 224.
    EXPECT_EQ(Point(512, 384), spinner->getPosition());
    ASSERT_NE(nullptr, box());
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ(Point(512, 384), box()->getPosition());
    EXPECT_EQ(box(), layer->getChildren().back()) << "the spinner stays beneath the box";

    engine::Label* title = labelOf(box(), PopUpMessageLayer::kTitleTag);
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("Oops", title->getString());
    EXPECT_EQ(Point(365, 270), title->getPosition());
    EXPECT_EQ(40.f, title->getFontSize());
    EXPECT_EQ("MRSMONSTER.ttf", title->getFontName());
    EXPECT_EQ(engine::Color3B(225, 224, 0), title->getColor());

    engine::Label* message = labelOf(box(), PopUpMessageLayer::kMessageTag);
    ASSERT_NE(nullptr, message);
    EXPECT_EQ("Try again", message->getString());
    EXPECT_EQ(Point(365, 220), message->getPosition());
    // Anchored at its top centre, the message hangs down from y = 220, so extra lines grow away
    // from the title. A width of 660 leaves 35 points on either side of the 730-point box.
    EXPECT_EQ(Point(0.5f, 1.f), message->getAnchorPoint());
    EXPECT_EQ(38.f, message->getFontSize());
    EXPECT_EQ(660.f, message->getDimensions().width);
    EXPECT_EQ(engine::TextAlignment::Center, message->getHorizontalAlignment());

    engine::Menu* menu = menuOf(box());
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(123, menu->getZOrder());
    EXPECT_EQ(PopUpMessageLayer::kMenuTouchPriority, menu->getHandlerPriority());
    ASSERT_EQ(1u, menu->getChildrenCount());
    engine::Node* ok = menu->getChildByTag(PopUpMessageLayer::kOkTag);
    ASSERT_NE(nullptr, ok);
    EXPECT_EQ(Point(365, 50), ok->getPosition());
    EXPECT_FLOAT_EQ(0.7f, ok->getScaleX());
    EXPECT_EQ("OK", picture(ok, false)->getTitleLabel()->getString());
    EXPECT_EQ(40.f, picture(ok, false)->getTitleLabel()->getFontSize());
    // The pressed picture uses a smaller font than the normal one, 36 against 40, so the two
    // images must be looked up separately.
    EXPECT_EQ(36.f, picture(ok, true)->getTitleLabel()->getFontSize());
    EXPECT_EQ(engine::Color3B(61, 56, 39), picture(ok, false)->getTitleLabel()->getColor());
    EXPECT_FALSE(picture(ok, false)->isPulsing());
}

// A null text stands for an argument that is not passed at all, which is different from an empty
// string.
struct TextCase {
    const char* name;
    const char* message;  // null: none
    const char* title;
    bool boxShown;
};

// Without this, gtest would print a failing case as raw bytes.
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class PopUpTextTest : public PopUpTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PopUpTextTest, EitherTextShowsTheBox) {
    const TextCase& c = GetParam();
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), c.message ? text(c.message) : nullptr,
                         c.title ? text(c.title) : nullptr);

    ASSERT_NE(nullptr, popUp());
    EXPECT_EQ(c.boxShown, box()->isVisible());
    // The labels exist and read as empty even when their text is absent or the box is hidden, so
    // they can be looked up in every case.
    EXPECT_EQ(c.title ? c.title : "", labelOf(box(), PopUpMessageLayer::kTitleTag)->getString());
    EXPECT_EQ(c.message ? c.message : "", labelOf(box(), PopUpMessageLayer::kMessageTag)->getString());
    EXPECT_NE(nullptr, popUp()->getChildByTag(PopUpMessageLayer::kSpinnerTag));
    EXPECT_EQ(1, popUpMenuDisplayed);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, PopUpTextTest,
                         ::testing::Values(TextCase{"Both", "Done", "Store", true},
                                           TextCase{"TitleOnly", nullptr, "Store", true},
                                           TextCase{"MessageOnly", "Done", nullptr, true},
                                           TextCase{"Neither", nullptr, nullptr, false}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(PopUpTest, SpinnerTurnsSixtyDegreesEveryFifteenHundredths) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), nullptr, nullptr);
    engine::Node* spinner = popUp()->getChildByTag(PopUpMessageLayer::kSpinnerTag);
    // Eighteen frames at sixty a second are 0.3 s, two periods of 0.15 s: 2 x 60 = 120 degrees.
    frames(18);
    EXPECT_NEAR(120.f, spinner->getRotation(), 0.01f);
}

// ---- touches ----------------------------------------------------------------------------

TEST_F(PopUpTest, NothingBeneathTheMessageBoxReactsToATap) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), text("Saved"), text("Store"));

    // The third place is 90 points right of OK's centre: still inside the box, but beside the
    // button.
    for (const Point& place : {kInsideBox, kOutsideBox, Point(kOkButton.x + 90, kOkButton.y)}) tap(place);
    EXPECT_NE(nullptr, popUp());
    EXPECT_EQ(1, popUpMenuDisplayed);

    tap(kOkButton);  // the popup's OK, right over the screen's button
    EXPECT_EQ(nullptr, popUp());
    EXPECT_EQ(0, popUpMenuDisplayed);
    EXPECT_EQ(0, countPopUps(scene_.get()));
    EXPECT_EQ(0, screen_->buttonTaps);
    EXPECT_EQ(0, screen_->touchesSeen);

    // The same kind of taps now reach the screen, which proves that the zeros above came from the
    // popup and not from a deaf screen. The first tap is taken by the button's menu, so
    // touchesSeen counts just the second.
    tap(kOkButton);
    tap(kOutsideBox);
    EXPECT_EQ(1, screen_->buttonTaps);
    EXPECT_EQ(1, screen_->touchesSeen);
}

TEST_F(PopUpTest, WaitingPopupHasNoButtonAndClosesOnBack) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), nullptr, nullptr);

    // Without texts the box is hidden, and a tap where its OK would be must neither close the
    // popup nor fall through to the screen's button.
    for (const Point& place : {kOkButton, kInsideBox, kOutsideBox}) tap(place);
    EXPECT_NE(nullptr, popUp());
    EXPECT_EQ(0, screen_->buttonTaps);
    EXPECT_EQ(0, screen_->touchesSeen);

    back();
    EXPECT_EQ(nullptr, popUp());
    EXPECT_EQ(0, popUpMenuDisplayed);
    EXPECT_EQ(0, screen_->backPresses);
}

// ---- one popup at a time, the back key ------------------------------------------------------

TEST_F(PopUpTest, SecondShowReplacesTheFirst) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), nullptr, nullptr);
    // This reference keeps the first popup alive after its replacement, so that its parent,
    // children and count can still be read.
    engine::RefPtr<PopUpMessageLayer> first = popUp();
    manager()->showPopUp(GameManager::kPopUpMessageBox, scene_.get(), text("Sent"), text("Friends"));
    // Pending autoreleases would still be in the reference count; once the pool is drained, the
    // single reference left is the test's own.
    engine::AutoreleasePool::shared().drain();

    EXPECT_EQ(1, countPopUps(scene_.get()));
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(0u, first->getChildrenCount());
    EXPECT_EQ(1u, first->referenceCount()) << "the manager gave its reference up";
    ASSERT_NE(nullptr, popUp());
    EXPECT_EQ(scene_.get(), popUp()->getParent());
    EXPECT_EQ("Friends", labelOf(box(), PopUpMessageLayer::kTitleTag)->getString());
    EXPECT_EQ(1, popUpMenuDisplayed);
}

TEST_F(PopUpTest, BackKeyClosesThePopupAndNothingElse) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), text("Saved"), text("Store"));

    back();
    EXPECT_EQ(nullptr, popUp());
    EXPECT_EQ(0, popUpMenuDisplayed);
    EXPECT_EQ(0, screen_->backPresses);

    // With the flag down again, the second press gets through to the screen.
    back();
    EXPECT_EQ(1, screen_->backPresses);
}

TEST_F(PopUpTest, HideWithoutPopupOnlyClearsTheFlag) {
    popUpMenuDisplayed = 1;
    manager()->hidePopUp();
    EXPECT_EQ(0, popUpMenuDisplayed);
    EXPECT_EQ(nullptr, popUp());
}

// ---- the quit confirmation ----------------------------------------------------------------------

TEST_F(PopUpTest, QuitConfirmationLayout) {
    manager()->showPopUpQuit();

    ASSERT_NE(nullptr, popUp());
    EXPECT_EQ(scene_.get(), popUp()->getParent());
    EXPECT_EQ(scene_->getContentSize(), popUp()->getContentSize());
    EXPECT_EQ(1, popUpMenuDisplayed);
    EXPECT_EQ(nullptr, popUp()->getChildByTag(PopUpMessageLayer::kSpinnerTag));
    ASSERT_NE(nullptr, box());
    EXPECT_TRUE(box()->isVisible());
    EXPECT_EQ("Alert", labelOf(box(), PopUpMessageLayer::kTitleTag)->getString());
    EXPECT_EQ("Are you sure you want to quit!", labelOf(box(), PopUpMessageLayer::kMessageTag)->getString());
    // The message sits 20 points lower here than in the message box, at 200 instead of 220.
    EXPECT_EQ(Point(365, 200), labelOf(box(), PopUpMessageLayer::kMessageTag)->getPosition());

    engine::Menu* menu = menuOf(box());
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(2u, menu->getChildrenCount());
    engine::Node* ok = menu->getChildByTag(PopUpMessageLayer::kOkTag);
    engine::Node* cancel = menu->getChildByTag(PopUpMessageLayer::kCancelTag);
    ASSERT_NE(nullptr, ok);
    ASSERT_NE(nullptr, cancel);
    EXPECT_EQ(Point(280, 55), ok->getPosition());
    EXPECT_EQ(Point(450, 55), cancel->getPosition());
    EXPECT_EQ("Cancel", picture(cancel, false)->getTitleLabel()->getString());
    for (engine::Node* item : {ok, cancel}) {
        EXPECT_FLOAT_EQ(0.7f, item->getScaleX());
        engine::Label* normal = picture(item, false)->getTitleLabel();
        engine::Label* pressed = picture(item, true)->getTitleLabel();
        EXPECT_EQ(46.f, normal->getFontSize());
        EXPECT_EQ(engine::Color3B(131, 36, 1), normal->getColor());
        EXPECT_EQ(44.f, pressed->getFontSize());
        EXPECT_EQ(engine::Color3B(99, 125, 11), pressed->getColor());
    }
}

TEST_F(PopUpTest, QuitConfirmationInJapanese) {
    // The language is stored before the popup is built, because its texts and fonts are chosen
    // from this setting.
    engine::UserDefault::sharedUserDefault()->setStringForKey("userLanguage", "2");
    manager()->showPopUpQuit();

    EXPECT_EQ(localizedTextJapanese(75)->getString(), labelOf(box(), PopUpMessageLayer::kTitleTag)->getString());
    EXPECT_EQ(localizedTextJapanese(106)->getString(), labelOf(box(), PopUpMessageLayer::kMessageTag)->getString());
    EXPECT_EQ(32.f, labelOf(box(), PopUpMessageLayer::kTitleTag)->getFontSize());
    engine::Node* cancel = menuOf(box())->getChildByTag(PopUpMessageLayer::kCancelTag);
    EXPECT_EQ(localizedTextJapanese(108)->getString(), picture(cancel, false)->getTitleLabel()->getString());
    EXPECT_EQ(36.f, picture(cancel, false)->getTitleLabel()->getFontSize());
    EXPECT_EQ("Japanese.ttf", picture(cancel, false)->getTitleLabel()->getFontName());
    EXPECT_EQ(Point(450, 55), cancel->getPosition());
}

// tapAt matters only when useBack is false; the back case leaves it at the default point.
struct QuitCase {
    const char* name;
    bool useBack;
    Point tapAt;
    bool ends;
};

std::ostream& operator<<(std::ostream& os, const QuitCase& c) { return os << c.name; }

class QuitAnswerTest : public PopUpTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAnswerTest, OkEndsTheProgramCancelAndBackCloseIt) {
    const QuitCase& c = GetParam();
    manager()->showPopUpQuit();

    if (c.useBack) {
        back();
    } else {
        tap(c.tapAt);
    }

    EXPECT_EQ(c.ends, director()->isEnded());
    // When OK ends the program, the popup stays up and its flag stays 1. Cancel and back take it
    // down and leave the director running.
    EXPECT_EQ(c.ends, popUp() != nullptr);
    EXPECT_EQ(c.ends ? 1 : 0, popUpMenuDisplayed);
    EXPECT_EQ(0, screen_->buttonTaps);
    EXPECT_EQ(0, screen_->backPresses);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitAnswerTest,
                         ::testing::Values(QuitCase{"Ok", false, kQuitOkButton, true},
                                           QuitCase{"Cancel", false, kQuitCancelButton, false},
                                           QuitCase{"Back", true, Point(), false}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// ---- no parent, and a popup that leaves with its screen --------------------------------------------

TEST_F(PopUpTest, NothingToShowOnMakesNoPopup) {
    // With no current scene and a null parent, neither show call has a node to attach to, so the
    // flag must not go up either.
    manager()->setCurrentSceneOpen(nullptr);
    manager()->showPopUp(GameManager::kPopUpMessageBox, nullptr, text("Hi"), text("Hello"));
    manager()->showPopUpQuit();

    EXPECT_EQ(nullptr, popUp());
    EXPECT_EQ(0, popUpMenuDisplayed);
    EXPECT_EQ(0, countPopUps(scene_.get()));
}

// Removed, replaced or pushed under another scene, the screen takes its popup
// with it: no flag stays up, and a screen shown again has no popup left on it.
TEST_F(PopUpTest, PopupRemovedWithItsScreenIsHidden) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), text("Saved"), text("Store"));
    // The fixture's reference keeps the removed screen alive, so its subtree can still be searched
    // for a leftover popup.
    screen_->removeFromParent();

    EXPECT_EQ(nullptr, popUp());
    EXPECT_EQ(0, popUpMenuDisplayed);
    EXPECT_EQ(0, countPopUps(screen_.get()));

    engine::RefPtr<Screen> next = Screen::make();
    scene_->addChild(next.get());
    // A new screen counts this press only if the flag was cleared when the old one left.
    back();
    EXPECT_EQ(1, next->backPresses);
}

TEST_F(PopUpTest, PopupGoesWithAReplacedScene) {
    manager()->showPopUpQuit();
    engine::RefPtr<engine::Scene> next = engine::Scene::create();
    engine::RefPtr<Screen> nextScreen = Screen::make();
    next->addChild(nextScreen.get());
    director()->replaceScene(next.get());
    // The frame lets the director carry out the switch before the checks.
    frames(1);

    EXPECT_EQ(nullptr, popUp());
    EXPECT_EQ(0, popUpMenuDisplayed);
    back();
    EXPECT_EQ(1, nextScreen->backPresses);
    tap(kOkButton);
    EXPECT_EQ(1, nextScreen->buttonTaps);
}

TEST_F(PopUpTest, ScreenBackFromUnderAPushedSceneHasNoPopup) {
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen_.get(), text("Saved"), text("Store"));
    director()->pushScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(0, popUpMenuDisplayed);

    director()->popScene();
    frames(1);
    ASSERT_EQ(scene_.get(), director()->getRunningScene());
    EXPECT_EQ(0, countPopUps(scene_.get()));
    // If the popup had come back with the scene, its OK would take this tap and the screen's
    // button would count nothing.
    tap(kOkButton);
    EXPECT_EQ(1, screen_->buttonTaps);
}

}  // namespace
