/*
 * Fills the wait before the game level with either a tap demo or the tip of a randomly drawn
 * power-up, as the stored "showVideoTutorial" says. init builds the chosen content and starts two
 * timers: one adds dots to the loading label, the other ends the wait after a fixed time. The kind
 * drawn for the tip is kept in tipKind, so that the end of the wait can decide what becomes of its
 * zombie. readyToStart links the timers to the touch handler: while it is 0 the dots run and taps
 * are ignored. The first tap after that stores "0", so the next visit shows a tip, and runs the
 * game level.
 */
#include "Classes/frontend/IntermediateMessagesScene.h"

#include <string>

#include "Classes/frontend/TapTutorialLayer.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;

constexpr int kLanguageJapanese = 2;
constexpr int kHeadingText = 100;
constexpr int kTapToContinueText = 77;
constexpr float kHeadingBonus = 10.f;

constexpr float kDotSeconds = 0.2f;
constexpr int kMostDots = 3;
// The label has four states of 0.2 s each, so the wait lasts eight ticks, or two rounds of the
// dots.
constexpr float kLoadingSeconds = 1.6f;
constexpr float kZombieFadeSeconds = 0.25f;

constexpr float kActorsY = 0.4f;
constexpr float kIconY = 0.8f;
// Unrotated, the zombie faces away from the player, which is why the shield's tip turns it to 0
// before it walks off.
constexpr float kFacingPlayer = 180.f;
constexpr float kSmallPlayer = 0.8f;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::Size window() { return engine::Director::sharedDirector()->getWinSize(); }

engine::RepeatForever* looping(engine::Animate* pass) { return engine::RepeatForever::create(pass); }

// One of a tip's two actors on the row 0.4 up: its picture, its x as a fraction
// of the width, and the frames it runs over `seconds`; without frames it stands still.
struct TipActor {
    // The second entry of `frames` is for an actor whose show joins two runs, such as the zombie
    // of the fire gun. An unused entry has a null pattern.
    const char* picture;
    float x;
    FrameRun frames[2];
    float seconds;
};

// One power-up's tip: the player on the left facing the zombie on the right.
// The player loops its frames; the zombie loops its own, or plays them once.
// At "Tap to Continue" the weapons that kill take their zombie away.
struct TipLook {
    PowerUpKind kind;
    TipActor player;
    TipActor zombie;
    bool zombieLoops;
    bool zombieFadesWhenReady;
};

// Also used as a frame pattern for the fire gun. It has no %d, so steps 1 to 5 all name the same
// picture and the zombie is seen unhurt before the burnt frames begin.
const char* const kZombie = "zombie.png";
// Names for the two flags, so that the rows of the table can be read without counting fields.
constexpr bool kLoops = true, kOnce = false;
constexpr bool kFades = true, kStays = false;

// clang-format off
const TipLook kTips[] = {
    {kKindDeflectShield, {"malePlayer.png", 0.4f,  {},                                        0.f},
                         {kZombie,          0.7f,  {{"zombieRun%d.png", 1, 5}},               0.5f}, kLoops, kStays},
    {kKindFreezeGun,     {"freezGun1.png",  0.42f, {{"freezGun%d.png", 1, 3}},                0.5f},
                         {kZombie,          0.58f, {{"zombieFreeze%d.png", 1, 15}},           1.7f}, kLoops, kStays},
    {kKindFireGun,       {"fireGun1.png",   0.42f, {{"fireGun%d.png", 1, 4}},                 0.5f},
                         {kZombie,          0.66f, {{kZombie, 1, 5}, {"burnt%d.png", 1, 19}}, 1.7f}, kLoops, kFades},
    {kKindChainsaw,      {"msaw1.png",      0.5f,  {{"msaw%d.png", 1, 5}},                    1.5f},
                         {kZombie,          0.6f,  {{"zombieSliceed%d.png", 1, 12}},          1.7f}, kLoops, kFades},
    {kKindFreezeBlast,   {"malePlayer.png", 0.4f,  {},                                        0.f},
                         {kZombie,          0.6f,  {{"zombieFreeze%d.png", 1, 15}},           1.2f}, kOnce, kStays},
    {kKindLaserBlast,    {"malePlayer.png", 0.42f, {},                                        0.f},
                         {kZombie,          0.58f, {{"zombieLaser%d.png", 1, 9}},             1.7f}, kLoops, kFades},
};
// clang-format on

const TipLook* tipFor(int kind) {
    // Null for a kind without a row; both callers test for it.
    for (const TipLook& tip : kTips) {
        if (tip.kind == kind) return &tip;
    }
    return nullptr;
}

// One pass over the actor's frames; null for an actor that stands still.
engine::Animate* actorFrames(const TipActor& actor) {
    // The first run decides whether the actor moves at all; a second run is looked at only when
    // there is a first.
    const FrameRun& first = actor.frames[0];
    const FrameRun& second = actor.frames[1];
    if (!first.pattern) return nullptr;
    return second.pattern ? framesOver({first, second}, actor.seconds) : framesOver({first}, actor.seconds);
}

// The fire blast has no tip of its own: the draw never shows it.
int drawTipPowerUp() {
    int id = 0;
    do {
        // The remainder is 0 to 6, so the id is 1 to 7. Drawing again on the excluded id, instead
        // of moving on to its neighbour, keeps the other six about equally likely.
        id = static_cast<int>(engine::SystemSeam::arc4random() % 7) + 1;
    } while (id == kPowerUpFireBlast);
    return id;
}

}  // namespace

engine::Scene* IntermediateMessagesScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (IntermediateMessagesScene* screen = IntermediateMessagesScene::create()) scene->addChild(screen);
    return scene;
}

IntermediateMessagesScene* IntermediateMessagesScene::create() {
    return engine::createAutoreleased<IntermediateMessagesScene>();
}

// The effects are stopped before anything that can fail. The content is added before the loading
// label, and the label before the timers that write to it.
bool IntermediateMessagesScene::init() {
    GameManager* gm = manager();
    gm->stopAllEffects();
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    const engine::Size win = window();
    engine::Sprite* background = engine::Sprite::createOrEmpty("gameBG0.png");
    background->setPosition(Point(0.5f * win.width, 0.5f * win.height));
    gm->setScaleBG(background);
    addChild(background);

    // No music of its own: the menu's plays on, quieter.
    gm->reduceVolumeto(0.2f);

    showTutorialVideo = storedInt("showVideoTutorial");
    // 1 shows the demo and 0 a tip. With any other value only the background and the loading label
    // appear, and the wait and the tap work as usual.
    if (showTutorialVideo == 1) {
        addTitlePicture();
        addHeading(localizedText(kHeadingText)->getString(), 0.75f);
        addDemo();
    } else if (showTutorialVideo == 0) {
        // The border goes in first so that the actors, added later at the same z, are drawn over
        // it. addHeading must come before showAnimCenter, which writes the hint into tipLabel.
        addTipFrame();
        addTitlePicture();
        addHeading("", 0.68f);
        showAnimCenter();
    }

    dotCount = 0;
    addLoadingLabel();
    schedule(&IntermediateMessagesScene::loaderAnim, kDotSeconds);
    scheduleOnce(&IntermediateMessagesScene::doneLoading, kLoadingSeconds);
    readyToStart = 0;
    return true;
}

// The demo's arena under its frame, which measures the arena plus a border.
void IntermediateMessagesScene::addDemo() {
    const engine::Size win = window();
    // The demo goes in first, the frame after it at the default z: the demo's z
    // draws its actors over the frame all the same.
    if (TapTutorialLayer* demo = TapTutorialLayer::create()) {
        demo->setPosition(Point(0, 0));
        demo->setContentSize(getContentSize());
        addChild(demo, TapTutorialLayer::kZOrder, kTutorialLayerTag);
    }
    engine::Sprite* frame = engine::Sprite::create("tutorialFrame.png");
    // The picture's size is a divisor below, so a picture that failed to load ends the method here
    // instead of being replaced by an empty sprite.
    if (!frame) return;
    const engine::Size picture = frame->getContentSize();
    frame->setPosition(Point(0.5f * win.width, 0.4f * win.height));
    // Scales the picture to half the window plus 25 units on either side: with a window 1000 wide,
    // scaleX 1 and a picture 550 wide, (500 + 50) / 550 = 1. The height gets 9 units above and
    // below in the same way.
    frame->setScaleX((0.5f * win.width + 50 * scaleX) / picture.width);
    frame->setScaleY((0.5f * win.height + 18 * scaleY) / picture.height);
    addChild(frame);
}

void IntermediateMessagesScene::addTipFrame() {
    const engine::Size win = window();
    addTipPicture("border.png", 0.5f * win.width, 0.4f * win.height);
}

void IntermediateMessagesScene::addTitlePicture() {
    engine::Sprite* title = addTipPicture("hDTips.png", 0, 0.9f * window().height);
    // addTipPicture places a picture by its default anchor; moving the anchor to the left middle
    // sets the title's left edge on the window's edge.
    title->setAnchorPoint(Point(0, 0.5f));
}

// The heading is a size smaller in Japanese, whose glyphs run wider.
void IntermediateMessagesScene::addHeading(const std::string& text, float y) {
    GameManager* gm = manager();
    const float bonus = gm->getCurrentLanguage() == kLanguageJapanese ? 0.f : kHeadingBonus;
    tipLabel = engine::Label::create(text, gm->getCurrentFont(), gm->getDefaultFontSize(2) + bonus);
    tipLabel->setColor(gm->getDefaultColor(4, 0));
    tipLabel->setPosition(Point(0.5f * window().width, y * window().height));
    gm->setScaleMain(tipLabel);
    addChild(tipLabel);
}

void IntermediateMessagesScene::addLoadingLabel() {
    GameManager* gm = manager();
    loadingLabel = engine::Label::create("Loading", gm->getCurrentFont(), gm->getDefaultFontSize(2));
    loadingLabel->setColor(gm->getDefaultColor(4, 0));
    // The negative anchor lifts the text 0.4 of its height off the bottom edge. Anchored on the
    // left, the word stays in place while the dots make the label longer.
    loadingLabel->setAnchorPoint(Point(0, -0.4f));
    loadingLabel->setPosition(Point(0.8f * window().width, 0));
    gm->setScaleMain(loadingLabel);
    addChild(loadingLabel);
}

// A picture at (x, y) with the uniform scale; an empty sprite when it cannot be loaded.
engine::Sprite* IntermediateMessagesScene::addTipPicture(const char* file, float x, float y) {
    engine::Sprite* picture = engine::Sprite::createOrEmpty(file);
    picture->setPosition(Point(x, y));
    manager()->setScaleMain(picture);
    addChild(picture);
    // The picture is already a child of this layer. Callers use the pointer to change its anchor,
    // scale or rotation, or to run actions on it.
    return picture;
}

// ---- the power-up tip -------------------------------------------------------------

void IntermediateMessagesScene::showAnimCenter() {
    // The id picks the icon and the hint, while the kind derived from it picks the actors. Both
    // are needed to the end of the method.
    const int id = drawTipPowerUp();
    manager()->flurryLogEvents(
        engine::String::createWithFormat("Intermediate/Tips Scence: Power Up displayed -> %d", id)->getString());
    tipKind = powerUpKind(id);
    const TipLook* tip = tipFor(tipKind);
    // Leaves before any actor is made, so there is no icon and no hint either.
    if (!tip) return;

    const engine::Size win = window();
    const float row = kActorsY * win.height;
    tipPlayer = addTipPicture(tip->player.picture, tip->player.x * win.width, row);
    // Replaces the scale that addTipPicture has just set.
    if (tipKind == kKindFreezeBlast || tipKind == kKindLaserBlast) manager()->setScaleMain(tipPlayer, kSmallPlayer);
    if (engine::Animate* frames = actorFrames(tip->player)) tipPlayer->runAction(looping(frames));

    tipZombie = addTipPicture(tip->zombie.picture, tip->zombie.x * win.width, row);
    tipZombie->setRotation(kFacingPlayer);
    if (engine::Animate* frames = actorFrames(tip->zombie)) {
        // The cast gives both branches of the choice one type, since a loop and a single pass are
        // different action classes.
        tipZombie->runAction(tip->zombieLoops ? static_cast<engine::Action*>(looping(frames)) : frames);
    }

    // The actors' own frames go on running beside what is added here; these three kinds need
    // something more that moves or covers the player.
    switch (tipKind) {
        case kKindDeflectShield:
            // The zombie walks up to the shield, turns away and walks on.
            tipZombie->runAction(engine::Sequence::create(
                {engine::MoveTo::create(0.8f, Point(0.55f * win.width, row)), engine::RotateTo::create(0.15f, 0),
                 engine::MoveTo::create(0.8f, Point(0.65f * win.width, row))}));
            // Stands at the player's own x and is added after him, so it is drawn over him.
            addTipPicture("deflectAnim.png", 0.4f * win.width, row);
            break;
        case kKindFreezeBlast: {
            // Starts next to the player and reaches the zombie's place, 0.6 of the width, after
            // 1.5 s, spinning on the way through a second action. doneLoading does not stop it, so
            // it can still fade out after the wait has ended.
            engine::Sprite* tornado = addTipPicture("tornado1.png", 0.42f * win.width, row);
            manager()->setScaleMain(tornado, 0.4f);
            tornado->runAction(looping(framesOver({{"tornado%d.png", 1, 6}}, 0.15f)));
            tornado->runAction(engine::Sequence::create(
                {engine::MoveTo::create(1.5f, Point(0.6f * win.width, row)), engine::FadeOut::create(0.25f)}));
            break;
        }
        case kKindLaserBlast: {
            engine::Sprite* beam = addTipPicture("laser1.png", 0.2f * win.width, row);
            beam->setScaleX(0.6f * scaleX4);
            beam->setScaleY(0.42f * scaleY4);
            // The delay is as long as the flight, so the beam starts to fade just as it arrives.
            // It covers 0.55 of the width in 0.55 s, passing the player at 0.42 and the zombie at
            // 0.58.
            beam->runAction(engine::Spawn::create(
                {engine::MoveTo::create(0.55f, Point(0.75f * win.width, row)),
                 engine::Sequence::create({engine::DelayTime::create(0.55f), engine::FadeOut::create(0.25f)})}));
            break;
        }
        // The guns and the chainsaw show their whole effect in the frames of the two actors.
        default:
            break;
    }

    addTipPicture(powerUpIconName(id), 0.5f * win.width, kIconY * win.height);
    tipLabel->setString(localizedText(powerUpHintText(id))->getString());
}

// ---- loading and the tap -------------------------------------------------------------

// "Loading", then one, two, three and no dots in turn, one ". " each.
void IntermediateMessagesScene::loaderAnim(float) {
    // The timer is not unscheduled when the wait ends; without this test its next tick would write
    // "Loading" over "Tap to Continue".
    if (readyToStart != 0) return;
    // The remainder by 4 brings 3 back to 0.
    dotCount = (dotCount + 1) % (kMostDots + 1);
    std::string text = "Loading ";
    for (int dot = 0; dot < dotCount; ++dot) text += ". ";
    loadingLabel->setString(text);
}

void IntermediateMessagesScene::doneLoading(float) {
    // showAnimCenter sets both actors or neither, so testing the zombie covers the player too; the
    // demo has no such actors. Stopping cuts off whatever still runs: the shield's walk takes 0.8
    // + 0.15 + 0.8 = 1.75 s, a little longer than the wait.
    if (tipZombie) {
        tipZombie->stopAllActions();
        tipPlayer->stopAllActions();
        const TipLook* tip = tipFor(tipKind);
        // Started after stopAllActions, which would otherwise end the fade as well.
        if (tip && tip->zombieFadesWhenReady) tipZombie->runAction(engine::FadeOut::create(kZombieFadeSeconds));
    }
    loadingLabel->setString(localizedText(kTapToContinueText)->getString());
    manager()->playSoundEffect("continue_01.mp3");
    // The label now hangs from the right edge, because the length of the translated text varies.
    // An anchor of 1.1 leaves a tenth of its width free: a text 200 wide ends 20 units before the
    // edge.
    loadingLabel->setAnchorPoint(Point(1.1f, -0.4f));
    loadingLabel->setPosition(Point(window().width, 0));
    // From here on a tap is accepted and loaderAnim does nothing.
    readyToStart = 1;
}

void IntermediateMessagesScene::onTouchesBegan(const std::vector<engine::Touch*>&) {
    // Only the first tap after "Tap to Continue" leaves; the screen stays up for the fade.
    if (readyToStart != 1 || leaving) return;
    // Set before anything else, so that another tap during the fade cannot run the game level
    // twice.
    leaving = true;
    // Zeroed before the level is run, so that it does not begin with counts left from this screen.
    zombieInsideVideo = 0;
    totalFriendsSaved = 0;
    friendSaved = 0;
    // Found only when the demo was shown. Its updates stop before its children go, so no later
    // frame works on removed actors while the screen fades.
    if (engine::Node* demo = getChildByTag(kTutorialLayerTag)) {
        demo->unscheduleUpdate();
        demo->removeAllChildrenWithCleanup(true);
    }
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    // The demo is thereby shown until a tap has left this screen once. Flushing right away keeps
    // that even if the game is closed during the level.
    store->setStringForKey("showVideoTutorial", "0");
    store->flush();
    GameManager* gm = manager();
    gm->stopAllEffects();
    gm->runSceneID(sceneGameLevel, true);
}
