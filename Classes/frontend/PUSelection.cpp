/*
 * Lays out the power-up panel and turns a drag, by the player or by the demonstration, into a
 * choice for one of two slots. A touch enters through updateDragSprite and the demonstration
 * advances through tutorialFunction; both end in dropPowerUp and placeInSlot, which change the
 * slot pictures, the panel's ids and the globals selectedPU1 and selectedPU2 together. Finger and
 * demonstration share one drag sprite, so each touch call first stops a demonstration whose hand
 * shows. The layout must have run before any of this, because the later steps use its sprites
 * without null checks.
 */
#include "Classes/frontend/PUSelection.h"

#include <sys/time.h>

#include <cstdint>
#include <string>

#include "Classes/play/PowerUpTable.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/text/LocalizedText.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/String.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Log.h"
#include "engine/services/SystemSeam.h"

namespace {

using engine::Color3B;
using engine::Point;

// The tables below are sized by this count, but the powerUpIcons array in the header has its own
// literal 7; the two must change together.
constexpr int kPowerUpCount = 7;
constexpr int kHandZOrder = 1000;
constexpr float kHandScale = 1.5f;
constexpr const char* kHandOpen = "hand_1.png";
constexpr const char* kHandPressed = "hand_2.png";
constexpr uint8_t kDragOpacity = 128;
constexpr float kCoinScale = 0.8f;
constexpr float kCostSize = 20.f;
constexpr Color3B kCostColour(220, 236, 35);
// A pick-up tests a tiny box at the finger; a dropped icon's box meets a slot's.
constexpr float kTouchBoxSide = 0.5f;
// Applied to width and height only, so an icon loses touch area at its right and top edges and
// none at the left and bottom.
constexpr float kAdjustedBoxFactor = 0.9f;
constexpr const char* kPickUpSound = "powerup_select_01.mp3";

// One power-up's row on the panel, at fractions of the panel's size. Its name
// and cost come from the power-up table.
struct PowerUpRow {
    Point icon;
    float iconScale;
    Point name, coin, cost;
};

// By id, from 1. Fire Blast's icon stands a little left of its neighbours.
constexpr PowerUpRow kRows[kPowerUpCount] = {
    {{0.2f, 0.78f}, 0.6f, {0.2f, 0.71f}, {0.19f, 0.75f}, {0.15f, 0.75f}},
    {{0.2f, 0.62f}, 0.7f, {0.2f, 0.54f}, {0.19f, 0.59f}, {0.15f, 0.59f}},
    {{0.2f, 0.44f}, 0.7f, {0.2f, 0.36f}, {0.19f, 0.41f}, {0.15f, 0.41f}},
    {{0.2f, 0.26f}, 0.7f, {0.2f, 0.18f}, {0.19f, 0.23f}, {0.15f, 0.23f}},
    {{0.45f, 0.78f}, 0.5f, {0.45f, 0.71f}, {0.44f, 0.75f}, {0.4f, 0.75f}},
    {{0.44f, 0.62f}, 0.5f, {0.45f, 0.54f}, {0.44f, 0.59f}, {0.4f, 0.59f}},
    {{0.45f, 0.44f}, 0.5f, {0.45f, 0.36f}, {0.44f, 0.41f}, {0.4f, 0.41f}},
};

constexpr Point kPrimarySlotAt(0.81f, 0.62f);
constexpr Point kSecondarySlotAt(0.81f, 0.26f);

// The panel's texts: id, text class of the default size, what is added to it, place.
// The title and the footnote are yellow, the rest white.
struct PanelText {
    int text;
    // Passed to getDefaultFontSize and, for a yellow text, to getDefaultColor as well.
    int sizeClass;
    float sizeBonus;
    Point at;
    bool yellow;
};

// Also the key by which addTexts recognises the one text that grows on phones.
constexpr int kTitleText = 9;
constexpr PanelText kTexts[] = {
    {kTitleText, 2, 0.f, {0.32f, 0.92f}, true},  // "POWER UPS", 10 larger on phones
    {51, 1, 10.f, {0.81f, 0.88f}, false},        // "ARM YOURSELF"
    {10, 1, 5.f, {0.81f, 0.83f}, false},         // "Drag and drop"
    {16, 1, 5.f, {0.82f, 0.45f}, false},         // "Primary"
    {17, 1, 5.f, {0.82f, 0.09f}, false},         // "Secondary"
    {52, 1, 0.f, {0.33f, 0.08f}, true},          // the two lines on coins
};
constexpr float kPhoneTitleBonus = 10.f;

// The sound of a power-up put in a slot, by id from 1.
const char* const kPlaceSounds[kPowerUpCount] = {
    "powerup_place_shield_01.mp3",   "powerup_place_freezegun_01.mp3", "powerup_place_freezetornado_01.mp3",
    "powerup_place_chainsaw_01.mp3", "powerup_place_firegun_01.mp3",   "powerup_place_firewave_01.mp3",
    "powerup_place_laser_01.mp3",
};

// The demonstration's hand, 2.5 s in all.
constexpr float kHandToWhite = 0.35f;
constexpr float kHandToIcon = 0.35f;
constexpr float kHandPress = 0.2f;
constexpr float kHandHoldsIcon = 0.35f;
constexpr float kHandToSlot = 0.55f;
constexpr float kHandHoldsSlot = 0.25f;
constexpr float kHandRelease = 0.2f;
constexpr float kHandRests = 0.15f;
constexpr float kHandToBlack = 0.1f;
// The hand's position is the point halfway across and three quarters up its picture, so that point
// is what lands on icons and slots.
constexpr Point kHandAnchor(0.5f, 0.75f);

GameManager* manager() { return GameManager::sharedGameManager(); }

// Guards each lookup by id - 1: ids run from 1 to 7, the arrays from 0 to 6.
bool validId(int id) { return id >= 1 && id <= kPowerUpCount; }

// Null for an id without a picture name, so a slot can be given no texture instead of a failed
// load.
engine::Texture2D* pictureOf(int id) {
    const std::string file = powerUpImageName(id);
    return file.empty() ? nullptr : engine::TextureCache::shared().addImage(file);
}

engine::Label* textLabel(const std::string& text, float size, const Color3B& colour) {
    engine::Label* label = engine::Label::create(text, manager()->getCurrentFont(), size);
    label->setColor(colour);
    return label;
}

}  // namespace

std::string powerUpImageName(int id) { return powerUpIconName(id); }

// The fallback call still runs the layout, so the slots, the hand and the drag sprite exist even
// without a picture. The panel is returned autoreleased: the caller has to add it to a parent or
// retain it.
PUSelection* PUSelection::create() {
    auto* panel = new PUSelection();
    if (!panel->initWithFile(kPicture)) {
        engine::log("PUSelection: no picture %s", kPicture);
        panel->initWithTexture(nullptr, engine::Rect());
    }
    panel->autorelease();
    return panel;
}

PUSelection::~PUSelection() = default;

bool PUSelection::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!GameCharacter::initWithTexture(texture, rect)) return false;
    // A further initialisation must not add a second set of children. The layout waits for the
    // base call because its positions are fractions of the content size, which the picture
    // determines.
    if (!built) {
        built = true;
        buildPanel();
    }
    return true;
}

// Works in the panel's own unscaled units. On a panel of 1000 by 600, the primary slot at (0.81,
// 0.62) lands at (810, 372).
engine::Point PUSelection::fraction(float x, float y) const {
    const engine::Size size = getContentSize();
    return Point(x * size.width, y * size.height);
}

engine::Sprite* PUSelection::getPowerUpIcon(int id) const { return validId(id) ? powerUpIcons[id - 1] : nullptr; }

void PUSelection::buildPanel() {
    // The children are placed in unscaled units, so this one scale fits the whole layout to the
    // screen.
    setScaleX(scaleX4);
    setScaleY(scaleY4);

    tutorialHand = engine::Sprite::createOrEmpty(kHandOpen);
    tutorialHand->setVisible(false);
    tutorialHand->setScale(kHandScale);
    addChild(tutorialHand, kHandZOrder);

    struct timeval now {};
    engine::SystemSeam::gettimeofday(&now);
    // Seeds the draws of showTutorial. Seconds count 2000 each and the microseconds add 0 to 499,
    // so 10 s and 500000 us give 20000 + 250 = 20250. The 64-bit cast keeps the product from
    // overflowing where tv_sec is 32 bits wide.
    engine::SystemSeam::srand48(static_cast<long>(static_cast<int64_t>(now.tv_sec) * 2000 + now.tv_usec / 2000));

    addPowerUpRows();
    addSlots();
    addTexts();
    // Tags 1 to 7 stay clear of the slot tags 9 and 10.
    for (int id = 1; id <= kPowerUpCount; ++id) powerUpIcons[id - 1]->setTag(id);
}

void PUSelection::addPowerUpRows() {
    GameManager* gm = manager();
    for (int id = 1; id <= kPowerUpCount; ++id) {
        const PowerUpRow& row = kRows[id - 1];
        engine::Sprite* icon = engine::Sprite::createOrEmpty(powerUpImageName(id));
        icon->setPosition(fraction(row.icon.x, row.icon.y));
        icon->setScale(row.iconScale);
        addChild(icon);
        powerUpIcons[id - 1] = icon;

        engine::Label* name =
            textLabel(localizedText(powerUpNameText(id))->getString(), gm->getDefaultFontSize(1), Color3B::white());
        name->setPosition(fraction(row.name.x, row.name.y));
        addChild(name);

        engine::Sprite* coin = engine::Sprite::createOrEmpty("coin.png");
        coin->setPosition(fraction(row.coin.x, row.coin.y));
        coin->setScale(kCoinScale);
        addChild(coin);

        engine::Label* cost = textLabel(std::to_string(powerUpCost(id)), kCostSize, kCostColour);
        cost->setPosition(fraction(row.cost.x, row.cost.y));
        addChild(cost);
    }
}

// A stored id that names no power-up leaves its slot without a picture; the
// value itself stays as it was stored.
void PUSelection::addSlots() {
    // The panel's id starts equal to the global and placeInSlot writes both, so they stay in step
    // as long as nothing else changes the global.
    primaryId = selectedPU1;
    primarySlot = engine::Sprite::createOrEmpty(powerUpImageName(selectedPU1));
    primarySlot->setPosition(fraction(kPrimarySlotAt.x, kPrimarySlotAt.y));
    addChild(primarySlot, 0, kPrimarySlotTag);

    secondaryId = selectedPU2;
    secondarySlot = engine::Sprite::createOrEmpty(powerUpImageName(selectedPU2));
    secondarySlot->setPosition(fraction(kSecondarySlotAt.x, kSecondarySlotAt.y));
    addChild(secondarySlot, 0, kSecondarySlotTag);

    // The picture given here is only a start value: a pick-up and the demonstration both set the
    // icon's texture before they show the sprite.
    dragSprite = engine::Sprite::createOrEmpty(powerUpImageName(kPowerUpLaserBlast));
    dragSprite->setVisible(false);
    dragSprite->setOpacity(kDragOpacity);
    addChild(dragSprite);
    draggedId = 0;
}

void PUSelection::addTexts() {
    GameManager* gm = manager();
    for (const PanelText& entry : kTexts) {
        float size = gm->getDefaultFontSize(entry.sizeClass) + entry.sizeBonus;
        if (entry.text == kTitleText && currentDevice == 1) size += kPhoneTitleBonus;
        const Color3B colour = entry.yellow ? gm->getDefaultColor(entry.sizeClass, 3) : Color3B::white();
        engine::Label* label = textLabel(localizedText(entry.text)->getString(), size, colour);
        label->setPosition(fraction(entry.at.x, entry.at.y));
        addChild(label);
    }
}

// A box of 100 by 100 at (10, 20) ends at (100, 110) instead of (110, 120).
engine::Rect PUSelection::myAdjustedBoundingBox(const engine::Rect& box) {
    return engine::Rect(box.origin,
                        engine::Size(box.size.width * kAdjustedBoxFactor, box.size.height * kAdjustedBoxFactor));
}

// ---- drag and drop ---------------------------------------------------------------

void PUSelection::updateDragSprite(const engine::Point& point, int phase) {
    // Icons, slots and the drag sprite are children of the panel, so the window point must be
    // brought into its space before it is compared with their boxes.
    const Point local = convertToNodeSpace(point);
    showTutorial(false);
    switch (phase) {
        case kPickUp: {
            const engine::Rect touchBox(local.x, local.y, kTouchBoxSide, kTouchBoxSide);
            for (int id = 1; id <= kPowerUpCount; ++id) {
                engine::Sprite* icon = powerUpIcons[id - 1];
                // The loop stops at the first icon hit, so the lowest id wins where two boxes
                // overlap.
                if (!myAdjustedBoundingBox(icon->boundingBox()).intersectsRect(touchBox)) continue;
                dragSprite->setTexture(icon->getTexture());
                manager()->playSoundEffect(kPickUpSound);
                draggedId = id;
                break;
            }
            // A power-up still held from an earlier touch shows again too.
            if (draggedId != 0) {
                dragSprite->setVisible(true);
                dragSprite->setPosition(local);
            }
            break;
        }
        case kFollow:
            if (draggedId != 0) dragSprite->setPosition(local);
            break;
        case kDrop:
            if (draggedId == 0) break;
            // The sprite's box decides, where the last pick-up or follow left it; the point passed
            // with this phase is not used.
            dropPowerUp(draggedId, dragSprite->boundingBox(), false);
            draggedId = 0;
            dragSprite->setVisible(false);
            break;
        default:
            break;
    }
}

// The primary slot is tried first; a drop that meets neither slot changes nothing.
void PUSelection::dropPowerUp(int id, const engine::Rect& box, bool byTutorial) {
    if (box.intersectsRect(primarySlot->boundingBox())) {
        placeInSlot(id, true, byTutorial);
    } else if (box.intersectsRect(secondarySlot->boundingBox())) {
        placeInSlot(id, false, byTutorial);
    }
}

// With 2 in primary and 5 in secondary, dropping 3 on primary gives 3 and 5, while dropping 5
// there gives 5 and 2. The references bind the chosen slot and its counterpart once, so one body
// serves both directions. Only the first branch logs an event; a swap does not.
void PUSelection::placeInSlot(int id, bool primary, bool byTutorial) {
    engine::Sprite* slot = primary ? primarySlot : secondarySlot;
    engine::Sprite* otherSlot = primary ? secondarySlot : primarySlot;
    int& slotId = primary ? primaryId : secondaryId;
    int& otherId = primary ? secondaryId : primaryId;
    int& chosen = primary ? selectedPU1 : selectedPU2;
    int& otherChosen = primary ? selectedPU2 : selectedPU1;

    if (otherId != id) {
        slot->setTexture(pictureOf(id));
        slotId = chosen = id;
        const char* event = byTutorial ? (primary ? "PowerUp Selection: Primary PowerUp Changed by Tutorial, ID:%d"
                                                  : "PowerUp Selection: Secondary PowerUp Changed by Tutorial, ID:%d")
                                       : (primary ? "PowerUp Selection: Primary PowerUp Changed, ID:%d"
                                                  : "PowerUp Selection: Secondary PowerUp Changed, ID:%d");
        manager()->flurryLogEvents(engine::String::createWithFormat(event, id)->getString());
    } else {
        // The other slot holds it already: the two change places.
        const int former = slotId;
        // The former id has to be saved before this overwrites it. If the slot was empty, the
        // other slot becomes empty in turn.
        slotId = chosen = id;
        otherId = otherChosen = former;
        // Must come before the next line: once this slot has its new texture, its old one could no
        // longer be handed over and both slots would show the same picture.
        otherSlot->setTexture(slot->getTexture());
        slot->setTexture(pictureOf(id));
    }
    if (!byTutorial && validId(id)) manager()->playSoundEffect(kPlaceSounds[id - 1]);
}

// ---- the demonstration ------------------------------------------------------------

void PUSelection::showTutorial(bool start) {
    if (!start) {
        // updateDragSprite calls this on each touch phase. Without this return, the first follow
        // of a player's drag would hide the drag sprite, and nothing in that phase shows it again.
        if (!tutorialHand->isVisible()) return;
        dragSprite->setVisible(false);
        tutorialHand->setVisible(false);
        tutorialHand->stopAllActions();
        unscheduleAllSelectors();
        return;
    }

    // The previous run may have been cut short with the pressed picture or another tint, so
    // picture, place and colour are all reset.
    tutorialHand->setTexture(engine::TextureCache::shared().addImage(kHandOpen));
    tutorialHand->setPosition(fraction(0.5f, 0.5f));
    tutorialHand->setAnchorPoint(kHandAnchor);
    tutorialHand->setColor(Color3B(0, 0, 0));
    tutorialHand->setVisible(true);

    // lrand48 is never negative, so the remainder is 0 to 6 and the id 1 to 7.
    tutorialId = static_cast<int>(engine::SystemSeam::lrand48() % kPowerUpCount) + 1;
    // Integer division splits 0 to 17 into equal halves: 8 / 9 = 0 gives tag 9, the primary slot,
    // and 17 / 9 = 1 gives tag 10, the secondary.
    tutorialSlotTag = static_cast<int>(engine::SystemSeam::lrand48() % 18) / 9 + kPrimarySlotTag;
    const Point icon = powerUpIcons[tutorialId - 1]->getPosition();
    const Point slot = (tutorialSlotTag == kPrimarySlotTag ? primarySlot : secondarySlot)->getPosition();

    // The pauses are what tutorialFunction relies on: the hand rests on the icon for 0.55 s and on
    // the slot for 0.7 s, many ticks of 0.02 s, so a tick finds it at each place.
    tutorialHand->runAction(engine::Sequence::create({
        engine::TintTo::create(kHandToWhite, 255, 255, 255),
        engine::MoveTo::create(kHandToIcon, icon),
        framesOver({{kHandPressed, 1, 1}}, kHandPress),
        engine::DelayTime::create(kHandHoldsIcon),
        engine::MoveTo::create(kHandToSlot, slot),
        engine::DelayTime::create(kHandHoldsSlot),
        framesOver({{kHandOpen, 1, 1}}, kHandRelease),
        engine::DelayTime::create(kHandRests),
        engine::TintTo::create(kHandToBlack, 0, 0, 0),
        engine::Hide::create(),
    }));
    schedule(&PUSelection::tutorialFunction, kTutorialTick);
}

// The drag copy appears when the hand reaches the icon, follows it, and drops
// on the slot when the hand gets there.
void PUSelection::tutorialFunction(float) {
    // Hiding the panel does not itself end the timer; the next tick does so here, before it can
    // make a choice on a closed panel.
    if (!isVisible()) {
        unscheduleAllSelectors();
        return;
    }
    if (!validId(tutorialId)) return;
    engine::Sprite* icon = powerUpIcons[tutorialId - 1];
    const Point hand = tutorialHand->getPosition();
    // Once the sequence has hidden the hand, ticks go on but change nothing, since each step below
    // requires it to show.
    const bool handShows = tutorialHand->isVisible();

    if (hand == icon->getPosition() && handShows && !dragSprite->isVisible()) {
        dragSprite->setTexture(icon->getTexture());
        dragSprite->setPosition(hand);
        dragSprite->setVisible(true);
    }
    if (dragSprite->isVisible() && handShows) dragSprite->setPosition(hand);

    const Point slot = (tutorialSlotTag == kPrimarySlotTag ? primarySlot : secondarySlot)->getPosition();
    // Compares whole units, so 810.2 and 810.9 count as the same place and a small rounding
    // difference cannot prevent the drop.
    const bool atSlot =
        static_cast<int>(hand.x) == static_cast<int>(slot.x) && static_cast<int>(hand.y) == static_cast<int>(slot.y);
    // The drop hides the drag sprite, which makes this condition fail on later ticks; otherwise
    // the resting hand would drop and log again on each one.
    if (atSlot && handShows && dragSprite->isVisible()) {
        dropPowerUp(tutorialId, dragSprite->boundingBox(), true);
        dragSprite->setVisible(false);
    }
}
