// The story's set-up, its state machine, leaving, and the replay's taps.

#include "Classes/frontend/StoryScene.h"

#include <algorithm>

#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/StoredNumber.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

const char* const kTitleText = "4 months ago...";

constexpr float kFirstStepSeconds = 1.8f;
constexpr float kReplayFirstStepSeconds = 0.5f;
constexpr float kTickSeconds = 0.1f;
constexpr float kTitleFadeSeconds = 0.7f;
constexpr float kAfterTitleSeconds = 0.75f;

constexpr float kLogosStaySeconds = 1.5f;
constexpr float kWhiteFadeSeconds = 0.9f;
// The swoosh comes as the logos leave; a returning player goes on 0.4 s later,
// 1.9 s after launch.
constexpr float kSwooshSeconds = 1.5f;
constexpr float kReturningSkipSeconds = 0.4f;
const char* const kReturningSkipKey = "returningSkip";

constexpr int kSkipZOrder = 1000;
constexpr float kSkipScale = 0.6f;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }

engine::Sprite* logoAt(const char* file, const Point& position) {
    engine::Sprite* logo = engine::Sprite::createOrEmpty(file);
    logo->setPosition(position);
    manager()->setScaleMain(logo);
    return logo;
}

}  // namespace

engine::Scene* StoryScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (StoryScene* story = StoryScene::create()) scene->addChild(story);
    return scene;
}

engine::Scene* StoryScene::sceneForPush() {
    engine::Scene* scene = engine::Scene::create();
    auto* story = new StoryScene();
    if (story->showPushScene()) {
        story->autorelease();
        scene->addChild(story);
    } else {
        delete story;
    }
    return scene;
}

StoryScene* StoryScene::create() { return engine::createAutoreleased<StoryScene>(); }

bool StoryScene::init() {
    if (!Layer::init()) return false;
    pushed = 0;
    typedCount = 0;
    pageState = 0;
    addTitleLabel();
    // Until the story has been seen to its end (an empty key counts as not seen).
    if (storedInt("initialVideo") == 0) scheduleOnce(&StoryScene::delay, kFirstStepSeconds);
    addLogos();
    scheduleOnce(&StoryScene::playSwoosh, kSwooshSeconds);
    return true;
}

bool StoryScene::showPushScene() {
    if (!Layer::init()) return false;
    pushed = 1;
    setTouchEnabled(true);
    typedCount = 0;
    addTitleLabel();
    pageState = 0;
    manager()->stopBackground();
    scheduleOnce(&StoryScene::delay, kReplayFirstStepSeconds);

    engine::MenuItemImage* skip =
        engine::MenuItemImage::create("cross.png", "cross.png", this, &StoryScene::skipClicked);
    const engine::Size size = getContentSize();
    skip->setPosition(Point(size.width, size.height));
    skip->setAnchorPoint(Point(1.15f, 1.15f));
    skip->setScale(kSkipScale * scaleX4);
    engine::Menu* menu = engine::Menu::create({skip});
    menu->setPosition(Point(0, 0));
    addChild(menu, kSkipZOrder);
    return true;
}

void StoryScene::addTitleLabel() {
    const engine::Size win = window();
    title = engine::Label::create("", kDisplayFont, manager()->getDefaultFontSize(2) * scaleX);
    title->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    addChild(title, 0, kTitleTag);
}

// The logos on white; after 1.5 s they slide apart as the white fades to the black beneath.
void StoryScene::addLogos() {
    const engine::Size win = window();
    engine::ColourLayer* white = engine::ColourLayer::create(engine::Color4B(255, 255, 255, 255));
    engine::Sprite* maker = logoAt("QuillmarkLogo.png", Point(0.5f * win.width, 0.65f * win.height));
    maker->runAction(
        engine::Sequence::create({engine::DelayTime::create(kLogosStaySeconds),
                                  engine::MoveTo::create(1.9f, Point(-2 * win.width, 0.65f * win.height))}));
    engine::Sprite* coOwner = logoAt("TessvaneLogo.png", Point(0.5f * win.width, 0.35f * win.height));
    coOwner->runAction(
        engine::Sequence::create({engine::DelayTime::create(kLogosStaySeconds),
                                  engine::MoveTo::create(1.5f, Point(2.5f * win.width, 0.35f * win.height))}));
    white->addChild(maker);
    white->addChild(coOwner);
    white->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kLogosStaySeconds), engine::FadeOut::create(kWhiteFadeSeconds)}));
    addChild(white);
}

// ---- the state machine ---------------------------------------------------------------

void StoryScene::delay(float) {
    switch (pageState) {
        case 0:
            startTitle();
            break;
        case 1:
            removeChildByTag(kTitleTag);
            manager()->stopBackground();
            manager()->playBackground("openingStory.mp3");
            startPage(1);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            // The page before goes: its picture and its strip.
            removeChildByTag(pictureTagOf(pageState - 1));
            removeChildByTag(stripTagOf(pageState - 1));
            startPage(pageState);
            break;
        case kEndState: {
            engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
            store->setStringForKey("initialVideo", "1");
            store->flush();
            leave();
            break;
        }
        default:
            break;
    }
}

void StoryScene::startTitle() {
    pageText = kTitleText;
    textLength = static_cast<int>(pageText.size()) + 1;
    typedCount = 0;
    schedule(&StoryScene::monthsAgo, kTickSeconds);
}

// The first tick shows nothing, the 16th the whole title, the 17th ends it.
void StoryScene::monthsAgo(float) {
    if (typedCount == textLength) {
        unschedule(&StoryScene::monthsAgo);
        if (title) title->runAction(engine::FadeOut::create(kTitleFadeSeconds));
        pageState = 1;
        scheduleOnce(&StoryScene::delay, kAfterTitleSeconds);
        return;
    }
    if (title) title->setString(pageText.substr(0, std::min<std::size_t>(typedCount, pageText.size())));
    typedCount += 1;
    playTypewrite();
}

void StoryScene::playSwoosh(float) {
    manager()->playSoundEffect("logo_01.mp3");
    if (storedInt("initialVideo") == 1) {
        scheduleOnce([this](float) { skipClicked(nullptr); }, kReturningSkipKey, kReturningSkipSeconds);
    }
}

void StoryScene::playTypewrite() { manager()->playSoundEffect("typewriter.mp3"); }

void StoryScene::playSound() { manager()->playSoundEffect("continue_01.mp3"); }

// ---- leaving -----------------------------------------------------------------------------

// "initialVideo" stays as it was: only the end of the story marks it seen.
void StoryScene::skipClicked(engine::Ref*) { leave(); }

// The replay pops back to the extras screen with the menu's music; the start-up
// story goes on to the main menu. A second way out in the same frame (the skip
// button as the story ends) finds the story gone.
void StoryScene::leave() {
    if (left) return;
    left = true;
    GameManager* gm = manager();
    if (pushed == 1) {
        gm->stopBackground();
        gm->stopAllEffects();
        gm->playBackground("maintheme_loop_02.mp3");
        engine::Director::sharedDirector()->popScene();
    } else {
        gm->runSceneID(sceneMainMenu, true);
    }
}

// ---- the replay's taps ---------------------------------------------------------------------

void StoryScene::onTouchesEnded(const std::vector<engine::Touch*>&) {
    if (pushed != 1) return;
    if (pageState == 0) {
        if (typedCount < 14) typedCount = 14;
        if (typedCount == 15) {
            unschedule(&StoryScene::monthsAgo);
            unschedule(&StoryScene::delay);
            pageState = 1;
            delay(0);
        }
    }
    // Close to the end of the caption; the events jumped over happen at the page's end.
    static constexpr int kLastJumpedCount[] = {0, 33, 25, 19, 27, 31};
    if (pageState >= 1 && pageState <= 5 && typedCount >= 1 && typedCount <= kLastJumpedCount[pageState]) {
        typedCount = kLastJumpedCount[pageState] + 1;
    }
}
