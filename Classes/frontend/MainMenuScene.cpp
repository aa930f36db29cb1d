// The main menu's set-up, its buttons, touches, back key and timers.

#include "Classes/frontend/MainMenuScene.h"

#include <string>

#include "Classes/frontend/PUSelection.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/store_account/UserRegistrationLayer.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/Animate.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

// Must equal the number stored for Arabic, which is LanguageSelectionLayer::kArabicTag.
constexpr int kLanguageArabic = 1;
constexpr int kMenuZOrder = 1;
constexpr int kTitleTextTag = ButtonSprite::kTitleTag;

// Counted from the set-up, showAdChartBoost runs after 10 s, then 18 s, 26 s and so on, since each
// run books the next.
constexpr float kFirstAdSeconds = 10.f;
constexpr float kNextAdSeconds = 8.f;
constexpr float kMoanSeconds = 10.f;
// Has to stay a power of two: the moan timer uses this number less one as a bit mask.
constexpr int kMoanFiles = 8;
// After the story the logo waits until its music has settled.
constexpr float kLogoDelayAfterStory = 7.f;
constexpr int kLastLogoFrame = 27;
constexpr float kLogoSeconds = 2.5f;
// Counted from the start of the logo animation, so the second sound falls inside its 2.5 s.
constexpr float kLogoBrainsDelay = 1.55f;

constexpr float kTitleInSeconds = 0.3f;
// The title's right edge and the logo's left edge both stop here. The same fraction, negated, is
// the title's starting point.
constexpr float kTitleMeetX = 0.55f;
// Length of each of the two growing steps. A button is therefore at rest 0.3 s after its own pause
// ends.
constexpr float kPopInStep = 0.15f;
constexpr float kPlayTitleBonus = 12.f;
constexpr float kPressedTitleDrop = 2.f;
constexpr float kSlantedTitleDegrees = 8.f;

// The power-up panel: closed it is a hidden dot; it opens with a pop past its
// size while the menu greys, and closes at once.
constexpr int kPanelZOrder = 1000;
// Small but not zero, so the opening pop has a size to grow from.
constexpr float kPanelClosedScale = 0.01f;
constexpr float kPanelPopScale = 1.6f;
constexpr float kPanelOpenScale = 1.2f;
constexpr float kPanelPopSeconds = 0.1f;
constexpr float kPanelSettleSeconds = 0.15f;
// The panel is hidden in the same call that starts this action, so the shrinking is not meant to
// be seen; it only resets the scale for the next opening.
constexpr float kPanelCloseSeconds = 0.001f;
constexpr float kGreyingSeconds = 0.15f;
constexpr float kUngreyingSeconds = 0.01f;
// Touches are tested as a small box at the finger against the panel's box.
constexpr float kTouchBoxSide = 2.f;

// The account popup: it grows from nothing past its size while the menu greys.
constexpr int kAccountPopupZOrder = 20000;
constexpr float kPopupFirstScale = 0.00001f;
constexpr float kPopupOvershoot = 1.4f;
constexpr float kPopupStep = 0.15f;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }

// {"data": [text]}
engine::Dictionary* dataBody(const std::string& text) {
    // The array gets exactly one element whatever the text is, so the body keeps the same shape.
    engine::Array* data = engine::Array::create();
    data->addObject(engine::String::create(text));
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    return body;
}

// The tag matters as much as the position: the greying, the ungreying and the logo animation find
// these pictures again by tag, not through fields.
engine::Sprite* pictureAt(const char* file, int tag, const Point& position) {
    engine::Sprite* picture = engine::Sprite::createOrEmpty(file);
    picture->setPosition(position);
    picture->setTag(tag);
    return picture;
}

// The title and the logo slide in from either side after a short pause (a tint
// to white, which changes nothing) and meet at 0.55 of the width.
void slideIn(engine::Node* picture, float y) {
    // The target height is passed in because it may differ from the start: the logo begins at
    // 0.807 of the height and sinks to 0.8 while it slides.
    picture->runAction(
        engine::Sequence::create({engine::TintTo::create(0.1f, 255, 255, 255),
                                  engine::MoveTo::create(kTitleInSeconds, Point(kTitleMeetX * window().width, y))}));
}

}  // namespace

engine::Scene* MainMenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When create() gives null the scene is still returned, just without a menu in it.
    if (MainMenuScene* menu = MainMenuScene::create()) scene->addChild(menu);
    return scene;
}

MainMenuScene* MainMenuScene::create() { return engine::createAutoreleased<MainMenuScene>(); }

MainMenuScene::~MainMenuScene() {
    // The flag is raised only once the observers are registered, so a set-up that stopped earlier
    // removes nothing. Without the removal the centre could call back into a destroyed menu.
    if (observing) engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// Builds the screen in a fixed order. Observers come before the pictures, and both the menu and
// the power-up panel exist by the time it returns; the touch and back-key handlers use them
// without a null check, so neither may be left out or put off to a later frame.
bool MainMenuScene::init() {
    if (!Layer::init()) return false;
    GameManager* gm = manager();
    gm->checkAcheivements();
    setTouchEnabled(true);
    selectedController = storedInt("controllerOption");

    engine::log("Reached before increase volume");
    gm->increaseVolumeTo(1.0f);
    engine::log("Crossed increase volume");

    notifDict = engine::Dictionary::create();
    setKeypadEnabled(true);

    gm->cacheChartboostAdAndroid();
    scheduleOnce(&MainMenuScene::showAdChartBoost, kFirstAdSeconds);
    gm->cacheChartboostAdAndroid();

    // Sent before the observers below exist: replies come on a later frame.
    if (gm->userLoggedIN()) refreshProfile();
    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, &MainMenuScene::responseRecievedSignIN, "user/signin");
    centre->addObserver(this, &MainMenuScene::responseRecievedSignUp, "user/signup");
    centre->addObserver(this, &MainMenuScene::checkUserPendingNotification, "friends/pending");
    observing = true;

    gm->playBackground("maintheme_loop_02.mp3");
    addTitlePictures();
    // The logo's first frame slides in either way; only its animation and sound wait. Coming from
    // the story they start after 7 s, otherwise at once through a direct call of the timer method,
    // which ignores its time argument.
    if (gm->getPreviousSceneType() == sceneStory) {
        scheduleOnce(&MainMenuScene::startSpawnAnimation, kLogoDelayAfterStory);
    } else {
        startSpawnAnimation(0);
    }

    pendingNotifcations = 0;
    addMenu();
    connectGamesService();
    addPowerUpPanel();

    // Repeats for as long as the menu lives. Most rounds stay silent, because the method draws
    // lots first.
    schedule(&MainMenuScene::zombieMoanBrainSound, kMoanSeconds);
    gm->flurryLogEvents("Main Menu: Main Menu Scene Displayed");
    return true;
}

// A signed-in player's profile: the offline counters go up when some wait for
// this player, otherwise the five profile requests come down. Pending friend
// requests are asked for in both cases.
void MainMenuScene::refreshProfile() {
    GameManager* gm = manager();
    // Either up or down, not both: while offline counters wait to be sent, the profile is not
    // requested here.
    if (gm->shouldSyncOfflineData()) {
        gm->syncData();
    } else {
        gm->refreshUserProfile();
    }
    gm->callWebApi("friends/pending", GameManager::kPost, dataBody(""), gm->getAccessTokenHeader());
}

void MainMenuScene::addTitlePictures() {
    const engine::Size win = window();
    GameManager* gm = manager();

    engine::Sprite* backdrop =
        pictureAt("zombieSplashBlank.png", tagMenuBackdrop, Point(0.5f * win.width, 0.5f * win.height));
    // One factor for both axes keeps the picture's proportions. With 1.2 across and 1.5 up, both
    // axes use 1.5.
    backdrop->setScale(scaleX > scaleY ? scaleX : scaleY);
    addChild(backdrop);

    engine::Sprite* title =
        pictureAt("zombieTitle.png", tagMenuTitle, Point(-kTitleMeetX * win.width, 0.8f * win.height));
    // Anchored at its right edge and placed left of the window, the title starts wholly out of
    // sight however wide the picture is. In a window 1000 wide that edge travels from -550 to 550.
    title->setAnchorPoint(Point(1.f, 0.5f));
    gm->setScaleMain(title);
    addChild(title);
    slideIn(title, 0.8f * win.height);

    engine::Sprite* logo = pictureAt("hd0.png", tagMenuLogo, Point(1.55f * win.width, 0.807f * win.height));
    // The mirror case: the left edge starts at 1550 in a window 1000 wide and stops at 550, where
    // the title's right edge arrives.
    logo->setAnchorPoint(Point(0.f, 0.5f));
    gm->setScaleMain(logo);
    addChild(logo);
    slideIn(logo, 0.8f * win.height);
}

void MainMenuScene::addMenu() {
    const engine::Size win = window();
    // Device type 1 gets larger final scales for the four titled buttons; the user bar uses one
    // scale on every device.
    const bool phone = currentDevice == 1;

    engine::MenuItemSprite* play = titledButton("yellowButtonNormal.png", "yellowButtonPressed.png", 78,
                                                kPlayTitleBonus, &MainMenuScene::playCallback);
    play->setPosition(Point(0.5f * win.width, 0.4f * win.height));
    // The cast holds because titledButton() puts a ButtonSprite in both picture slots. Only the
    // normal picture gets the pulse.
    static_cast<ButtonSprite*>(play->getNormalImage())->initAnimation(ButtonSprite::kAnimationPulse);
    popIn(play, 0.1f, 1.2f, phone ? 1.15f : 1.0f);

    userBarItem = userBar();
    userBarItem->setPosition(Point(0.5f * win.width, 0.08f * win.height));
    // The longest pause of the five. The buttons appear in the order play at 0.1 s, power-ups at
    // 0.25 s, store and extras at 0.3 s, user bar at 0.45 s.
    popIn(userBarItem, 0.45f, 0.8f, kUserBarScale);

    loadProfileCounters();

    engine::MenuItemSprite* powerUps =
        titledButton("yellowButtonNormal.png", "yellowButtonPressed.png", 81, 0.f, &MainMenuScene::pUCallback);
    powerUps->setPosition(Point(0.5f * win.width, 0.25f * win.height));
    popIn(powerUps, 0.25f, 1.0f, phone ? 0.88f : 0.8f);

    engine::MenuItemSprite* store =
        titledButton("storeBGButton.png", "storeBGButton.png", 79, 0.f, &MainMenuScene::storeCallback);
    store->setPosition(Point(win.width, 0));
    // An anchor outside the button makes a margin that follows its size. At a width of 100 the
    // right edge stands 20 in from the window's corner, and the bottom edge 0.15 of the button's
    // height above it. The pop also grows out of that corner.
    store->setAnchorPoint(Point(1.2f, -0.15f));
    popIn(store, 0.3f, 1.0f, phone ? 0.88f : 0.8f);

    engine::MenuItemSprite* extras =
        titledButton("extrasBGButton.png", "extrasBGButton.png", 80, 0.f, &MainMenuScene::extrasCallback);
    extras->setPosition(Point(0, 0));
    // The same margin mirrored for the bottom left corner: 0.2 of the button's width and 0.15 of
    // its height.
    extras->setAnchorPoint(Point(-0.2f, -0.15f));
    popIn(extras, 0.3f, 1.0f, phone ? 0.88f : 0.8f);

    // The corner buttons' titles lean with their pictures.
    const bool arabic = manager()->getCurrentLanguage() == kLanguageArabic;
    // Both pictures of each button are treated alike, or the title would jump when pressed. The
    // store's title turns by 8 degrees and the extras' by -8; a picture without a title child is
    // skipped. In Arabic the title is also set to the middle height.
    for (auto [item, degrees] : {std::pair{store, kSlantedTitleDegrees}, std::pair{extras, -kSlantedTitleDegrees}}) {
        for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
            auto* picture = static_cast<ButtonSprite*>(image);
            if (engine::Node* text = picture->getChildByTag(kTitleTextTag)) text->setRotation(degrees);
            if (arabic) picture->setTextPositionY(0.5f);
        }
    }

    // All five items share one menu, so a single setEnabled(false) blocks them together while a
    // popup is open. At order 1 the menu lies above the title pictures, which are added without an
    // order of their own.
    mainMenu = engine::Menu::create({play, powerUps, store, extras, userBarItem});
    mainMenu->setPosition(Point(0, 0));
    addChild(mainMenu, kMenuZOrder, tagMainMenu);
}

// The lifetime totals of the profile in use; this game's counters start again.
void MainMenuScene::loadProfileCounters() {
    loadLifetimeCounters();
    resetGameCounters();
}

// A button with its title on both pictures: the class-0 size and colours, the
// pressed title two units smaller; `sizeBonus` is added to both.
engine::MenuItemSprite* MainMenuScene::titledButton(const char* normalPicture, const char* pressedPicture, int textId,
                                                    float sizeBonus, void (MainMenuScene::*callback)(engine::Ref*)) {
    GameManager* gm = manager();
    const std::string title = localizedText(textId)->getString();
    ButtonSprite* normal = ButtonSprite::createWithBackgroundAndTitle(normalPicture, title, ButtonSprite::kRoleNormal);
    normal->setFontSize(gm->getDefaultFontSize(0) + sizeBonus);
    normal->setTextColor(gm->getDefaultColor(0, 0));
    ButtonSprite* pressed =
        ButtonSprite::createWithBackgroundAndTitle(pressedPicture, title, ButtonSprite::kRolePressed);
    // With a default size of 40 and the play button's bonus of 12, the normal title is 52 and the
    // pressed one 50.
    pressed->setFontSize(gm->getDefaultFontSize(0) - kPressedTitleDrop + sizeBonus);
    pressed->setTextColor(gm->getDefaultColor(0, 1));

    // The item swaps the two pictures itself; the callback is a method of this scene and is called
    // on it.
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, this, callback);
    normal->adjustButtonPosition();
    pressed->adjustButtonPosition();
    return item;
}

// The user bar: the name on both pictures, no title.
engine::MenuItemSprite* MainMenuScene::userBar() {
    ButtonSprite* normal = ButtonSprite::create("userBar.png");
    ButtonSprite* pressed = ButtonSprite::create("userBar.png");
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(normal, pressed, this, &MainMenuScene::userNameCallback);
    normal->adjustButtonPosition();
    pressed->adjustButtonPosition();
    const std::string name = manager()->getCurrentUser()->getString();
    // Both labels are kept in fields because each picture carries its own copy of the name. A
    // change of name has to reach the two of them, or the old one would show while the bar is
    // pressed.
    userNameLabel = addNameLabel(normal, name);
    userNameLabelSelected = addNameLabel(pressed, name);
    return item;
}

// From a dot to its size in two steps, after a pause (a tint to white, which changes nothing).
void MainMenuScene::popIn(engine::MenuItemSprite* item, float pause, float firstScale, float secondScale) {
    // The item waits out its pause as a dot at 0.01. The play button on device type 1 holds until
    // 0.1 s, reaches 1.2 at 0.25 s and settles at 1.15 at 0.4 s, each multiplied by the device
    // factors for width and height.
    item->setScale(0.01f);
    item->runAction(engine::Sequence::create({
        engine::TintTo::create(pause, 255, 255, 255),
        engine::ScaleTo::create(kPopInStep, firstScale * scaleX4, firstScale * scaleY4),
        engine::ScaleTo::create(kPopInStep, secondScale * scaleX4, secondScale * scaleY4),
    }));
}

// Built once, closed: hidden at scale 0.01 over the menu.
void MainMenuScene::addPowerUpPanel() {
    const engine::Size win = window();
    puSelection = PUSelection::create();
    puSelection->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    puSelection->setScale(kPanelClosedScale);
    // Visibility is the record of whether the panel is open: touches, the back key and the closing
    // all ask for it, so it must start as false.
    puSelection->setVisible(false);
    addChild(puSelection, kPanelZOrder);
}

// An empty state counts as not connected.
void MainMenuScene::connectGamesService() {
    const int status = storedInt("gLog");
    engine::log("GOOGLE STATUS:   %d", status);
    // Only a stored 0 starts a connection; any other number leaves the service alone.
    if (status == 0) ChartboostFlurryBridge::connectGoogleApiClient();
}

// ---- buttons ------------------------------------------------------------------------

void MainMenuScene::playCallback(engine::Ref*) {
    // Unlike the store and extras buttons, this one lets effects that are already sounding play
    // on.
    GameManager* gm = manager();
    gm->playSoundEffect("button_click_01.mp3");
    gm->runSceneID(sceneIntermediateMessages, true);
    gm->flurryLogEvents("Main Menu: Play Button Clicked");
}

void MainMenuScene::storeCallback(engine::Ref*) {
    GameManager* gm = manager();
    // Stopped before the click is played; the other way round the click itself would be cut off.
    gm->stopAllEffects();
    gm->playSoundEffect("button_click_01.mp3");
    gm->runSceneID(sceneStore, true);
}

void MainMenuScene::extrasCallback(engine::Ref*) {
    GameManager* gm = manager();
    gm->stopAllEffects();
    gm->playSoundEffect("button_click_01.mp3");
    gm->runSceneID(sceneExtras, true);
}

// Opens the power-up panel with its demonstration over the greyed, disabled menu.
void MainMenuScene::pUCallback(engine::Ref*) {
    GameManager* gm = manager();
    // Shown before the scaling starts, since a hidden panel would grow unseen and touches on it
    // would count as touches outside.
    puSelection->setVisible(true);
    gm->reduceVolumeto(0.3f);
    gm->playSoundEffect("button_click_01.mp3");
    gm->flurryLogEvents("Main Menu: 'Power Ups' Clicked");
    // From 0.01 to 1.6 in 0.1 s, then back to 1.2 in 0.15 s, so the panel is at rest after a
    // quarter of a second.
    puSelection->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kPanelPopSeconds, kPanelPopScale * scaleX4),
        engine::ScaleTo::create(kPanelSettleSeconds, kPanelOpenScale * scaleX4),
    }));
    puSelection->showTutorial(true);
    // Keeps the buttons under the panel from answering its touches. It is also half of the test by
    // which removeURScreen() knows that there is something to undo.
    mainMenu->setEnabled(false);
    for (engine::Node* node : {static_cast<engine::Node*>(mainMenu), getChildByTag(tagMenuBackdrop)}) {
        if (node) node->runAction(engine::TintTo::create(kGreyingSeconds, 128, 128, 128));
    }
}

// The account popup, over the menu: it scales in from nothing while the menu,
// disabled, and the three title pictures grey.
void MainMenuScene::userNameCallback(engine::Ref*) {
    GameManager* gm = manager();
    gm->reduceVolumeto(0.3f);
    gm->flurryLogEvents("Main Menu: User Options Popup Displayed");
    UserRegistrationLayer* popup = UserRegistrationLayer::create();
    // Without a popup the menu must stay enabled, as nothing would be there to hand control back.
    if (!popup) return;
    // Kept so that isAccountPopupOpen() can ask whether it is showing; while it is,
    // removeURScreen() leaves everything as it stands.
    accountPopup = popup;
    popup->setPosition(Point(0, 0));
    popup->setContentSize(getContentSize());
    addChild(popup, kAccountPopupZOrder);
    popup->setScale(kPopupFirstScale);
    // Overshoots to 1.4 and settles at 1.0, in 0.3 s altogether. The popup is given this layer's
    // content size, so no device factor is applied.
    popup->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kPopupStep, kPopupOvershoot), engine::ScaleTo::create(kPopupStep, 1.0f)}));
    mainMenu->setEnabled(false);
    mainMenu->runAction(engine::TintTo::create(kGreyingSeconds, 128, 128, 128));
    for (int tag : {tagMenuBackdrop, tagMenuTitle, tagMenuLogo}) {
        // Looked up by tag and tested, so a picture that is not there is passed over.
        if (engine::Node* picture = getChildByTag(tag))
            picture->runAction(engine::TintTo::create(kGreyingSeconds, 128, 128, 128));
    }
}

// Having been created is not enough: a popup that is hidden counts as closed.
bool MainMenuScene::isAccountPopupOpen() const { return accountPopup && accountPopup->isVisible(); }

// Stores the chosen power-ups and closes the panel. The back key calls it with the panel open, but
// a touch that begins off the panel calls it too, even when the panel is already closed, so each
// step must bear being repeated.
void MainMenuScene::removeURScreen(engine::Ref*) {
    engine::log("SHOULD GO AWAY");
    manager()->flurryLogEvents("Main Menu: PowerUp/User Registration Popup Removed");
    // Comes before the storing and the ungreying, so touches under the account popup neither save
    // the choice nor wake the menu behind it.
    if (isAccountPopupOpen()) return;

    storeInt("selectedPU1", selectedPU1);
    storeInt("selectedPU2", selectedPU2);
    engine::UserDefault::sharedUserDefault()->flush();

    // Both conditions are needed. A touch with the panel closed must not raise the volume or
    // restart the tints, and a menu that is enabled has nothing to be undone.
    if (!mainMenu->isEnabled() && puSelection->isVisible()) {
        manager()->increaseVolumeTo(1.0f);
        mainMenu->setEnabled(true);
        // The title and logo are included although opening the panel greys only the menu and
        // backdrop; a tint to white leaves an ungreyed picture as it was.
        for (engine::Node* node : {static_cast<engine::Node*>(mainMenu), getChildByTag(tagMenuBackdrop),
                                   getChildByTag(tagMenuTitle), getChildByTag(tagMenuLogo)}) {
            if (node) node->runAction(engine::TintTo::create(kUngreyingSeconds, 255, 255, 255));
        }
    }
    // Brings the scale back to 0.01, from where the next opening pops up again.
    puSelection->runAction(engine::ScaleTo::create(kPanelCloseSeconds, kPanelClosedScale));
    puSelection->showTutorial(false);
    puSelection->setVisible(false);
}

// ---- touches and the back key ----------------------------------------------------

// A touch that begins on the open panel picks up a power-up, moves drag it and
// its end drops it; a touch beginning anywhere else drops what is held and
// closes the panel.
bool MainMenuScene::touchesPanel(const std::vector<engine::Touch*>& touches, engine::Point* location) const {
    *location = touches.front()->getLocation();
    // Only the first finger counts, and callers must rule out an empty list because front() needs
    // an element. The location is filled in before the test, so callers can use it even when the
    // answer is false. The box reaches 2 units from the finger along each axis.
    return engine::Rect(location->x, location->y, kTouchBoxSide, kTouchBoxSide)
        .intersectsRect(puSelection->boundingBox());
}

void MainMenuScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    Point location;
    // The order of the two tests matters: touchesPanel() has to run first to fill in the location,
    // which the other branch uses as well. Visibility is asked for because the closed panel still
    // has a tiny box in the middle of the window.
    if (touchesPanel(touches, &location) && puSelection->isVisible()) {
        puSelection->updateDragSprite(location, PUSelection::kPickUp);
    } else {
        puSelection->updateDragSprite(location, PUSelection::kDrop);
        removeURScreen(nullptr);
    }
}

void MainMenuScene::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    Point location;
    const bool onPanel = touchesPanel(touches, &location);
    // Dragging off the panel drops the power-up at once, without waiting for the finger to lift.
    puSelection->updateDragSprite(location, onPanel ? PUSelection::kFollow : PUSelection::kDrop);
}

void MainMenuScene::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    Point location;
    // An end outside the panel needs nothing here, as the move that left it has already sent the
    // drop.
    if (touchesPanel(touches, &location)) puSelection->updateDragSprite(location, PUSelection::kDrop);
}

void MainMenuScene::keyBackClicked() {
    engine::log("YES! BACK KEY PRESSED");
    GameManager* gm = manager();
    // One press closes one thing: a manager popup first, then the power-up panel. The quit
    // question comes only when neither is open, hence the returns.
    if (popUpMenuDisplayed == 1) {
        gm->hidePopUp();
        return;
    }
    if (puSelection->isVisible()) {
        removeURScreen(nullptr);
        return;
    }
    gm->showPopUpQuit();
}

// ---- timers ---------------------------------------------------------------------------

void MainMenuScene::showAdChartBoost(float) {
    // A chain of single shots instead of a repeating timer, which lets the first wait be 10 s and
    // the later ones 8 s. Clearing the old entry first leaves just one booking at a time.
    unschedule(&MainMenuScene::showAdChartBoost);
    GameManager* gm = manager();
    gm->loadChartboostAdAndroid();
    gm->cacheChartboostAdAndroid();
    scheduleOnce(&MainMenuScene::showAdChartBoost, kNextAdSeconds);
}

void MainMenuScene::zombieMoanBrainSound(float) {
    // Two separate draws must both be even, a chance of one in four. With a round every 10 s that
    // makes a moan about every 40 s on average.
    const bool firstEven = engine::SystemSeam::arc4random() % 2 == 0;
    const bool secondEven = engine::SystemSeam::arc4random() % 2 == 0;
    if (!firstEven || !secondEven) return;
    // A third draw picks the file. The mask 7 keeps the lowest three bits, 0 to 7, and adding 1
    // gives 1 to 8; a draw of 13 leaves 5 and plays "zombie_moans_06.mp3".
    const unsigned int number = (engine::SystemSeam::arc4random() & (kMoanFiles - 1)) + 1;
    manager()->playSoundEffect(engine::String::createWithFormat("zombie_moans_%02u.mp3", number)->getCString());
}

void MainMenuScene::startSpawnAnimation(float) {
    // The logo is found by its tag, so the title pictures must have been added before this runs.
    // Were it absent, both sounds would still play.
    if (engine::Node* logo = getChildByTag(tagMenuLogo)) {
        // The pictures run from "hd0.png", which the logo already shows, to "hd27.png", so the
        // animation takes over without a jump.
        logo->runAction(framesOver({{"hd%d.png", 0, kLastLogoFrame}}, kLogoSeconds));
    }
    manager()->playSoundEffect("zombie_logo_groundbreak_01.mp3");
    scheduleOnce(&MainMenuScene::zombieLogoBrainsSound, kLogoBrainsDelay);
}

void MainMenuScene::zombieLogoBrainsSound(float) { manager()->playSoundEffect("zombie_logo_01.mp3"); }
