// The extras screen's set-up, its tabs and panels, the left column's switches
// and links, the story replay and the back key.

#include "Classes/frontend/ExtrasScene.h"

#include "Classes/frontend/LanguageSelectionLayer.h"
#include "Classes/frontend/StoryScene.h"
#include "Classes/play/ControllerSelectionScreen.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/SocialLinks.h"
#include "Classes/services/TabButtons.h"
#include "Classes/store_account/AchievementsScroll.h"
#include "Classes/store_account/LeaderBoardLayer.h"
#include "Classes/text/LocalizedText.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

// The background goes in at the default z and the credits roll at 1, so the mask at 2 covers the
// lines that climb under the title. The menus at 10 draw over all of these, while a panel at
// kPanelZOrder draws over the menus too.
constexpr int kMaskZOrder = 2;
constexpr int kTitleBackZOrder = 3;
constexpr int kTitleZOrder = 4;
constexpr int kMenuZOrder = 10;

// addTabMenu sets no tag on the item that createBackButton returns, and processSelectedButton
// knows that item by tabBack alone. With another value here a tap on the button would no longer
// reach forceBack.
static_assert(ExtrasScene::tabBack == 0, "the tag of the shared back button");

constexpr int kTitleText = 11;
// Positions are fractions of the window: at 1000 by 640 the tabs stand at x 860 and the left
// column at x 100.
constexpr float kTabX = 0.86f;
constexpr float kOptionX = 0.1f;
constexpr float kOptionScale = 0.8f;
// Named because each is used twice, in addOptionMenu's rows and in the switch's callback, so that
// a replaced button lands exactly where the old one stood.
constexpr float kSoundY = 0.21f;
constexpr float kMusicY = 0.07f;

// The tabs from the top down: tag, title text, y.
struct TabRow {
    int tag;
    int title;
    float y;
};

// This is the order on the screen, not the order of the tags: the top row has tag 4. The rows lie
// 0.14 of the height apart, 89.6 in a window 640 high. A new row also needs a tag inside the range
// processSelectedButton accepts and a case in adjustDetails.
constexpr TabRow kTabs[] = {
    {ExtrasScene::tabStatistics, 33, 0.76f},  {ExtrasScene::tabAchievements, 14, 0.62f},
    {ExtrasScene::tabLeaderBoard, 15, 0.48f}, {ExtrasScene::tabController, 99, 0.34f},
    {ExtrasScene::tabLanguage, 93, 0.20f},    {ExtrasScene::tabAboutUs, 13, 0.06f},
};

// The pictures of a switch, on and off.
struct SwitchLook {
    const char* onNormal;
    const char* onPressed;
    const char* offNormal;
    const char* offPressed;

    // The picture tells the state that holds now, not the one a tap would bring.
    const char* normal(bool on) const { return on ? onNormal : offNormal; }
    const char* pressed(bool on) const { return on ? onPressed : offPressed; }
};

constexpr SwitchLook kSoundSwitch = {"soundOnNormal.png", "soundOnPressed.png", "soundOffNormal.png",
                                     "soundOffPressed.png"};
constexpr SwitchLook kMusicSwitch = {"musicOnNormal.png", "musicOnPressed.png", "musicOffNormal.png",
                                     "musicOffPressed.png"};

GameManager* manager() { return GameManager::sharedGameManager(); }

// "1" on, "0" off, flushed at once.
void storeSwitch(const char* key, bool on) {
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    store->setStringForKey(key, on ? "1" : "0");
    store->flush();
}
engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }

}  // namespace

// When create gives null the caller still gets a scene, only an empty one.
engine::Scene* ExtrasScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (ExtrasScene* extras = ExtrasScene::create()) scene->addChild(extras);
    return scene;
}

ExtrasScene* ExtrasScene::create() { return engine::createAutoreleased<ExtrasScene>(); }

// The order matters. processSelectedButton walks tabMenu and hides creditsLayer, and update reads
// creditsLayer every frame, so both must exist before the first tab is opened and the updates are
// scheduled. Opening that first tab takes the same path as a tap, with its sound and its log
// entry.
bool ExtrasScene::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    addBackdrop();
    manager()->flurryLogEvents("Extras Scene: Scene Loaded");
    addCreditsRoll();
    addTabMenu();
    // The mark is cleared before the tab opens, so it counts for one visit only and the next one
    // starts on the statistics again.
    if (languageChanged == 1) {
        languageChanged = 0;
        processSelectedButton(tabLanguage);
    } else {
        processSelectedButton(tabStatistics);
    }
    addOptionMenu();
    scheduleUpdate();
    return true;
}

// The blue backdrop, and the band and title over the top that the rolling credits pass under.
void ExtrasScene::addBackdrop() {
    const engine::Size win = window();
    GameManager* gm = manager();

    engine::Sprite* background = engine::Sprite::createOrEmpty("blueBackground.png");
    background->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    gm->setScaleBG(background);
    addChild(background);

    engine::Sprite* mask = engine::Sprite::createOrEmpty("blueBGMask.png");
    // Anchored at its top middle and placed at the window's height, the mask keeps its top edge on
    // the window's edge whatever scale it is given.
    mask->setAnchorPoint(Point(0.5f, 1.f));
    mask->setPosition(Point(0.5f * win.width, win.height));
    gm->setScaleBG(mask);
    addChild(mask, kMaskZOrder);

    engine::Sprite* titleBack = engine::Sprite::createOrEmpty("blueTitleBG.png");
    titleBack->setAnchorPoint(Point(0.5f, 1.f));
    titleBack->setPosition(Point(0.48f * win.width, win.height));
    gm->setScaleMain(titleBack);
    addChild(titleBack, kTitleBackZOrder);

    engine::Label* title =
        engine::Label::create(localizedText(kTitleText)->getString(), gm->getCurrentFont(), gm->getDefaultFontSize(2));
    title->setColor(gm->getDefaultColor(2, 3));
    // An anchor of 1.2 lies above the label's own top, so the text hangs 0.2 of its height below
    // the window's edge: 10 units for a label 50 high.
    title->setAnchorPoint(Point(0.5f, 1.2f));
    title->setPosition(Point(0.475f * win.width, win.height));
    gm->setScaleMain(title);
    addChild(title, kTitleZOrder);
}

// The back button (tag tabBack) and the six tabs; ABOUT US pulses.
void ExtrasScene::addTabMenu() {
    const engine::Size win = window();
    // All seven items share this one callback. It captures a bare `this`, which holds because the
    // menu is a child of this layer and goes with it.
    auto callback = [this](engine::Ref* sender) { buttonCallback(sender); };
    tabMenu = engine::Menu::create({createBackButton(callback)});
    for (const TabRow& row : kTabs) {
        engine::MenuItemSprite* tab = createTabButton(localizedText(row.title)->getString(), callback);
        tab->setTag(row.tag);
        tab->setPosition(Point(kTabX * win.width, row.y * win.height));
        if (row.tag == tabAboutUs) {
            // The cast is unchecked: it relies on createTabButton using a ButtonSprite as the
            // normal image.
            static_cast<ButtonSprite*>(tab->getNormalImage())->initAnimation(ButtonSprite::kAnimationPulse);
        }
        tabMenu->addChild(tab);
    }
    // With the menu itself at (0, 0), the positions given to its items are window positions.
    tabMenu->setPosition(Point(0, 0));
    addChild(tabMenu, kMenuZOrder, kTabMenuTag);
}

// Builds the column from one table. The two switches take their pictures from the options as they
// stand when the screen opens; later changes go through replaceSwitch, not through here.
void ExtrasScene::addOptionMenu() {
    const engine::Size win = window();
    struct OptionRow {
        const char* normal;
        const char* pressed;
        void (ExtrasScene::*callback)(engine::Ref*);
        float y;
    };
    const bool sound = playSoundOption == 1;
    const bool music = playMusicOption == 1;
    const OptionRow rows[] = {
        {"twitterNormal.png", "twitterPressed.png", &ExtrasScene::twitterCallback, 0.63f},
        {"facebookPageNormal.png", "facebookPagePressed.png", &ExtrasScene::facebookCallback, 0.49f},
        {"videoNormal.png", "videoPressed.png", &ExtrasScene::showTutorialVideo, 0.35f},
        {kSoundSwitch.normal(sound), kSoundSwitch.pressed(sound), &ExtrasScene::changeSoundAndTexture, kSoundY},
        {kMusicSwitch.normal(music), kMusicSwitch.pressed(music), &ExtrasScene::changeMusicAndTexture, kMusicY},
    };

    optionMenu = engine::Menu::create();
    for (const OptionRow& row : rows) {
        engine::MenuItemSprite* button = optionButton(row.normal, row.pressed, row.callback);
        button->setPosition(Point(kOptionX * win.width, row.y * win.height));
        optionMenu->addChild(button);
    }
    optionMenu->setPosition(Point(0, 0));
    addChild(optionMenu, kMenuZOrder, kOptionMenuTag);
}

// Returns the button without a position or a parent; the caller gives it both. The first build and
// replaceSwitch both come here, so a new switch has the same size as the one it replaces.
engine::MenuItemSprite* ExtrasScene::optionButton(const char* normalPicture, const char* pressedPicture,
                                                  void (ExtrasScene::*callback)(engine::Ref*)) {
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        ButtonSprite::create(normalPicture), ButtonSprite::create(pressedPicture), this, callback);
    manager()->setScaleMain(button, kOptionScale);
    return button;
}

// ---- tabs -------------------------------------------------------------------------------

void ExtrasScene::buttonCallback(engine::Ref* sender) {
    // The tag is all that tells the items apart.
    processSelectedButton(static_cast<engine::Node*>(sender)->getTag());
}

// The back button is handled first because its tag, 0, lies below the range tested next. That
// range test comes before the sound, so an unknown tag changes nothing and is not heard. It relies
// on the tabs' tags running without a gap from tabAchievements to tabController.
void ExtrasScene::processSelectedButton(int tag) {
    if (tag == tabBack) {
        forceBack();
        return;
    }
    if (tag < tabAchievements || tag > tabController) return;
    manager()->playSoundEffect("powerup_select_01.mp3");
    changeSelected(tag);
    adjustDetails(tag);
}

// For tab 5 the item with tag 5 is disabled and the other five are enabled, so the open tab cannot
// be tapped again until another is chosen. Children that are not menu items are passed over.
void ExtrasScene::changeSelected(int tab) {
    for (engine::Node* child : tabMenu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item && item->getTag() != tabBack) item->setEnabled(item->getTag() != tab);
    }
}

// Takes the member pointer by reference so that the new panel is kept in it. If the panel cannot
// be created the member stays null, and the next opening of the tab tries again.
template <typename Panel>
Panel* ExtrasScene::showPanel(Panel*& panel) {
    if (!panel) {
        panel = Panel::create();
        if (!panel) return nullptr;
        panel->setPosition(Point(0, 0));
        panel->setContentSize(getContentSize());
        addChild(panel, kPanelZOrder);
    }
    panel->setVisible(true);
    return panel;
}

// Everything is hidden before one thing is shown, so no caller has to know which tab was open.
// Statistics and leaderboard share leaderBoardPanel, and so each refills it on every opening.
void ExtrasScene::adjustDetails(int tab) {
    // Stopping the climb matters as much as hiding it: startCreditsRoll adds a new endless action
    // each time, and a second one beside the first would move the roll at the wrong speed.
    creditsLayer->stopAllActions();
    creditsLayer->setVisible(false);
    for (engine::Node* panel :
         std::initializer_list<engine::Node*>{achievementsPanel, leaderBoardPanel, languagePanel, controllerPanel}) {
        // A panel whose tab has not been opened yet is still null.
        if (panel) panel->setVisible(false);
    }

    GameManager* gm = manager();
    switch (tab) {
        case tabAchievements:
            showPanel(achievementsPanel);
            ChartboostFlurryBridge::showAchievments();
            gm->flurryLogEvents("Extras Scene: Achievements Clicked");
            break;
        case tabLeaderBoard:
            if (LeaderBoardLayer* board = showPanel(leaderBoardPanel)) board->globalClicked();
            gm->flurryLogEvents("Extras Scene: LeaderBoard Clicked");
            break;
        case tabAboutUs:
            gm->flurryLogEvents("Extras Scene: About US Clicked");
            startCreditsRoll();
            break;
        case tabStatistics:
            if (LeaderBoardLayer* board = showPanel(leaderBoardPanel)) board->populateLocal();
            gm->flurryLogEvents("Extras Scene: Scores Clicked");
            break;
        case tabLanguage:
            showPanel(languagePanel);
            gm->flurryLogEvents("Extras Scene: Language Clicked");
            break;
        case tabController:
            showPanel(controllerPanel);
            gm->flurryLogEvents("Extras Scene: Controller Clicked");
            break;
        default:
            break;
    }
}

// ---- the left column ----------------------------------------------------------------------

// Switching off stops the effects now playing, the switch's own click too.
void ExtrasScene::changeSoundAndTexture(engine::Ref* sender) {
    GameManager* gm = manager();
    gm->flurryLogEvents("Extras Scene: Sound Option Changed");
    gm->playSoundEffect("powerup_select_01.mp3");
    // `on` is the new state: 1 turns to off, and any other value turns to on.
    const bool on = playSoundOption != 1;
    if (!on) gm->stopAllEffects();
    playSoundOption = on ? 1 : 0;
    storeSwitch("soundOption", on);
    replaceSwitch(sender, kSoundSwitch.normal(on), kSoundSwitch.pressed(on), &ExtrasScene::changeSoundAndTexture,
                  kSoundY);
}

void ExtrasScene::changeMusicAndTexture(engine::Ref* sender) {
    GameManager* gm = manager();
    gm->playSoundEffect("powerup_select_01.mp3");
    gm->flurryLogEvents("Extras Scene: Music Option Changed");
    const bool on = playMusicOption != 1;
    if (!on) gm->stopBackground();
    playMusicOption = on ? 1 : 0;
    // By now playMusicOption is already 1; the stored value follows after.
    if (on) gm->playBackground("maintheme_loop_02.mp3");
    storeSwitch("musicOption", on);
    replaceSwitch(sender, kMusicSwitch.normal(on), kMusicSwitch.pressed(on), &ExtrasScene::changeMusicAndTexture,
                  kMusicY);
}

// The menu keeps the sender alive until its callback returns.
void ExtrasScene::replaceSwitch(engine::Ref* sender, const char* normalPicture, const char* pressedPicture,
                                void (ExtrasScene::*callback)(engine::Ref*), float y) {
    auto* old = static_cast<engine::Node*>(sender);
    engine::Node* menu = old->getParent();
    // Without a parent there is no menu to put the new button in. The option has been flipped and
    // stored by then; only the picture stays as it was.
    if (!menu) return;
    const engine::Size win = window();
    engine::MenuItemSprite* button = optionButton(normalPicture, pressedPicture, callback);
    button->setPosition(Point(kOptionX * win.width, y * win.height));
    // The new button goes to the end of the menu's children, so after a switch has been used their
    // order no longer matches the rows of addOptionMenu. Look for a button by something other than
    // its index.
    menu->addChild(button);
    old->removeFromParentAndCleanup(true);
}

void ExtrasScene::showTutorialVideo(engine::Ref*) {
    // The push leaves this layer alive under the story, so the open tab and the built panels are
    // kept.
    engine::Director::sharedDirector()->pushScene(StoryScene::sceneForPush());
}

void ExtrasScene::facebookCallback(engine::Ref*) {
    GameManager* gm = manager();
    gm->flurryLogEvents("Extras Scene: Facebook Link Button Clicked");
    gm->playSoundEffect("powerup_select_01.mp3");
    gm->openUrlAndroid(socialLinks::kGameFacebookPage);
}

void ExtrasScene::twitterCallback(engine::Ref*) {
    GameManager* gm = manager();
    gm->flurryLogEvents("Extras Scene: Follow Twitter Button Clicked");
    gm->playSoundEffect("powerup_select_01.mp3");
    gm->openUrlAndroid(socialLinks::kGameTwitterPage);
}

// ---- the back key -------------------------------------------------------------------------

void ExtrasScene::keyBackClicked() {
    // The test stands here and not in forceBack, so it holds back the key only; the back button on
    // the screen reaches forceBack through processSelectedButton.
    if (popUpMenuDisplayed != 0) return;
    forceBack();
}

void ExtrasScene::forceBack() {
    GameManager* gm = manager();
    gm->runSceneID(sceneMainMenu, true);
    gm->playSoundEffect("button_click_01.mp3");
}
