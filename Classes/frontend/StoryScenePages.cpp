// The story's five pages: each strip slides in from the left, its caption is
// typed letter by letter, pictures pop up at fixed counts of the typing, and
// the page's end brings the next picture in from the right.

#include <algorithm>
#include <cstring>

#include "Classes/frontend/StoryScene.h"
#include "Classes/services/Fonts.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Point;

constexpr float kTickSeconds = 0.1f;

constexpr float kSlideInSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kOvershoot = 30.f;
constexpr float kCaptionBoxWidth = 0.8f;
constexpr float kCaptionBoxHeight = 0.7f;

constexpr float kPopUpSeconds = 0.2f;
constexpr float kPopUpSettleSeconds = 0.05f;
constexpr float kNextPictureSeconds = 0.5f;

engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }
// Pictures and strips cover the screen on both axes.
float coverScale() { return std::max(scaleX, scaleY); }

}  // namespace

struct StoryScene::Page {
    const char* strip;
    bool atTop;  // the strip hangs from the top edge, else it stands on the bottom
    const char* caption;
    bool wrapped;  // in a box of 0.8 x 0.7 of the strip, else one line
    bool hidden;   // the strip and its caption never show
    float slideWait;
    bool typewriter;
    float stripHiddenAfter;  // at the page's end; below 0 the strip stays
    const char* nextPicture;
    float nextPictureWait;
    float nextStateAfter;
    void (StoryScene::*tick)(float);
};

const StoryScene::Page& StoryScene::page(int number) {
    static const Page kPages[] = {
        {"1yellow.png", false, "Dr. Orrin Was Inspecting the Z-Virus", true, false, 0.6f, true, 1.2f, "2story.png",
         1.0f, 1.6f, &StoryScene::story1Text},
        // Pages 2 and 3 share their strip picture.
        {"3yellow.png", true, "Then the accident happened.", false, false, 0.5f, true, 1.2f, "3story.png", 1.0f, 1.6f,
         &StoryScene::story2Text},
        {"3yellow.png", true, "He got Zombie-fied!!!", false, false, 0.5f, true, 1.2f, "4story.png", 1.0f, 1.3f,
         &StoryScene::story3Text},
        {"4yellow.png", false, "Then the inevitable happened.", false, false, 0.5f, true, 0.1f, "5story.png", 3.0f,
         2.8f, &StoryScene::story4Text},
        {"5yellow.png", false, "I have \"the cure\" to save the world.", true, true, 0.5f, false, -1.f, nullptr, 0.f,
         1.3f, &StoryScene::story5Text},
    };
    return kPages[std::clamp(number, 1, 5) - 1];
}

void StoryScene::story1Text(float) { pageTick(1); }
void StoryScene::story2Text(float) { pageTick(2); }
void StoryScene::story3Text(float) { pageTick(3); }
void StoryScene::story4Text(float) { pageTick(4); }
void StoryScene::story5Text(float) { pageTick(5); }

engine::Node* StoryScene::pagePicture(int number) const { return getChildByTag(pictureTagOf(number)); }

// ---- a page's start: its strip slides in, overshooting a little ----------------------------

void StoryScene::startPage(int number) {
    const Page& p = page(number);
    const engine::Size win = window();
    if (number == 1) addFirstPicture();

    const float y = p.atTop ? win.height : 0.f;
    engine::Sprite* strip = engine::Sprite::createOrEmpty(p.strip);
    strip->setAnchorPoint(Point(0, p.atTop ? 1.f : 0.f));
    strip->setPosition(Point(-win.width, y));
    strip->setScale(coverScale());
    strip->setVisible(!p.hidden);
    addChild(strip, 0, stripTagOf(number));

    pageText = p.caption;
    typedCount = 0;
    textLength = static_cast<int>(pageText.size()) + 1;
    strip->runAction(engine::Sequence::create({
        engine::DelayTime::create(p.slideWait),
        engine::MoveTo::create(kSlideInSeconds, Point(kOvershoot * scaleX, y)),
        engine::MoveTo::create(kSettleSeconds, Point(0, y)),
        engine::CallFunc::create([this, number] { pageTick(number); }),
    }));
}

// The first picture fades in large and settles, then creeps closer for the rest of the page.
void StoryScene::addFirstPicture() {
    const engine::Size win = window();
    const float s = coverScale();
    engine::Sprite* first = engine::Sprite::createOrEmpty("1story.png");
    first->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    first->setScale(2 * s);
    first->setOpacity(200);
    first->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.5f, s),
                                  engine::DelayTime::create(0.2f), engine::ScaleTo::create(30.f, 1.5f * s)}));
    addChild(first, 0, pictureTagOf(1));
}

// ---- the typewriter ------------------------------------------------------------------------

// Tick 1 makes the empty caption, tick L - 1 shows the whole of it and tick L + 1
// ends the page (L being the caption's length plus one).
void StoryScene::pageTick(int number) {
    const Page& p = page(number);
    engine::Node* strip = getChildByTag(stripTagOf(number));
    if (!strip) return;

    if (typedCount == 0) {
        GameManager* gm = GameManager::sharedGameManager();
        const engine::Size box = strip->getContentSize();
        engine::Label* caption =
            p.wrapped
                ? engine::Label::create("", kDisplayFont, gm->getDefaultFontSize(2),
                                        engine::Size(kCaptionBoxWidth * box.width, kCaptionBoxHeight * box.height),
                                        engine::TextAlignment::Center, engine::VerticalTextAlignment::Center)
                : engine::Label::create("", kDisplayFont, gm->getDefaultFontSize(2));
        caption->setColor(engine::Color3B(0, 0, 0));
        caption->setPosition(Point(0.5f * box.width, 0.5f * box.height));
        caption->setVisible(!p.hidden);
        strip->addChild(caption, 0, kCaptionTag);
        schedule(p.tick, kTickSeconds);
        typedCount = 1;
        if (number == 5) {
            // The page's words are in its picture.
            const bool tallWindow = scaleX > 2.0f || scaleX == 1.109375f;
            popUp(pagePicture(5), "5text.png", 0.75f, tallWindow ? 0.75f : 0.85f, kFirstPopUpTag, 1.0f, 0.8f);
        }
        if (p.typewriter) playTypewrite();
        return;
    }
    if (typedCount >= textLength) {
        endPage(number);
        return;
    }
    pageEvent(number, pagePicture(number));
    typedCount += 1;
    // The count runs one past the caption's end on the last typing tick.
    if (auto* caption = strip->getChildByTagAs<engine::Label>(kCaptionTag)) {
        caption->setString(pageText.substr(0, std::min<std::size_t>(typedCount, pageText.size())));
    }
    if (p.typewriter) playTypewrite();
}

// What happens when the tick finds the count at its mark; a tap that jumps the
// count leaves the page's end to make the pictures it skipped.
void StoryScene::pageEvent(int number, engine::Node* art) {
    const int count = typedCount;
    const int length = textLength;
    switch (number) {
        case 2:
            if (count == length / 2) popUp(art, "2scrash.png", 0.27f, 0.43f, kFirstPopUpTag, 1.2f, 1.0f);
            if (count == length - 1) popUp(art, "2Oh.png", 0.75f, 0.9f, kSecondPopUpTag, 1.2f, 1.0f);
            break;
        case 3:
            if (count == length / 2) popUp(art, "3brains.png", 0.3f, 0.3f, kFirstPopUpTag, 1.4f, 1.2f, -30.f);
            if (count == length - length / 3) popUp(art, "3brains.png", 0.47f, 0.55f, kSecondPopUpTag, 0.6f, 0.5f);
            break;
        case 4:
            if (count == length / 2) popUp(art, "4crash.png", 0.9f, 0.33f, kSecondPopUpTag, 1.2f, 1.0f);
            if (count == length - 1) {
                if (engine::Node* strip = getChildByTag(stripTagOf(4))) {
                    const float y = strip->getPositionY();
                    strip->runAction(engine::Sequence::create(
                        {engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, Point(-window().width, y))}));
                }
            }
            break;
        case 5:
            if (count == 1 && art) art->runAction(engine::ScaleTo::create(40.f, 1.5f * coverScale()));
            break;
        default:
            break;
    }
}

// ---- a page's end --------------------------------------------------------------------------

void StoryScene::endPage(int number) {
    const Page& p = page(number);
    pageState = number + 1;
    unschedule(p.tick);
    engine::Node* art = pagePicture(number);
    engine::Node* strip = getChildByTag(stripTagOf(number));

    switch (number) {
        case 2:
            popUp(art, "2Oh.png", 0.75f, 0.9f, kSecondPopUpTag, 1.2f, 1.0f);
            popUp(art, "2scrash.png", 0.27f, 0.43f, kFirstPopUpTag, 1.2f, 1.0f);
            break;
        case 3:
            popUp(art, "3brains.png", 0.47f, 0.55f, kSecondPopUpTag, 0.6f, 0.5f);
            popUp(art, "3brains.png", 0.3f, 0.3f, kFirstPopUpTag, 1.2f, 1.0f, -30.f);
            break;
        case 4:
            popUp(art, "4help.png", 0.34f, 0.39f, kFirstPopUpTag, 1.0f, 0.8f);
            popUp(art, "4crash.png", 0.9f, 0.33f, kSecondPopUpTag, 1.2f, 1.0f);
            break;
        default:
            break;
    }
    if (strip && p.stripHiddenAfter >= 0) {
        strip->runAction(
            engine::Sequence::create({engine::DelayTime::create(p.stripHiddenAfter), engine::Hide::create()}));
    }
    if (p.nextPicture) slideInNextPicture(p.nextPicture, pictureTagOf(number + 1), p.nextPictureWait);
    scheduleOnce(&StoryScene::delay, p.nextStateAfter);
}

// The next page's picture waits off screen to the right, then slides to the centre.
// The two pictures drawn tall sit lower on a window they would overflow.
void StoryScene::slideInNextPicture(const char* file, int tag, float wait) {
    const engine::Size win = window();
    const bool last = std::strcmp(file, "5story.png") == 0;
    engine::Sprite* next = engine::Sprite::createOrEmpty(file);
    next->setScale(last ? 0.99f * coverScale() : coverScale());
    const bool mayOverflow = last || std::strcmp(file, "2story.png") == 0;
    const float y = (mayOverflow && next->boundingBox().size.height * 0.95f >= win.height ? 0.4f : 0.5f) * win.height;
    next->setPosition(Point(2 * win.width, y));
    next->runAction(engine::Sequence::create(
        {engine::DelayTime::create(wait), engine::MoveTo::create(kNextPictureSeconds, Point(0.5f * win.width, y))}));
    addChild(next, 0, tag);
}

void StoryScene::popUp(engine::Node* art, const char* file, float x, float y, int tag, float first, float second,
                       float rotation) {
    if (!art || art->getChildByTag(tag)) return;
    engine::Sprite* shown = engine::Sprite::createOrEmpty(file);
    const engine::Size size = art->getContentSize();
    shown->setPosition(Point(x * size.width, y * size.height));
    shown->setRotation(rotation);
    shown->setScale(0);
    shown->runAction(engine::Sequence::create({engine::ScaleTo::create(kPopUpSeconds, first),
                                               engine::CallFunc::create(this, &StoryScene::playSound),
                                               engine::ScaleTo::create(kPopUpSettleSeconds, second)}));
    art->addChild(shown, 0, tag);
}
