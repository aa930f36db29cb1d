// Steering the player: touch and drag, the joystick, the back key, and the
// pause screen that the pause button and the back key open.

#include <cstdlib>
#include <string>
#include <utility>

#include "Classes/play/GameLevel.h"
#include "Classes/play/PanelWidgets.h"
#include "Classes/play/Player.h"
#include "Classes/play/ReviveLayer.h"
#include "Classes/services/ButtonSprite.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/String.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Joystick.h"
#include "engine/scene/JoystickHolder.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::Point;
using engine::Rect;

// The player covers this share of the remaining distance per frame.
constexpr int kEasingDivisor = -7;
// At scale 1 the stick's square is 98 * 1.4 = 137.2 points a side. initJoystick puts the same
// factor on both sprites.
constexpr float kJoystickScale = 1.4f;
constexpr float kJoystickSide = 98.f;
// Share of the window that a push aims across. applyJoystick halves it, so a velocity of 1 aims a
// tenth of the window ahead.
constexpr float kJoystickReach = 0.2f;
constexpr float kPauseChartDelay = 3.0f;
// Names the delayed task on pauseOverlay. Both ways of closing the screen cancel it by this key,
// so a closed pause screen leaves no chart pending.
const char* const kPauseChartKey = "showPauseChart";

// Tags that pauseButton sets and menuCloseCallback switches on. pauseButton treats a tag other
// than the first two as the resume button.
enum PauseButton { kMainMenuButton = 1, kRestartButton = 2, kResumeButton = 3 };

// Both coordinates are written together as text. initJoystick looks at jX alone to learn whether a
// centre was ever stored, so neither key may be written without the other.
void storeJoystickCentre(const Point& centre) {
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    store->setStringForKey("jX", engine::String::createWithFormat("%f", centre.x)->getString());
    store->setStringForKey("jY", engine::String::createWithFormat("%f", centre.y)->getString());
    store->flush();
}

// Keeps a base of that size whole on the window, on one axis.
float clampToWindow(float centre, float baseSize, float windowSize) {
    // With a base of 100 on a window of 480, a centre of 30 becomes 50, one of 460 becomes 430,
    // and 200 stays as it is.
    if (centre - 0.5f * baseSize < 0) return 0.5f * baseSize;
    if (centre + 0.5f * baseSize > windowSize) return windowSize - 0.5f * baseSize;
    return centre;
}

}  // namespace

// ---- touch and drag ---------------------------------------------------------------

bool GameLevel::isInExcludedCorner(const Point& location) const {
    // The finger counts as a box of 2 by 2 points. On a window of 480 by 320 the right corner
    // starts at (408, 240), and the left one spans x 0 to 72 from y 281.6 up. The sides of 1000
    // carry the boxes on past the window's edge.
    const float w = winSize.width;
    const float h = winSize.height;
    const Rect touchBox(location.x, location.y, 2, 2);
    const Rect topRight(0.85f * w, 0.75f * h, 1000, 1000);
    const Rect topLeft(0, 0.88f * h, 0.15f * w, 1000);
    return touchBox.intersectsRect(topRight) || touchBox.intersectsRect(topLeft);
}

// Watches every touch and never claims it, so the standard handlers get it too.
bool GameLevel::onTouchBegan(engine::Touch* touch) {
    engine::log("GAMELEVEL TOUCH");
    const Point location = touch->getLocation();
    fingerDown = 1;

    // Each tap during the revive offer shortens it by 20 more than the one before.
    if (crystalScreenDisplayed == 1) {
        // The offer does not swallow the tap: the code below still records the target, but update
        // moves nobody while the offer shows.
        reviveLayer->updateProgress(tapMeter);
        tapMeter += 20;
    }

    // A touch in a corner has already set fingerDown and counted as a tap on the offer. It just
    // leaves the target and the joystick where they were.
    if (isInExcludedCorner(location)) return false;
    moveTarget = location;

    // With the joystick chosen, its base jumps to the finger, kept whole on the window, and the
    // place is stored for the next start. An open overlay blocks this, so tapping its buttons does
    // not drag the joystick along.
    if (selectedController == 1 && overlayOpen == 0 && joystickHolder) {
        const engine::Size base = joystickBase->boundingBox().size;
        const Point centre(clampToWindow(location.x, base.width, winSize.width),
                           clampToWindow(location.y, base.height, winSize.height));
        storeJoystickCentre(centre);
        joystickHolder->setPosition(centre);
    }
    return false;
}

// Follows the first touch of the list. This only records the target; update walks the player
// toward it frame by frame when touch steering is chosen.
void GameLevel::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const Point location = touches.front()->getLocation();
    if (!isInExcludedCorner(location)) moveTarget = location;
}

void GameLevel::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    // A flag, not a count: lifting one of two fingers clears it as well.
    fingerDown = 0;
    if (pauseOverlay->isVisible()) {
        // The player stays where it stood once play resumes.
        moveTarget = player->getPosition();
        return;
    }
    if (touches.empty()) return;
    const Point location = touches.front()->getLocation();
    if (!isInExcludedCorner(location)) moveTarget = location;
}

// One frame's step toward the target. update calls it with moveTarget for touch steering, and
// applyJoystick with a point just ahead of the player.
void GameLevel::setCharacterTo(const Point& target) {
    const Point at = player->getPosition();
    const float angle = CGPointToDegree(target - at);
    // The angle is 0 when the player stands on the target, so a player that has arrived keeps its
    // last heading. The sign flips because the angle grows counter-clockwise and a node's rotation
    // runs the other way.
    if (angle != 0) player->setRotation(-angle);
    player->changeState(target == at ? kStateIdle : kStateActive, kDirectionCaught);

    // Truncated to whole points, then divided toward zero: within 6 points of
    // the target on an axis the step is 0.
    int dx = static_cast<int>(at.x - target.x) / kEasingDivisor;
    // The negative divisor turns "position minus target" into a step toward the target: from 100
    // to 170 gives -70 / -7 = 10, from 50 to 20 gives 30 / -7 = -4.
    int dy = static_cast<int>(at.y - target.y) / kEasingDivisor;

    const engine::Size box = player->boundingBox().size;
    // A step that would push the box over an edge is dropped, not shortened. The axes are tested
    // apart, so the player still slides along the edge. With a box 40 wide on a window of 480, a
    // step of 10 from x 455 would reach 485, so dx becomes 0.
    if (at.x + 0.5f * box.width + dx > winSize.width || at.x - 0.5f * box.width + dx < 0) dx = 0;
    if (at.y + 0.5f * box.height + dy > winSize.height || at.y - 0.5f * box.height + dy < 0) dy = 0;
    player->setPosition(Point(at.x + dx, at.y + dy));

    // Tested after the edge check, so a player held at an edge counts as standing. The marker
    // shows where it rests, once no finger is down and unless the end of the game forbids it.
    if (dx == 0 && dy == 0 && fingerDown == 0) {
        playerMarker->setPosition(player->getPosition());
        playerMarker->setVisible(gameEndStopKillingPlayer != 1);
    } else {
        playerMarker->setVisible(false);
    }
}

// ---- the joystick -------------------------------------------------------------------

void GameLevel::initJoystick() {
    joystickBase = engine::Sprite::createOrEmpty("dpadDown.png");
    joystickThumb = engine::Sprite::createOrEmpty("joystickDown.png");
    joystickHolder = engine::JoystickHolder::create();
    joystickHolder->setBackgroundSprite(joystickBase);
    joystickHolder->setThumbSprite(joystickThumb);
    // The scale has to be set before the default centre is worked out below, because boundingBox
    // measures the base as scaled.
    joystickBase->setScale(kJoystickScale * scaleY4);
    joystickThumb->setScale(kJoystickScale * scaleY4);

    const Rect stickRect(0, 0, kJoystickSide * kJoystickScale * scaleX4, kJoystickSide * kJoystickScale * scaleY4);

    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    Point centre;
    // Text rather than a number, so that "never stored" can be told from a centre at 0.
    // onTouchBegan clamped the point before storing it.
    if (!store->getStringForKey("jX").empty()) {
        centre = Point(static_cast<float>(std::atof(store->getStringForKey("jX").c_str())),
                       static_cast<float>(std::atof(store->getStringForKey("jY").c_str())));
    } else {
        // Both offsets take the horizontal scale.
        const engine::Size base = joystickBase->boundingBox().size;
        // With scaleX at 1 and a base 100 points square, the centre lands at (60, 60), leaving a
        // gap of 10 to the left and lower edges.
        centre = Point(10 * scaleX + 0.5f * base.width, 10 * scaleX + 0.5f * base.height);
        storeJoystickCentre(centre);
    }

    joystickHolder->setPosition(centre);
    joystick = engine::Joystick::create(stickRect);
    joystickHolder->setJoystick(joystick);
    addChild(joystickHolder, kZJoystick);
    joystick->setZOrder(kZJoystick);
}

// Runs once a frame from update while the joystick is the chosen control.
void GameLevel::applyJoystick(engine::JoystickHolder* stick, engine::Node* character, float) {
    if (!stick || !character) return;
    if (stick->isActive()) {
        if (joystickBase->getOpacity() != 50) {
            joystickThumb->setOpacity(50);
            joystickBase->setOpacity(60);
        }
    } else if (joystickBase->getOpacity() != 200) {
        joystickThumb->setOpacity(200);
        joystickBase->setOpacity(200);
    }

    // The target is set afresh from the player's own place each time, so the push sets a speed,
    // not a destination. On a window 480 wide a velocity of 1 aims 48 points ahead, and
    // setCharacterTo makes that 6 points a frame. Below 7 points ahead, a velocity of about 0.146,
    // the player turns without moving. At rest target and position are equal, which gives the idle
    // state.
    const Point velocity = stick->getVelocity();
    const Point ahead(velocity.x * winSize.width * kJoystickReach * 0.5f,
                      velocity.y * winSize.height * kJoystickReach * 0.5f);
    setCharacterTo(character->getPosition() + ahead);
}

// ---- the back key -------------------------------------------------------------------

void GameLevel::keyBackClicked() {
    engine::log("YES! BACK KEY PRESSED");
    // The control choice of the first game has no pause screen to open.
    if (selectedController == -1) return;
    // The key toggles the screen. During the revive offer overlayOpen is already 1, so
    // pauseCallback returns at once and the key does nothing.
    if (pauseVisible != 1) {
        pauseCallback(nullptr);
        return;
    }
    // The same steps that menuCloseCallback takes before its switch. resumeFromPause does not do
    // them itself and relies on its callers.
    pauseOverlay->unschedule(kPauseChartKey);
    overlayOpen = 0;
    gameManager->playSoundEffect("button_click_01.mp3");
    resumeFromPause();
}

// ---- the pause screen ---------------------------------------------------------------

void GameLevel::pauseCallback(engine::Ref*) {
    // Keeps the screen off the revive offer, and keeps a second panel from being stacked on an
    // open one.
    if (overlayOpen == 1) return;
    // A return from the background asks for this screen; once it shows, the asking is answered.
    gamePlayShouldShowPause = 0;
    // Type 1 clears the message bar and the banner without showing anything new.
    showMessageLabel(1, "", 0);
    gameManager->playSoundEffect("button_click_01.mp3");
    pauseVisible = 1;
    overlayOpen = 1;
    gameManager->cacheChartboostAdAndroid();

    // Built anew for each pause, so it shows the score and the friends of this moment.
    // resumeFromPause removes it again.
    engine::Sprite* panel = buildPausePanel();
    gameManager->flurryLogEvents("GameLevel: Pause Button Clicked");

    // On the overlay, whose timers run on while the level's are paused.
    pauseOverlay->scheduleOnce([this](float dt) { showPauseChart(dt); }, kPauseChartKey, kPauseChartDelay);

    pauseOverlay->setVisible(true);
    pauseOverlay->addChild(panel);
    const engine::Size panelSize = panel->getContentSize();
    // This menu hangs on the overlay, so its button is placed from the window's corner. The other
    // two hang on the panel and move and scale with it.
    engine::Menu* mainMenu = engine::Menu::create({pauseButton(kMainMenuButton, panelSize)});
    mainMenu->setPosition(Point(0, 0));
    pauseOverlay->addChild(mainMenu);
    engine::Menu* panelMenu =
        engine::Menu::create({pauseButton(kRestartButton, panelSize), pauseButton(kResumeButton, panelSize)});
    panelMenu->setPosition(Point(0, 0));
    panel->addChild(panelMenu);

    setPlayPaused(true);
}

// Reached when the screen has stayed open for three seconds. The caching call was made when the
// screen opened, which gives the ad that much time to arrive.
void GameLevel::showPauseChart(float) {
    pauseOverlay->unschedule(kPauseChartKey);
    gameManager->loadChartboostAdAndroid();
}

// Shared by the three buttons, told apart by tag. The sender must be a node, as the cast is
// unchecked.
void GameLevel::menuCloseCallback(engine::Ref* sender) {
    pauseOverlay->unschedule(kPauseChartKey);
    overlayOpen = 0;
    gameManager->playSoundEffect("button_click_01.mp3");
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        // Leaving and restarting do not undo setPlayPaused, since another scene takes over from
        // this level.
        case kMainMenuButton:
            gameManager->stopBackground();
            pauseVisible = 0;
            gameManager->flurryLogEvents("GameLevel: Pause Screen -> Main Menu Clicked");
            gameManager->runSceneID(sceneMainMenu, true);
            break;
        case kRestartButton:
            gameManager->flurryLogEvents("GameLevel: Pause Screen -> Game Restarted");
            pauseVisible = 0;
            gameManager->runSceneID(sceneGameLevel, true);
            break;
        case kResumeButton:
            resumeFromPause();
            break;
        default:
            return;
    }
    // resumeFromPause wakes the director too, because the back key gets there without passing
    // through here.
    engine::Director::sharedDirector()->resume();
}

void GameLevel::resumeFromPause() {
    gameManager->flurryLogEvents("GameLevel: Pause Screen -> Game Resumed");
    // The overlay is hidden before play is let go: update and timeConsumption both ask whether it
    // is visible.
    pauseOverlay->setVisible(false);
    pauseOverlay->removeAllChildren();
    pauseVisible = 0;
    // A trip to the background while the screen showed found it open already.
    gamePlayShouldShowPause = 0;

    // The stored texts as they stand.
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    crystalsLabel->setString(store->getStringForKey(profileKey("diamonds")));
    coinsLabel->setString(store->getStringForKey(profileKey("coins")));

    setPlayPaused(false);
    // The player comes back with the same power that a paid revive starts.
    player->startRevivePower();
    // A tick of timeConsumption with the overlay showing hides the bar, so it is put back here.
    timerBar->setVisible(true);
    engine::Director::sharedDirector()->resume();
}

// The level, its timer bar, everything in the world and the marker; the
// player's own timers, the HUD and the overlays run on.
void GameLevel::setPlayPaused(bool paused) {
    // Takes the world's direct children as they are at the time of the call. Something added to
    // the world between pausing and resuming is resumed along with the rest.
    std::vector<engine::Node*> nodes = {this, timerBar, playerMarker};
    for (engine::Node* child : worldLayer->getChildren()) nodes.push_back(child);
    for (engine::Node* node : nodes) {
        if (paused) {
            node->pauseSchedulerAndActions();
        } else {
            node->resumeSchedulerAndActions();
        }
    }
}

// Places are fractions of the panel's unscaled size, and the panel's own scale then carries its
// children along. The caller adds the result to the overlay.
engine::Sprite* GameLevel::buildPausePanel() {
    GameManager* manager = gameManager;
    const bool arabic = manager->getCurrentLanguage() == 1;
    const engine::Color3B yellow(225, 224, 0);
    const std::string font = manager->getCurrentFont();
    const float bodySize = manager->getDefaultFontSize(2) + (currentDevice == 1 ? 5 : 0);

    engine::Sprite* panel = engine::Sprite::createOrEmpty("userScreenBG.png");
    panel->setPosition(Point(0.5f * winSize.width, 0.5f * winSize.height));
    panel->setScaleX(scaleX4);
    panel->setScaleY(1.1f * scaleY4);
    const engine::Size size = panel->getContentSize();
    auto at = [&size](float fx, float fy) { return Point(fx * size.width, fy * size.height); };

    // The bar is optional and is left out when its picture gives no sprite. Its anchor is the top
    // edge, so it hangs down from 96 percent of the height.
    if (engine::Sprite* titleBar = engine::Sprite::create("blueTitleBG.png")) {
        titleBar->setAnchorPoint(Point(0.5f, 1));
        titleBar->setPosition(at(0.5f, 0.96f));
        titleBar->setScaleX(1.8f);
        titleBar->setScaleY(1.4f);
        panel->addChild(titleBar);
    }

    auto addText = [&](const std::string& text, float fontSize, const Point& anchor, const Point& place,
                       const engine::Color3B* color) {
        engine::Label* label = engine::Label::create(text, font, fontSize);
        label->setAnchorPoint(anchor);
        label->setPosition(place);
        if (color) label->setColor(*color);
        panel->addChild(label);
        return label;
    };
    // The title wraps and centres within 800 points, which addText does not offer.
    engine::Label* title =
        engine::Label::create(localizedText(30)->getString(), font, manager->getDefaultFontSize(2) + 20,
                              engine::Size(800, 0), engine::TextAlignment::Center);
    title->setPosition(arabic ? at(0.5f, 0.855f) : at(0.5f, 0.875f));
    title->setColor(yellow);
    panel->addChild(title);

    const Point centre(0.5f, 0.5f);
    // Arabic mirrors the rows: captions end at 78 percent of the width with the numbers at 25
    // percent, where otherwise captions start at 20 percent and the numbers sit at 72.
    const Point captionAnchor = arabic ? Point(1, 0.5f) : Point(0, 0.5f);
    const float captionX = arabic ? 0.78f : 0.2f;
    const float valueX = arabic ? 0.25f : 0.72f;
    addText(localizedText(33)->getString(), bodySize, centre, at(0.5f, 0.7f), &yellow);
    // Text 34 captions the friends saved and text 35 the score. The heights 0.6 and 0.45 are
    // repeated for the numbers below and must change together.
    for (const auto& [text, y] : {std::pair{34, 0.6f}, std::pair{35, 0.45f}}) {
        engine::Label* caption =
            addText(localizedText(text)->getString(), bodySize, captionAnchor, at(captionX, y), nullptr);
        fitToWidth(caption, kPanelCaptionRoom * size.width);
    }
    addText(std::to_string(totalFriendsSaved), bodySize + 10, centre, at(valueX, 0.6f), &yellow);
    addText(std::to_string(totalScore), bodySize + 10, centre, at(valueX, 0.45f), &yellow);
    return panel;
}

engine::MenuItemSprite* GameLevel::pauseButton(int tag, const engine::Size& panelSize) {
    static const IconButtonStyle kMainMenu{
        84, 0, 1, -4, -4, 0.1f, 0.9f, "mainMenuIconNormal.png", "mainMenuIconPressed.png"};
    static const IconButtonStyle kRestart{
        82, 0, 1, 0, -2, 0.15f, 0.85f, "restartIconNormal.png", "restartIconPressed.png"};
    static const IconButtonStyle kResume{83, 1, 0, 0, -2, 0.15f, 0.85f, "playIconNormal.png", "playIconPressed.png"};
    const IconButtonStyle& style = tag == kMainMenuButton ? kMainMenu : tag == kRestartButton ? kRestart : kResume;

    // The callback carries no choice of its own, so the tag set below is what makes the button
    // work.
    engine::MenuItemSprite* item = createIconButton(style, [this](engine::Ref* sender) { menuCloseCallback(sender); });
    if (tag == kResumeButton) {
        // Valid as long as createIconButton gives its items a ButtonSprite as the normal picture.
        static_cast<ButtonSprite*>(item->getNormalImage())->initAnimation(ButtonSprite::kAnimationPulse);
    }
    item->setTag(tag);
    if (tag == kMainMenuButton) {
        item->setAnchorPoint(Point(0, 0));
        item->setPosition(Point(0, 0));
        item->setScaleX(0.8f * scaleX4);
        item->setScaleY(0.8f * scaleY4);
    } else {
        item->setPosition(Point((tag == kRestartButton ? 0.34f : 0.7f) * panelSize.width, 0.2f * panelSize.height));
        item->setScaleX(0.8f);
        // The panel is stretched by 1.1 in height, and 0.728 * 1.1 is about 0.8, so the icon ends
        // up with the same factor on both axes.
        item->setScaleY(0.728f);
    }
    return item;
}
